// Algae and epiphyton: the shared light curve (its known values, the clear
// layer of zero optical depth), the net source of an algal group with the
// grazing of every zooplankton group, and the epiphyton on the bed: biomass
// that never starts from nothing and never goes below nothing, growth capped
// by the phosphate a cell holds, no growth at night, and the mass on the
// colonised bed strip and sides of each cell.
#include <gtest/gtest.h>

#include <cmath>

#include "kinetics/algae_kinetics.hpp"
#include "kinetics/epiphyton_kinetics.hpp"
#include "kinetics/kinetic_rates.hpp"
#include "kinetics/kinetics_branch_fixture.hpp"
#include "kinetics/light_limitation.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"

namespace q5 {
namespace {

TEST(LightLimitation, KnownValuesAndTheClearLayerLimit) {
  EXPECT_NEAR(layer_light_limitation(2.0, 0.5), 0.880454339, 1e-9);
  EXPECT_NEAR(layer_light_limitation(2.0, 0.0), 0.7357589, 1e-7);
  // A very thin layer tends to the clear-layer value without losing its digits.
  EXPECT_NEAR(layer_light_limitation(2.0, 1e-12), layer_light_limitation(2.0, 0.0), 1e-11);
  EXPECT_EQ(layer_light_limitation(0.0, 0.45), 0.0);
  // Light far above saturation: strongly inhibited, still a number.
  const Real bright = layer_light_limitation(1000.0, 2.0);
  EXPECT_TRUE(std::isfinite(bright));
  EXPECT_GE(bright, 0.0);
}

// An extinction series of 0 gives layers of zero optical depth: the algal
// and epiphyton limitations take the clear-layer value instead of 0/0.
TEST(LightLimitation, ZeroExtinctionFromTheSeriesKeepsGrowthFinite) {
  Model model;
  testing::make_kinetics_branch(model);
  model.logicc.EXTINCTION_FROM_FILE(1) = true;
  model.surfhe.WATER_EXTINCTION(1) = 0.0;
  auto& kn = model.kinetic;
  kn.DO_CONCENTRATION.fill(8.0);
  kn.EPIPHYTON_AREAL_BIOMASS.fill(1.0);
  TEMPERATURE_RATE_MULTIPLIERS(model);
  KINETIC_RATES(model);
  EPIPHYTON_KINETICS(model, 1);
  const Real light = 0.5 * 300.0 / 75.0;  // at every depth: nothing is absorbed
  for (const int k : {2, 4}) {
    EXPECT_NEAR(kn.ALLIM(k, 2, 1), E_LIGHT * light * std::exp(-light), 1e-15) << k;
    EXPECT_NEAR(kn.EPIPHYTON_LIGHT_LIMITATION(k, 2, 1), E_LIGHT * light * std::exp(-light), 1e-15) << k;
    EXPECT_TRUE(std::isfinite(kn.ALGAE_GROWTH_RATE(k, 2, 1)));
    EXPECT_TRUE(std::isfinite(kn.EPIPHYTON_GROWTH_RATE(k, 2, 1)));
  }
}

TEST(AlgaeKinetics, NetSourceOfTheRatesLessTheGrazingOfEveryZooplanktonGroup) {
  Model model;
  testing::make_kinetics_branch(model);
  auto& kn = model.kinetic;
  auto& grazing = model.zooplanktonc.ZOOPLANKTON_ALGAE_GRAZING;
  const int k = 3, i = 4;
  kn.ALGAE_CONCENTRATION(k, i, 1) = 2.0;
  kn.ALGAE_GROWTH_RATE(k, i, 1) = 3e-5;
  kn.ALGAE_EXCRETION_RATE(k, i, 1) = 1e-6;
  kn.ALGAE_MORTALITY_RATE(k, i, 1) = 2e-6;
  kn.ALGAE_RESPIRATION_RATE(k, i, 1) = 4e-7;
  kn.ALGAE_NET_SETTLING(k, i, 1) = -5e-7;
  grazing(k, i, 1, 1) = 1e-6;
  grazing(k, i, 1, 2) = 3e-6;
  kn.ALGAE_GRAZING_LOSS.fill(9.0);  // stale from an earlier update
  kn.ALGAE_KINETIC_SOURCE(k, i, 2) = 9.0;
  const Real rates = (3e-5 - 1e-6 - 2e-6 - 4e-7) * 2.0 - 5e-7;

  ALGAE_KINETICS(model, 1);  // no zooplankton: grazing counts for nothing
  EXPECT_DOUBLE_EQ(kn.ALGAE_KINETIC_SOURCE(k, i, 1), rates);
  for (const int layer : {1, 3, 6}) EXPECT_EQ(kn.ALGAE_GRAZING_LOSS(layer, testing::DRY_SEGMENT, 1), 0.0);
  EXPECT_EQ(kn.ALGAE_GRAZING_LOSS(k, i, 2), 9.0);  // another group is not touched
  EXPECT_EQ(kn.ALGAE_KINETIC_SOURCE(k, i, 2), 9.0);

  model.logicc.ZOOPLANKTON_ACTIVE = true;
  ALGAE_KINETICS(model, 1);
  EXPECT_DOUBLE_EQ(kn.ALGAE_GRAZING_LOSS(k, i, 1), 4e-6);
  EXPECT_DOUBLE_EQ(kn.ALGAE_KINETIC_SOURCE(k, i, 1), rates - 4e-6);
  EXPECT_EQ(model.global.ZOOPLANKTON_INDEX, 3);
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
}

// Epiphyton on branch 1 with the rates of the fixture's water: 20 deg C,
// oxygen present, plenty of nitrogen.
class Epiphyton : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_kinetics_branch(model);
    auto& kn = model.kinetic;
    kn.DO_CONCENTRATION.fill(8.0);
    kn.NH4_CONCENTRATION.fill(1.0);
    kn.PO4_CONCENTRATION.fill(0.05);
    TEMPERATURE_RATE_MULTIPLIERS(model);
    KINETIC_RATES(model);
  }
  Real& biomass(int k, int i) { return model.kinetic.EPIPHYTON_AREAL_BIOMASS(k, i, 1); }
  Model model;
};

TEST_F(Epiphyton, NoBiomassStaysNoneAndALargeLossLeavesExactlyNone) {
  for (int n = 0; n < 10; ++n) EPIPHYTON_KINETICS(model, 1);
  EXPECT_EQ(biomass(2, 2), 0.0);
  EXPECT_EQ(model.kinetic.EPIPHYTON_CONCENTRATION(2, 2, 1), 0.0);
  EXPECT_TRUE(std::isfinite(model.kinetic.EPIPHYTON_GROWTH_RATE(2, 2, 1)));
  // A crowding half-saturation of 0 on bare bed is still defined.
  model.kinetic.EPIPHYTON_BIOMASS_HALF_SATURATION(1) = 0.0;
  EPIPHYTON_KINETICS(model, 1);
  EXPECT_TRUE(std::isfinite(model.kinetic.EPIPHYTON_GROWTH_RATE(2, 2, 1)));

  model.kinetic.EPIPHYTON_MAX_MORTALITY_RATE(1) = 1.0;  // per second, far beyond one step of 600 s
  model.kinetic.EPIPHYTON_AREAL_BIOMASS.fill(5.0);
  EPIPHYTON_KINETICS(model, 1);  // forms the rates the next step applies
  EPIPHYTON_KINETICS(model, 1);
  EXPECT_EQ(biomass(2, 2), 0.0);
  EXPECT_EQ(biomass(4, 5), 0.0);
  EXPECT_EQ(model.kinetic.EPIPHYTON_CELL_MASS(4, 5, 1), 0.0);
}

TEST_F(Epiphyton, GrowthIsCappedByThePhosphateTheCellCanSupplyInOneStep) {
  auto& kn = model.kinetic;
  kn.PO4_CONCENTRATION.fill(1e-6);
  kn.EPIPHYTON_AREAL_BIOMASS.fill(10.0);
  EPIPHYTON_KINETICS(model, 1);
  const Real p_cap = 1e-6 / (600.0 * 0.005 * 10.0 / 1.0 + 1e-20);
  EXPECT_DOUBLE_EQ(kn.EPIPHYTON_GROWTH_RATE(3, 2, 1), p_cap);
  EXPECT_EQ(biomass(3, 2), 10.0) << "the first call's step had no rates yet";
  // The next step applies those rates to the biomass the water's kinetics
  // read as a concentration.
  const Real net = p_cap - kn.EPIPHYTON_RESPIRATION_RATE(3, 2, 1) - kn.EPIPHYTON_MORTALITY_RATE(3, 2, 1) -
                   kn.EPIPHYTON_EXCRETION_RATE(3, 2, 1);
  EPIPHYTON_KINETICS(model, 1);
  EXPECT_DOUBLE_EQ(biomass(3, 2), 10.0 + 600.0 * 10.0 * net);
  // Phosphate is not simulated (no switch), yet with a half-saturation the
  // limitation is computed from the phosphate the cell holds.
  kn.EPIPHYTON_P_HALF_SATURATION(1) = 0.003;
  EPIPHYTON_KINETICS(model, 1);
  EXPECT_NEAR(kn.EPIPHYTON_PHOSPHORUS_LIMITATION(3, 2, 1), 1e-6 / (0.003 + 1e-6), 1e-12);
  // With phosphate to spare the light and crowding set the rate.
  kn.PO4_CONCENTRATION.fill(0.5);
  kn.EPIPHYTON_P_HALF_SATURATION(1) = 0.0;
  kn.EPIPHYTON_PHOSPHORUS_LIMITATION.fill(1.0);
  // A fresh stand: the mass the last call left on the strips would otherwise
  // be spread over them again.
  kn.EPIPHYTON_AREAL_BIOMASS.fill(10.0);
  kn.EPIPHYTON_CELL_MASS.fill(0.0);
  kn.EPIPHYTON_CONCENTRATION.fill(0.0);
  EPIPHYTON_KINETICS(model, 1);
  const Real light = kn.EPIPHYTON_LIGHT_LIMITATION(2, 2, 1);
  const Real temperature = model.kinetics_work.EPIPHYTON_TEMPERATURE_FACTOR(2, 2, 1);
  EXPECT_DOUBLE_EQ(kn.EPIPHYTON_GROWTH_RATE(2, 2, 1), (1.0 - 10.0 / 20.0) * light * 1.5 / 86400.0 * temperature);
}

TEST_F(Epiphyton, AtNightTheBiomassOnlyLosesAndSitsOnTheBedStripAndBothSides) {
  auto& kn = model.kinetic;
  model.surfhe.SRON(1) = 0.0;
  kn.EPIPHYTON_AREAL_BIOMASS.fill(4.0);
  for (int k = 1; k <= 6; ++k) kn.EPIPHYTON_BURIAL_RATE(k, 2, 1) = 1e-7;  // m/s
  EPIPHYTON_KINETICS(model, 1);  // only burial: no rates yet
  EXPECT_DOUBLE_EQ(biomass(3, 2), 4.0 * (1.0 - 600.0 * 1e-7));
  const Real start = biomass(3, 2);
  EXPECT_EQ(kn.EPIPHYTON_LIGHT_LIMITATION(3, 2, 1), 0.0);
  EXPECT_EQ(kn.EPIPHYTON_GROWTH_RATE(3, 2, 1), 0.0);
  EXPECT_EQ(kn.EPIPHYTON_EXCRETION_RATE(3, 2, 1), 0.0);
  const Real loss = kn.EPIPHYTON_RESPIRATION_RATE(3, 2, 1) + kn.EPIPHYTON_MORTALITY_RATE(3, 2, 1) + 1e-7 / 1.0;
  EXPECT_GT(kn.EPIPHYTON_RESPIRATION_RATE(3, 2, 1), 0.0);
  EPIPHYTON_KINETICS(model, 1);
  EXPECT_DOUBLE_EQ(biomass(3, 2), start * (1.0 - 600.0 * loss));
  // Layer 3: a bed strip of 8 - 6 m; the bottom layer 4 the whole 6 m; both
  // with 1 m of side on each bank.
  EXPECT_DOUBLE_EQ(kn.EPIPHYTON_CELL_MASS(3, 2, 1), 100.0 * biomass(3, 2) * (2.0 + 2.0));
  EXPECT_DOUBLE_EQ(kn.EPIPHYTON_CELL_MASS(4, 2, 1), 100.0 * biomass(4, 2) * (6.0 + 2.0));
  EXPECT_DOUBLE_EQ(kn.EPIPHYTON_CONCENTRATION(4, 2, 1), kn.EPIPHYTON_CELL_MASS(4, 2, 1) / 600.0);
  EXPECT_EQ(biomass(2, testing::DRY_SEGMENT), 4.0);  // the dry segment is not visited
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
}

}  // namespace
}  // namespace q5
