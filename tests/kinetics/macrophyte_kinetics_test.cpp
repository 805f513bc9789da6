// The growth of the plants in their columns over one step: mass gained on
// the element's volume, exact emptying of an element that loses more than it
// holds, growth passed up once a column element passes the threshold, no
// growth above the maximum concentration, and columns of no width.
#include <gtest/gtest.h>

#include <cmath>

#include "kinetics/kinetics_branch_fixture.hpp"
#include "kinetics/macrophyte_kinetics.hpp"

namespace q5 {
namespace {

constexpr int SEGMENT = 4;
constexpr Real LENGTH = 100.0;  // m, segment length of the fixture
constexpr Real DT = 600.0;      // s

class MacrophyteKinetics : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_kinetics_branch(model);
    auto& geomc = model.geomc;
    auto& mc = model.macrophytec;
    for (int i = 1; i <= model.global.SEGMENT_COUNT; ++i) {
      for (int k = 1; k <= model.global.LAYER_COUNT; ++k) geomc.LAYER_TOP_ELEVATION(k, i) = 7.0 - k;
      geomc.Z(i) = 0.0;
      mc.MACROPHYTE_COLUMN_WIDTH(2, i) = 2.0;
      mc.MACROPHYTE_COLUMN_WIDTH(3, i) = 2.0;
      mc.MACROPHYTE_COLUMN_WIDTH(4, i) = 6.0;
    }
    geomc.BRANCH_SLOPE_COSINE(1) = 1.0;
    mc.MACROPHYTE_SURFACE_LAYER_ACTIVE.fill(true);
    mc.MACROPHYTE_ON(1, 1) = true;
    mc.MACROPHYTE_MAXIMUM_CONCENTRATION(1) = 80.0;
    mc.MACROPHYTE_UPWARD_GROWTH_THRESHOLD(1) = 5.0;
    mc.MACROPHYTE_GROWTH_RATE.fill(0.0);
    mc.MACROPHYTE_MORTALITY_RATE.fill(0.0);
    mc.MACROPHYTE_RESPIRATION_RATE.fill(0.0);
  }
  // Element (j, k) of SEGMENT at concentration c (g/m3), its mass to match;
  // every element 1 m high.
  void plant(int j, int k, Real c) {
    auto& mc = model.macrophytec;
    mc.MACROPHYTE_COLUMN_CONCENTRATION(j, k, SEGMENT, 1) = c;
    mc.MACROPHYTE_COLUMN_MASS(j, k, SEGMENT, 1) = c * volume(j);
  }
  Real volume(int j) const { return model.macrophytec.MACROPHYTE_COLUMN_WIDTH(j, SEGMENT) * LENGTH; }
  Real mass(int j, int k) const { return model.macrophytec.MACROPHYTE_COLUMN_MASS(j, k, SEGMENT, 1); }
  Real source(int j, int k) const { return model.macrophytec.MACROPHYTE_SOURCE_SINK(j, k, SEGMENT, 1); }
  Model model;
};

TEST_F(MacrophyteKinetics, GrowthAddsMassOnTheElementVolumeAndLeavesTheSegmentIndexPastTheBranch) {
  auto& mc = model.macrophytec;
  plant(3, 2, 2.0);
  plant(3, 3, 2.0);
  mc.MACROPHYTE_GROWTH_RATE(3, 2, SEGMENT, 1) = 2e-6;
  mc.MACROPHYTE_GROWTH_RATE(3, 3, SEGMENT, 1) = 2e-6;
  mc.MACROPHYTE_MORTALITY_RATE(3, SEGMENT, 1) = 5e-7;
  MACROPHYTE_KINETICS(model, 1);
  EXPECT_DOUBLE_EQ(source(3, 2), 2.0 * 2e-6);
  EXPECT_DOUBLE_EQ(mass(3, 2), 2.0 * volume(3) * (1.0 + 2e-6 * DT));
  EXPECT_DOUBLE_EQ(source(3, 3), 2.0 * 1.5e-6);
  EXPECT_DOUBLE_EQ(mc.MACROPHYTE_COLUMN_CONCENTRATION(3, 3, SEGMENT, 1), 2.0 * (1.0 + 1.5e-6 * DT));
  // The cell: all elements' mass over their volume (columns 3 and 4 in layer 3).
  EXPECT_DOUBLE_EQ(mc.MACROPHYTE_CONCENTRATION(3, SEGMENT, 1), mass(3, 3) / (volume(3) + volume(4)));
  EXPECT_DOUBLE_EQ(mc.MACROPHYTE_CUMULATIVE_CONCENTRATION(3, 3, SEGMENT), mc.MACROPHYTE_COLUMN_CONCENTRATION(3, 3, SEGMENT, 1));
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
}

TEST_F(MacrophyteKinetics, ALossLargerThanTheMassEmptiesTheElementExactlyBelowAndAtTheSurface) {
  auto& mc = model.macrophytec;
  plant(3, 2, 0.05);
  plant(4, 3, 0.05);
  const Real surface_mass = mass(3, 2), lower_mass = mass(4, 3);
  mc.MACROPHYTE_MORTALITY_RATE(2, SEGMENT, 1) = 1.0;
  mc.MACROPHYTE_MORTALITY_RATE(3, SEGMENT, 1) = 1.0;
  MACROPHYTE_KINETICS(model, 1);
  EXPECT_EQ(mass(3, 2), 0.0);
  EXPECT_EQ(mass(4, 3), 0.0);
  // The rate that removes exactly what was there, not C x (-mortality).
  EXPECT_DOUBLE_EQ(source(3, 2), -(surface_mass / DT) / volume(3));
  EXPECT_DOUBLE_EQ(source(4, 3), -(lower_mass / DT) / volume(4));
  EXPECT_EQ(mc.MACROPHYTE_COLUMN_CONCENTRATION(3, 2, SEGMENT, 1), 0.0);
  EXPECT_EQ(mc.MACROPHYTE_CONCENTRATION(3, SEGMENT, 1), 0.0);
}

TEST_F(MacrophyteKinetics, GrowthPassesUpOnlyWhileTheElementIsAboveTheThresholdAndTheOneAboveBelowIt) {
  struct Case {
    Real below, above;  // cumulative concentrations of elements (4,4) and (4,3), g/m3
    bool passes;
  };
  for (const Case c : {Case{6.0, 4.0, true}, Case{5.0, 4.0, false}, Case{5.000001, 4.0, true}, Case{6.0, 5.0, false}}) {
    auto& mc = model.macrophytec;
    mc.MACROPHYTE_COLUMN_MASS.fill(0.0);
    mc.MACROPHYTE_COLUMN_CONCENTRATION.fill(0.0);
    mc.MACROPHYTE_SOURCE_SINK.fill(0.0);
    plant(4, 4, 6.0);
    plant(4, 3, 4.0);
    mc.MACROPHYTE_CUMULATIVE_CONCENTRATION(4, 4, SEGMENT) = c.below;
    mc.MACROPHYTE_CUMULATIVE_CONCENTRATION(4, 3, SEGMENT) = c.above;
    mc.MACROPHYTE_GROWTH_RATE(4, 4, SEGMENT, 1) = 1e-6;
    mc.MACROPHYTE_GROWTH_RATE(4, 3, SEGMENT, 1) = 1e-6;
    const Real gained = 6.0 * 1e-6 * volume(4) * DT;  // by the lower element over the step
    MACROPHYTE_KINETICS(model, 1);
    const Real own = 4.0 * volume(4) * (1.0 + 1e-6 * DT);  // the upper element's own growth
    if (c.passes) {
      EXPECT_DOUBLE_EQ(mass(4, 4), 6.0 * volume(4)) << c.below;
      EXPECT_EQ(source(4, 4), 0.0);
      EXPECT_DOUBLE_EQ(mass(4, 3), own + gained);
      EXPECT_DOUBLE_EQ(source(4, 3), 4.0 * 1e-6 + (gained / DT) / volume(4));
    } else {
      EXPECT_DOUBLE_EQ(mass(4, 4), 6.0 * volume(4) + gained) << c.below << " " << c.above;
      EXPECT_DOUBLE_EQ(mass(4, 3), own);
    }
  }
}

TEST_F(MacrophyteKinetics, AnElementAboveTheMaximumDoesNotGrowAndItsStoredGrowthRateSaysSo) {
  auto& mc = model.macrophytec;
  plant(3, 3, 100.0);
  plant(4, 3, 80.0);  // at the maximum: still grows
  mc.MACROPHYTE_GROWTH_RATE(3, 3, SEGMENT, 1) = 2e-6;
  mc.MACROPHYTE_GROWTH_RATE(4, 3, SEGMENT, 1) = 2e-6;
  mc.MACROPHYTE_RESPIRATION_RATE(3, SEGMENT, 1) = 1e-7;
  MACROPHYTE_KINETICS(model, 1);
  EXPECT_EQ(mc.MACROPHYTE_GROWTH_RATE(3, 3, SEGMENT, 1), 0.0);
  EXPECT_DOUBLE_EQ(source(3, 3), -100.0 * 1e-7);
  EXPECT_EQ(mc.MACROPHYTE_GROWTH_RATE(4, 3, SEGMENT, 1), 2e-6);
  EXPECT_DOUBLE_EQ(source(4, 3), 80.0 * (2e-6 - 1e-7));
}

TEST_F(MacrophyteKinetics, AColumnOfNoWidthKeepsNoPlantsAndACellWithoutColumnVolumeHasConcentrationZero) {
  auto& mc = model.macrophytec;
  mc.MACROPHYTE_COLUMN_WIDTH(4, SEGMENT) = 0.0;
  plant(3, 3, 3.0);
  mc.MACROPHYTE_GROWTH_RATE.fill(2e-6);
  MACROPHYTE_KINETICS(model, 1);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(mc.MACROPHYTE_COLUMN_CONCENTRATION(4, k, SEGMENT, 1), 0.0) << k;
  // Layer 4 holds only column 4.
  EXPECT_EQ(mc.MACROPHYTE_CONCENTRATION(4, SEGMENT, 1), 0.0);
  EXPECT_DOUBLE_EQ(mc.MACROPHYTE_CONCENTRATION(3, SEGMENT, 1), mass(3, 3) / volume(3));
}

}  // namespace
}  // namespace q5
