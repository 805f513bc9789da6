// Dissolved oxygen: every process of one cell in its own slot, the
// oxidation of the reduced species linked to generic constituents among
// them, and the net source their signed sum; the exchange with the air (none under ice, a loss
// from supersaturated water, none through a dry segment); a one-layer column
// relaxing toward saturation step by step as the discrete exchange says; and
// a branch with a dry segment that stays finite over 100 updates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kinetics/algae_kinetics.hpp"
#include "kinetics/dissolved_oxygen_kinetics.hpp"
#include "kinetics/epiphyton_kinetics.hpp"
#include "kinetics/kinetic_rates.hpp"
#include "kinetics/kinetics_branch_fixture.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"
#include "kinetics/wqconstituents.hpp"
#include "state/finite_state.hpp"
#include "state/oxygen_saturation.hpp"
#include "transport/channel_fixture.hpp"
#include "transport/temperature.hpp"

namespace q5 {
namespace {

constexpr Real FLOOR = 0.6 / 86400.0;  // transfer velocity of calm water at 20 deg C (m/s)

TEST(DissolvedOxygen, EveryProcessOfACellHasItsSlotAndTheSourceIsTheirSignedSum) {
  Model model;
  testing::make_kinetics_branch(model);
  auto& kn = model.kinetic;
  auto& l = model.logicc;
  auto& z = model.zooplanktonc;
  auto& mc = model.macrophytec;
  const int k = 3, i = 2;  // below the surface: no exchange with the air
  // CBOD group 1 (group 2 is not simulated and does not count).
  l.CBOD_GROUP_ACTIVE(1) = true;
  kn.CBOD_OXYGEN_RATIO(1) = 1.5, kn.CBOD_OXYGEN_RATIO(2) = 9.0;
  kn.CBOD_DECAY_RATE(k, i, 1) = 2e-6, kn.CBOD_DECAY_RATE(k, i, 2) = 5e-6;
  kn.CBOD_CONCENTRATION(k, i, 1) = 3.0, kn.CBOD_CONCENTRATION(k, i, 2) = 4.0;
  // Algal group 1 (group 2 off), epiphyton group 1.
  kn.ALGAE_GROWTH_RATE(k, i, 1) = 3e-5, kn.ALGAE_RESPIRATION_RATE(k, i, 1) = 1e-6;
  kn.ALGAE_GROWTH_RATE(k, i, 2) = 7e-5, kn.ALGAE_CONCENTRATION(k, i, 2) = 5.0;
  kn.ALGAE_CONCENTRATION(k, i, 1) = 2.0;
  kn.EPIPHYTON_GROWTH_RATE(k, i, 1) = 2e-5, kn.EPIPHYTON_RESPIRATION_RATE(k, i, 1) = 2e-6;
  kn.EPIPHYTON_CONCENTRATION(k, i, 1) = 0.5;
  // Macrophyte group 1: the column elements rooted in the cell from layer k down.
  mc.MACROPHYTE_ON(1, 1) = true;
  mc.MACROPHYTE_OXYGEN_PRODUCTION_RATIO(1) = 1.2, mc.MACROPHYTE_OXYGEN_RESPIRATION_RATIO(1) = 1.3;
  mc.MACROPHYTE_GROWTH_RATE(3, k, i, 1) = 1e-5, mc.MACROPHYTE_GROWTH_RATE(4, k, i, 1) = 2e-5;
  mc.MACROPHYTE_RESPIRATION_RATE(k, i, 1) = 3e-6;
  mc.MACROPHYTE_COLUMN_MASS(3, k, i, 1) = 50.0, mc.MACROPHYTE_COLUMN_MASS(4, k, i, 1) = 20.0;
  mc.MACROPHYTE_GROWTH_RATE(2, k, i, 1) = 1.0, mc.MACROPHYTE_COLUMN_MASS(2, k, i, 1) = 999.0;  // above the cell
  // Decay, nitrification, sediment with standing biomass, SOD, zooplankton.
  kn.LPOM_DECAY_FLUX(k, i) = 1e-6, kn.RPOM_DECAY_FLUX(k, i) = 2e-7;
  kn.LDOM_DECAY_FLUX(k, i) = 3e-6, kn.RDOM_DECAY_FLUX(k, i) = 4e-7;
  kn.NH4_NITRIFICATION_FLUX(k, i) = 5e-7;
  kn.SEDIMENT_DECAY_FLUX(k, i) = 6e-7;
  kn.STANDING_BIOMASS_FILE_PRESENT = true;
  kn.LABILE_STANDING_BIOMASS_DECAY_FLUX(k, i) = 1e-7, kn.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX(k, i) = 2e-8;
  kn.SOD_DECAY_FLUX(k, i) = 8e-7, kn.DO_PRESENT_SWITCH(k, i) = 1.0;
  l.ZOOPLANKTON_ACTIVE = true;
  z.ZOOPLANKTON_RESPIRATION_RATE(k, i, 1) = 1e-6, z.ZOOPLANKTON_RESPIRATION_RATE(k, i, 2) = 2e-6;
  kn.ZOOPLANKTON_CONCENTRATION(k, i, 1) = 0.3, kn.ZOOPLANKTON_CONCENTRATION(k, i, 2) = 0.4;
  z.ZOOPLANKTON_OXYGEN_RATIO(1) = 1.1, z.ZOOPLANKTON_OXYGEN_RATIO(2) = 1.2;
  // Reduced species: methane, sulphide and iron(II) held by generic
  // constituents 2..4; the manganese link names none, so its term stays 0.
  auto& t = model.teskvars;
  model.global.GENERIC_CONSTITUENT_FIRST = 2, model.global.GENERIC_CONSTITUENT_LAST = 4;
  t.CH4_CONSTITUENT_INDEX = 2, t.H2S_CONSTITUENT_INDEX = 3, t.FE_II_CONSTITUENT_INDEX = 4, t.MN_II_CONSTITUENT_INDEX = 9;
  t.CH4_DECAY_OXYGEN_RATIO = 4.0, t.H2S_DECAY_OXYGEN_RATIO = 1.88;
  t.FE_II_OXIDATION_OXYGEN_RATIO = 0.14, t.MN_II_OXIDATION_OXYGEN_RATIO = 0.29;
  kn.CH4_DECAY_FLUX(k, i) = -2e-7, kn.H2S_DECAY_FLUX(k, i) = -3e-7;
  kn.FE_II_OXIDATION_FLUX(k, i) = -4e-7, kn.MN_II_OXIDATION_FLUX(k, i) = -5e-7;
  // Stale values in the slots that are summed or written per species.
  kn.DO_CH4_DECAY_FLUX(k, i) = 5.0, kn.DO_ALGAL_PRODUCTION_FLUX(k, i) = 5.0, z.DO_ZOOPLANKTON_SINK(k, i) = 5.0;

  DISSOLVED_OXYGEN_KINETICS(model);

  const Real cbod = 1.5 * 2e-6 * 3.0;
  const Real algal_production = 3e-5 * 2.0 * 1.1, algal_respiration = 1e-6 * 2.0 * 1.4;
  const Real epiphyton_production = 2e-5 * 0.5 * 1.1, epiphyton_respiration = 2e-6 * 0.5 * 1.4;
  const Real volume = 100.0 * 8.0;
  const Real macrophyte_production = 1.2 * (1e-5 * 50.0 + 2e-5 * 20.0) / volume;
  const Real macrophyte_respiration = 1.3 * 3e-6 * (50.0 + 20.0) / volume;
  const Real pom = 1.4 * 1.2e-6, dom = 1.4 * 3.4e-6;
  const Real nitrification = 4.57 * 5e-7;
  const Real sediment = 1.4 * 6e-7 + 1.4 * 1e-7 + 1.4 * 2e-8;
  const Real sod = 8e-7;
  const Real zooplankton = 1e-6 * 0.3 * 1.1 + 2e-6 * 0.4 * 1.2;
  EXPECT_DOUBLE_EQ(kn.DO_CBOD_UPTAKE_FLUX(k, i), cbod);
  EXPECT_DOUBLE_EQ(kn.DO_ALGAL_PRODUCTION_FLUX(k, i), algal_production);
  EXPECT_DOUBLE_EQ(kn.DO_ALGAL_RESPIRATION_FLUX(k, i), algal_respiration);
  EXPECT_DOUBLE_EQ(kn.DO_EPIPHYTON_PRODUCTION_FLUX(k, i), epiphyton_production);
  EXPECT_DOUBLE_EQ(kn.DO_EPIPHYTON_RESPIRATION_FLUX(k, i), epiphyton_respiration);
  EXPECT_DOUBLE_EQ(kn.DO_MACROPHYTE_PRODUCTION_FLUX(k, i), macrophyte_production);
  EXPECT_DOUBLE_EQ(kn.DO_MACROPHYTE_RESPIRATION_FLUX(k, i), macrophyte_respiration);
  EXPECT_DOUBLE_EQ(kn.DO_POM_DECAY_FLUX(k, i), pom);
  EXPECT_DOUBLE_EQ(kn.DO_DOM_DECAY_FLUX(k, i), dom);
  EXPECT_DOUBLE_EQ(kn.DO_OM_DECAY_FLUX(k, i), pom + dom + cbod);
  EXPECT_DOUBLE_EQ(kn.DO_NITRIFICATION_FLUX(k, i), nitrification);
  EXPECT_DOUBLE_EQ(kn.DO_SEDIMENT_UPTAKE_FLUX(k, i), sediment);
  EXPECT_DOUBLE_EQ(kn.DO_SOD_UPTAKE_FLUX(k, i), sod);
  EXPECT_DOUBLE_EQ(z.DO_ZOOPLANKTON_SINK(k, i), zooplankton);
  const Real methane = 4.0 * 2e-7, sulphide = 1.88 * 3e-7, iron = 0.14 * 4e-7;
  EXPECT_DOUBLE_EQ(kn.DO_CH4_DECAY_FLUX(k, i), -methane);
  EXPECT_DOUBLE_EQ(kn.DO_H2S_DECAY_FLUX(k, i), -sulphide);
  EXPECT_DOUBLE_EQ(kn.DO_FE_II_OXIDATION_FLUX(k, i), -iron);
  EXPECT_EQ(kn.DO_MN_II_OXIDATION_FLUX(k, i), 0.0);  // no generic constituent holds manganese
  const Real produced = algal_production + epiphyton_production + macrophyte_production;
  const Real consumed = algal_respiration + epiphyton_respiration + pom + dom + cbod + nitrification + sod +
                        sediment + macrophyte_respiration + zooplankton + methane + sulphide + iron;
  EXPECT_NEAR(kn.DO_KINETIC_SOURCE(k, i), produced - consumed, 1e-12 * consumed);
  EXPECT_EQ(model.global.ZOOPLANKTON_INDEX, 3);
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);

  // In the surface cell the column elements start in the layer that holds
  // the water surface, here layer 1 above the surface layer.
  model.geomc.KTI(i) = 1;
  mc.MACROPHYTE_RESPIRATION_RATE(2, i, 1) = 1e-6;
  for (int j = 1; j <= 4; ++j) mc.MACROPHYTE_COLUMN_MASS(j, 2, i, 1) = 10.0;
  DISSOLVED_OXYGEN_KINETICS(model);
  EXPECT_DOUBLE_EQ(kn.DO_MACROPHYTE_RESPIRATION_FLUX(2, i), 1.3 * 1e-6 * 40.0 / (100.0 * 10.0));
}

TEST(DissolvedOxygen, AirExchangesThroughTheSurfaceOfOpenWaterOnly) {
  Model model;
  testing::make_kinetics_branch(model);
  auto& kn = model.kinetic;
  const int dry = testing::DRY_SEGMENT;
  const Real saturation = SATO(20.0, 0.0, 1.0, false);
  kn.DO_CONCENTRATION.fill(0.0);
  kn.DO_CONCENTRATION(2, 5) = 2.0 * saturation;
  // Segment 4 under ice; the dry segment has no surface.
  model.surfhe.ICE_COVERED(4) = true;
  kn.SOD_DECAY_FLUX(2, 4) = 1e-6;
  kn.DO_PRESENT_SWITCH.fill(1.0);
  for (const int i : {dry, 4}) {
    kn.REAERATION_COEFFICIENT(i) = 7e-5;
    kn.DO_REAERATION_FLUX(2, i) = -3.0;
    kn.DO_KINETIC_SOURCE(2, i) = -3.0;
  }
  DISSOLVED_OXYGEN_KINETICS(model);
  // Calm lake water (equation 6 at no wind) takes the floor; the surface cell
  // is 1 m deep (width over area).
  EXPECT_DOUBLE_EQ(kn.REAERATION_COEFFICIENT(2), FLOOR);
  EXPECT_DOUBLE_EQ(kn.DO_REAERATION_FLUX(2, 2), saturation * FLOOR * 10.0 / 10.0);
  EXPECT_DOUBLE_EQ(kn.DO_KINETIC_SOURCE(2, 2), kn.DO_REAERATION_FLUX(2, 2));
  // Supersaturated water loses oxygen to the air.
  EXPECT_DOUBLE_EQ(kn.DO_REAERATION_FLUX(2, 5), -saturation * FLOOR);
  EXPECT_LT(kn.DO_KINETIC_SOURCE(2, 5), 0.0);
  // Under ice: the kinetic sum alone, and the transfer velocity and the slot of the last open-water update.
  EXPECT_DOUBLE_EQ(kn.DO_KINETIC_SOURCE(2, 4), -1e-6);
  EXPECT_EQ(kn.REAERATION_COEFFICIENT(4), 7e-5);
  EXPECT_EQ(kn.DO_REAERATION_FLUX(2, 4), -3.0);
  // The dry segment: a surface source of 0 and no transfer velocity computed.
  EXPECT_EQ(kn.DO_KINETIC_SOURCE(2, dry), 0.0);
  EXPECT_EQ(kn.REAERATION_COEFFICIENT(dry), 7e-5);
  EXPECT_EQ(kn.DO_REAERATION_FLUX(2, dry), -3.0);
}

// One cell of 1 m under 10 m of surface with nothing but the air exchange:
// each step moves the deficit by the same factor, C(n) - S = (C(0) - S) (1 - k DLT B / A)^n.
TEST(DissolvedOxygen, AOneLayerColumnRelaxesTowardSaturationAsTheDiscreteExchangeSays) {
  for (const Real start : {0.0, 15.0}) {
    testing::Channel c(1, 1, testing::Scheme::upwind);
    auto& m = c.model;
    auto& g = m.global;
    auto& kn = m.kinetic;
    KINETICS(m);
    g.CONSTITUENTS_ON = true;
    create_kinetic_flux_arrays(m);
    m.logicc.KINETICS_UPDATE_DUE = true;
    m.logicc.WQ_CONSTITUENTS_ACTIVE = true;
    const int DO = g.DO_CONSTITUENT_INDEX;
    kn.ACTIVE_CONSTITUENT_COUNT = 1;
    kn.ACTIVE_CONSTITUENT_LIST(1) = DO;
    testing::set_water_body_curves(m, 1);
    kn.WATER_BODY_TYPE(1) = "    LAKE";
    kn.REAERATION_EQUATION(1) = 1;  // 0.864 W m/day
    m.surfhe.WIND_SPEED_10M(2) = 10.0;
    kn.PRESSURE_FACTOR(2) = 1.0;
    m.geomc.LAYER_AREA_FULL(2, 2) = 10.0;
    c.fill_temperature(20.0);
    kn.CONCENTRATION(2, 2, DO) = kn.CONCENTRATION_NONNEGATIVE(2, 2, DO) = start;
    const Real saturation = SATO(20.0, 0.0, 1.0, false);
    const Real k = 8.64 / 86400.0;
    const Real factor = 1.0 - k * g.DLT * 10.0 / 10.0;
    for (int n = 1; n <= 30; ++n) {
      TEMPERATURE(m);
      WQCONSTITUENTS(m);
      c.end_step();
      const Real value = kn.CONCENTRATION_NEW(2, 2, DO);
      kn.CONCENTRATION(2, 2, DO) = value;
      kn.CONCENTRATION_NONNEGATIVE(2, 2, DO) = std::max(0.0, value);
      EXPECT_NEAR(value - saturation, (start - saturation) * std::pow(factor, n), 1e-12 * saturation)
          << "start " << start << ", step " << n;
    }
    EXPECT_EQ(start > saturation, kn.DO_REAERATION_FLUX(2, 2) < 0.0);
  }
}

// A river branch whose segment 3 lies dry, with algae, epiphyton and oxygen
// updated 100 times (the concentrations stepped by their sources): nothing
// in the model state becomes NaN or infinite.
TEST(DissolvedOxygen, ABranchWithADrySegmentStaysFinite) {
  Model model;
  testing::make_kinetics_branch(model);
  auto& kn = model.kinetic;
  kn.WATER_BODY_TYPE(1) = "   RIVER";
  kn.REAERATION_EQUATION(1) = 0;
  model.main.QC.fill(0.5);
  model.geomc.BRANCH_HYDRAULIC_SLOPE(1) = 0.0005;
  kn.DO_CONCENTRATION.fill(8.0);
  kn.ALGAE_CONCENTRATION.fill(1.0);
  kn.EPIPHYTON_AREAL_BIOMASS.fill(5.0);
  kn.SOD_RATE.fill(0.5 / 86400.0);
  ASSERT_EQ(first_non_finite_value(model), "");
  const auto& KB = model.geomc.KB;
  for (int n = 0; n < 100; ++n) {
    TEMPERATURE_RATE_MULTIPLIERS(model);
    KINETIC_RATES(model);
    ALGAE_KINETICS(model, 1);
    DISSOLVED_OXYGEN_KINETICS(model);
    EPIPHYTON_KINETICS(model, 1);
    for (int i = 2; i <= 5; ++i) {
      for (int k = 2; k <= KB(i); ++k) {
        kn.DO_CONCENTRATION(k, i) = std::max(0.0, kn.DO_CONCENTRATION(k, i) + model.global.DLT * kn.DO_KINETIC_SOURCE(k, i));
        kn.ALGAE_CONCENTRATION(k, i, 1) =
            std::max(0.0, kn.ALGAE_CONCENTRATION(k, i, 1) + model.global.DLT * kn.ALGAE_KINETIC_SOURCE(k, i, 1));
      }
    }
  }
  EXPECT_EQ(first_non_finite_value(model), "");
  EXPECT_GT(kn.DO_CONCENTRATION(2, 2), 0.0);
  EXPECT_GT(kn.EPIPHYTON_AREAL_BIOMASS(2, 2, 1), 0.0);
}

}  // namespace
}  // namespace q5
