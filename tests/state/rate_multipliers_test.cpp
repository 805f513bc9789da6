#include "state/rate_multipliers.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace q5 {
namespace {

// The kinetics use the limbs normalised into logistic factors.
Real rising_factor(Real t, Real t1, Real t2, Real k1, Real k2) { return rising_rate_factor(t, t1, t2, k1, k2); }
Real falling_factor(Real t, Real t3, Real t4, Real k3, Real k4) { return falling_rate_factor(t, t3, t4, k3, k4); }

TEST(RateMultipliers, RisingLimbStartsAtK1AndItsNormalisedFormReachesK2) {
  // A typical algal curve: 10 % of the maximum rate at 5 C, 98 % at 25 C.
  EXPECT_EQ(FR(5.0, 5.0, 25.0, 0.1, 0.98), 0.1);
  // The bare limb at t2 is k2 (1 - k1) / (1 - k2) = 44.1, not k2.
  EXPECT_NEAR(FR(25.0, 5.0, 25.0, 0.1, 0.98), 44.1, 1e-10);
  EXPECT_NEAR(rising_factor(5.0, 5.0, 25.0, 0.1, 0.98), 0.1, 1e-15);
  EXPECT_NEAR(rising_factor(25.0, 5.0, 25.0, 0.1, 0.98), 0.98, 1e-14);
}

TEST(RateMultipliers, FallingLimbEndsAtK4AndItsNormalisedFormStartsAtK3) {
  EXPECT_EQ(FF(35.0, 28.0, 35.0, 0.99, 0.1), 0.1);
  EXPECT_NEAR(FF(28.0, 28.0, 35.0, 0.99, 0.1), 0.99 * 0.9 / 0.01, 1e-9);
  EXPECT_NEAR(falling_factor(35.0, 28.0, 35.0, 0.99, 0.1), 0.1, 1e-15);
  EXPECT_NEAR(falling_factor(28.0, 28.0, 35.0, 0.99, 0.1), 0.99, 1e-14);
}

TEST(RateMultipliers, NormalisedLimbsAreTheThorntonLessemCurve) {
  // Thornton and Lessem (1978): KA = k1 e^(g1 (T - T1)) / (1 + k1 (e^(g1 (T - T1)) - 1)),
  // g1 = ln(k2 (1 - k1) / (k1 (1 - k2))) / (T2 - T1); KB mirrored on the falling side.
  const Real t1 = 4.0, t2 = 20.0, k1 = 0.1, k2 = 0.9;
  const Real g1 = std::log(k2 * (1.0 - k1) / (k1 * (1.0 - k2))) / (t2 - t1);
  const Real t3 = 26.0, t4 = 32.0, k3 = 0.95, k4 = 0.2;
  const Real g2 = std::log(k3 * (1.0 - k4) / (k4 * (1.0 - k3))) / (t4 - t3);
  Real previous_rise = 0.0, previous_fall = 2.0;
  for (Real t = 0.0; t <= 36.0; t += 3.0) {
    const Real e1 = std::exp(g1 * (t - t1));
    const Real e2 = std::exp(g2 * (t4 - t));
    EXPECT_NEAR(rising_factor(t, t1, t2, k1, k2), k1 * e1 / (1.0 + k1 * (e1 - 1.0)), 1e-13) << "t " << t;
    EXPECT_NEAR(falling_factor(t, t3, t4, k3, k4), k4 * e2 / (1.0 + k4 * (e2 - 1.0)), 1e-13) << "t " << t;
    const Real rise = rising_factor(t, t1, t2, k1, k2);
    const Real fall = falling_factor(t, t3, t4, k3, k4);
    EXPECT_GT(rise, previous_rise);
    EXPECT_LT(fall, previous_fall);
    EXPECT_LT(rise, 1.0);
    EXPECT_LT(fall, 1.0);
    previous_rise = rise;
    previous_fall = fall;
  }
}

TEST(RateMultipliers, CurveCoefficientsThatLeaveTheLimbsUndefined) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  struct Case {
    Real ta, tb, ka, kb;
    bool defined;
  };
  const Case cases[] = {
      {5.0, 25.0, 0.1, 0.98, true},   {25.0, 5.0, 0.98, 0.1, true},  // falling limbs may be given either way
      {10.0, 10.0, 0.1, 0.98, false},                                 // equal temperatures
      {5.0, 25.0, 0.0, 0.98, false},  {5.0, 25.0, 0.1, 1.0, false},  // multipliers at 0 or 1
      {5.0, 25.0, -0.1, 0.5, false},  {5.0, 25.0, 0.1, 1.5, false},
      {nan, 25.0, 0.1, 0.98, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rate_curve_is_defined(c.ta, c.tb, c.ka, c.kb), c.defined) << c.ta << " " << c.tb << " " << c.ka << " " << c.kb;
    if (c.defined) {
      EXPECT_TRUE(std::isfinite(FR(15.0, c.ta, c.tb, c.ka, c.kb)));
      EXPECT_TRUE(std::isfinite(FF(15.0, c.ta, c.tb, c.ka, c.kb)));
    }
  }
}

}  // namespace
}  // namespace q5
