// The derived measures on the kinetics fixture: one cell with every
// constituent against hand values and the closing identities of total
// suspended solids, total oxygen demand and total phosphorus; saturation;
// the cells outside the active range; the switches that drop groups.
#include <gtest/gtest.h>

#include "kinetics/derived_constituents.hpp"
#include "kinetics/kinetics_branch_fixture.hpp"
#include "kinetics/nutrient_totals.hpp"
#include "state/oxygen_saturation.hpp"

namespace q5 {
namespace {

constexpr int K = 2, I = 4;

struct Derived : ::testing::Test {
  Model model;
  KINETIC& kn = model.kinetic;
  void SetUp() override {
    testing::make_kinetics_branch(model);
    auto& l = model.logicc;
    for (int jb = 1; jb <= 3; ++jb) model.geomc.CUS(jb) = model.geomc.US(jb);
    model.geomc.WATER_BODY_SURFACE_LAYER(2) = 2;
    l.ALGAL_GROUP_ACTIVE(2) = true;
    l.CBOD_GROUP_ACTIVE(1) = l.CBOD_GROUP_ACTIVE(2) = true;
    l.ZOOPLANKTON_ACTIVE = true;
    kn.ORGANIC_MATTER_C_FRACTION(1) = 0.45;
    kn.ORGANIC_MATTER_OXYGEN_RATIO(1) = 1.4;
    const Real algae[] = {2.0, 3.0}, zoo[] = {0.5, 0.25}, cbod[] = {4.0, 6.0};
    for (int j = 1; j <= 2; ++j) {
      kn.ALGAE_CONCENTRATION(K, I, j) = algae[j - 1];
      kn.ALGAE_C_FRACTION(j) = 0.45, kn.ALGAE_P_FRACTION(j) = 0.005 * j, kn.ALGAE_N_FRACTION(j) = 0.08;
      kn.ALGAE_CHLOROPHYLL_RATIO(j) = 50.0 * j;
      kn.ZOOPLANKTON_CONCENTRATION(K, I, j) = zoo[j - 1];
      model.zooplanktonc.ZOOPLANKTON_C_FRACTION(j) = 0.45;
      model.zooplanktonc.ZOOPLANKTON_P_FRACTION(j) = 0.01 * j;
      model.zooplanktonc.ZOOPLANKTON_N_FRACTION(j) = 0.07 * j;
      kn.CBOD_CONCENTRATION(K, I, j) = cbod[j - 1];
      kn.CBOD_P_CONCENTRATION(K, I, j) = 0.01 * j;
      kn.CBOD_N_CONCENTRATION(K, I, j) = 0.1 * j;
      kn.CBOD_C_FRACTION(j) = 0.3;
      kn.SUSPENDED_SOLIDS_CONCENTRATION(K, I, j) = 10.0;
    }
    kn.CBOD_SETTLING_VELOCITY(1) = 0.0;  // group 1 stays in suspension as dissolved demand
    kn.CBOD_SETTLING_VELOCITY(2) = 1e-5;
    kn.LDOM_CONCENTRATION(K, I) = 1.0, kn.RDOM_CONCENTRATION(K, I) = 2.0;
    kn.LPOM_CONCENTRATION(K, I) = 3.0, kn.RPOM_CONCENTRATION(K, I) = 4.0;
    // The organic pools' contents as the rates form them from their P and N.
    kn.LDOM_P_CONCENTRATION(K, I) = 0.01, kn.RDOM_P_CONCENTRATION(K, I) = 0.04;
    kn.LPOM_P_CONCENTRATION(K, I) = 0.03, kn.RPOM_P_CONCENTRATION(K, I) = 0.08;
    kn.LDOM_P_FRACTION(K, I) = 0.01, kn.RDOM_P_FRACTION(K, I) = 0.02;
    kn.LPOM_P_FRACTION(K, I) = 0.01, kn.RPOM_P_FRACTION(K, I) = 0.02;
    kn.LDOM_N_FRACTION(K, I) = 0.08, kn.RDOM_N_FRACTION(K, I) = 0.06;
    kn.LPOM_N_FRACTION(K, I) = 0.08, kn.RPOM_N_FRACTION(K, I) = 0.06;
    kn.NH4_CONCENTRATION(K, I) = 0.2, kn.NO3_CONCENTRATION(K, I) = 0.5, kn.PO4_CONCENTRATION(K, I) = 0.05;
    kn.TOTAL_INORGANIC_SUSPENDED_SOLIDS(K, I) = 20.0;
    kn.ALGAE_GROWTH_RATE(K, I, 1) = 1.0 / 86400.0, kn.ALGAE_RESPIRATION_RATE(K, I, 1) = 0.25 / 86400.0;
    kn.ALGAE_GROWTH_RATE(K, I, 2) = 0.1 / 86400.0, kn.ALGAE_RESPIRATION_RATE(K, I, 2) = 0.1 / 86400.0;
    kn.TDS_CONCENTRATION(K, I) = 0.0;
    kn.DO_CONCENTRATION(K, I) = 8.0;
  }
};

TEST_F(Derived, OneCellAgainstHandValuesAndTheClosingIdentities) {
  DERIVED_CONSTITUENTS(model);
  const Real algae = 5.0, zoo = 0.75, dom = 3.0, pom = 7.0, rO = 1.4;
  EXPECT_DOUBLE_EQ(kn.TOTAL_ALGAE(K, I), algae);
  EXPECT_DOUBLE_EQ(kn.ALGAL_NET_PRODUCTION(K, I), 0.75 * 2.0 * 1.0);  // growth - respiration of group 1, 1 m
  EXPECT_DOUBLE_EQ(kn.CHLOROPHYLL_A(K, I), 2.0 / 50.0 + 3.0 / 100.0);
  EXPECT_DOUBLE_EQ(kn.DISSOLVED_ORGANIC_CARBON(K, I), 0.3 * 10.0 + 0.45 * dom);
  EXPECT_DOUBLE_EQ(kn.PARTICULATE_ORGANIC_CARBON(K, I), 0.45 * (pom + algae + zoo));
  EXPECT_DOUBLE_EQ(kn.TOTAL_ORGANIC_CARBON(K, I), 0.3 * 10.0 + 0.45 * (dom + pom + algae + zoo));
  const Real dop = 0.03 + 0.01 + 0.04, don = 0.3 + 0.08 + 0.12;
  const Real pop = (0.5 * 0.01 + 0.25 * 0.02) + (2.0 * 0.005 + 3.0 * 0.01) + (0.03 + 0.08);  // zooplankton, algae, pools
  const Real pon = 0.035 + 0.035 + 0.08 * algae + 0.24 + 0.24;
  EXPECT_DOUBLE_EQ(kn.DISSOLVED_ORGANIC_PHOSPHORUS(K, I), dop);
  EXPECT_DOUBLE_EQ(kn.PARTICULATE_ORGANIC_PHOSPHORUS(K, I), pop);
  EXPECT_DOUBLE_EQ(kn.TOTAL_ORGANIC_PHOSPHORUS(K, I), dop + pop);
  EXPECT_DOUBLE_EQ(kn.DISSOLVED_ORGANIC_NITROGEN(K, I), don);
  EXPECT_DOUBLE_EQ(kn.PARTICULATE_ORGANIC_NITROGEN(K, I), pon);
  EXPECT_DOUBLE_EQ(kn.TOTAL_ORGANIC_NITROGEN(K, I), don + pon);
  EXPECT_DOUBLE_EQ(kn.TOTAL_KJELDAHL_NITROGEN(K, I), 0.2 + don + pon);
  EXPECT_DOUBLE_EQ(kn.TOTAL_NITROGEN(K, I), 0.7 + don + pon);
  // Total phosphorus: every phosphorus-bearing constituent once, phosphate
  // with its sorbed share, nothing added for the solids it is sorbed to.
  Real tp = kn.PO4_CONCENTRATION(K, I) + kn.LDOM_P_CONCENTRATION(K, I) + kn.RDOM_P_CONCENTRATION(K, I) +
            kn.LPOM_P_CONCENTRATION(K, I) + kn.RPOM_P_CONCENTRATION(K, I);
  for (int j = 1; j <= 2; ++j) {
    tp += kn.ALGAE_P_FRACTION(j) * kn.ALGAE_CONCENTRATION(K, I, j) +
          model.zooplanktonc.ZOOPLANKTON_P_FRACTION(j) * kn.ZOOPLANKTON_CONCENTRATION(K, I, j) +
          kn.CBOD_P_CONCENTRATION(K, I, j);
  }
  kn.PO4_PARTITION_COEFFICIENT(1) = 5.0;
  DERIVED_CONSTITUENTS(model);
  EXPECT_DOUBLE_EQ(kn.TOTAL_PHOSPHORUS(K, I), tp);
  // ... which is the budget's total phosphorus of the cell, its organic
  // matter counted by the simulated pools.
  const auto& g = model.global;
  for (const int pool : {g.LDOM_P_CONSTITUENT_INDEX, g.RDOM_P_CONSTITUENT_INDEX, g.LPOM_P_CONSTITUENT_INDEX,
                         g.RPOM_P_CONSTITUENT_INDEX}) {
    model.namesc.CONSTITUENT_SWITCH(pool) = "      ON";
  }
  const auto& C = kn.CONCENTRATION_NONNEGATIVE;
  EXPECT_DOUBLE_EQ(kn.TOTAL_PHOSPHORUS(K, I), nutrient_totals(model, 1, [&](int jc) { return C(K, I, jc); }).phosphorus);
  // Suspended solids: inorganic + organic matter + algae + zooplankton + the
  // settling CBOD group as organic matter.
  EXPECT_DOUBLE_EQ(kn.TOTAL_SUSPENDED_SOLIDS(K, I), 20.0 + pom + algae + zoo + 6.0 / rO);
  // Oxygen demand: both CBOD groups + all organic matter, living or not.
  EXPECT_DOUBLE_EQ(kn.TOTAL_CBOD(K, I), 10.0 + rO * (dom + pom + algae + zoo));
  EXPECT_DOUBLE_EQ(model.kinetics_work.DOM_TOTAL(K, I), dom);
  EXPECT_DOUBLE_EQ(model.kinetics_work.POM_TOTAL(K, I), pom);
}

TEST_F(Derived, OxygenAtSaturationIsAHundredPercentInFreshAndSaltWater) {
  for (const bool salt : {false, true}) {
    model.logicc.SALT_WATER(1) = salt;
    kn.TDS_CONCENTRATION(K, I) = salt ? 30.0 : 0.0;
    kn.PRESSURE_FACTOR(I) = 0.95;
    kn.DO_CONCENTRATION(K, I) = SATO(20.0, kn.TDS_CONCENTRATION(K, I), 0.95, salt);
    DERIVED_CONSTITUENTS(model);
    EXPECT_NEAR(kn.DO_PERCENT_SATURATION(K, I), 100.0, 1e-12);
  }
}

TEST_F(Derived, SumsAreZeroOutsideTheActiveCellsWhereOtherMeasuresKeepTheirValues) {
  kn.DERIVED_CONSTITUENT_VALUES.fill(7.0);
  model.geomc.CUS(1) = 3;  // segment 2 now lies upstream of the computation
  DERIVED_CONSTITUENTS(model);
  for (const int i : {2, testing::DRY_SEGMENT}) {
    for (int k = 1; k <= model.global.LAYER_COUNT; ++k) {
      for (const int slot : {13, 14, 15, 17, 19}) EXPECT_EQ(kn.DERIVED_CONSTITUENT_VALUES(k, i, slot), 0.0);
      for (const int slot : {1, 8, 12, 16, 18}) EXPECT_EQ(kn.DERIVED_CONSTITUENT_VALUES(k, i, slot), 7.0);
    }
  }
  EXPECT_EQ(kn.TOTAL_ALGAE(1, I), 0.0);  // above the surface
  EXPECT_EQ(kn.TOTAL_ORGANIC_CARBON(1, I), 7.0);
  EXPECT_EQ(kn.TOTAL_ALGAE(5, I), 0.0);  // below the bottom
  EXPECT_EQ(kn.DERIVED_CONSTITUENT_VALUES(K, I, 20), 7.0);  // pH is formed elsewhere
}

TEST_F(Derived, GroupsNotSimulatedAddNothing) {
  auto& l = model.logicc;
  l.ALGAL_GROUP_ACTIVE(1) = l.ALGAL_GROUP_ACTIVE(2) = false;
  l.ZOOPLANKTON_ACTIVE = false;
  l.CBOD_GROUP_ACTIVE(2) = false;
  DERIVED_CONSTITUENTS(model);
  EXPECT_EQ(kn.TOTAL_ALGAE(K, I), 0.0);
  EXPECT_EQ(kn.ALGAL_NET_PRODUCTION(K, I), 0.0);
  EXPECT_EQ(kn.CHLOROPHYLL_A(K, I), 0.0);
  EXPECT_DOUBLE_EQ(kn.PARTICULATE_ORGANIC_CARBON(K, I), 0.45 * 7.0);
  EXPECT_DOUBLE_EQ(kn.PARTICULATE_ORGANIC_PHOSPHORUS(K, I), 0.03 + 0.08);
  EXPECT_DOUBLE_EQ(kn.TOTAL_SUSPENDED_SOLIDS(K, I), 20.0 + 7.0);  // the only CBOD group left does not settle
  EXPECT_DOUBLE_EQ(kn.TOTAL_CBOD(K, I), 4.0 + 1.4 * 10.0);
}

}  // namespace
}  // namespace q5
