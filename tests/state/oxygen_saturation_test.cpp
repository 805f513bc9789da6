#include "state/oxygen_saturation.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace q5 {
namespace {

TEST(OxygenSaturation, FreshWaterAtSeaLevelFollowsTheTables) {
  // Standard tables of oxygen solubility in fresh water at one atmosphere.
  EXPECT_NEAR(SATO(20.0, 0.0, 1.0, false), 9.095, 5e-4);
  EXPECT_NEAR(SATO(0.0, 0.0, 1.0, false), 14.62, 0.01);
  EXPECT_NEAR(SATO(30.0, 0.0, 1.0, false), 7.56, 0.01);
  // Salinity is ignored without the salt-water switch.
  EXPECT_DOUBLE_EQ(SATO(20.0, 35.0, 1.0, false), SATO(20.0, 0.0, 1.0, false));
}

TEST(OxygenSaturation, PressureFactorScalesTheSaturation) {
  EXPECT_NEAR(SATO(12.0, 0.0, 0.85, false), 0.85 * SATO(12.0, 0.0, 1.0, false), 1e-12);
}

TEST(OxygenSaturation, SalinityCorrection) {
  const Real fresh = SATO(20.0, 0.0, 1.0, false);
  // Switched on with no salt: the same value up to rounding of log and exp.
  EXPECT_NEAR(SATO(20.0, 0.0, 1.0, true), fresh, 1e-12 * fresh);
  // Seawater at 20 C and 35 ppt: the salting-out factor written out by hand.
  const Real T = 293.15;
  const Real expected = fresh * std::exp(-35.0 * (0.017674 - 10.754 / T + 2140.7 / (T * T)));
  EXPECT_NEAR(SATO(20.0, 35.0, 1.0, true), expected, 1e-12);
  EXPECT_NEAR(SATO(20.0, 35.0, 1.0, true), 7.40, 0.01);
  EXPECT_LT(SATO(20.0, 35.0, 1.0, true), SATO(20.0, 10.0, 1.0, true));
}

}  // namespace
}  // namespace q5
