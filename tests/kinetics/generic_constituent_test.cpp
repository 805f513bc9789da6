// Generic constituents: a conservative tracer, settling and rising forms,
// decay with and without temperature correction, light decay in a clear
// layer, the sulfide and methane species, the metal species with an unlinked
// partner, and total dissolved gas with its saturation percentage.
#include <gtest/gtest.h>

#include <cmath>

#include "kinetics/generic_constituent_kinetics.hpp"
#include "kinetics/kinetics_branch_fixture.hpp"
#include "state/oxygen_saturation.hpp"
#include "structures/dissolved_gas.hpp"

namespace q5 {
namespace {

using testing::DRY_SEGMENT;
using testing::make_kinetics_branch;

constexpr Real DAY = 86400.0;

// Branch 1 with three generic constituents at 4 g/m3, every coefficient 0,
// ice-free, light 150 W/m2 under the surface, extinction 0.5 1/m.
void make_generic_branch(Model& model) {
  testing::SetupCounts counts;
  counts.generic = 3;
  make_kinetics_branch(model, counts);
  auto& kn = model.kinetic;
  for (auto* a : {&kn.GENERIC_TEMPERATURE_COEFFICIENT, &kn.GENERIC_ZERO_ORDER_DECAY_RATE,
                  &kn.GENERIC_FIRST_ORDER_DECAY_RATE, &kn.GENERIC_SETTLING_VELOCITY, &kn.GENERIC_LIGHT_DECAY_RATE,
                  &kn.GENERIC_GAS_EXCHANGE_FACTOR, &kn.GENERIC_EQUILIBRIUM_CONCENTRATION}) {
    a->fill(0.0);
  }
  kn.GENERIC_CONCENTRATION.fill(4.0);
  kn.GENERIC_KINETIC_SOURCE.fill(-99.0);
  kn.EXT.fill(0.5);
  kn.DO_CONCENTRATION.fill(8.0);
  kn.DO_PRESENT_SWITCH.fill(1.0);
  kn.REAERATION_COEFFICIENT.fill(2.0 / DAY);
  kn.TDS_CONCENTRATION.fill(0.0);
  model.surfhe.ICE_COVERED.fill(false);
  model.surfhe.TDEW.fill(5.0);
  model.trans.T1.fill(15.0);
}

Real source(const Model& model, int k, int i, int jg) { return model.kinetic.GENERIC_KINETIC_SOURCE(k, i, jg); }

TEST(GenericConstituent, ZeroCoefficientsGiveAConservativeTracer) {
  Model model;
  make_generic_branch(model);
  model.kinetic.GENERIC_EQUILIBRIUM_CONCENTRATION(2) = 6.0;  // no exchange without a factor
  GENERIC_CONSTITUENT_KINETICS(model, 2);
  for (int i : {2, 4, 5}) {
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(source(model, k, i, 2), 0.0) << k << "," << i;
  }
  EXPECT_EQ(source(model, 2, DRY_SEGMENT, 2), -99.0);  // a dry segment has no cell
  EXPECT_EQ(source(model, 3, 4, 1), -99.0);            // other constituents untouched
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
}

TEST(GenericConstituent, SettlingAndRisingForms) {
  Model model;
  make_generic_branch(model);
  auto& kn = model.kinetic;
  auto& C = kn.GENERIC_CONCENTRATION;
  for (int k = 2; k <= 4; ++k) C(k, 4, 1) = k;  // 2, 3, 4 g/m3 down the column
  const Real v = 1.0 / DAY;
  // Widths 10, 8, 6 m and areas equal to the widths (1 m layers).
  kn.GENERIC_SETTLING_VELOCITY(1) = v;
  GENERIC_CONSTITUENT_KINETICS(model, 1);
  EXPECT_DOUBLE_EQ(source(model, 2, 4, 1), -v * 2.0);           // nothing settles in through the surface
  EXPECT_DOUBLE_EQ(source(model, 3, 4, 1), v * (2.0 - 3.0));
  EXPECT_DOUBLE_EQ(source(model, 4, 4, 1), v * (3.0 - 4.0));

  kn.GENERIC_SETTLING_VELOCITY(1) = -v;
  GENERIC_CONSTITUENT_KINETICS(model, 1);
  EXPECT_DOUBLE_EQ(source(model, 4, 4, 1), -v * 4.0);                                   // rises out of the bottom
  EXPECT_DOUBLE_EQ(source(model, 3, 4, 1), v * (4.0 * 6.0 / 8.0 - 3.0 * 8.0 / 8.0));
  EXPECT_DOUBLE_EQ(source(model, 2, 4, 1), v * 3.0 * 8.0 * 100.0 / (100.0 * 10.0));  // gains only, none leaves

  // A column of one layer: nothing rises into its one cell from below, and
  // nothing leaves it through the water surface.
  model.geomc.KB(5) = 2;
  GENERIC_CONSTITUENT_KINETICS(model, 1);
  EXPECT_EQ(source(model, 2, 5, 1), 0.0);
}

TEST(GenericConstituent, TemperatureCoefficientZeroAgainstOne) {
  // Ordinary: theta 0 and theta 1 decay alike; sulfide and methane in anoxic
  // water keep their zero-order loss only without the correction.
  const auto decay = [](Real theta, bool sulfide, Real oxygen_present) {
    Model model;
    make_generic_branch(model);
    auto& kn = model.kinetic;
    kn.GENERIC_TEMPERATURE_COEFFICIENT(1) = theta;
    kn.GENERIC_ZERO_ORDER_DECAY_RATE(1) = 0.3 / DAY;
    kn.GENERIC_FIRST_ORDER_DECAY_RATE(1) = 0.1 / DAY;
    kn.DO_PRESENT_SWITCH.fill(oxygen_present);
    model.surfhe.ICE_COVERED.fill(true);
    if (sulfide) model.teskvars.H2S_GENERIC_NUMBER = 1;
    GENERIC_CONSTITUENT_KINETICS(model, 1);
    if (sulfide) {
      EXPECT_EQ(kn.H2S_DECAY_FLUX(3, 4), source(model, 3, 4, 1));
    }
    return source(model, 3, 4, 1);
  };
  const Real full = -(0.3 + 0.1 * 4.0) / DAY;
  EXPECT_DOUBLE_EQ(decay(0.0, false, 1.0), full);
  EXPECT_DOUBLE_EQ(decay(1.0, false, 1.0), full);
  EXPECT_DOUBLE_EQ(decay(1.0, true, 1.0), full);
  EXPECT_DOUBLE_EQ(decay(0.0, true, 1.0), full);
  EXPECT_EQ(decay(1.0, true, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(decay(0.0, true, 0.0), -0.3 / DAY);
  // theta 1.05 at 15 deg C: 1.05^-5 of the 20 deg C rate.
  EXPECT_NEAR(decay(1.05, false, 1.0), full * std::pow(1.05, -5.0), 1e-18);
}

TEST(GenericConstituent, LightDecayIsFiniteInAClearLayer) {
  Model model;
  make_generic_branch(model);
  auto& kn = model.kinetic;
  kn.GENERIC_LIGHT_DECAY_RATE(1) = 1e-6;
  kn.EXT.fill(0.0);
  GENERIC_CONSTITUENT_KINETICS(model, 1);
  const Real top = 0.5 * 300.0;  // half absorbed at the surface, no shade
  EXPECT_DOUBLE_EQ(source(model, 2, 4, 1), -top * 1e-6 * 4.0);
  EXPECT_DOUBLE_EQ(source(model, 4, 4, 1), -top * 1e-6 * 4.0);  // no loss through clear layers

  kn.EXT.fill(0.5);
  GENERIC_CONSTITUENT_KINETICS(model, 1);
  const Real below_first = top * std::exp(-0.5);
  EXPECT_NEAR(source(model, 3, 4, 1), -below_first * (1.0 - std::exp(-0.5)) / 0.5 * 1e-6 * 4.0, 1e-18);
}

TEST(GenericConstituent, SulfideAndMethaneEscapeAndSulfateGainsTheOxidisedSulfide) {
  Model model;
  make_generic_branch(model);
  auto& kn = model.kinetic;
  auto& t = model.teskvars;
  t.TESK_ON = true;
  t.H2S_GENERIC_NUMBER = 1, t.CH4_GENERIC_NUMBER = 2, t.SO4_GENERIC_NUMBER = 3;
  kn.GENERIC_FIRST_ORDER_DECAY_RATE(1) = 0.5 / DAY;
  kn.GENERIC_TEMPERATURE_COEFFICIENT(1) = 1.0;
  const Real ka = 2.0 / DAY;
  for (int jg = 1; jg <= 3; ++jg) GENERIC_CONSTITUENT_KINETICS(model, jg);
  const Real oxidised = -0.5 / DAY * 4.0;
  EXPECT_DOUBLE_EQ(kn.H2S_DECAY_FLUX(3, 4), oxidised);
  EXPECT_DOUBLE_EQ(kn.H2S_GAS_EXCHANGE_FLUX(2, 4), -4.0 * ka * 0.984);
  EXPECT_DOUBLE_EQ(source(model, 2, 4, 1), oxidised - 4.0 * ka * 0.984);
  EXPECT_DOUBLE_EQ(kn.CH4_GAS_EXCHANGE_FLUX(2, 4), -4.0 * ka * 1.188);
  EXPECT_DOUBLE_EQ(source(model, 3, 4, 3), -oxidised);  // sulfate gains what sulfide loses
}

TEST(GenericConstituent, MetalSpeciesWithAnUnlinkedPartnerReadZero) {
  Model model;
  make_generic_branch(model);
  auto& kn = model.kinetic;
  auto& t = model.teskvars;
  t.TESK_ON = true;
  t.FEOOH_GENERIC_NUMBER = 1;  // Fe(II) unlinked
  t.FEOOH_REDUCTION_RATE = 0.2 / DAY;
  t.FEOOH_REDUCTION_DO_HALF_SATURATION = 0.5;
  t.FE_II_OXIDATION_RATE = 1.0 / DAY;
  kn.PH_VALUE.fill(7.0);
  kn.DO_CONCENTRATION.fill(0.5);
  kn.GENERIC_FIRST_ORDER_DECAY_RATE(1) = 9.0;  // the generic coefficients play no part
  model.surfhe.ICE_COVERED.fill(true);
  GENERIC_CONSTITUENT_KINETICS(model, 1);
  EXPECT_DOUBLE_EQ(source(model, 3, 4, 1), -0.5 * 0.2 / DAY * 4.0);

  // Fe(II) linked as well: it oxidises into FeOOH, pH 8 speeding it 100 times.
  t.FE_II_GENERIC_NUMBER = 2;
  kn.PH_VALUE.fill(8.0);
  GENERIC_CONSTITUENT_KINETICS(model, 1);
  GENERIC_CONSTITUENT_KINETICS(model, 2);
  const Real oxidation = 100.0 * (1.0 / DAY * 0.5) * 4.0;
  const Real reduction = 0.5 * 0.2 / DAY * 4.0;
  EXPECT_DOUBLE_EQ(kn.FE_II_OXIDATION_FLUX(3, 4), -oxidation);
  EXPECT_NEAR(source(model, 3, 4, 1) + source(model, 3, 4, 2), 0.0, 1e-18);  // iron is conserved
  EXPECT_DOUBLE_EQ(source(model, 3, 4, 2), reduction - oxidation);
}

TEST(GenericConstituent, TotalDissolvedGasAtSaturationIsOneHundredPercent) {
  Model model;
  make_generic_branch(model);
  auto& kn = model.kinetic;
  auto& g = model.global;
  g.GAS_GENERIC_NUMBER = 2;
  kn.GENERIC_EQUILIBRIUM_CONCENTRATION(2) = -1.0;
  kn.GENERIC_GAS_EXCHANGE_FACTOR(2) = 1.0;
  kn.PRESSURE_FACTOR.fill(0.95);
  const Real nitrogen = total_gas_saturation(15.0, 0.95, 5.0);
  const Real oxygen = SATO(15.0, 0.0, 0.95, false);
  kn.GENERIC_CONCENTRATION.fill(nitrogen);
  kn.DO_CONCENTRATION.fill(oxygen);
  GENERIC_CONSTITUENT_KINETICS(model, 2);
  for (int k = 2; k <= 4; ++k) EXPECT_NEAR(kn.TDG_PERCENT(k, 4), 100.0, 1e-10);
  EXPECT_NEAR(source(model, 2, 4, 2), 0.0, 1e-15);

  // Undersaturated water takes up gas at the transfer velocity; an ice-covered
  // segment neither exchanges nor changes its saturation percentage.
  kn.GENERIC_CONCENTRATION.fill(0.5 * nitrogen);
  model.surfhe.ICE_COVERED(5) = true;
  kn.TDG_PERCENT(2, 5) = 123.0;
  GENERIC_CONSTITUENT_KINETICS(model, 2);
  EXPECT_NEAR(source(model, 2, 4, 2), 0.5 * nitrogen * 2.0 / DAY, 1e-15);
  EXPECT_NEAR(kn.TDG_PERCENT(2, 4), 100.0 * (0.21 + 0.79 * 0.5), 1e-10);
  EXPECT_EQ(source(model, 2, 5, 2), 0.0);
  EXPECT_EQ(kn.TDG_PERCENT(2, 5), 123.0);

  // Any other negative equilibrium is an ordinary one.
  kn.GENERIC_EQUILIBRIUM_CONCENTRATION(2) = -1.5;
  GENERIC_CONSTITUENT_KINETICS(model, 2);
  EXPECT_NEAR(source(model, 2, 4, 2), 2.0 / DAY * (-1.5 - 0.5 * nitrogen), 1e-15);
}

}  // namespace
}  // namespace q5
