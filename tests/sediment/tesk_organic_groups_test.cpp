// The sediment organic groups: their set-up from overlapping regions, a
// two-step case worked by hand whose layers balance against the flux to the
// water, the anoxic bed that only mixes and expels and stays bounded under a
// film of an aerobic layer, the clipping of layer 1, and the group sources in
// the CBOD groups of the bottom cell.
#include <gtest/gtest.h>

#include <cmath>

#include "diagenesis_fixture.hpp"
#include "sediment/tesk_diagenesis.hpp"
#include "sediment/tesk_organic_groups.hpp"
#include "sediment/tesk_processes.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

class OrganicGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_diagenesis_model(m, 2);
    // Segment 3 of a bed with a thin aerobic layer; 1 g/m3 of the first CBOD
    // group in its bottom cell (layer 4), at 20 deg C.
    w.segment = 3;
    w.water_body = 1;
    w.dt = 0.01;
    w.H1 = 0.005;
    w.H2 = 0.1;
    w.area = 1000.0;
    w.expulsion_rate = 1e-6;
    w.w.O2 = 8.0;
    w.w.T = 20.0;
    w.p.DIAGENESIS_DO_THRESHOLD = 1.0;
    auto& t = m.teskvars;
    t.SEDIMENT_ORGANIC_GROUP_DECAY_RATE(1, 3) = 0.1;
    t.SEDIMENT_ORGANIC_GROUP_DECAY_THETA(1, 3) = 1.05;
    layers(10.0, 20.0);
    m.kinetic.CBOD_CONCENTRATION(4, 3, 1) = 2.0;
  }
  void layers(Real g1, Real g2) {
    m.teskvars.SEDIMENT_ORGANIC_GROUP_CONCENTRATION(1, 3, 1) = g1;
    m.teskvars.SEDIMENT_ORGANIC_GROUP_CONCENTRATION(1, 3, 2) = g2;
  }
  Real G(int layer) const { return m.teskvars.SEDIMENT_ORGANIC_GROUP_CONCENTRATION(1, 3, layer); }
  Real flux() const { return m.teskvars.SEDIMENT_ORGANIC_GROUP_FLUX(1); }
  testing::TempDir dir;
  Model m;
  SedimentSegment w;
};

TEST_F(OrganicGroups, TheRegionsGiveEachSegmentItsValuesTheLaterRegionWinning) {
  auto& t = m.teskvars;
  t.ORGANIC_INITIAL_REGION_COUNT = 2;
  t.ORGANIC_INITIAL_REGION_FIRST_SEGMENT.create(2);
  t.ORGANIC_INITIAL_REGION_LAST_SEGMENT.create(2);
  t.ORGANIC_INITIAL_REGION_FIRST_SEGMENT(1) = 1, t.ORGANIC_INITIAL_REGION_LAST_SEGMENT(1) = 8;
  t.ORGANIC_INITIAL_REGION_FIRST_SEGMENT(2) = 6, t.ORGANIC_INITIAL_REGION_LAST_SEGMENT(2) = 10;
  t.ORGANIC_GROUP_INITIAL_CONCENTRATION.create(2, 2);
  t.ORGANIC_GROUP_INITIAL_CONCENTRATION(1, 1) = 5.0, t.ORGANIC_GROUP_INITIAL_CONCENTRATION(1, 2) = 7.0;
  t.ORGANIC_GROUP_INITIAL_CONCENTRATION(2, 1) = 50.0, t.ORGANIC_GROUP_INITIAL_CONCENTRATION(2, 2) = 70.0;
  t.ORGANIC_DECAY_REGION_COUNT = 1;
  t.ORGANIC_DECAY_REGION_FIRST_SEGMENT.create(1);
  t.ORGANIC_DECAY_REGION_LAST_SEGMENT.create(1);
  t.ORGANIC_DECAY_REGION_FIRST_SEGMENT(1) = 3, t.ORGANIC_DECAY_REGION_LAST_SEGMENT(1) = 12;
  t.ORGANIC_GROUP_DECAY_RATE.create(2, 1);
  t.ORGANIC_GROUP_DECAY_THETA.create(2, 1);
  t.ORGANIC_GROUP_DECAY_RATE(1, 1) = 0.2, t.ORGANIC_GROUP_DECAY_RATE(2, 1) = 0.02;
  t.ORGANIC_GROUP_DECAY_THETA(1, 1) = 1.04, t.ORGANIC_GROUP_DECAY_THETA(2, 1) = 1.08;
  TESK_DIAGENESIS_SET_UP(m);  // the first call of the diagenesis
  const auto& C = t.SEDIMENT_ORGANIC_GROUP_CONCENTRATION;
  for (int i = 1; i <= 15; ++i) {
    const Real first = i <= 5 ? 5.0 : i <= 10 ? 7.0 : 0.0;
    for (int layer = 1; layer <= 2; ++layer) {
      EXPECT_EQ(C(1, i, layer), first) << i;
      EXPECT_EQ(C(2, i, layer), first * 10.0) << i;
    }
    const bool decaying = 3 <= i && i <= 12;
    EXPECT_EQ(t.SEDIMENT_ORGANIC_GROUP_DECAY_RATE(1, i), decaying ? 0.2 : 0.0) << i;
    EXPECT_EQ(t.SEDIMENT_ORGANIC_GROUP_DECAY_THETA(2, i), decaying ? 1.08 : 0.0) << i;
  }
}

// k = 0.1/day at 20 deg C, dt = 0.01 day, s = 0.5 and KL12 = 0.05 m/day, 1e-6
// m3/s expelled from 1000 m2 (q = 8.64e-5 m/day, q1 = q 0.005 / 0.105 and
// q2 = q 0.1 / 0.105 by layer). Step 1: G1 = 0.999 x 10 = 9.99 takes 0.999
// g/m3/day of oxygen; then, at the new values,
//   (0.5 + 0.05 + 0.5 + q1) G1' - 0.05 G2' = 0.5 x 9.99 + 0.5 x 2
//   -0.05 G1' + (10 + 0.05 + q2) G2'      = 10 x 20
// and the flux to the water is 0.5 (G1' - 2) + q1 G1' + q2 G2'.
TEST_F(OrganicGroups, TwoStepsOfOneGroupMatchTheHandSolutionAndBalance) {
  const Real s = 0.5, KL12 = 0.05;
  struct Step {
    Real oxygen, flux, g1, g2;
  };
  const Step expected[] = {{0.999, 2.3310227373771992, 6.658710204728591, 19.93346221602585},
                           {0.6652051494523863, 1.534498521270791, 5.065687080768825, 19.85933058458652}};
  for (const Step& e : expected) {
    const Real g1 = G(1), g2 = G(2);
    const Real oxygen = TESK_ORGANIC_GROUPS_DECAY_ENTRY(m, w, s, KL12);
    EXPECT_NEAR(oxygen, e.oxygen, 1e-12);
    EXPECT_NEAR(flux(), e.flux, 1e-12);
    EXPECT_NEAR(G(1), e.g1, 1e-12);
    EXPECT_NEAR(G(2), e.g2, 1e-12);
    // What the layers hold after the decay changes by what leaves for the water.
    const Real decayed = g1 * (1.0 - w.dt * 0.1);
    EXPECT_NEAR((G(1) - decayed) * w.H1 + (G(2) - g2) * w.H2, -flux() * w.dt, 1e-13);
  }
}

TEST_F(OrganicGroups, AtOrBelowTheOxygenThresholdTheGroupsOnlyMixAndLeaveWithThePoreWater) {
  w.w.O2 = w.p.DIAGENESIS_DO_THRESHOLD;
  const Real s = 0.5, KL12 = 0.05;
  EXPECT_EQ(TESK_ORGANIC_GROUPS_DECAY_ENTRY(m, w, s, KL12), 0.0);  // no decay, no oxygen taken
  const Real q = 1e-6 * 86400.0 / 1000.0, q1 = q * 0.005 / 0.105, q2 = q * 0.1 / 0.105;
  EXPECT_NEAR(flux(), G(1) * q1 + G(2) * q2, 1e-15);  // the expelled water alone
  // Layer 1 gains from layer 2 and loses only with the pore water.
  EXPECT_NEAR(0.005 * (G(1) - 10.0), 0.01 * (0.05 * (G(2) - G(1)) - q1 * G(1)), 1e-14);
  EXPECT_NEAR(0.1 * (G(2) - 20.0), 0.01 * (-0.05 * (G(2) - G(1)) - q2 * G(2)), 1e-14);
}

// Under an anoxic bottom s is huge and the aerobic layer a film: the layers
// still settle towards each other without overshoot, never negative, and
// lose only what the pore water carries off.
TEST_F(OrganicGroups, UnderAnAnoxicBottomTheLayersStayBoundedAndBalanced) {
  w.w.O2 = 1e-10;
  const Real s = 2.0 / 1e-10, KL12 = 0.05;
  w.H1 = KL12 * w.H2 / s;
  for (int n = 0; n < 50; ++n) {
    const Real held = G(1) * w.H1 + G(2) * w.H2;
    TESK_ORGANIC_GROUPS_DECAY_ENTRY(m, w, s, KL12);
    EXPECT_GE(G(1), 0.0);
    EXPECT_LE(G(1), 20.0);
    EXPECT_LE(G(2), 20.0);
    EXPECT_NEAR(G(1) * w.H1 + G(2) * w.H2, held - flux() * w.dt, 1e-12);
  }
  EXPECT_NEAR(G(1), G(2), 1e-6 * G(2));  // the film follows the layer below
}

// A step longer than the group's lifetime empties layer 1 and takes no
// oxygen for more than it held.
TEST_F(OrganicGroups, ADecayFasterThanTheStepEmptiesLayerOneWithoutNegativeUptake) {
  layers(10.0, 0.0);
  m.kinetic.CBOD_CONCENTRATION(4, 3, 1) = 0.0;
  m.teskvars.SEDIMENT_ORGANIC_GROUP_DECAY_RATE(1, 3) = 500.0;  // dt k = 5
  const Real oxygen = TESK_ORGANIC_GROUPS_DECAY_ENTRY(m, w, 0.5, 0.05);
  EXPECT_EQ(G(1), 0.0);
  EXPECT_EQ(G(2), 0.0);
  EXPECT_EQ(oxygen, 0.0);
}

// The groups' fluxes reach the CBOD groups of the bottom cell per second, and
// between kinetic updates they replace their last values; the decay adds to
// the oxygen taken from the water.
TEST_F(OrganicGroups, TheirFluxesFeedTheCbodGroupsOfTheBottomCell) {
  auto& kn = m.kinetic;
  auto& t = m.teskvars;
  t.INITIAL_SEDIMENT_POC(1) = 3000.0;
  t.INITIAL_SEDIMENT_PON(1) = 400.0;
  TESK_DIAGENESIS_SET_UP(m);
  t.TESK_DIAGENESIS_FIRST_CALL = false;
  t.SEDIMENT_ORGANIC_GROUP_DECAY_RATE(1, 3) = 0.1;
  t.SEDIMENT_ORGANIC_GROUP_DECAY_THETA(1, 3) = 1.05;
  layers(10.0, 20.0);
  const Real kinetics = 1e-7;
  kn.CBOD_KINETIC_SOURCE(4, 3, 1) = kinetics;
  m.logicc.KINETICS_UPDATE_DUE = true;
  const Real k = 0.1 * std::pow(1.05, 10.0 - 20.0);  // in water at 10 deg C
  const Real dt = 600.0 / 86400.0;
  for (int n = 0; n < 3; ++n) {
    const Real g1 = G(1);
    SedimentSegment seg;
    TESK_SEGMENT_DIAGENESIS_ENTRY(m, 1, 3, seg);
    EXPECT_NE(flux(), 0.0);
    EXPECT_NEAR(kn.CBOD_KINETIC_SOURCE(4, 3, 1), kinetics + flux() / 1.0 / 86400.0, 1e-18) << n;
    EXPECT_EQ(kn.CBOD_KINETIC_SOURCE(4, 3, 2), 0.0);  // the second group has nothing in the bed
    // The uptake holds the bed's demand over the 1 m cell and the decay of group 1.
    const Real bed = t.DIAGENESIS_STATE(3, 26) / 1.0;
    const Real decay = k * g1 * (1.0 - dt * k);
    EXPECT_NEAR(-kn.DO_SEDIMENT_DIAGENESIS_UPTAKE_FLUX(4, 3) * 86400.0, bed + decay, 1e-9 * (bed + decay)) << n;
    m.logicc.KINETICS_UPDATE_DUE = false;
  }
}

}  // namespace
}  // namespace q5
