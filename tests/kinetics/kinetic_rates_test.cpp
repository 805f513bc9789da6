// Temperature rate multipliers and kinetic rates of one branch: the limb
// factors at their anchor temperatures, the oxygen switches of the decay
// rates, sediment oxygen demand over the bed, CBOD at 20 deg C, organic
// nutrient contents, light extinction, algal light at night and zooplankton
// under low oxygen.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "kinetics/branch_rates_fixture.hpp"
#include "kinetics/kinetic_rates.hpp"
#include "kinetics/kinetics_work.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"
#include "state/rate_multipliers.hpp"

namespace q5 {
namespace {

using testing::BranchRates;

TEST_F(BranchRates, LimbFactorsAtTheirAnchorTemperatures) {
  auto& w = model.kinetics_work;
  w.ALGAE_TEMPERATURE_FACTOR.fill(7.0);
  w.NITRIFICATION_TEMPERATURE_FACTOR.fill(7.0);
  model.trans.T1(2, 2) = 5.0;   // T1 of the nitrification curve
  model.trans.T1(3, 2) = 35.0;  // T4 of the algal curve
  TEMPERATURE_RATE_MULTIPLIERS(model);
  EXPECT_DOUBLE_EQ(w.NITRIFICATION_TEMPERATURE_FACTOR(2, 2), 0.1);
  EXPECT_DOUBLE_EQ(w.ALGAE_FALLING_TEMPERATURE_FACTOR(3, 2, 1), 0.1);
  // At T2 the rising limb is K2 (1 - K1) / (1 - K2), normalised: K2 (1-K1) / (K2 (1-K1) + (1-K2) (1-K1)) = K2.
  model.trans.T1(4, 4) = 15.0;
  TEMPERATURE_RATE_MULTIPLIERS(model);
  EXPECT_NEAR(w.ALGAE_RISING_TEMPERATURE_FACTOR(4, 4, 1), 0.99, 1e-12);
  EXPECT_DOUBLE_EQ(w.ALGAE_TEMPERATURE_FACTOR(4, 4, 1),
                   w.ALGAE_RISING_TEMPERATURE_FACTOR(4, 4, 1) * w.ALGAE_FALLING_TEMPERATURE_FACTOR(4, 4, 1));
  EXPECT_EQ(w.ALGAE_TEMPERATURE_FACTOR(2, 2, 2), 7.0);  // inactive group untouched
  EXPECT_EQ(w.NITRIFICATION_TEMPERATURE_FACTOR(2, 3), 7.0);  // dry segment skipped
  EXPECT_EQ(w.NITRIFICATION_TEMPERATURE_FACTOR(5, 2), 7.0);  // below KB
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
}

// Curves given the same values share one evaluation per cell; a curve that
// differs in one value only (K2, hence the slope; T1 and T2 shifted alike,
// which keeps the slope; T4 of a second algal group) keeps its own factor.
TEST_F(BranchRates, CurvesOfTheSameValuesShareTheirFactorAndOthersKeepTheirOwn) {
  auto& k_ = model.kinetic;
  const auto& w = model.kinetics_work;
  k_.SEDIMENT_TEMPERATURE_K2(1) = 0.9;
  k_.ORGANIC_MATTER_TEMPERATURE_T1(1) = 6.0;
  k_.ORGANIC_MATTER_TEMPERATURE_T2(1) = 32.0;
  model.logicc.ALGAL_GROUP_ACTIVE(2) = true;
  k_.ALGAE_TEMPERATURE_T4(2) = 40.0;
  model.trans.T1(2, 2) = 12.0;
  TEMPERATURE_RATE_MULTIPLIERS(model);
  const Real t = 12.0;
  EXPECT_DOUBLE_EQ(w.NITRIFICATION_TEMPERATURE_FACTOR(2, 2), rising_rate_factor(t, 5.0, 25.0, 0.1, 0.99));
  EXPECT_DOUBLE_EQ(w.DENITRIFICATION_TEMPERATURE_FACTOR(2, 2), rising_rate_factor(t, 4.0, 30.0, 0.1, 0.99));
  EXPECT_DOUBLE_EQ(w.ORGANIC_MATTER_TEMPERATURE_FACTOR(2, 2), rising_rate_factor(t, 6.0, 32.0, 0.1, 0.99));
  EXPECT_DOUBLE_EQ(w.SEDIMENT_TEMPERATURE_FACTOR(2, 2), rising_rate_factor(t, 4.0, 30.0, 0.1, 0.9));
  for (int ja = 1; ja <= 2; ++ja) {
    EXPECT_DOUBLE_EQ(w.ALGAE_RISING_TEMPERATURE_FACTOR(2, 2, ja), rising_rate_factor(t, 5.0, 15.0, 0.1, 0.99));
  }
  EXPECT_DOUBLE_EQ(w.ALGAE_FALLING_TEMPERATURE_FACTOR(2, 2, 1), falling_rate_factor(t, 25.0, 35.0, 0.99, 0.1));
  EXPECT_DOUBLE_EQ(w.ALGAE_FALLING_TEMPERATURE_FACTOR(2, 2, 2), falling_rate_factor(t, 25.0, 40.0, 0.99, 0.1));
  // The other cells at 20 deg C see their own temperature, not this cell's.
  EXPECT_DOUBLE_EQ(w.NITRIFICATION_TEMPERATURE_FACTOR(3, 2), rising_rate_factor(20.0, 5.0, 25.0, 0.1, 0.99));
}

TEST_F(BranchRates, WithoutOxygenDecayStopsWhileDenitrificationBurialAndSodGoOn) {
  auto& k_ = model.kinetic;
  const auto& w = model.kinetics_work;
  k_.CONCENTRATION_NONNEGATIVE.fill(2.0);
  k_.FIRST_ORDER_SEDIMENT.fill(3.0);
  k_.SEDIMENT_CELL_DECAY_RATE.fill(1e-6);
  k_.SEDIMENT_BURIAL_RATE(1) = 2e-7;
  k_.NO3_DECAY_RATE(1) = 1e-6;
  k_.LDOM_DECAY_RATE(1) = 1e-6;
  k_.SOD_RATE.fill(4e-5);
  for (int jc = 1; jc <= 2; ++jc) {
    k_.CBOD_DECAY_COEFFICIENT(jc) = 3e-6;
    k_.CBOD_TEMPERATURE_COEFFICIENT(jc) = 1.047;
  }
  k_.DO_CONCENTRATION(2, 2) = 0.0;
  k_.DO_CONCENTRATION(3, 2) = 1e-10;
  TEMPERATURE_RATE_MULTIPLIERS(model);
  KINETIC_RATES(model);
  EXPECT_EQ(k_.AEROBIC_FACTOR(2, 2), 0.0);
  EXPECT_EQ(k_.ANAEROBIC_FACTOR(2, 2), 1.0);
  EXPECT_EQ(k_.DO_PRESENT_SWITCH(2, 2), 0.0);
  EXPECT_EQ(k_.DO_PRESENT_SWITCH(3, 2), 1.0);
  EXPECT_EQ(k_.SEDIMENT_DECAY_FLUX(2, 2), 0.0);
  EXPECT_EQ(k_.LDOM_DECAY_FLUX(2, 2), 0.0);
  EXPECT_EQ(k_.CBOD_DECAY_RATE(2, 2, 1), 0.0);
  EXPECT_DOUBLE_EQ(k_.NO3_DENITRIFICATION_FLUX(2, 2), w.DENITRIFICATION_TEMPERATURE_FACTOR(2, 2) * 1e-6 * 2.0);
  EXPECT_DOUBLE_EQ(k_.SEDIMENT_BURIAL_FLUX(2, 2), 3.0 * 2e-7);
  // At 20 deg C the CBOD rate is the coefficient wherever oxygen is present.
  EXPECT_DOUBLE_EQ(k_.CBOD_DECAY_RATE(4, 4, 2), 3e-6);
  // SOD: above the bottom only the bed strip of the cell (10 - 8 m), at the bottom the whole top width (6 m).
  const Real f = w.SEDIMENT_TEMPERATURE_FACTOR(2, 2);
  EXPECT_DOUBLE_EQ(k_.SOD_DECAY_FLUX(2, 2), 2.0 * f * 4e-5 / 10.0);
  EXPECT_DOUBLE_EQ(k_.SOD_DECAY_FLUX(4, 2), 6.0 * f * 4e-5 / 6.0);
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
}

TEST_F(BranchRates, OrganicContentsFromSimulatedPoolsElseTheFixedFraction) {
  auto& k_ = model.kinetic;
  const auto& g = model.global;
  k_.ORGANIC_MATTER_P_FRACTION(1) = 0.005;
  k_.ORGANIC_MATTER_N_FRACTION(1) = 0.08;
  model.namesc.CONSTITUENT_SWITCH(g.LDOM_P_CONSTITUENT_INDEX) = "      ON";
  k_.LDOM_CONCENTRATION.fill(4.0);
  k_.LDOM_P_CONCENTRATION.fill(0.1);
  k_.LDOM_CONCENTRATION(2, 4) = 0.0;
  k_.LDOM_CONCENTRATION(3, 5) = 0.0;
  k_.LDOM_P_CONCENTRATION(3, 2) = 0.2;
  k_.LDOM_P_CONCENTRATION(4, 2) = 0.3;
  TEMPERATURE_RATE_MULTIPLIERS(model);
  KINETIC_RATES(model);
  // Every layer of the column (2-4) its own content, whether its parent holds nothing or not.
  EXPECT_DOUBLE_EQ(k_.LDOM_P_FRACTION(2, 2), 0.1 / 4.0);
  EXPECT_DOUBLE_EQ(k_.LDOM_P_FRACTION(3, 2), 0.2 / 4.0);
  EXPECT_DOUBLE_EQ(k_.LDOM_P_FRACTION(4, 2), 0.3 / 4.0);
  EXPECT_EQ(k_.LDOM_P_FRACTION(2, 4), 0.005);   // parent 0
  EXPECT_DOUBLE_EQ(k_.LDOM_P_FRACTION(3, 4), 0.1 / 4.0);
  EXPECT_DOUBLE_EQ(k_.LDOM_P_FRACTION(2, 5), 0.1 / 4.0);
  EXPECT_EQ(k_.LDOM_P_FRACTION(3, 5), 0.005);
  EXPECT_EQ(k_.RDOM_P_FRACTION(2, 2), 0.005);   // pool not simulated
  EXPECT_EQ(k_.LPOM_N_FRACTION(2, 2), 0.08);
}

TEST_F(BranchRates, ExtinctionOfWaterAlgaeSolidsAndOrganicMatter) {
  auto& k_ = model.kinetic;
  auto& s = model.surfhe;
  k_.ALGAE_LIGHT_EXTINCTION(1) = 0.2;
  k_.ALGAE_LIGHT_EXTINCTION(2) = 5.0;  // inactive: no share
  k_.ALGAE_CONCENTRATION.fill(1.5);
  s.SOLIDS_LIGHT_EXTINCTION(1) = 0.1;
  k_.SUSPENDED_SOLIDS_CONCENTRATION.fill(2.0);
  s.POM_LIGHT_EXTINCTION(1) = 0.05;
  k_.LPOM_CONCENTRATION.fill(1.0);
  k_.RPOM_CONCENTRATION.fill(3.0);
  TEMPERATURE_RATE_MULTIPLIERS(model);
  KINETIC_RATES(model);
  const Real base = 0.45 + 0.2 * 1.5 + 0.1 * 2.0 * 2 + 0.05 * 4.0;  // two solids groups
  EXPECT_DOUBLE_EQ(k_.EXT(3, 4), base);
  // A macrophyte group exists but is not on: every column gets the base.
  EXPECT_DOUBLE_EQ(model.macrophytec.MACROPHYTE_COLUMN_EXTINCTION(3, 3, 4), base);

  model.logicc.EXTINCTION_FROM_FILE(1) = true;
  s.WATER_EXTINCTION(1) = 1.25;
  KINETIC_RATES(model);
  EXPECT_EQ(k_.EXT(3, 4), 1.25);
}

TEST_F(BranchRates, AtNightAlgaeNeitherGrowNorExcrete) {
  auto& k_ = model.kinetic;
  k_.ALGAE_MAX_GROWTH_RATE(1) = 2e-5;
  k_.ALGAE_MAX_EXCRETION_RATE(1) = 4e-7;
  k_.ALGAE_MAX_RESPIRATION_RATE(1) = 1e-6;
  k_.ALGAE_SETTLING_VELOCITY(1) = 1e-5;
  k_.ALGAE_CONCENTRATION.fill(1.0);
  k_.DO_CONCENTRATION.fill(8.0);
  model.surfhe.SRON(1) = 0.0;
  TEMPERATURE_RATE_MULTIPLIERS(model);
  KINETIC_RATES(model);
  EXPECT_EQ(k_.ALLIM(2, 2, 1), 0.0);
  EXPECT_EQ(k_.ALGAE_GROWTH_RATE(2, 2, 1), 0.0);
  EXPECT_EQ(k_.ALGAE_EXCRETION_RATE(2, 2, 1), 0.0);
  EXPECT_GT(k_.ALGAE_RESPIRATION_RATE(2, 2, 1), 0.0);
  // Sinking: the surface cell loses v c B / A, a cell below gains nothing from
  // an equal concentration above.
  EXPECT_DOUBLE_EQ(k_.ALGAE_NET_SETTLING(2, 2, 1), -1e-5 * 1.0 * 10.0 / 10.0);
  EXPECT_DOUBLE_EQ(k_.ALGAE_NET_SETTLING(3, 2, 1), 0.0);
  // Rising: the bottom cell loses v c B / A through its top face; a column
  // of one cell keeps its algae, since nothing leaves through the surface.
  k_.ALGAE_SETTLING_VELOCITY(1) = -1e-5;
  KINETIC_RATES(model);
  EXPECT_DOUBLE_EQ(k_.ALGAE_NET_SETTLING(4, 2, 1), -1e-5 * 1.0 * 6.0 / 6.0);
  model.geomc.KB(2) = 2;
  KINETIC_RATES(model);
  EXPECT_EQ(k_.ALGAE_NET_SETTLING(2, 2, 1), 0.0);
  model.geomc.KB(2) = 4;
  k_.ALGAE_SETTLING_VELOCITY(1) = 1e-5;

  // In light the layer-mean limitation follows the integrated curve with e = 2.718282.
  model.surfhe.SRON(1) = 300.0;
  KINETIC_RATES(model);
  const Real l0 = 300.0 / 100.0;
  const Real eh = 0.45 * 1.0;
  EXPECT_DOUBLE_EQ(k_.ALLIM(2, 2, 1), 2.718282 * (std::exp(-l0 * std::exp(-eh)) - std::exp(-l0)) / eh);
}

// A fresh branch of the fixture, outside a test of its own.
struct FreshBranch : BranchRates {
  FreshBranch() { SetUp(); }
  void TestBody() override {}
  using BranchRates::model;
};

// An algal group given the same light saturation or nutrient half-saturation
// as an earlier simulated group takes that group's limitation: each group's
// limitations are those it has when simulated alone, one not shared (N here)
// stays its own, and a group that is not simulated lends nothing (its slots
// hold values of no step).
TEST(AlgalLimitations, GroupsOfTheSameSaturationsHaveTheLimitationsTheyHaveAlone) {
  // Light saturation (W/m2), P, N and Si half-saturations (g/m3) of groups 1 and 2.
  const Real saturations[2][4] = {{100.0, 0.003, 0.014, 0.1}, {100.0, 0.003, 0.05, 0.1}};
  const auto branch_with = [&](std::initializer_list<int> simulated) {
    auto branch = std::make_unique<FreshBranch>();
    Model& model = branch->model;
    auto& k_ = model.kinetic;
    auto& l = model.logicc;
    l.ALGAL_GROUP_ACTIVE.fill(false);
    for (const int ja : simulated) l.ALGAL_GROUP_ACTIVE(ja) = true;
    l.PHOSPHATE_ON = l.NITROGEN_ON = l.SILICA_ON = true;
    for (int ja = 1; ja <= 2; ++ja) {
      k_.ALGAE_LIGHT_SATURATION(ja) = saturations[ja - 1][0];
      k_.ALGAE_P_HALF_SATURATION(ja) = saturations[ja - 1][1];
      k_.ALGAE_N_HALF_SATURATION(ja) = saturations[ja - 1][2];
      k_.ALGAE_SI_HALF_SATURATION(ja) = saturations[ja - 1][3];
      k_.ALGAE_LIGHT_EXTINCTION(ja) = 0.0;  // the extinction is the same whichever groups are simulated
    }
    model.surfhe.SRON(1) = 300.0;
    for (int i = 1; i <= 15; ++i) {
      for (int k = 1; k <= 6; ++k) {
        k_.PO4_CONCENTRATION(k, i) = 0.001 * k + 0.002 * i;
        k_.NH4_CONCENTRATION(k, i) = 0.01 * k;
        k_.NO3_CONCENTRATION(k, i) = 0.02 * i;
        k_.DSI_CONCENTRATION(k, i) = 0.05 * k * i;
      }
    }
    for (auto* slot : {&k_.ALLIM, &k_.APLIM, &k_.ANLIM, &k_.ALGAL_SILICA_LIMITATION}) slot->fill(7.0);
    TEMPERATURE_RATE_MULTIPLIERS(model);
    KINETIC_RATES(model);
    return branch;
  };
  for (const bool first_simulated : {true, false}) {
    const auto both = first_simulated ? branch_with({1, 2}) : branch_with({2});
    for (int ja = first_simulated ? 1 : 2; ja <= 2; ++ja) {
      const auto alone = branch_with({ja});
      const auto& x = both->model.kinetic;
      const auto& y = alone->model.kinetic;
      for (const int i : {2, 4, 5}) {
        for (int k = 2; k <= 4; ++k) {
          SCOPED_TRACE(::testing::Message() << "group " << ja << ", cell " << k << ", " << i
                                            << (first_simulated ? "" : ", group 1 not simulated"));
          EXPECT_EQ(x.ALLIM(k, i, ja), y.ALLIM(k, i, ja));
          EXPECT_EQ(x.APLIM(k, i, ja), y.APLIM(k, i, ja));
          EXPECT_EQ(x.ANLIM(k, i, ja), y.ANLIM(k, i, ja));
          EXPECT_EQ(x.ALGAL_SILICA_LIMITATION(k, i, ja), y.ALGAL_SILICA_LIMITATION(k, i, ja));
          EXPECT_EQ(x.ALGAE_GROWTH_RATE(k, i, ja), y.ALGAE_GROWTH_RATE(k, i, ja));
        }
      }
    }
    EXPECT_NE(both->model.kinetic.ANLIM(3, 2, 2), both->model.kinetic.ANLIM(3, 2, 1));
    EXPECT_LT(both->model.kinetic.ALLIM(3, 2, 2), 1.0);
  }
}

// Sorbed phosphate: with k = 0.1 m3/g, solids 5 g/m3 and iron 2 g/m3 in
// oxic water, D = s k + f e + 1; each layer receives through its top face
// what the layer above loses through that face.
TEST_F(BranchRates, SorbedPhosphateSettlesFromEachLayerIntoTheNext) {
  auto& k_ = model.kinetic;
  k_.DO_CONCENTRATION.fill(8.0);
  k_.PO4_PARTITION_COEFFICIENT(1) = 0.1;
  k_.TOTAL_INORGANIC_SUSPENDED_SOLIDS.fill(5.0);
  k_.FE_CONCENTRATION.fill(2.0);
  k_.FE_SETTLING_VELOCITY(1) = 1e-5;
  k_.SUSPENDED_SOLIDS_SETTLING_VELOCITY(1) = 2e-5;
  k_.SUSPENDED_SOLIDS_SETTLING_VELOCITY(2) = 0.0;
  k_.SUSPENDED_SOLIDS_CONCENTRATION.fill(5.0);
  k_.TISS_SETTLING_OUT_FLUX.fill(-1.0);
  TEMPERATURE_RATE_MULTIPLIERS(model);
  KINETIC_RATES(model);
  const Real f = 8.0 / 8.5;
  const Real e = 0.1 * 2.0;
  const Real D = 5.0 * 0.1 + f * e + 1.0;
  EXPECT_DOUBLE_EQ(k_.PO4_IRON_SORBED_FRACTION(3, 2), e / D);
  EXPECT_DOUBLE_EQ(k_.PO4_SOLIDS_SORBED_FRACTION(3, 2), 0.1 / D * 5.0);
  // Layer 3: top width 8 m over an area of 8 m2.
  const Real v = 0.1 / D * 2e-5 * 5.0 + e / D * 1e-5;
  EXPECT_DOUBLE_EQ(k_.TISS_SETTLING_OUT_FLUX(3, 2), f * 8.0 * v / 8.0);
  // Layer 4 (6 m top width, 6 m2) receives through its 6 m top face.
  EXPECT_DOUBLE_EQ(k_.TISS_SETTLING_IN_FLUX(4, 2), f * 6.0 * v / 6.0);
  EXPECT_DOUBLE_EQ(k_.TISS_SETTLING_IN_FLUX(3, 2), f * 8.0 * v / 8.0);
  EXPECT_EQ(k_.TISS_SETTLING_IN_FLUX(2, 2), 0.0);  // nothing settles in through the surface
}

// Macrophyte group 1 in its columns: light 0.6 x 200 W/m2 entering, column
// extinction 0.45 1/m, 1 m layers, saturation 50 W/m2; phosphorus taken
// wholly from the sediment, no nitrogen or carbon limitation.
TEST_F(BranchRates, MacrophyteLightLimitsEachColumnElementAndDrySegmentsKeepNoRates) {
  auto& k_ = model.kinetic;
  auto& mc = model.macrophytec;
  mc.MACROPHYTE_ON(1, 1) = true;
  mc.MACROPHYTE_TEMPERATURE_T1(1) = 5.0;
  mc.MACROPHYTE_TEMPERATURE_T2(1) = 15.0;
  mc.MACROPHYTE_TEMPERATURE_T3(1) = 25.0;
  mc.MACROPHYTE_TEMPERATURE_T4(1) = 35.0;
  mc.MACROPHYTE_TEMPERATURE_K1(1) = 0.1;
  mc.MACROPHYTE_TEMPERATURE_K2(1) = 0.99;
  mc.MACROPHYTE_TEMPERATURE_K3(1) = 0.99;
  mc.MACROPHYTE_TEMPERATURE_K4(1) = 0.1;
  mc.MACROPHYTE_MAX_GROWTH_RATE(1) = 3e-6;
  mc.MACROPHYTE_MAX_RESPIRATION_RATE(1) = 1e-7;
  mc.MACROPHYTE_MAX_MORTALITY_RATE(1) = 2e-7;
  mc.MACROPHYTE_LIGHT_SATURATION(1) = 50.0;
  mc.MACROPHYTE_P_HALF_SATURATION(1) = 0.01;
  mc.MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION(1) = 1.0;
  mc.MACROPHYTE_LIMITATION_FACTOR_1.fill(1.0);
  mc.MACROPHYTE_SURFACE_LAYER_ACTIVE.fill(true);
  for (int i = 1; i <= 15; ++i) {
    mc.MACROPHYTE_COLUMN_WIDTH(2, i) = 2.0;
    mc.MACROPHYTE_COLUMN_WIDTH(3, i) = 2.0;
    mc.MACROPHYTE_COLUMN_WIDTH(4, i) = 6.0;
  }
  k_.DO_CONCENTRATION.fill(8.0);
  model.surfhe.SURFACE_ABSORBED_FRACTION(1) = 0.4;
  model.surfhe.SRON(1) = 200.0;
  TEMPERATURE_RATE_MULTIPLIERS(model);
  KINETIC_RATES(model);

  const Real T = mc.MACROPHYTE_TEMPERATURE_FACTOR(2, 4, 1);
  const auto element = [](Real top) {  // light limitation and light at the bottom of a 1 m element
    const Real bottom = top * std::exp(-0.45);
    const Real mean = (top - bottom) / 0.45;
    return std::pair{mean / (50.0 + mean), bottom};
  };
  const auto [l2, below2] = element(120.0);
  const auto [l3, below3] = element(below2);
  const auto& growth = mc.MACROPHYTE_GROWTH_RATE;
  EXPECT_DOUBLE_EQ(growth(3, 2, 4, 1), T * 3e-6 * l2);  // every column through the surface layer
  EXPECT_DOUBLE_EQ(growth(3, 3, 4, 1), T * 3e-6 * l3);
  EXPECT_DOUBLE_EQ(growth(4, 4, 4, 1), T * 3e-6 * element(below3).first);
  EXPECT_EQ(growth(2, 3, 4, 1), 0.0);  // column 2 does not reach layer 3
  EXPECT_EQ(mc.MACROPHYTE_LIMITATION_FACTOR_3(3, 4, 1), 1.0);
  EXPECT_DOUBLE_EQ(mc.MACROPHYTE_RESPIRATION_RATE(2, 4, 1), T * 1e-7);
  // Segment 3 is dry (KB < KT): no rates at all.
  EXPECT_EQ(mc.MACROPHYTE_MORTALITY_RATE(2, 3, 1), 0.0);
  EXPECT_EQ(growth(2, 2, 3, 1), 0.0);

  // A column element that absorbs nothing (extinction from a file, 0) is lit
  // by its top light throughout.
  model.logicc.EXTINCTION_FROM_FILE(1) = true;
  model.surfhe.WATER_EXTINCTION(1) = 0.0;
  mc.MACROPHYTE_COLUMN_EXTINCTION.fill(0.0);
  KINETIC_RATES(model);
  EXPECT_DOUBLE_EQ(growth(3, 2, 4, 1), T * 3e-6 * 120.0 / (50.0 + 120.0));
  EXPECT_DOUBLE_EQ(growth(4, 4, 4, 1), T * 3e-6 * 120.0 / (50.0 + 120.0));

  // Switched off in the water body: every rate of the branch is cleared.
  mc.MACROPHYTE_ON(1, 1) = false;
  KINETIC_RATES(model);
  EXPECT_EQ(growth(3, 3, 4, 1), 0.0);
  EXPECT_EQ(mc.MACROPHYTE_RESPIRATION_RATE(2, 4, 1), 0.0);
  EXPECT_EQ(mc.MACROPHYTE_MORTALITY_RATE(4, 4, 1), 0.0);
}

TEST_F(BranchRates, LowOxygenStopsZooplanktonFeedingAndDoublesMortality) {
  auto& k_ = model.kinetic;
  auto& z = model.zooplanktonc;
  model.logicc.ZOOPLANKTON_ACTIVE = true;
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
    z.ZOOPLANKTON_MAX_MORTALITY_RATE(jz) = 1e-6;
    z.ZOOPLANKTON_POM_PREFERENCE(jz) = 0.5;
    z.ZOOPLANKTON_FOOD_HALF_SATURATION(jz) = 1.0;
  }
  k_.LPOM_CONCENTRATION.fill(2.0);
  k_.ZOOPLANKTON_CONCENTRATION.fill(0.5);
  k_.DO_CONCENTRATION.fill(8.0);
  k_.DO_CONCENTRATION(3, 4) = 1.0;
  TEMPERATURE_RATE_MULTIPLIERS(model);
  KINETIC_RATES(model);
  EXPECT_GT(z.ZOOPLANKTON_INGESTION_RATE(2, 4, 1), 0.0);
  EXPECT_EQ(z.ZOOPLANKTON_INGESTION_RATE(3, 4, 1), 0.0);
  EXPECT_DOUBLE_EQ(z.ZOOPLANKTON_MORTALITY_RATE(3, 4, 1), 2.0 * z.ZOOPLANKTON_MORTALITY_RATE(2, 4, 1));
  EXPECT_EQ(model.global.ZOOPLANKTON_INDEX, 3);
}

}  // namespace
}  // namespace q5
