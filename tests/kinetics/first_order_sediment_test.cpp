// First-order sediment: the down-slope exchange telescopes over a column,
// settling out of the water arrives in the cell's sediment, the stocks never
// go negative, the bottom cell is handed to the diagenesis when it is active,
// the mass-weighted decay rate and the standing-biomass stocks.
#include <gtest/gtest.h>

#include <array>

#include "kinetics/first_order_sediment.hpp"
#include "kinetics/sediment_decay_rate_update.hpp"
#include "kinetics/sediment_fixture.hpp"
#include "kinetics/standing_biomass_decay.hpp"

namespace q5 {
namespace {

constexpr Real PER_DAY = 1.0 / 86400.0;

class FirstOrderSediment : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_sediment_branch(model);
    auto& k_ = model.kinetic;
    auto& lc = model.logicc;
    lc.ALGAL_GROUP_ACTIVE(1) = true;
    lc.CBOD_GROUP_ACTIVE(1) = true;
    k_.ALGAE_SETTLING_VELOCITY(1) = 0.3 * PER_DAY;
    k_.ALGAE_P_FRACTION(1) = 0.005;
    k_.ALGAE_N_FRACTION(1) = 0.08;
    k_.ALGAE_C_FRACTION(1) = 0.45;
    k_.CBOD_SETTLING_VELOCITY(1) = 0.2 * PER_DAY;
    k_.CBOD_C_FRACTION(1) = 0.32;
    k_.ORGANIC_MATTER_OXYGEN_RATIO(1) = 1.4;
    k_.ORGANIC_MATTER_C_FRACTION(1) = 0.45;
    k_.POM_SETTLING_VELOCITY(1) = 0.5 * PER_DAY;
    k_.SEDIMENT_DOWNSLOPE_TRANSFER_RATE(1) = 0.1 * PER_DAY;
    for (int i = 1; i <= 15; ++i) {
      for (int k = 1; k <= 6; ++k) {
        k_.ALGAE_CONCENTRATION(k, i, 1) = 1.0 + 0.1 * k;
        k_.ALGAE_CONCENTRATION(k, i, 2) = 50.0;  // inactive group
        k_.CBOD_CONCENTRATION(k, i, 1) = 2.0 + 0.2 * k;
        k_.CBOD_P_CONCENTRATION(k, i, 1) = 0.02 * k;
        k_.CBOD_N_CONCENTRATION(k, i, 1) = 0.1 * k;
        k_.LPOM_CONCENTRATION(k, i) = 0.5 * k;
        k_.RPOM_CONCENTRATION(k, i) = 0.25 * k;
        k_.LPOM_P_CONCENTRATION(k, i) = 0.005 * k;
        k_.RPOM_P_CONCENTRATION(k, i) = 0.002 * k;
        k_.LPOM_N_CONCENTRATION(k, i) = 0.04 * k;
        k_.RPOM_N_CONCENTRATION(k, i) = 0.02 * k;
        k_.FIRST_ORDER_SEDIMENT(k, i) = 3.0 * k;
        k_.FIRST_ORDER_SEDIMENT_P(k, i) = 0.03 * k;
        k_.FIRST_ORDER_SEDIMENT_N(k, i) = 0.3 * k;
        k_.FIRST_ORDER_SEDIMENT_C(k, i) = 1.3 * k;
      }
    }
  }
  void run_family() {
    SEDIMENT_KINETICS(model);
    SEDIMENT_P_KINETICS(model);
    SEDIMENT_N_KINETICS(model);
    SEDIMENT_C_KINETICS(model);
  }
  Model model;
};

TEST_F(FirstOrderSediment, NetSettlingOfEachColumnTelescopesToZero) {
  auto& k_ = model.kinetic;
  model.geomc.KB(4) = 2;  // a one-layer column
  run_family();
  for (const auto* net : {&k_.SEDIMENT_NET_SETTLING_FLUX, &k_.SEDIMENT_NET_P_SETTLING_FLUX,
                          &k_.SEDIMENT_NET_N_SETTLING_FLUX, &k_.SEDIMENT_NET_C_SETTLING_FLUX}) {
    for (int i = 2; i <= 5; ++i) {
      Real sum = 0.0;
      Real moved = 0.0;
      for (int k = 2; k <= model.geomc.KB(i); ++k) {
        sum += (*net)(k, i);
        moved += std::abs((*net)(k, i));
      }
      EXPECT_NEAR(sum, 0.0, 1e-15 * moved) << i;
      if (i == 4) {
        EXPECT_EQ((*net)(2, i), 0.0);
      } else {
        EXPECT_GT(moved, 0.0);
      }
    }
  }
  // The one-layer column's contact factor is the whole bed.
  EXPECT_DOUBLE_EQ(model.kinetics_work.SEDIMENT_CONTACT_FACTOR(2, 4), 1.0);
  EXPECT_DOUBLE_EQ(model.kinetics_work.SEDIMENT_CONTACT_FACTOR(2, 2), (1.0 - 8.0 / 10.0) * 10.0 / 10.0);
}

// What settles out of the water through each cell's bed strip, by the water
// column's own settling form w (C(k-1) - C(k)) B(k)/BH(k) with nothing
// above the surface, arrives in that cell's organic compartment.
TEST_F(FirstOrderSediment, SettlingOutOfTheWaterArrivesInTheSediment) {
  auto& k_ = model.kinetic;
  const auto& geomc = model.geomc;
  k_.SEDIMENT_DOWNSLOPE_TRANSFER_RATE(1) = 0.0;
  const Real dlt = model.global.DLT;
  const int i = 3;
  std::array<Real, 7> before{};
  for (int k = 2; k <= 4; ++k) before[k] = k_.FIRST_ORDER_SEDIMENT(k, i);
  SEDIMENT_KINETICS(model);
  // Loss of the water column per cell (g/s): what leaves cell k minus what
  // enters the cell below, each by the water column's settling form.
  const auto leaves = [&](auto&& concentration, Real w, int k) {
    const Real out = w * concentration(k) * geomc.SURFACE_WIDTH(k, i) * geomc.DLX(i);
    const Real into_below = k < 4 ? w * concentration(k) * geomc.SURFACE_WIDTH(k + 1, i) * geomc.DLX(i) : 0.0;
    return out - into_below;
  };
  for (int k = 2; k <= 4; ++k) {
    const Real lost =
        leaves([&](int kk) { return k_.ALGAE_CONCENTRATION(kk, i, 1); }, k_.ALGAE_SETTLING_VELOCITY(1), k) +
        leaves([&](int kk) { return k_.CBOD_CONCENTRATION(kk, i, 1) / k_.ORGANIC_MATTER_OXYGEN_RATIO(1); },
               k_.CBOD_SETTLING_VELOCITY(1), k) +
        leaves([&](int kk) { return k_.LPOM_CONCENTRATION(kk, i) + k_.RPOM_CONCENTRATION(kk, i); },
               k_.POM_SETTLING_VELOCITY(1), k);
    const Real gained = (k_.FIRST_ORDER_SEDIMENT(k, i) - before[k]) * geomc.CELL_VOLUME(k, i);
    // Round-off of the stock itself bounds the difference.
    EXPECT_NEAR(gained, dlt * lost, 1e-15 * before[k] * geomc.CELL_VOLUME(k, i)) << k;
    EXPECT_GT(gained, 0.0);
  }
}

TEST_F(FirstOrderSediment, RisingAndInactiveGroupsAddNothing) {
  auto& k_ = model.kinetic;
  k_.ALGAE_SETTLING_VELOCITY(1) = -0.3 * PER_DAY;
  k_.CBOD_SETTLING_VELOCITY(1) = -0.2 * PER_DAY;
  run_family();
  for (const auto* slot : {&k_.SEDIMENT_ALGAL_SETTLING_FLUX, &k_.SEDIMENT_ALGAL_P_SETTLING_FLUX,
                           &k_.SEDIMENT_ALGAL_N_SETTLING_FLUX, &k_.SEDIMENT_ALGAL_C_SETTLING_FLUX,
                           &k_.SEDIMENT_CBOD_SETTLING_FLUX, &k_.SEDIMENT_CBOD_P_SETTLING_FLUX,
                           &k_.SEDIMENT_CBOD_N_SETTLING_FLUX, &k_.SEDIMENT_CBOD_C_SETTLING_FLUX}) {
    for (int k = 2; k <= 4; ++k) EXPECT_EQ((*slot)(k, 2), 0.0) << k;
  }
  EXPECT_GT(k_.SEDIMENT_LPOM_SETTLING_FLUX(4, 2), 0.0);
}

// Nitrogen: nitrate enters the sediment over the bed strips of the cells
// above the bottom, none in the bottom cell; the influx records hold what
// settled in the step.
TEST_F(FirstOrderSediment, NitrateUptakeAboveTheBottomAndInfluxRecords) {
  auto& k_ = model.kinetic;
  k_.NO3_SEDIMENT_FRACTION(1) = 0.5;
  k_.NO3_SEDIMENT_UPTAKE_RATE(1) = 0.8 * PER_DAY;
  model.kinetics_work.DENITRIFICATION_TEMPERATURE_FACTOR.fill(0.9);
  for (int k = 1; k <= 6; ++k) k_.NO3_CONCENTRATION(k, 2) = 2.0;
  run_family();
  const Real expected = (10.0 - 8.0) * (0.5 * 2.0 * 0.8 * PER_DAY * 0.9) / 10.0;
  EXPECT_DOUBLE_EQ(k_.SEDIMENT_N_DENITRIFICATION_FLUX(2, 2), expected);
  EXPECT_EQ(k_.SEDIMENT_N_DENITRIFICATION_FLUX(4, 2), 0.0);
  const Real dlt = model.global.DLT;
  for (int k = 2; k <= 4; ++k) {
    EXPECT_DOUBLE_EQ(k_.SEDIMENT_P_INFLUX(k, 2),
                     dlt * (k_.SEDIMENT_P_LPOM_SETTLING_FLUX(k, 2) + k_.SEDIMENT_ALGAL_P_SETTLING_FLUX(k, 2) +
                            k_.SEDIMENT_CBOD_P_SETTLING_FLUX(k, 2) + k_.SEDIMENT_EPIPHYTON_P_SETTLING_FLUX(k, 2)));
    EXPECT_GT(k_.SEDIMENT_N_INFLUX(k, 2), 0.0);
  }
}

TEST_F(FirstOrderSediment, LossesLargerThanTheStockLeaveExactlyZero) {
  auto& k_ = model.kinetic;
  const Real dlt = model.global.DLT;
  for (int k = 2; k <= 4; ++k) {
    k_.SEDIMENT_DECAY_FLUX(k, 2) = k_.FIRST_ORDER_SEDIMENT(k, 2) / dlt;
    k_.SEDIMENT_BURIAL_FLUX(k, 2) = k_.FIRST_ORDER_SEDIMENT(k, 2) / dlt;
    k_.SEDIMENT_N_DECAY_FLUX(k, 2) = 10.0 * k_.FIRST_ORDER_SEDIMENT_N(k, 2) / dlt;
  }
  run_family();
  for (int k = 2; k <= 4; ++k) {
    EXPECT_EQ(k_.FIRST_ORDER_SEDIMENT(k, 2), 0.0) << k;
    EXPECT_EQ(k_.FIRST_ORDER_SEDIMENT_N(k, 2), 0.0) << k;
    EXPECT_GT(k_.FIRST_ORDER_SEDIMENT_P(k, 2), 0.0) << k;
  }
}

// With the diagenesis active the bottom cell keeps its compartments and its
// slots hand over what arrived there, down the slope included.
TEST_F(FirstOrderSediment, DiagenesisTakesTheBottomCell) {
  auto& k_ = model.kinetic;
  model.teskvars.TESK_ACTIVE = true;
  k_.P_TO_SEDIMENT_DIAGENESIS_FLUX.fill(7.0);
  run_family();
  const int kb = 4;
  EXPECT_EQ(k_.FIRST_ORDER_SEDIMENT(kb, 2), 3.0 * kb);
  EXPECT_EQ(k_.FIRST_ORDER_SEDIMENT_P(kb, 2), 0.03 * kb);
  EXPECT_EQ(k_.FIRST_ORDER_SEDIMENT_N(kb, 2), 0.3 * kb);
  EXPECT_EQ(k_.FIRST_ORDER_SEDIMENT_C(kb, 2), 1.3 * kb);
  EXPECT_NE(k_.FIRST_ORDER_SEDIMENT(kb - 1, 2), 3.0 * (kb - 1));
  const Real dlt = model.global.DLT;
  EXPECT_DOUBLE_EQ(k_.P_TO_SEDIMENT_DIAGENESIS_FLUX(kb, 2),
                   k_.SEDIMENT_NET_P_SETTLING_FLUX(kb, 2) + k_.SEDIMENT_P_INFLUX(kb, 2) / dlt);
  EXPECT_GT(k_.SEDIMENT_NET_P_SETTLING_FLUX(kb, 2), 0.0);  // from the slope above
  EXPECT_GT(k_.N_TO_SEDIMENT_DIAGENESIS_FLUX(kb, 2), 0.0);
  EXPECT_GT(k_.C_TO_SEDIMENT_DIAGENESIS_FLUX(kb, 2), 0.0);
  EXPECT_GT(k_.SEDIMENT_N_INFLUX(kb, 2), 0.0);
  for (int k = 1; k < kb; ++k) EXPECT_EQ(k_.P_TO_SEDIMENT_DIAGENESIS_FLUX(k, 2), 0.0) << k;
}

class SedimentDecayRate : public FirstOrderSediment {
 protected:
  void SetUp() override {
    FirstOrderSediment::SetUp();
    auto& k_ = model.kinetic;
    k_.LPOM_DECAY_RATE(1) = 0.08 * PER_DAY;
    k_.RPOM_DECAY_RATE(1) = 0.001 * PER_DAY;
    k_.CBOD_OXYGEN_RATIO(1) = 1.0;
    k_.CBOD_DECAY_RATE.fill(0.25 * PER_DAY);
    k_.SEDIMENT_CELL_DECAY_RATE.fill(0.1 * PER_DAY);
    SEDIMENT_KINETICS(model);  // the contact factors
  }
};

TEST_F(SedimentDecayRate, EmptyCellGetsZeroAndUnfedCellKeepsItsRate) {
  auto& k_ = model.kinetic;
  model.logicc.ALGAL_GROUP_ACTIVE(1) = model.logicc.CBOD_GROUP_ACTIVE(1) = false;
  for (int k = 1; k <= 6; ++k) {
    k_.LPOM_CONCENTRATION(k, 2) = k_.RPOM_CONCENTRATION(k, 2) = 0.0;
    k_.FIRST_ORDER_SEDIMENT(k, 2) = k <= 3 ? 0.0 : 5.0;
  }
  SEDIMENT_DECAY_RATE_UPDATE(model);
  EXPECT_EQ(k_.SEDIMENT_CELL_DECAY_RATE(2, 2), 0.0);
  EXPECT_DOUBLE_EQ(k_.SEDIMENT_CELL_DECAY_RATE(4, 2), 0.1 * PER_DAY);
}

// Onto an empty cell, the rate becomes the mass-weighted rate of what
// arrives; rising groups carry no weight.
TEST_F(SedimentDecayRate, ArrivingMaterialSetsTheRateOfAnEmptyCell) {
  auto& k_ = model.kinetic;
  k_.CBOD_SETTLING_VELOCITY(1) = -1.0 * PER_DAY;
  const int k = 3;
  const int i = 2;
  k_.FIRST_ORDER_SEDIMENT(k, i) = 0.0;
  SEDIMENT_DECAY_RATE_UPDATE(model);
  const Real f = model.kinetics_work.SEDIMENT_CONTACT_FACTOR(k, i);
  const Real algae = k_.ALGAE_SETTLING_VELOCITY(1) * k_.ALGAE_CONCENTRATION(k, i, 1) * f;
  const Real p = k_.POM_SETTLING_VELOCITY(1) * f;
  const Real lpom = p * k_.LPOM_CONCENTRATION(k, i);
  const Real rpom = p * k_.RPOM_CONCENTRATION(k, i);
  const Real expected = (0.08 * PER_DAY * (algae + lpom) + 0.001 * PER_DAY * rpom) / (algae + lpom + rpom);
  EXPECT_NEAR(k_.SEDIMENT_CELL_DECAY_RATE(k, i), expected, 1e-12 * expected);
}

TEST(StandingBiomass, DecayLargerThanTheStockLeavesZeroAndTheFluxStands) {
  Model model;
  testing::make_sediment_branch(model);
  auto& k_ = model.kinetic;
  const Real dlt = model.global.DLT;
  k_.LABILE_STANDING_BIOMASS.fill(2.0);
  k_.REFRACTORY_STANDING_BIOMASS.fill(2.0);
  k_.LABILE_STANDING_BIOMASS_DECAY_FLUX.fill(1.0 / dlt);
  k_.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX.fill(3.0 / dlt);
  STANDING_BIOMASS_DECAY_1(model);
  STANDING_BIOMASS_DECAY_2(model);
  EXPECT_DOUBLE_EQ(k_.LABILE_STANDING_BIOMASS(3, 2), 1.0);
  EXPECT_EQ(k_.REFRACTORY_STANDING_BIOMASS(3, 2), 0.0);
  EXPECT_DOUBLE_EQ(k_.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX(3, 2), 3.0 / dlt);
  EXPECT_EQ(k_.LABILE_STANDING_BIOMASS(1, 2), 2.0);  // above the surface
  EXPECT_EQ(k_.LABILE_STANDING_BIOMASS(3, 7), 2.0);  // another branch
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
}

}  // namespace
}  // namespace q5
