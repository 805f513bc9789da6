// pH and carbonate speciation: the search against an independent bisection of
// the charge balance, its start points and reach, the species split and the
// buffered form with its terms switched off and on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kinetics/kinetics_branch_fixture.hpp"
#include "kinetics/ph_carbonate.hpp"

namespace q5 {
namespace {

using testing::DRY_SEGMENT;
using testing::make_kinetics_branch;

// The plain charge balance at ionic strength 0 and 25 deg C, written out from
// the thermodynamic constants: an oracle apart from the code under test.
Real plain_balance_at_25(Real ph, Real tic, Real alk) {
  const Real t = 298.15;
  const Real g1 = std::pow(10.0, 0.004745694), g2 = std::pow(10.0, 0.01205665);
  const Real kw = std::pow(10.0, -283.971 - 0.05069842 * t + 13323.0 / t + 102.24447 * std::log10(t) - 1119669.0 / (t * t)) / g1;
  const Real k1 = std::pow(10.0, 14.8435 - 3404.71 / t - 0.032786 * t) / g1;
  const Real k2 = std::pow(10.0, 6.498 - 2902.39 / t - 0.02379 * t) * g1 / g2;
  const Real h = std::pow(10.0, -ph);
  const Real ct = tic / 12000.0, at = alk / 50000.0;
  const Real hco3 = ct * k1 * h / (h * h + k1 * h + k1 * k2);
  const Real co3 = ct * k1 * k2 / (h * h + k1 * h + k1 * k2);
  return hco3 + 2.0 * co3 + kw / h - at - h / g1;
}

Real bisect_plain_ph(Real tic, Real alk) {
  Real lo = 2.0, hi = 13.0;  // balance negative at lo, positive at hi
  for (int n = 0; n < 200; ++n) {
    const Real mid = 0.5 * (lo + hi);
    (plain_balance_at_25(mid, tic, alk) > 0.0 ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

// Branch 1 of the fixture, neither fresh nor salt water (S = 0), 25 deg C.
void make_carbonate_branch(Model& model, Real tic, Real alk) {
  make_kinetics_branch(model);
  model.logicc.FRESH_WATER.fill(false);
  model.logicc.SALT_WATER.fill(false);
  model.trans.T1.fill(25.0);
  auto& kn = model.kinetic;
  kn.TIC_CONCENTRATION.fill(tic);
  kn.ALK_CONCENTRATION.fill(alk);
  kn.TDS_CONCENTRATION.fill(0.0);
  kn.PH_VALUE.fill(0.0);
}

TEST(PhSearch, PlainFormFindsTheChargeBalanceRootOnItsGrid) {
  const Real root = bisect_plain_ph(12.0, 50.0);
  EXPECT_NEAR(root, 8.3034, 5e-5);
  for (const Real previous : {0.0, 7.0}) {
    Model model;
    make_carbonate_branch(model, 12.0, 50.0);
    model.kinetic.PH_VALUE.fill(previous);
    PH_CO2(model);
    EXPECT_NEAR(model.kinetic.PH_VALUE(2, 2), 8.31, 1e-9) << "previous pH " << previous;
    EXPECT_NEAR(model.kinetic.PH_VALUE(4, 5), 8.31, 1e-9);
    EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
    // Segment 3 is dry: nothing is computed there.
    EXPECT_EQ(model.kinetic.PH_VALUE(2, DRY_SEGMENT), previous);
  }
}

TEST(PhSearch, StartPointsStepsAndReach) {
  // A first call tries pH 13, 12, ..., 2; a previous pH of 7 starts at 9.1
  // and first tries 8.1.
  std::vector<Real> tried;
  const auto always_positive = [&](Real h) {
    tried.push_back(-std::log10(h));
    return 1.0;
  };
  const Real lowest = ph_search(0.0, always_positive);
  ASSERT_EQ(tried.size(), 36u);
  for (int n = 0; n < 12; ++n) EXPECT_NEAR(tried[n], 13.0 - n, 1e-9);
  // Always positive: the lowest reachable point, 14 - 11 - 1.1 - 0.11.
  EXPECT_NEAR(lowest, 14.0 - 11.0 - 1.1 - 0.11, 1e-9);

  tried.clear();
  const Real risen = ph_search(7.0, [&](Real h) {
    tried.push_back(-std::log10(h));
    return -1.0;
  });
  EXPECT_NEAR(tried.front(), 8.1, 1e-9);
  EXPECT_EQ(tried.size(), 3u);  // one step per pass
  EXPECT_NEAR(risen, 9.1, 1e-9);  // a true pH far above rises by 2.1 at most

  // A residual that is not a number ends each pass like a sign change.
  EXPECT_NEAR(ph_search(7.0, [](Real) { return std::nan(""); }), 9.1, 1e-9);
}

// The kept powers are those of the exponent asked for, whatever came before:
// repeats, exponents sharing a slot (far more than the slots) and a search's
// own exponents all give std::pow to the bit.
TEST(PhSearch, KeptPowersOfTenAreThoseOfTheExponentAskedFor) {
  DecimalPowers powers;
  std::vector<Real> exponents;
  for (int n = 0; n < 3000; ++n) exponents.push_back(-14.0 + 0.0037 * n);
  for (int n = 0; n < 3000; n += 7) exponents.push_back(-14.0 + 0.0037 * n);  // asked again
  exponents.push_back(0.0);
  exponents.push_back(-0.0);
  for (const Real x : exponents) ASSERT_EQ(powers.at(x), std::pow(10.0, x)) << "exponent " << x;
  EXPECT_TRUE(std::isnan(powers.at(std::nan(""))));

  const auto residual = [](Real h) { return 1e-8 / h - 1.0; };  // last positive below pH 8
  for (const Real previous : {0.0, 7.0, 7.0, 8.37, 6.2, 7.0}) {
    EXPECT_EQ(ph_search(previous, residual, [&](Real x) { return powers.at(x); }), ph_search(previous, residual))
        << "previous pH " << previous;
  }
}

TEST(PhSpeciation, SpeciesSumToInorganicCarbonAndVanishWithoutIt) {
  Model model;
  make_carbonate_branch(model, 12.0, 50.0);
  PH_CO2(model);
  const auto& kn = model.kinetic;
  const Real sum = kn.CARBON_DIOXIDE(3, 4) + kn.BICARBONATE(3, 4) + kn.CARBONATE(3, 4);
  EXPECT_NEAR(sum, 12.0, 1e-12);
  EXPECT_GT(kn.BICARBONATE(3, 4), 10.0 * kn.CARBONATE(3, 4));  // near pH 8.3 bicarbonate dominates
  EXPECT_GT(kn.BICARBONATE(3, 4), 10.0 * kn.CARBON_DIOXIDE(3, 4));

  Model bare;
  make_carbonate_branch(bare, 0.0, 50.0);
  PH_CO2(bare);
  const auto& b = bare.kinetic;
  EXPECT_EQ(b.CARBON_DIOXIDE(2, 2), 0.0);
  EXPECT_EQ(b.BICARBONATE(2, 2), 0.0);
  EXPECT_EQ(b.CARBONATE(2, 2), 0.0);
  // Alkalinity balanced by hydroxide alone: 1e-3 eq/L of OH- is near pH 11.
  EXPECT_NEAR(b.PH_VALUE(2, 2), 11.0, 0.05);
}

TEST(PhSpeciation, IonicStrengthOfEachWaterType) {
  EXPECT_EQ(ionic_strength(false, false, 500.0), 0.0);
  EXPECT_DOUBLE_EQ(ionic_strength(true, false, 200.0), 5e-3);
  const Real d = 30.0;
  EXPECT_DOUBLE_EQ(ionic_strength(true, true, d), 0.00147 + 0.019885 * d + 3.8e-05 * d * d);  // salt wins
}

// Cells taken in turn reuse the activity coefficients only while the ionic
// strength stays the same: each cell's pH is that of its own dissolved solids.
TEST(PhSpeciation, EachCellTakesTheConstantsOfItsOwnIonicStrength) {
  const Real tds[3][3] = {{0.0, 0.0, 4000.0}, {4000.0, 0.0, 4000.0}, {4000.0, 4000.0, 4000.0}};  // segments 2, 4, 5
  const int segments[3] = {2, 4, 5};
  for (const bool buffered : {false, true}) {
    Model model;
    make_carbonate_branch(model, 12.0, 50.0);
    model.logicc.FRESH_WATER.fill(true);
    auto& kn = model.kinetic;
    for (int n = 0; n < 3; ++n) {
      for (int k = 2; k <= 4; ++k) kn.TDS_CONCENTRATION(k, segments[n]) = tds[n][k - 2];
    }
    buffered ? PH_CO2_BUFFERED(model) : PH_CO2(model);
    const Real ct = 12.0 / (buffered ? 12011.0 : 12000.0), at = 50.0 / (buffered ? 50044.0 : 50000.0);
    const auto expected = [&](Real solids) {
      const Real s = ionic_strength(true, false, solids);
      const CarbonateConstants c =
          buffered ? buffered_carbonate_constants(s, 298.15) : plain_carbonate_constants(s, 298.15);
      return ph_search(0.0, [&](Real h) {
        return ct * c.k1 * (h + 2.0 * c.k2) / (h * h + c.k1 * h + c.k1 * c.k2) + c.kw / h - at -
               h / c.hydrogen_activity;
      });
    };
    for (int n = 0; n < 3; ++n) {
      for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(kn.PH_VALUE(k, segments[n]), expected(tds[n][k - 2]))
            << (buffered ? "buffered" : "plain") << " cell " << k << ", " << segments[n];
      }
    }
    EXPECT_NE(expected(0.0), expected(4000.0));  // the solids move the pH on the search's grid
  }
}

TEST(PhBuffered, AllTermsOffDiffersFromThePlainFormOnlyByItsConstants) {
  Model model;
  make_carbonate_branch(model, 12.0, 50.0);
  auto& kn = model.kinetic;
  kn.NH4_CONCENTRATION.fill(2.0);
  kn.PO4_CONCENTRATION.fill(0.5);
  PH_CO2_BUFFERED(model);
  const CarbonateConstants c = buffered_carbonate_constants(0.0, 298.15);
  const Real ct = 12.0 / 12011.0, at = 50.0 / 50044.0;
  const Real expected = ph_search(0.0, [&](Real h) {
    return ct * c.k1 * (h + 2.0 * c.k2) / (h * h + c.k1 * h + c.k1 * c.k2) + c.kw / h - at - h / c.hydrogen_activity;
  });
  EXPECT_DOUBLE_EQ(kn.PH_VALUE(2, 2), expected);
  EXPECT_NEAR(kn.PH_VALUE(2, 2), 8.3, 0.05);  // both constant sets describe the same water
}

TEST(PhBuffered, EachTermMovesThePhTheWayItsChemistrySays) {
  // The pH of cell (2, 2) with the given switches, NH4 5, PO4 1, DOM 20, POM 20.
  const auto ph_with = [](bool ammonia, bool phosphate, bool om, bool pom, int sites) {
    Model model;
    make_carbonate_branch(model, 12.0, 50.0);
    auto& kn = model.kinetic;
    kn.NH4_CONCENTRATION.fill(5.0);
    kn.PO4_CONCENTRATION.fill(1.0);
    kn.LDOM_CONCENTRATION.fill(10.0), kn.RDOM_CONCENTRATION.fill(10.0);
    kn.LPOM_CONCENTRATION.fill(10.0), kn.RPOM_CONCENTRATION.fill(10.0);
    kn.ORGANIC_MATTER_C_FRACTION.fill(0.45);
    kn.AMMONIA_BUFFERING_ON = ammonia, kn.PHOSPHATE_BUFFERING_ON = phosphate;
    kn.OM_BUFFERING_ON = om, kn.POM_BUFFERING_ON = pom;
    kn.OM_BUFFER_SITE_COUNT = sites;
    kn.OM_BUFFER_SITE_PKA.create(3), kn.OM_BUFFER_SITE_DENSITY.create(3);
    const Real pka[] = {4.0, 6.0, 9.0};
    for (int j = 1; j <= 3; ++j) kn.OM_BUFFER_SITE_PKA(j) = pka[j - 1], kn.OM_BUFFER_SITE_DENSITY(j) = 0.01;
    PH_CO2_BUFFERED(model);
    return kn.PH_VALUE(2, 2);
  };
  const Real none = ph_with(false, false, false, false, 3);
  // Free ammonia and HPO4 are bases that the titration counts in the alkalinity:
  // counting them apart leaves less carbonate alkalinity, so the pH falls.
  EXPECT_LT(ph_with(true, false, false, false, 3), none);
  EXPECT_LT(ph_with(false, true, false, false, 3), none);
  // Organic acids dissociated above pH 4.5 likewise.
  const Real om = ph_with(false, false, true, false, 3);
  EXPECT_LT(om, none);
  EXPECT_LE(ph_with(false, false, true, true, 3), om);
  EXPECT_EQ(ph_with(false, false, true, false, 0), none);  // no sites, no term
  EXPECT_EQ(ph_with(false, false, false, true, 3), none);  // POM only through the OM term
}

}  // namespace
}  // namespace q5
