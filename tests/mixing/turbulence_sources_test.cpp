// One step of the local sources of k and epsilon: the sinks at the new level
// keep both positive and bounded at the long steps of a reservoir, and the
// step agrees with the explicit one where the step is short.
#include <gtest/gtest.h>

#include <cmath>

#include "mixing/k_epsilon_column.hpp"

namespace q5::mixing {
namespace {

struct Explicit {
  double k, epsilon;
};
Explicit explicit_step(double k, double e, double dt, double p, double g, double wall_k, double wall_e) {
  return {k + dt * (p - e + wall_k - g), e + dt * (KE_C1 * e / k * p - KE_C2 * e * e / k + wall_e)};
}

// Short steps: the difference from the explicit step is of second order in
// the step (halving the step quarters it), for every combination of terms.
TEST(TurbulenceSources, AShortStepAgreesWithTheExplicitStepToSecondOrder) {
  struct Case {
    const char* name;
    double k, e, p, g, wall_k, wall_e;
  };
  const Case cases[] = {{"production and dissipation", 1e-4, 1e-7, 3e-7, 0.0, 0.0, 0.0},
                        {"buoyancy sink", 1e-4, 1e-7, 1e-7, 5e-8, 0.0, 0.0},
                        {"side walls", 2e-5, 4e-8, 1e-8, 0.0, 2e-8, 3e-9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double previous = 0.0;
    for (const double dt : {1.0, 0.5, 0.25}) {
      const TurbulenceStep step = turbulence_sources_step(c.k, c.e, c.k, c.e, dt, c.p, c.g, c.wall_k, c.wall_e);
      const Explicit e = explicit_step(c.k, c.e, dt, c.p, c.g, c.wall_k, c.wall_e);
      const double difference = std::fabs(step.k - e.k) / c.k + std::fabs(step.epsilon - e.epsilon) / c.e;
      EXPECT_LT(difference, 1e-2 * dt);
      if (previous > 0.0) {
        EXPECT_NEAR(difference / previous, 0.25, 0.02) << dt;
      }
      previous = difference;
    }
  }
}

// A step of 600 s over a cell whose dissipation is far above k / dt: the
// explicit step sends k below zero; here k and epsilon stay positive, k
// below what production alone would give and epsilon below its old value.
TEST(TurbulenceSources, ALongStepKeepsKAndEpsilonPositiveWhereTheExplicitStepFails) {
  const double k = 1.25e-7, e = 1e-3, p = 1e-6, dt = 600.0;
  ASSERT_LT(explicit_step(k, e, dt, p, 0.0, 0.0, 0.0).k, 0.0);
  const TurbulenceStep step = turbulence_sources_step(k, e, k, e, dt, p, 0.0, 0.0, 0.0);
  EXPECT_GT(step.k, 0.0);
  EXPECT_LT(step.k, k + dt * p);
  EXPECT_GT(step.epsilon, 0.0);
  EXPECT_LT(step.epsilon, e);
}

// A cell set to k = epsilon = 0 (a weir cell, a cell just wetted) takes the
// explicit step of k and only the side-wall production of epsilon.
TEST(TurbulenceSources, ACellWithoutTurbulenceTakesTheExplicitStep) {
  const TurbulenceStep step = turbulence_sources_step(0.0, 0.0, 0.0, 0.0, 10.0, 1e-6, 2e-7, 3e-7, 4e-9);
  EXPECT_DOUBLE_EQ(step.k, 10.0 * (1e-6 + 3e-7 - 2e-7));
  EXPECT_DOUBLE_EQ(step.epsilon, 10.0 * 4e-9);
}

}  // namespace
}  // namespace q5::mixing
