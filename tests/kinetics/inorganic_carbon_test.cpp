// Inorganic carbon and alkalinity kinetics: the alkalinity of the nitrogen
// processes, the carbon-dioxide exchange on both sides of saturation, ice and
// dry segments, methane, and the carbon that algae and CBOD move.
#include <gtest/gtest.h>

#include <cmath>

#include "kinetics/inorganic_carbon_kinetics.hpp"
#include "kinetics/kinetics_branch_fixture.hpp"

namespace q5 {
namespace {

using testing::DRY_SEGMENT;
using testing::make_kinetics_branch;

constexpr Real DAY = 86400.0;

// No living group, decay or sediment term: only what each test sets reacts.
void make_quiet_branch(Model& model) {
  make_kinetics_branch(model);
  model.logicc.ALGAL_GROUP_ACTIVE.fill(false);
  model.logicc.EPIPHYTON_GROUP_ACTIVE.fill(false);
  model.logicc.CBOD_GROUP_ACTIVE.fill(false);
  model.logicc.ZOOPLANKTON_ACTIVE = false;
  model.macrophytec.MACROPHYTE_ON.fill(false);
  model.kinetic.KINETIC_FLUX.fill(0.0);
  model.kinetic.REAERATION_COEFFICIENT.fill(1.0 / DAY);
  model.surfhe.ICE_COVERED.fill(true);  // no exchange unless a test asks
}

TEST(AlkalinityKinetics, NitrogenProcessesInEquivalents) {
  Model model;
  make_quiet_branch(model);
  auto& kn = model.kinetic;
  auto& alk = kn.ALK_KINETIC_SOURCE;
  kn.ALKALINITY_KINETICS_ON = true;
  kn.NO3_SEDIMENT_FRACTION(1) = 1.0;
  alk.fill(-9.0);
  ALKALINITY_KINETICS(model);
  EXPECT_EQ(alk(2, 2), 0.0);  // every nitrogen flux 0: exactly 0
  EXPECT_EQ(alk(4, 5), 0.0);
  EXPECT_EQ(alk(2, DRY_SEGMENT), -9.0);
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);

  // Nitrate lost to a sediment that keeps all of it changes nothing.
  kn.NO3_SEDIMENT_UPTAKE_FLUX(3, 4) = 1e-6;
  ALKALINITY_KINETICS(model);
  EXPECT_EQ(alk(3, 4), 0.0);

  // One mole of each process, by hand: (0.875 + 1.125 - 2 + 1 + 0.5) x 50.04/14.007.
  const Real n = 1e-6;
  kn.NO3_SEDIMENT_FRACTION(1) = 0.5;
  kn.NH4_ALGAL_NET_FLUX(3, 4) = n;
  kn.NO3_ALGAL_GROWTH_FLUX(3, 4) = n;
  kn.NH4_NITRIFICATION_FLUX(3, 4) = n;
  kn.NO3_DENITRIFICATION_FLUX(3, 4) = n;
  ALKALINITY_KINETICS(model);
  EXPECT_NEAR(alk(3, 4), 1.5 * n * 3.572851355847256, 1e-18);

  kn.ALKALINITY_KINETICS_ON = false;
  ALKALINITY_KINETICS(model);
  EXPECT_EQ(alk(3, 4), 0.0);
}

TEST(InorganicCarbonKinetics, CarbonDioxideExchangeChangesSignAtSaturation) {
  Model model;
  make_quiet_branch(model);
  auto& kn = model.kinetic;
  model.surfhe.ICE_COVERED.fill(false);
  model.main.T2.fill(10.0);
  kn.PRESSURE_FACTOR.fill(0.9);
  const Real saturation = 0.286 * std::exp(-0.0314 * 10.0 * 0.9);
  const Real ka = 1.0 / DAY;
  const Real inverse_depth = 10.0 / 10.0;  // surface width / area of the surface cell
  for (const Real co2 : {0.0, saturation, 3.0 * saturation}) {
    kn.CARBON_DIOXIDE.fill(co2);
    TIC_KINETICS(model);
    const Real expected = 0.923 * ka * (saturation - co2) * inverse_depth;
    EXPECT_NEAR(kn.CO2_GAS_EXCHANGE_FLUX(2, 4), expected, 1e-15) << co2;
    EXPECT_EQ(kn.TIC_KINETIC_SOURCE(2, 4), kn.CO2_GAS_EXCHANGE_FLUX(2, 4));
    EXPECT_EQ(kn.TIC_KINETIC_SOURCE(3, 4), 0.0);  // the exchange enters the surface cell only
  }
  EXPECT_LT(kn.CO2_GAS_EXCHANGE_FLUX(2, 4), 0.0);  // supersaturated water loses carbon

  // A transfer velocity of exactly 0 is computed on the spot.
  kn.REAERATION_COEFFICIENT(4) = 0.0;
  TIC_KINETICS(model);
  EXPECT_GT(kn.REAERATION_COEFFICIENT(4), 0.0);

  // The dry segment exchanges nothing and every value stays finite.
  for (int i = 2; i <= 5; ++i) {
    for (int k = 1; k <= model.global.LAYER_COUNT; ++k) {
      EXPECT_TRUE(std::isfinite(kn.TIC_KINETIC_SOURCE(k, i)) && std::isfinite(kn.CO2_GAS_EXCHANGE_FLUX(k, i)));
    }
  }
  EXPECT_EQ(kn.CO2_GAS_EXCHANGE_FLUX(2, DRY_SEGMENT), 0.0);
}

TEST(InorganicCarbonKinetics, IceCoverStopsTheExchange) {
  Model model;
  make_quiet_branch(model);
  auto& kn = model.kinetic;
  kn.CARBON_DIOXIDE.fill(0.0);
  kn.CO2_GAS_EXCHANGE_FLUX(2, 4) = 7.0;
  kn.REAERATION_COEFFICIENT(4) = 0.0;
  TIC_KINETICS(model);
  EXPECT_EQ(kn.TIC_KINETIC_SOURCE(2, 4), 0.0);
  EXPECT_EQ(kn.CO2_GAS_EXCHANGE_FLUX(2, 4), 7.0);   // keeps what it held
  EXPECT_EQ(kn.REAERATION_COEFFICIENT(4), 0.0);     // no transfer velocity computed
}

TEST(InorganicCarbonKinetics, MethaneCountsOnlyAsAGenericConstituent) {
  Model model;
  make_quiet_branch(model);
  auto& kn = model.kinetic;
  kn.CH4_DECAY_FLUX.fill(-2e-7);
  model.teskvars.CH4_CONSTITUENT_INDEX = 0;
  TIC_KINETICS(model);
  EXPECT_EQ(kn.TIC_KINETIC_SOURCE(3, 2), 0.0);
  model.teskvars.CH4_CONSTITUENT_INDEX = model.global.GENERIC_CONSTITUENT_FIRST;
  TIC_KINETICS(model);
  EXPECT_EQ(kn.TIC_KINETIC_SOURCE(3, 2), -2e-7);  // the (negative) methane loss enters as stored
}

// In a closed, ice-covered cell, algae that grow and respire without
// excretion or mortality, and CBOD that decays, move carbon between the
// organic pools and inorganic carbon without loss: the inorganic source is
// the algal carbon lost plus the CBOD carbon decayed.
TEST(InorganicCarbonKinetics, AlgaeAndCbodCarbonReturnsAsInorganicCarbon) {
  Model model;
  make_quiet_branch(model);
  auto& kn = model.kinetic;
  model.logicc.ALGAL_GROUP_ACTIVE(1) = true;
  model.logicc.CBOD_GROUP_ACTIVE(1) = true;
  const Real growth = 1.5 / DAY, respiration = 0.1 / DAY, decay = 0.2 / DAY;
  kn.ALGAE_C_FRACTION(1) = 0.45;
  kn.CBOD_C_FRACTION(1) = 0.32;
  kn.ALGAE_CONCENTRATION.fill(2.0);
  kn.ALGAE_GROWTH_RATE.fill(growth);
  kn.ALGAE_RESPIRATION_RATE.fill(respiration);
  kn.CBOD_CONCENTRATION.fill(5.0);
  kn.CBOD_DECAY_RATE.fill(decay);
  TIC_KINETICS(model);
  const Real algal_carbon_gain = (growth - respiration) * 2.0 * 0.45;
  const Real cbod_carbon_loss = decay * 5.0 * 0.32;
  EXPECT_NEAR(kn.TIC_ALGAL_UPTAKE_FLUX(3, 4), -algal_carbon_gain, 1e-18);  // growth dominates: negative
  EXPECT_NEAR(model.kinetics_work.TIC_CBOD_SOURCE(3, 4), cbod_carbon_loss, 1e-18);
  EXPECT_NEAR(kn.TIC_KINETIC_SOURCE(3, 4) + algal_carbon_gain - cbod_carbon_loss, 0.0, 1e-20);
}

}  // namespace
}  // namespace q5
