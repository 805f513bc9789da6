#include "structures/pipe_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace q5 {
namespace {

constexpr Real PI_ROUNDED = 3.14159265359;

TEST(PipeGeometry, HalfFullAndFullSections) {
  const Real d = 2.0;
  EXPECT_DOUBLE_EQ(BAREA(1.0, d), PI_ROUNDED * d * d / 8.0);
  EXPECT_DOUBLE_EQ(WETPER(1.0, d), PI_ROUNDED * d / 2.0);
  EXPECT_DOUBLE_EQ(TWIDTH(1.0, d), d);
  EXPECT_DOUBLE_EQ(hydraulic_radius(1.0, d), d / 4.0);
  // At the crown the slot of 0.005 D takes over from a top width near zero.
  EXPECT_EQ(BAREA(d, d), PI_ROUNDED * d * d / 4.0);
  EXPECT_EQ(WETPER(d, d), PI_ROUNDED * d);
  EXPECT_EQ(TWIDTH(d, d), 0.005 * d);
  EXPECT_EQ(hydraulic_radius(3.0 * d, d), d / 4.0);
  EXPECT_LT(TWIDTH(d * (1.0 - 1e-9), d), 1e-3);
  // A quarter depth: segment area r^2 (theta - sin theta)/2 with the central angle theta = 2 pi/3.
  const Real r = d / 2.0;
  const Real theta = 2.0 * PI_ROUNDED / 3.0;
  EXPECT_NEAR(BAREA(0.5, d), r * r * (theta - std::sin(theta)) / 2.0, 1e-10);
  EXPECT_NEAR(WETPER(0.5, d), r * theta, 1e-10);
}

TEST(PipeGeometry, CriticalDepthSolvesTheCriticalFlowCondition) {
  const Real d = 2.0;
  // Half full: Q^2 T = g A^3 at y = D/2.
  const Real a = PI_ROUNDED / 2.0;
  const Real q_half = std::sqrt(9.81 * a * a * a / 2.0);
  EXPECT_NEAR(DEPTHCRIT(q_half, d), 1.0, 1e-3);
  Real previous = 0.0;
  for (Real q : {0.1, 0.5, 1.0, 2.0, 4.0, q_half, 6.0}) {
    const Real yc = DEPTHCRIT(q, d);
    EXPECT_GT(yc, previous) << q;
    EXPECT_LT(yc, d) << q;
    EXPECT_NEAR(CDFUNC(yc, q, d), 0.0, 0.01) << q;
    previous = yc;
  }
}

TEST(PipeGeometry, ZeroDischargeHasNoCriticalDepthAndTheSearchEndsAboveTheCrown) {
  const Real yc = DEPTHCRIT(0.0, 1.0);
  EXPECT_TRUE(std::isfinite(yc));
  EXPECT_GT(yc, 1.0);
}

}  // namespace
}  // namespace q5
