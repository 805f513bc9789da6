// Inorganic suspended solids: settling closes with the bed in still air,
// the wave length solves the dispersion relation, the fetch follows the wind,
// erosion starts above the critical shear, the bed model and the
// fixed-concentration bottom layer, and a short column's bottom source is its
// own whatever segment precedes it.
#include <gtest/gtest.h>

#include <cmath>

#include "kinetics/sediment_fixture.hpp"
#include "kinetics/suspended_solids_kinetics.hpp"
#include "kinetics/wind_waves.hpp"

namespace q5 {
namespace {

constexpr Real PER_DAY = 1.0 / 86400.0;

class SuspendedSolids : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_sediment_branch(model);
    auto& k_ = model.kinetic;
    k_.SUSPENDED_SOLIDS_SETTLING_VELOCITY(1) = 1.5 * PER_DAY;
    k_.SUSPENDED_SOLIDS_CRITICAL_SHEAR(1) = 0.1;
    for (int i = 1; i <= 15; ++i) {
      model.surfhe.WIND_SHELTERING(i) = 1.0;
      model.geomc.DISTANCE_FROM_UPSTREAM(i, 1) = 1000.0 * i;
      model.geomc.DISTANCE_FROM_DOWNSTREAM(i, 1) = 1000.0 * (16 - i);
      for (int k = 1; k <= 6; ++k) k_.SUSPENDED_SOLIDS_CONCENTRATION(k, i, 1) = 5.0 + k;
    }
  }
  Real source(int k, int i) const { return model.kinetic.SUSPENDED_SOLIDS_KINETIC_SOURCE(k, i, 1); }
  Model model;
};

// In still air the solids a cell loses enter the cell below, apart from what
// settles onto its bed strip; the bottom cell's loss leaves the water.
TEST_F(SuspendedSolids, StillColumnSettlesLayerByLayerWithMassConserved) {
  model.logicc.SUSPENDED_SOLIDS_RESUSPENSION_ON(1) = true;  // no wind: no erosion
  model.surfhe.WIND_SPEED(1) = 0.0;
  SUSPENDED_SOLIDS_KINETICS(model, 1);
  const auto& geomc = model.geomc;
  const auto& SS = model.kinetic.SUSPENDED_SOLIDS_CONCENTRATION;
  const Real w = 1.5 * PER_DAY;
  const int i = 3;
  Real column = 0.0;
  Real onto_bed = 0.0;
  for (int k = 2; k <= 4; ++k) {
    const Real gained = source(k, i) * geomc.CELL_VOLUME(k, i);
    const Real from_above = k > 2 ? w * SS(k - 1, i, 1) * geomc.SURFACE_WIDTH(k, i) * geomc.DLX(i) : 0.0;
    const Real lost = w * SS(k, i, 1) * geomc.SURFACE_WIDTH(k, i) * geomc.DLX(i);
    EXPECT_NEAR(gained, from_above - lost, 1e-13 * lost) << k;
    const Real below_width = k < 4 ? geomc.SURFACE_WIDTH(k + 1, i) : 0.0;
    onto_bed += w * SS(k, i, 1) * (geomc.SURFACE_WIDTH(k, i) - below_width) * geomc.DLX(i);
    column += gained;
  }
  EXPECT_NEAR(column, -onto_bed, 1e-14 * onto_bed);
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
}

// Independent root of L = L0 tanh(2 pi D / L) by bisection.
Real dispersion_root(Real l0, Real depth) {
  Real lo = 1e-9, hi = l0;
  for (int n = 0; n < 200; ++n) {
    const Real mid = 0.5 * (lo + hi);
    (mid - l0 * std::tanh(2.0 * PI * depth / mid) > 0.0 ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(WindWaves, WaveLengthSolvesTheDispersionRelation) {
  for (const Real l0 : {2.0, 15.6, 60.0}) {
    for (const Real depth : {0.05, 0.3, 1.0, 2.5, 8.0, 40.0}) {
      int iterations = 0;
      const Real length = wave_length(l0, depth, iterations);
      EXPECT_NEAR(length, dispersion_root(l0, depth), 1e-3) << l0 << " " << depth;
    }
  }
  int iterations = 0;
  EXPECT_DOUBLE_EQ(wave_length(10.0, 100.0, iterations), 10.0);  // deep water
  EXPECT_EQ(iterations, 0);
}

TEST(WindWaves, HindcastOfAKnownWind) {
  // 10 m/s over 5 km of 3 m deep water, written out from the relations.
  const Real u2 = 100.0, d = 3.0, fetch = 5000.0, g = 9.81;
  const Real a1 = 0.53 * std::pow(g * d / u2, 0.75), a2 = 0.0125 * std::pow(g * fetch / u2, 0.42);
  const Real a3 = 0.833 * std::pow(g * d / u2, 0.375), a4 = 0.077 * std::pow(g * fetch / u2, 0.25);
  const WaveState wave = wave_hindcast(u2, d, fetch);
  EXPECT_NEAR(wave.height, 0.283 * u2 / g * std::tanh(a1) * std::tanh(a2 / std::tanh(a1)), 1e-12);
  const Real period = 1.2 * 2.0 * PI * 10.0 / g * std::tanh(a3) * std::tanh(a4 / std::tanh(a3));
  EXPECT_NEAR(wave.period, period, 1e-12);
  EXPECT_NEAR(wave.deep_water_length, g * period * period / (2.0 * PI), 1e-9);
  EXPECT_GT(wave.height, 0.3);
  EXPECT_LT(wave.height, 0.7);
}

TEST(WindWaves, ShearAtTheCriticalValueErodesNothing) {
  const WaveState wave = wave_hindcast(100.0, 3.0, 5000.0);
  const Real depth = 2.0;
  int iterations = 0;
  const Real length = wave_length(wave.deep_water_length, depth, iterations);
  const Real u = (PI * wave.height / wave.period) * 100.0 / std::sinh(2.0 * PI * depth / length);
  const Real shear = 0.003 * u * u;
  EXPECT_EQ(wave_erosion_rate(wave, depth, shear, 60.0, iterations), 0.0);
  EXPECT_EQ(wave_erosion_rate(wave, depth, 2.0 * shear, 60.0, iterations), 0.0);
  const Real excess = 0.5 * shear;
  EXPECT_NEAR(wave_erosion_rate(wave, depth, shear - excess, 60.0, iterations),
              0.008 / 49 * excess * excess * excess * 10000.0 / 60.0, 1e-9 * excess * excess * excess);
}

TEST_F(SuspendedSolids, FetchFollowsTheWindAndIsNeverShorterThanTheCell) {
  auto& geomc = model.geomc;
  const int i = 3;
  geomc.SEGMENT_ORIENTATION(i) = 0.5;
  struct Case {
    Real phi;
    Real fetch;
  };
  for (const Case c : {Case{0.5, 3000.0}, Case{0.5 + PI / 2.0, 3000.0}, Case{0.5 + PI, 13000.0}}) {
    model.surfhe.PHI(1) = c.phi;
    EXPECT_DOUBLE_EQ(wind_fetch(model, i), c.fetch) << c.phi;
  }
  model.surfhe.PHI(1) = 0.5;
  geomc.DISTANCE_FROM_UPSTREAM(i, 1) = 0.0;
  EXPECT_DOUBLE_EQ(wind_fetch(model, i), 100.0);  // the segment length
  geomc.SURFACE_WIDTH(2, i) = 400.0;
  EXPECT_DOUBLE_EQ(wind_fetch(model, i), 400.0);  // the surface width
}

TEST_F(SuspendedSolids, WindErodesTheBedAndTheBedModelSwitchesItOffForGood) {
  auto& on = model.logicc.SUSPENDED_SOLIDS_RESUSPENSION_ON;
  model.surfhe.WIND_SPEED(1) = 15.0;
  model.kinetic.SUSPENDED_SOLIDS_SETTLING_VELOCITY(1) = 0.0;
  on(1) = false;
  SUSPENDED_SOLIDS_KINETICS(model, 1);
  EXPECT_EQ(source(4, 3), 0.0);
  on(1) = true;
  SUSPENDED_SOLIDS_KINETICS(model, 1);
  EXPECT_GT(source(3, 3), 0.0);
  EXPECT_GT(source(4, 3), 0.0);
  EXPECT_EQ(source(2, 3), 0.0);  // the surface cell is not eroded
  model.teskvars.TESK_ACTIVE = model.teskvars.TESK_BED_MODEL_ON = true;
  SUSPENDED_SOLIDS_KINETICS(model, 1);
  EXPECT_FALSE(on(1));
  EXPECT_EQ(source(4, 3), 0.0);
  model.teskvars.TESK_BED_MODEL_ON = false;
  SUSPENDED_SOLIDS_KINETICS(model, 1);
  EXPECT_FALSE(on(1));
  EXPECT_EQ(source(4, 3), 0.0);
}

TEST_F(SuspendedSolids, FixedConcentrationBottomLayer) {
  auto& tesk = model.teskvars;
  tesk.TESK_ACTIVE = tesk.TESK_FFT_LAYER_ON = true;
  tesk.FFT_LAYER_SETTLING_VELOCITY = 4.0 * PER_DAY;
  model.kinetic.SUSPENDED_SOLIDS_KINETIC_SOURCE.fill(9.0);
  SUSPENDED_SOLIDS_KINETICS(model, 1);
  EXPECT_EQ(source(4, 3), 0.0);
  tesk.TESK_FFT_LAYER_ACTIVE = true;
  SUSPENDED_SOLIDS_KINETICS(model, 1);
  EXPECT_DOUBLE_EQ(source(4, 3), 1.5 * PER_DAY * 8.0 - 4.0 * PER_DAY * 9.0);
}

// A two-layer column's bed erodes at the bottom of its surface cell, the
// same alone as behind a deeper column; a one-layer column erodes at its bed
// and has nothing above it.
TEST_F(SuspendedSolids, ShortColumnsHaveTheirOwnBottomSource) {
  model.logicc.SUSPENDED_SOLIDS_RESUSPENSION_ON(1) = true;
  model.surfhe.WIND_SPEED(1) = 12.0;
  auto& g = model.global;
  model.geomc.KB(3) = 3;
  model.geomc.KB(4) = 2;
  g.UPSTREAM_SEGMENT = g.DOWNSTREAM_SEGMENT = 3;
  SUSPENDED_SOLIDS_KINETICS(model, 1);
  const Real two_layers_alone = source(3, 3);
  g.UPSTREAM_SEGMENT = 4;
  g.DOWNSTREAM_SEGMENT = 4;
  SUSPENDED_SOLIDS_KINETICS(model, 1);
  const Real one_layer_alone = source(2, 4);
  g.UPSTREAM_SEGMENT = 2;
  g.DOWNSTREAM_SEGMENT = 5;
  SUSPENDED_SOLIDS_KINETICS(model, 1);
  EXPECT_EQ(source(3, 3), two_layers_alone);
  EXPECT_EQ(source(2, 4), one_layer_alone);

  // The one-layer column by hand: erosion at its bed, settling out of it only.
  const auto& geomc = model.geomc;
  const WaveState wave = wave_hindcast(144.0 + 1e-20, 1.0, wind_fetch(model, 4));
  int iterations = 0;
  const Real e = wave_erosion_rate(wave, 1.0, 0.1, g.DLT, iterations);
  const Real expected = e * 100.0 * geomc.SURFACE_WIDTH(2, 4) / geomc.CELL_VOLUME(2, 4) - 1.5 * PER_DAY * 7.0 / 1.0;
  EXPECT_DOUBLE_EQ(one_layer_alone, expected);
  EXPECT_GT(e, 0.0);
}

}  // namespace
}  // namespace q5
