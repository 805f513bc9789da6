// The organic-matter pools, the phosphorus and nitrogen they hold, the CBOD
// groups and the zooplankton on one branch: what zooplankton eat equals
// their ingestion and the organic matter they handle closes; a group
// without food eats nothing and leaves the others' grazing alone; dying
// plants divide exactly among the pools; the nutrient pools carry their own
// ratios; CBOD and its parts decay and settle together.
#include <gtest/gtest.h>

#include <algorithm>

#include "kinetics/algae_kinetics.hpp"
#include "kinetics/branch_rates_fixture.hpp"
#include "kinetics/cbod_kinetics.hpp"
#include "kinetics/kinetic_rates.hpp"
#include "kinetics/organic_matter_kinetics.hpp"
#include "kinetics/organic_nutrient_pools.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"
#include "kinetics/zooplankton_kinetics.hpp"

namespace q5 {
namespace {

using testing::BranchRates;

// Active cells of the fixture's branch: segments 2, 4 and 5, layers 2-4.
template <class Cell>
void each_active_cell(Cell&& cell) {
  for (const int i : {2, 4, 5}) {
    for (int k = 2; k <= 4; ++k) cell(k, i);
  }
}

class OrganicMatter : public BranchRates {
 protected:
  void SetUp() override {
    BranchRates::SetUp();
    auto& z = model.zooplanktonc;
    for (int jz = 1; jz <= 2; ++jz) {
      z.ZOOPLANKTON_TEMPERATURE_T1(jz) = 5.0;
      z.ZOOPLANKTON_TEMPERATURE_T2(jz) = 15.0;
      z.ZOOPLANKTON_TEMPERATURE_T3(jz) = 25.0;
      z.ZOOPLANKTON_TEMPERATURE_T4(jz) = 35.0;
      z.ZOOPLANKTON_TEMPERATURE_K1(jz) = 0.1;
      z.ZOOPLANKTON_TEMPERATURE_K2(jz) = 0.9;
      z.ZOOPLANKTON_TEMPERATURE_K3(jz) = 0.9;
      z.ZOOPLANKTON_TEMPERATURE_K4(jz) = 0.1;
      z.ZOOPLANKTON_MAX_INGESTION_RATE(jz) = 1e-5;
      z.ZOOPLANKTON_MAX_RESPIRATION_RATE(jz) = 1e-6;
      z.ZOOPLANKTON_MAX_MORTALITY_RATE(jz) = 1e-6;
      z.ZOOPLANKTON_ASSIMILATION_EFFICIENCY(jz) = 0.6;
      z.ZOOPLANKTON_FOOD_HALF_SATURATION(jz) = 1.0;
      z.ZOOPLANKTON_FOOD_THRESHOLD(jz) = 0.01;
      z.ZOOPLANKTON_P_FRACTION(jz) = 0.015;
      z.ZOOPLANKTON_N_FRACTION(jz) = 0.08;
    }
    auto& k_ = model.kinetic;
    k_.ALGAE_MAX_MORTALITY_RATE(1) = 1e-6;
    k_.ALGAE_POM_FRACTION(1) = 0.8;
    k_.ALGAE_P_FRACTION(1) = 0.005;
    k_.POM_SETTLING_VELOCITY(1) = 1e-5;
    k_.DO_CONCENTRATION.fill(8.0);
    k_.LPOM_CONCENTRATION.fill(2.0);
    k_.ALGAE_CONCENTRATION.fill(1.0);
    k_.ZOOPLANKTON_CONCENTRATION.fill(0.5);
  }
  // Group jz feeds on LPOM, algal group 1 and, with `preys`, group 2 on
  // group 1; or it has no food at all.
  void set_food(int jz, bool feeds, bool preys = true) {
    auto& z = model.zooplanktonc;
    z.ZOOPLANKTON_POM_PREFERENCE(jz) = feeds ? 0.5 : 0.0;
    z.ZOOPLANKTON_ALGAE_PREFERENCE(1, jz) = feeds ? 1.0 : 0.0;
    z.ZOOPLANKTON_ALGAE_PREFERENCE(2, jz) = 0.0;
    for (int jp = 1; jp <= 2; ++jp) z.ZOOPLANKTON_PREY_PREFERENCE(jp, jz) = feeds && preys && jz == 2 && jp == 1 ? 0.3 : 0.0;
  }
  void rates() {
    model.logicc.ZOOPLANKTON_ACTIVE = true;
    TEMPERATURE_RATE_MULTIPLIERS(model);
    KINETIC_RATES(model);
  }
};

TEST_F(OrganicMatter, WhatZooplanktonEatEqualsTheirIngestionAndTheirOrganicMatterCloses) {
  set_food(1, true);
  set_food(2, true);
  rates();
  LPOM_KINETICS(model);
  ALGAE_KINETICS(model, 1);
  ZOOPLANKTON_KINETICS(model);
  const auto& z = model.zooplanktonc;
  const auto& k_ = model.kinetic;
  each_active_cell([&](int k, int i) {
    Real ingested = 0.0, eaten = 0.0, respired = 0.0, zooplankton_net = 0.0;
    for (int jz = 1; jz <= 2; ++jz) {
      ASSERT_GT(z.ZOOPLANKTON_TOTAL_FOOD(k, i, jz), 0.0);
      const Real biomass = k_.ZOOPLANKTON_CONCENTRATION(k, i, jz);
      ingested += z.ZOOPLANKTON_INGESTION_RATE(k, i, jz) * biomass;
      respired += z.ZOOPLANKTON_RESPIRATION_RATE(k, i, jz) * biomass;
      zooplankton_net += k_.ZOOPLANKTON_KINETIC_SOURCE(k, i, jz);
      eaten += z.ZOOPLANKTON_ALGAE_GRAZING(k, i, 1, jz);
      for (int jp = 1; jp <= 2; ++jp) eaten += z.ZOOPLANKTON_PREDATION(k, i, jp, jz);
    }
    eaten += z.LPOM_ZOOPLANKTON_GRAZING(k, i);
    ASSERT_GT(ingested, 0.0);
    EXPECT_NEAR(eaten, ingested, 1e-14 * ingested) << k << " " << i;
    // Zooplankton, the LPOM they form and eat, and the algae they graze
    // change only by what the zooplankton respire.
    const Real organic = zooplankton_net + z.LPOM_ZOOPLANKTON_SOURCE(k, i) - z.LPOM_ZOOPLANKTON_GRAZING(k, i) -
                         k_.ALGAE_GRAZING_LOSS(k, i, 1);
    EXPECT_NEAR(organic, -respired, 1e-14 * ingested) << k << " " << i;
  });
}

TEST_F(OrganicMatter, AGroupWithoutFoodLeavesTheOthersGrazingAndTheOrderDoesNotMatter) {
  struct Result {
    Real grazing, source, p_grazing, n_source;
  };
  const auto run = [&](int feeding) {
    set_food(feeding, true, false);
    set_food(3 - feeding, false);
    rates();
    LPOM_KINETICS(model);
    LPOM_P_KINETICS(model);
    LPOM_N_KINETICS(model);
    const auto& z = model.zooplanktonc;
    EXPECT_EQ(z.ZOOPLANKTON_TOTAL_FOOD(3, 4, 3 - feeding), 0.0);
    // The feeding group's share of LPOM, by hand.
    const Real g = z.ZOOPLANKTON_INGESTION_RATE(3, 4, feeding);
    const Real share = g * 0.5 * 0.5 * 2.0 / z.ZOOPLANKTON_TOTAL_FOOD(3, 4, feeding);
    EXPECT_GT(share, 0.0);
    EXPECT_DOUBLE_EQ(z.LPOM_ZOOPLANKTON_GRAZING(3, 4), share);
    EXPECT_DOUBLE_EQ(z.LPOM_P_ZOOPLANKTON_GRAZING(3, 4), 0.015 * share);
    return Result{z.LPOM_ZOOPLANKTON_GRAZING(3, 4), model.kinetic.LPOM_KINETIC_SOURCE(3, 4),
                  z.LPOM_P_ZOOPLANKTON_GRAZING(3, 4), model.kinetic.LPOM_N_KINETIC_SOURCE(3, 4)};
  };
  const Result first_feeds = run(1);
  const Result second_feeds = run(2);
  EXPECT_DOUBLE_EQ(first_feeds.grazing, second_feeds.grazing);
  EXPECT_DOUBLE_EQ(first_feeds.source, second_feeds.source);
  EXPECT_DOUBLE_EQ(first_feeds.p_grazing, second_feeds.p_grazing);
  EXPECT_DOUBLE_EQ(first_feeds.n_source, second_feeds.n_source);
}

TEST_F(OrganicMatter, DyingMacrophytesDivideAmongThePoolsWithTheSurfaceColumns) {
  auto& mc = model.macrophytec;
  auto& geomc = model.geomc;
  auto& k_ = model.kinetic;
  model.logicc.ALGAL_GROUP_ACTIVE(1) = false;
  model.logicc.EPIPHYTON_GROUP_ACTIVE(1, 1) = false;
  mc.MACROPHYTE_ON(1, 1) = true;
  mc.MACROPHYTE_POM_FRACTION(1) = 0.6;
  mc.MACROPHYTE_LABILE_POM_FRACTION(1) = 0.3;
  mc.MACROPHYTE_P_FRACTION(1) = 0.005;
  mc.MACROPHYTE_N_FRACTION(1) = 0.07;
  geomc.KTI(4) = 1;  // the water surface of segment 4 lies in layer 1
  for (int i = 1; i <= 15; ++i) {
    for (int k = 1; k <= 6; ++k) {
      mc.MACROPHYTE_MORTALITY_RATE(k, i, 1) = 1e-6 * k;
      for (int j = 1; j <= 6; ++j) mc.MACROPHYTE_COLUMN_MASS(j, k, i, 1) = 10.0 * j + k;
    }
  }
  for (const auto op : {LDOM_KINETICS, LPOM_KINETICS, RPOM_KINETICS, LDOM_P_KINETICS, LPOM_P_KINETICS,
                        RPOM_P_KINETICS, LDOM_N_KINETICS, LPOM_N_KINETICS, RPOM_N_KINETICS}) {
    op(model);
  }
  each_active_cell([&](int k, int i) {
    // Mortality reaching the cell: the columns from the surface one down in
    // the surface layer, from the cell's own below, over the full cell.
    const int first = k == 2 ? geomc.KTI(i) : k;
    Real mass = 0.0;
    for (int j = first; j <= 4; ++j) mass += 10.0 * j + k;
    const Real dying = 1e-6 * k * mass / (100.0 * geomc.LAYER_AREA_FULL(k, i));
    const Real ldom = k_.LDOM_MACROPHYTE_MORTALITY_FLUX(k, i);
    const Real lpom = k_.LPOM_MACROPHYTE_MORTALITY_FLUX(k, i);
    const Real rpom = k_.RPOM_MACROPHYTE_MORTALITY_FLUX(k, i);
    EXPECT_NEAR(ldom + lpom + rpom, dying, 1e-15 * dying);
    EXPECT_NEAR(ldom, 0.4 * dying, 1e-15 * dying);
    EXPECT_NEAR(lpom, 0.6 * 0.3 * dying, 1e-15 * dying);
    EXPECT_NEAR(k_.LDOM_P_MACROPHYTE_SOURCE(k, i) + k_.LPOM_P_MACROPHYTE_SOURCE(k, i) +
                    k_.RPOM_P_MACROPHYTE_SOURCE(k, i),
                0.005 * dying, 1e-15 * dying);
    EXPECT_NEAR(k_.LDOM_N_MACROPHYTE_SOURCE(k, i) + k_.LPOM_N_MACROPHYTE_SOURCE(k, i) +
                    k_.RPOM_N_MACROPHYTE_SOURCE(k, i),
                0.07 * dying, 1e-15 * dying);
  });
}

// The particulate share of the epiphyton's mortality carries their
// phosphorus into LPOM-P's net rate (not into the algal slot).
TEST_F(OrganicMatter, EpiphytonFeedLpomWithTheirPhosphorus) {
  auto& k_ = model.kinetic;
  model.logicc.ALGAL_GROUP_ACTIVE(1) = false;
  model.logicc.EPIPHYTON_GROUP_ACTIVE(1, 1) = true;
  k_.EPIPHYTON_POM_FRACTION(1) = 0.8;
  k_.EPIPHYTON_P_FRACTION(1) = 0.005;
  k_.EPIPHYTON_MORTALITY_RATE.fill(1e-6);
  k_.EPIPHYTON_EXCRETION_RATE.fill(2e-7);
  k_.EPIPHYTON_CONCENTRATION.fill(3.0);
  LPOM_KINETICS(model);
  LPOM_P_KINETICS(model);
  LDOM_P_KINETICS(model);
  EXPECT_DOUBLE_EQ(k_.LPOM_EPIPHYTON_PRODUCTION_FLUX(3, 4), 1e-6 * 3.0 * 0.8);
  EXPECT_EQ(k_.LPOM_P_ALGAL_PRODUCTION_FLUX(3, 4), 0.0);
  EXPECT_DOUBLE_EQ(k_.LDOM_P_EPIPHYTON_MORTALITY_FLUX(3, 4), (0.2 * 1e-6 + 2e-7) * 3.0 * 0.005);
  const Real with_share = k_.LPOM_P_KINETIC_SOURCE(3, 4);
  k_.EPIPHYTON_POM_FRACTION(1) = 0.0;
  LPOM_P_KINETICS(model);
  EXPECT_NEAR(with_share - k_.LPOM_P_KINETIC_SOURCE(3, 4), 0.8 * 1e-6 * 3.0 * 0.005, 1e-20);
}

TEST_F(OrganicMatter, PoolsCarryTheirOwnRatios) {
  auto& k_ = model.kinetic;
  auto& geomc = model.geomc;
  // Conversion into RDOM-P balances its decay at equal ratios.
  k_.LDOM_P_FRACTION.fill(0.01);
  k_.RDOM_P_FRACTION.fill(0.01);
  k_.LDOM_DECAY_TO_RDOM_FLUX.fill(3e-7);
  k_.RDOM_DECAY_FLUX.fill(3e-7);
  RDOM_P_KINETICS(model);
  each_active_cell([&](int k, int i) { EXPECT_EQ(k_.RDOM_P_KINETIC_SOURCE(k, i), 0.0); });
  // Equal LPOM in layers 2 and 3 with different phosphorus ratios.
  k_.LPOM_P_FRACTION(2, 4) = 0.01;
  k_.LPOM_P_FRACTION(3, 4) = 0.02;
  k_.LPOM_P_FRACTION(4, 4) = 0.02;
  LPOM_KINETICS(model);
  LPOM_P_KINETICS(model);
  const Real w = 1e-5;
  EXPECT_EQ(k_.LPOM_NET_SETTLING_FLUX(3, 4), 0.0);
  EXPECT_DOUBLE_EQ(k_.LPOM_P_NET_SETTLING_FLUX(3, 4), w * 2.0 * (0.01 - 0.02) * 8.0 / geomc.LAYER_AREA(3, 4));
  // Nothing settles in through the water surface.
  EXPECT_DOUBLE_EQ(k_.LPOM_NET_SETTLING_FLUX(2, 4), -w * 2.0 * 10.0 / geomc.LAYER_AREA(2, 4));
  EXPECT_DOUBLE_EQ(k_.LPOM_P_NET_SETTLING_FLUX(2, 4), -w * 2.0 * 0.01 * 10.0 / geomc.LAYER_AREA(2, 4));
}

TEST_F(OrganicMatter, CbodAndItsPartsDecayAndSettleTogether) {
  auto& g = model.global;
  auto& k_ = model.kinetic;
  auto& l = model.logicc;
  auto& geomc = model.geomc;
  const Real w = 2e-5, rate = 3e-6;
  for (int jc = 1; jc <= 2; ++jc) {
    l.CBOD_GROUP_ACTIVE(jc) = true;
    l.CBOD_P_GROUP_ACTIVE(jc) = jc == 2;
    k_.CBOD_SETTLING_VELOCITY(jc) = jc == 1 ? 0.0 : w;
  }
  k_.CBOD_DECAY_RATE.fill(rate);
  k_.CBOD_CONCENTRATION.fill(4.0);  // a uniform column
  each_active_cell([&](int k, int i) {
    k_.CBOD_CONCENTRATION(k, i, 2) = 1.0 + k;
    k_.CBOD_P_CONCENTRATION(k, i, 2) = 0.05 * (1.0 + k);
  });
  k_.CBOD_SETTLING_FLUX.fill(99.0);
  k_.CBOD_DECAY_FLUX.fill(99.0);
  k_.CBOD_P_SETTLING_FLUX.fill(99.0);

  // Group 1 alone settles nothing: pure decay.
  CBOD_KINETICS(model, 1);
  each_active_cell([&](int k, int i) {
    EXPECT_DOUBLE_EQ(k_.CBOD_KINETIC_SOURCE(k, i, 1), -rate * 4.0);
    EXPECT_EQ(k_.CBOD_SETTLING_FLUX(k, i), 0.0);
    EXPECT_DOUBLE_EQ(k_.CBOD_DECAY_FLUX(k, i), rate * 4.0);
  });
  EXPECT_EQ(k_.CBOD_SETTLING_FLUX(1, 3), 0.0);  // cleared in the dry segment too
  EXPECT_EQ(g.SEGMENT_INDEX, 6);

  // Group 2 adds its settling and decay; its phosphorus, a fixed share of
  // it, reacts in the same proportion.
  CBOD_KINETICS(model, 2);
  CBOD_P_KINETICS(model, 2);
  each_active_cell([&](int k, int i) {
    const Real above = k == 2 ? 0.0 : k;  // 1 + (k - 1)
    const Real settling = w * (above - (1.0 + k)) * geomc.SURFACE_WIDTH(k, i) / geomc.LAYER_AREA(k, i);
    EXPECT_DOUBLE_EQ(k_.CBOD_SETTLING_FLUX(k, i), settling);
    EXPECT_DOUBLE_EQ(k_.CBOD_DECAY_FLUX(k, i), rate * 4.0 + rate * (1.0 + k));
    EXPECT_NEAR(k_.CBOD_P_KINETIC_SOURCE(k, i, 2), 0.05 * k_.CBOD_KINETIC_SOURCE(k, i, 2), 1e-18);
    EXPECT_DOUBLE_EQ(k_.CBOD_P_SETTLING_FLUX(k, i), 0.05 * settling);  // group 2 is the first with its P on
  });

  // With group 1 switched off, group 2's call is the first: the slot holds its own values.
  l.CBOD_GROUP_ACTIVE(1) = false;
  k_.CBOD_CONCENTRATION.fill(4.0);
  CBOD_KINETICS(model, 2);
  each_active_cell([&](int k, int i) {
    const Real settling = k == 2 ? -w * 4.0 * geomc.SURFACE_WIDTH(k, i) / geomc.LAYER_AREA(k, i) : 0.0;
    EXPECT_DOUBLE_EQ(k_.CBOD_SETTLING_FLUX(k, i), settling);  // a uniform column settles only at the surface
    EXPECT_DOUBLE_EQ(k_.CBOD_KINETIC_SOURCE(k, i, 2), settling - rate * 4.0);
  });
}

TEST_F(OrganicMatter, ZooplanktonSourceIsTheSameOnEveryCall) {
  set_food(1, true);
  set_food(2, true);
  rates();
  ZOOPLANKTON_KINETICS(model);
  const auto& z = model.zooplanktonc;
  const auto& k_ = model.kinetic;
  const Real first = k_.ZOOPLANKTON_KINETIC_SOURCE(3, 4, 1);
  const Real prey = z.ZOOPLANKTON_PREDATION(3, 4, 1, 1) + z.ZOOPLANKTON_PREDATION(3, 4, 1, 2);
  EXPECT_GT(prey, 0.0);
  EXPECT_DOUBLE_EQ(first, (z.ZOOPLANKTON_INGESTION_RATE(3, 4, 1) * 0.6 - z.ZOOPLANKTON_RESPIRATION_RATE(3, 4, 1) -
                           z.ZOOPLANKTON_MORTALITY_RATE(3, 4, 1)) *
                                  0.5 -
                              prey);
  ZOOPLANKTON_KINETICS(model);
  EXPECT_EQ(k_.ZOOPLANKTON_KINETIC_SOURCE(3, 4, 1), first);
  EXPECT_EQ(model.global.ZOOPLANKTON_INDEX, 3);
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
}

// A branch whose downstream segment lies before its upstream one is empty:
// no operation writes anything, and each leaves its segment loop at the
// upstream segment; without zooplankton LPOM leaves their index alone.
TEST_F(OrganicMatter, AnEmptyBranchChangesNothing) {
  auto& g = model.global;
  auto& k_ = model.kinetic;
  auto& l = model.logicc;
  l.CBOD_GROUP_ACTIVE(1) = l.CBOD_P_GROUP_ACTIVE(1) = l.CBOD_N_GROUP_ACTIVE(1) = true;
  k_.KINETIC_SOURCE_SINK.fill(7.0);
  k_.KINETIC_FLUX.fill(7.0);
  model.zooplanktonc.LPOM_ZOOPLANKTON_GRAZING.fill(7.0);
  g.UPSTREAM_SEGMENT = 4;
  g.DOWNSTREAM_SEGMENT = 3;
  g.ZOOPLANKTON_INDEX = 9;
  using Operation = void (*)(Model&);
  const Operation operations[] = {
      LDOM_KINETICS,   RDOM_KINETICS,   LPOM_KINETICS,   RPOM_KINETICS,   LDOM_P_KINETICS, RDOM_P_KINETICS,
      LPOM_P_KINETICS, RPOM_P_KINETICS, LDOM_N_KINETICS, RDOM_N_KINETICS, LPOM_N_KINETICS, RPOM_N_KINETICS,
      [](Model& m) { CBOD_KINETICS(m, 1); }, [](Model& m) { CBOD_P_KINETICS(m, 1); },
      [](Model& m) { CBOD_N_KINETICS(m, 1); }};
  for (const Operation op : operations) {
    g.SEGMENT_INDEX = 0;
    op(model);
    EXPECT_EQ(g.SEGMENT_INDEX, 4);
  }
  EXPECT_EQ(g.ZOOPLANKTON_INDEX, 9);
  for (const auto* array : {&k_.KINETIC_SOURCE_SINK, &k_.KINETIC_FLUX}) {
    EXPECT_TRUE(std::all_of(array->begin(), array->end(), [](Real x) { return x == 7.0; })) << array->name();
  }
  EXPECT_EQ(model.zooplanktonc.LPOM_ZOOPLANKTON_GRAZING(3, 4), 7.0);
}

}  // namespace
}  // namespace q5
