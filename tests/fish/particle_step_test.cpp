// The step of a passive particle: the spread of a random walk in uniform flow
// against 2 D t, the stand-ins for unusable diffusivities and dispersions, the
// cuts at the layer height and the segment length, still water, and the depth
// velocity.
#include <gtest/gtest.h>

#include <cmath>

#include "fish/particle_fixture.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::ParticleCase;
using testing::ReferenceGenerator;

constexpr Real STEP_DAYS = 60.0 / 86400.0;

// The particle at (segment 3, layer 3, x 50 m, z 0.5 m) in water moving at
// (u, w) with dispersion dx and vertical diffusivity dz everywhere.
void prepare(ParticleCase& p, Real u, Real w, Real dx, Real dz) {
  p.place(3, 3, 50.0, 5.0, 0.5);
  p.f.NFSFREQ = STEP_DAYS;
  p.f.FISHHV(5) = u, p.f.FISHVV(5) = w;
  p.f.LATERAL_FLOW_VELOCITY = 0.0;
  p.model.trans.LONGITUDINAL_DISPERSION.fill(dx);
  p.model.trans.CELL_VERTICAL_DIFFUSIVITY.fill(dz);
}

TEST(ParticleStep, InUniformFlowTheSpreadAlongItGrowsAsTwiceTheDispersionTimesTheTime) {
  ParticleCase p;
  constexpr int particles = 4000, steps = 10;
  constexpr Real u = 0.05, dispersion = 2.0;
  prepare(p, u, 0.0, dispersion, 1.0);
  Real sum = 0.0, sum2 = 0.0;
  for (int n = 0; n < particles; ++n) {
    Real x = 0.0;
    for (int s = 0; s < steps; ++s) {
      p.f.FXLOC = 50.0;
      particle_step(p.model);
      x += p.f.FXLOC - 50.0;
    }
    const Real spread = x - steps * u * STEP_DAYS * 86400.0;
    sum += spread, sum2 += spread * spread;
  }
  const Real mean = sum / particles;
  const Real variance = sum2 / particles - mean * mean;
  const Real expected = 2.0 * dispersion * STEP_DAYS * steps;  // the time in days, as the model takes it
  // the sample variance of a sum of ten uniform steps has a relative error of about 2 %
  EXPECT_NEAR(variance / expected, 1.0, 0.08) << variance << " " << expected;
  EXPECT_NEAR(mean, 0.0, 4.0 * std::sqrt(expected / particles));
}

TEST(ParticleStep, UnusableDiffusivitiesAndDispersionsEnterTheirStandIns) {
  struct Case {
    Real dispersion, diffusivity;  // in every cell
    Real used_dispersion, used_diffusivity;
  };
  const Case cases[] = {{3.0, 0.5, 3.0, 0.5}, {3.0, 25.0, 3.0, 5.0}, {3.0, -1.0, 3.0, 0.2},
                        {0.0, 0.0, 1.0, 0.2}, {-2.0, 10.0, 1.0, 10.0}};
  for (const auto& c : cases) {
    ParticleCase p;
    const Real u = 0.03, w = 0.04, speed = 0.05;
    prepare(p, u, w, c.dispersion, c.diffusivity);
    ReferenceGenerator r{p.f.RANDOM_SEED};
    const Real r1 = 2.0 * (r.next() - 0.5), r2 = 2.0 * (r.next() - 0.5);
    particle_step(p.model);
    const Real dt = STEP_DAYS * 86400.0;
    const Real dz = std::sqrt(6.0 * c.used_diffusivity * STEP_DAYS) * (r1 * w / speed + r2 * u / speed);
    const Real dx = std::sqrt(6.0 * c.used_dispersion * STEP_DAYS) * (r1 * u / speed - r2 * w / speed);
    EXPECT_NEAR(p.f.FZLOC, 0.5 + w * dt + dz, 1e-12) << c.diffusivity;
    EXPECT_NEAR(p.f.FXLOC, 50.0 + u * dt + dx, 1e-12) << c.dispersion;
    EXPECT_EQ(p.f.FYLOC, 5.0);
    EXPECT_EQ(p.f.PREVIOUS_FXLOC, 50.0);
    EXPECT_EQ(p.f.PREVIOUS_FZLOC, 0.5);
  }
}

TEST(ParticleStep, ARandomStepIsCutToTheSegmentLengthAndTheLayerHeight) {
  ParticleCase p;
  prepare(p, 1e-6, 1e-6, 1e9, 5.0);  // a huge dispersion; 5 m2/s over a minute is more than the 1 m layer
  p.f.VERTICAL_DISPERSION_MULTIPLIER = 1e6;
  const Real dt = STEP_DAYS * 86400.0;
  particle_step(p.model);
  EXPECT_NEAR(std::abs(p.f.FXLOC - 50.0 - 1e-6 * dt), 100.0, 1e-9);
  EXPECT_NEAR(std::abs(p.f.FZLOC - 0.5 - 1e-6 * dt), 1.0, 1e-9);
}

TEST(ParticleStep, InStillWaterAParticleOnlySinksAndDrawsNothing) {
  ParticleCase p;
  prepare(p, 0.0, 0.0, 1.0, 1.0);
  p.f.PARTICLE_VERTICAL_VELOCITY = 1e-4;
  p.f.LATERAL_FLOW_VELOCITY = 0.001;
  const Int seed = p.f.RANDOM_SEED;
  particle_step(p.model);
  EXPECT_EQ(p.f.RANDOM_SEED, seed);
  EXPECT_DOUBLE_EQ(p.f.FZLOC, 0.5 + 1e-4 * 60.0);
  EXPECT_DOUBLE_EQ(p.f.FYLOC, 5.0 + 0.06);
  EXPECT_EQ(p.f.FXLOC, 50.0);
}

TEST(ParticleStep, TheDepthVelocityActsInFullBelowItsLowerDepthAndFadesToNothingAboveItsUpper) {
  struct Case {
    Real centre;  // depth of the particle's cell centre (m)
    Real factor;
  };
  // upper depth 2 m, lower 6 m
  const Case cases[] = {{8.0, 1.0}, {6.0, 0.0}, {2.0, 0.999}, {4.0, 1.0 - std::exp(-6.907755278982137 * -2.0 / -4.0)},
                        {1.0, 0.0}};
  for (const auto& c : cases) {
    ParticleCase p;
    prepare(p, 0.0, 0.0, 1.0, 1.0);
    p.f.DEPTH_VELOCITY_SWITCH = " ON";
    p.f.DEPTH_VELOCITY = 1e-3, p.f.DEPTH_VELOCITY_UPPER_DEPTH = 2.0, p.f.DEPTH_VELOCITY_LOWER_DEPTH = 6.0;
    p.model.geomc.DEPTH_TO_LAYER_CENTRE(3, 3) = c.centre;
    particle_step(p.model);
    EXPECT_NEAR(p.f.FZLOC, 0.5 + c.factor * 1e-3 * 60.0, 1e-12) << c.centre;
  }
}

}  // namespace
}  // namespace q5
