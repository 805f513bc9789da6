// Total inorganic carbon from pH and alkalinity, checked against the
// carbonate speciation written out with the published constants at 25 C
// (pK1 6.352, pK2 10.329, pKw 13.995, pKa of ammonium 9.245).
#include <gtest/gtest.h>

#include <cmath>

#include "boundary/tic_calc.hpp"
#include "boundary/time_varying_data.hpp"
#include "boundary/boundary_fixture.hpp"

namespace q5 {
namespace {

constexpr Real kCarbonMgPerMol = 12.011e3;
constexpr Real kCaCO3MgPerEq = 50.044e3;

// Alkalinity (g/m3 as CaCO3) of water with total carbon tic (g C/m3) at the
// given pH, at 25 C and zero ionic strength: bicarbonate + 2 carbonate +
// hydroxide - hydrogen ion.
Real textbook_alkalinity(Real tic, Real ph) {
  const Real h = std::pow(10.0, -ph);
  const Real k1 = std::pow(10.0, -6.352);
  const Real k2 = std::pow(10.0, -10.329);
  const Real kw = std::pow(10.0, -13.995);
  const Real ct = tic / kCarbonMgPerMol;
  const Real denominator = h * h + k1 * h + k1 * k2;
  const Real alk = ct * (k1 * h + 2.0 * k1 * k2) / denominator + kw / h - h;
  return alk * kCaCO3MgPerEq;
}

class TicCalc : public ::testing::Test {
 protected:
  testing::BoundaryCase bc;
  void SetUp() override {
    bc.model.logicc.FRESH_WATER(1) = false;  // ionic strength 0: activities are concentrations
    bc.model.logicc.SALT_WATER(1) = false;
  }
  Real tic(Real ph, Real alk, Real nh4 = 0.0, Real po4 = 0.0, Real dom = 0.0, Real pom = 0.0) const {
    return TIC_CALC(bc.model, 25.0, 0.0, ph, alk, nh4, po4, dom, pom, 1);
  }
};

TEST_F(TicCalc, AlkalinityRecoveredFromTheComputedCarbonAcrossThePhRange) {
  for (const Real ph : {6.0, 7.0, 8.3, 9.5}) {
    for (const Real alk : {20.0, 100.0, 250.0}) {
      const Real carbon = tic(ph, alk);
      EXPECT_GT(carbon, 0.0);
      EXPECT_NEAR(textbook_alkalinity(carbon, ph), alk, 0.01 * alk) << "pH " << ph << " alkalinity " << alk;
    }
  }
}

TEST_F(TicCalc, BicarbonateWaterAtNeutralPhHoldsAboutOnePointTwoCarbonsPerEquivalent) {
  // At pH 7 a fifth of the carbon is still CO2: C_T = Alk (1 + h/K1) = 1.2249 Alk.
  const Real alk_eq = 100.0 / kCaCO3MgPerEq;
  const Real expected = alk_eq * (1.0 + 1e-7 / std::pow(10.0, -6.352)) * kCarbonMgPerMol;
  EXPECT_NEAR(tic(7.0, 100.0), expected, 0.005 * expected);
}

TEST_F(TicCalc, LowAlkalinityAtHighPhGivesANegativeCarbon) {
  // Hydroxide alone exceeds 1 g/m3 of alkalinity at pH 10.
  EXPECT_LT(tic(10.0, 1.0), 0.0);
}

TEST_F(TicCalc, AmmoniaTakesHalfAnEquivalentPerMoleAtItsPka) {
  auto& k = bc.model.kinetic;
  const Real ph = 9.245;
  const Real nh4 = 14.00674;  // 1 mmol N/L
  const Real plain = tic(ph, 100.0, nh4);
  k.AMMONIA_BUFFERING_ON = true;
  const Real buffered = tic(ph, 100.0, nh4);
  k.AMMONIA_BUFFERING_ON = false;
  const Real reduced_alkalinity = tic(ph, 100.0 - 0.5e-3 * kCaCO3MgPerEq);
  EXPECT_NEAR(buffered, reduced_alkalinity, 0.005 * reduced_alkalinity);
  EXPECT_LT(buffered, plain);
}

TEST_F(TicCalc, BufferingTermsNeedTheirSwitchAndAPositiveAmount) {
  auto& k = bc.model.kinetic;
  const Real plain = tic(8.0, 100.0);
  EXPECT_DOUBLE_EQ(tic(8.0, 100.0, 2.0, 0.5, 10.0, 10.0), plain);  // all switches off
  k.AMMONIA_BUFFERING_ON = true;
  k.PHOSPHATE_BUFFERING_ON = true;
  k.OM_BUFFERING_ON = true;
  k.OM_BUFFER_SITE_COUNT = 1;
  k.OM_BUFFER_SITE_PKA.create(1);
  k.OM_BUFFER_SITE_DENSITY.create(1);
  k.OM_BUFFER_SITE_PKA(1) = 6.0;
  k.OM_BUFFER_SITE_DENSITY(1) = 0.5;
  EXPECT_DOUBLE_EQ(tic(8.0, 100.0, 0.0, -1.0, 0.0, 10.0), plain);  // nothing positive, POM off
  EXPECT_LT(tic(8.0, 100.0, 0.0, 0.5), plain);                    // phosphate takes alkalinity at pH 8
  EXPECT_LT(tic(8.0, 100.0, 0.0, 0.0, 10.0), plain);              // deprotonated organic sites
  const Real dom_only = tic(8.0, 100.0, 0.0, 0.0, 10.0, 10.0);
  k.POM_BUFFERING_ON = true;
  EXPECT_LT(tic(8.0, 100.0, 0.0, 0.0, 10.0, 10.0), dom_only);     // POM adds its carbon to the sites
}

TEST_F(TicCalc, IonicStrengthOfFreshAndSaltWaterLowersTheCarbonAtFixedPh) {
  // The pH is an activity: with activity corrections the apparent K1 and K2
  // grow, less of the carbon is CO2 and more is carbonate at the same pH, so
  // less carbon carries the same alkalinity. No correction without solids.
  const Real ideal = tic(8.0, 100.0);
  auto& flags = bc.model.logicc;
  flags.FRESH_WATER(1) = true;
  EXPECT_DOUBLE_EQ(TIC_CALC(bc.model, 25.0, 0.0, 8.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1), ideal);
  const Real fresh = TIC_CALC(bc.model, 25.0, 400.0, 8.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1);
  flags.FRESH_WATER(1) = false;
  flags.SALT_WATER(1) = true;
  const Real salt = TIC_CALC(bc.model, 25.0, 35.0, 8.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1);
  EXPECT_LT(fresh, ideal);
  EXPECT_LT(salt, fresh);
}

}  // namespace
}  // namespace q5
