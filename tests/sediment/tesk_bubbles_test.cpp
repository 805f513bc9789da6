// Gas bubbles: the bed bubble's first radius and its growth, the crack's two
// states, the group table filling up, the rise velocity in its four regimes,
// and the groups' rise, gas exchange with the water (mass for mass), release
// to the air and mixing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/run_stop.hpp"
#include "sediment/diagenesis_fixture.hpp"
#include "sediment/tesk_bubbles.hpp"
#include "sediment/tesk_processes.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr int I = 3;  // the segment of the tests, in branch 1
constexpr Real kDt = 600.0;

class Bubbles : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_diagenesis_model(m);
    m.teskvars.TESK_SEGMENT_INDEX = I;
  }
  // Formation in segment I with methane of total content `ct` (g/m3) in a
  // bed of 10 m3 at 10 deg C.
  void form(Real ct, Real& radius) {
    m.teskvars.SEDIMENT_GAS_CONTENT(2, I) = ct;
    GASBUBBLESFORMATION(m, radius, kDt, 10.0, 10.0);
  }
  int active_groups() const {
    int n = 0;
    for (int j = 1; j <= m.teskvars.BUBBLE_GROUP_COUNT; ++j) n += m.teskvars.BUBBLE_GROUP_ACTIVE(I, j);
    return n;
  }
  // A group in slot j of segment I: `bubbles` bubbles of 2 mm in layer k.
  void place_group(int j, int k, Real bubbles, Real rise_velocity) {
    auto& t = m.teskvars;
    t.BUBBLE_GROUP_ACTIVE(I, j) = 1;
    t.BUBBLE_GROUP_BUBBLE_COUNT(I, j) = bubbles;
    t.BUBBLE_GROUP_RADIUS(I, j) = 0.002;
    t.BUBBLE_GROUP_LAYER(I, j) = k;
    t.BUBBLE_GROUP_RISE_VELOCITY(I, j) = rise_velocity;
    for (int n = 1; n <= 4; ++n) t.BUBBLE_GROUP_GAS_CONCENTRATION(I, j, n) = 10.0 * n;
  }
  testing::TempDir dir;
  Model m;
};

// sqrt(2 phi D dt (sum CT - sum C0) / sum Cg) = sqrt(2 phi D dt), not capped;
// a bubble that has not started by the second step starts by the same rule.
TEST_F(Bubbles, TheFirstRadiusIsTheDiffusionLengthOfOneStep) {
  auto& t = m.teskvars;
  const Real expected = std::sqrt(2.0 * 0.8 * 1e-9 * kDt);
  Real radius = 0.0;
  form(50.0, radius);
  EXPECT_NEAR(radius, expected, 1e-14);
  t.BUBBLE_RADIUS_LIMIT_ON = true;
  t.MAXIMUM_BUBBLE_RADIUS = 1e-6;  // mm: below the first radius, which is not capped
  Real uncapped = 0.0;
  form(50.0, uncapped);
  EXPECT_EQ(uncapped, radius);
  t.TESK_BUBBLES_FIRST_CALL = false;
  Real late = 0.0;
  form(50.0, late);
  EXPECT_NEAR(late, expected, 1e-14);
  // Growth afterwards is capped.
  t.SEDIMENT_GAS_PRODUCTION_RATE(2, I) = 1e-3;
  form(50.0, late);
  EXPECT_DOUBLE_EQ(late, 1e-9);
}

// No gas phase (nothing in the bed): radius, crack and gases stay, no group.
TEST_F(Bubbles, ABedWithoutGasKeepsItsBubbleAndFormsNothing) {
  auto& t = m.teskvars;
  for (const bool first : {true, false}) {
    t.TESK_BUBBLES_FIRST_CALL = first;
    t.SEDIMENT_CRACK_OPEN(I) = true;
    t.CRACK_BUBBLE_COUNT(I) = 7;
    Real radius = first ? 0.0 : 0.003;
    form(0.0, radius);
    EXPECT_EQ(radius, first ? 0.0 : 0.003);
    EXPECT_TRUE(t.SEDIMENT_CRACK_OPEN(I));
    EXPECT_EQ(active_groups(), 0);
    EXPECT_EQ(t.SEDIMENT_BUBBLE_CG(I), 0.0);
    EXPECT_EQ(t.SEDIMENT_GAS_ACCUMULATED(2, I), 0.0);
  }
}

TEST(BubbleCrack, OpensAboveTheFracturePressureAndClosesBelowItsFraction) {
  const Real Pc = 9800.5, f = 0.9;
  struct Case {
    bool open;
    Real Pg;
    bool open_after, opened;
  };
  const Case cases[] = {
      {false, Pc, false, false},                          // Pg = Pc opens nothing
      {true, Pc, true, false},                            // nor closes
      {false, std::nextafter(Pc, 1e9), true, true},
      {true, f * Pc, true, false},                        // Pg = f Pc keeps it open
      {true, std::nextafter(f * Pc, 0.0), false, false},  // just below closes
      {false, 0.5 * Pc, false, false},
  };
  for (const Case& c : cases) {
    const CrackState s = crack_after(c.open, c.Pg, Pc, f);
    EXPECT_EQ(s.open, c.open_after) << c.Pg;
    EXPECT_EQ(s.opened, c.opened) << c.Pg;
  }
}

// An open crack starts a group every step; with three slots the fourth step
// writes its line to the log and stops the run.
TEST_F(Bubbles, AFullGroupTableWritesTheLogLineAndStops) {
  auto& t = m.teskvars;
  t.BUBBLE_GROUP_COUNT = 3;
  t.TESK_BUBBLES_FIRST_CALL = false;
  t.SEDIMENT_CRACK_OPEN(I) = true;
  t.CRACK_BUBBLE_COUNT(I) = 5;
  m.units.open_text(TESKVARS::TESK_LOG_FILE_UNIT, "TESKLogFile.opt", io::Status::Replace);
  Real radius = 0.002;
  for (int step = 1; step <= 3; ++step) {
    form(200.0, radius);  // a gas pressure far above the fracture pressure
    EXPECT_EQ(active_groups(), step);
    EXPECT_EQ(t.BUBBLE_GROUP_BUBBLE_COUNT(I, step), 5.0);
    EXPECT_EQ(t.BUBBLE_GROUP_LAYER(I, step), 4);
    EXPECT_EQ(t.BUBBLE_GROUP_RADIUS(I, step), radius);
    EXPECT_GT(t.BUBBLE_GROUP_GAS_CONCENTRATION(I, step, 2), 0.0);
  }
  try {
    form(200.0, radius);
    FAIL() << "no stop";
  } catch (const RunStop& e) {
    EXPECT_EQ(std::string(e.what()), "Insufficient array size for bubbles release at JDAY =  150.0");
    EXPECT_EQ(e.exit_status(), 4);
    EXPECT_FALSE(e.writes_error_file());
  }
  m.units.close_all();
  EXPECT_EQ(testing::read_text_file("TESKLogFile.opt"), " Insufficient array size for bubbles release at JDAY =  150.0\n");
}

// The correlations written out, radius r in m and d = 1000 - gas density.
Real small_rule(Real r, Real d) {
  const Real nd = d * 4000.0 * 9.8 * r * r * r / 3.0120120000000005e-6;
  const Real w = std::log10(nd);
  Real re = 0.0;
  if (nd <= 73.0) {
    re = nd / 24.0 - 0.00017569 * nd * nd + 6.9252e-7 * std::pow(nd, 3) - 2.3027e-10 * std::pow(nd, 4);
  } else if (nd <= 580.0) {
    re = std::pow(10.0, -1.7095 + 1.33438 * w - 0.11591 * w * w);
  } else {
    re = std::pow(10.0, -1.81391 + 1.34671 * w - 0.12427 * w * w + 0.006344 * w * w * w);
  }
  return re * 0.001002 / (1000.0 * r);
}
Real contaminated_rule(Real r, Real d) {
  const Real mo = std::pow(0.001002, 4) * 9.8 * d / (std::pow(0.0725, 3) * 1e6);
  const Real hg = d * 9.8 * r * r / 0.0725 * 4.0 / 3.0 * std::pow(mo, -0.149);
  const Real j = hg < 59.3 ? 0.94 * std::pow(hg, 0.757) : 3.42 * std::pow(hg, 0.441);
  return 0.001002 / (1000.0 * r) * std::pow(mo, -0.149) * (j - 0.857);
}
Real large_rule(Real r, Real d) { return 0.711 * std::sqrt(r * 9.8 * d / 1000.0); }

TEST(BubbleRiseVelocity, FollowsItsFourRegimesAndJoinsThemAtTheTransition) {
  const Real d = 1000.0 - 0.05;
  // Small bubbles, in the three ranges of the Best number (13, 104 and 13014).
  for (const Real r : {0.0001, 0.0002, 0.001}) {  // 1 mm is still small
    EXPECT_DOUBLE_EQ(TESKBUBBLESRISEVELOCITY(r, 0.05), small_rule(r, d)) << r;
  }
  EXPECT_DOUBLE_EQ(TESKBUBBLESRISEVELOCITY(0.005, 0.05), contaminated_rule(0.005, d));
  EXPECT_DOUBLE_EQ(TESKBUBBLESRISEVELOCITY(0.015, 0.05), contaminated_rule(0.015, d));  // 15 mm: contaminated
  EXPECT_DOUBLE_EQ(TESKBUBBLESRISEVELOCITY(0.025, 0.05), large_rule(0.025, d));
  // 18 mm is the transition's end, where it meets the large-bubble rule; its
  // start meets the contaminated rule at 15 mm.
  EXPECT_NEAR(TESKBUBBLESRISEVELOCITY(0.018, 0.05), large_rule(0.018, d), 1e-12);
  EXPECT_NEAR(TESKBUBBLESRISEVELOCITY(std::nextafter(0.015, 1.0), 0.05), contaminated_rule(0.015, d), 1e-12);
  EXPECT_NEAR(TESKBUBBLESRISEVELOCITY(std::nextafter(0.018, 1.0), 0.05), TESKBUBBLESRISEVELOCITY(0.018, 0.05),
              1e-12);
  const Real mid = TESKBUBBLESRISEVELOCITY(0.0165, 0.05);
  EXPECT_NEAR(mid, 0.5 * (contaminated_rule(0.015, d) + large_rule(0.018, d)), 1e-12);
}

// A group rises from the middle of its layer: 0.4 m of rise in a 1 m layer
// keeps it there, 0.6 m takes it up one layer, 3 m to the surface layer,
// where it sends its first portion to the air in the same step.
TEST_F(Bubbles, AGroupRisesFromTheMiddleOfItsLayer) {
  auto& t = m.teskvars;
  const Real rises[] = {0.4, 0.6, 3.0};
  const int layers[] = {4, 3, 2};
  for (int n = 0; n < 3; ++n) {
    place_group(1, 4, 100.0, rises[n] / kDt);
    t.BUBBLE_GROUP_AT_SURFACE(I, 1) = false;
    TESKBUBBLESTRANSPORT(m);
    EXPECT_EQ(t.BUBBLE_GROUP_LAYER(I, 1), layers[n]) << rises[n];
    EXPECT_EQ(t.BUBBLE_GROUP_AT_SURFACE(I, 1), layers[n] == 2);
  }
  EXPECT_EQ(t.BUBBLE_GROUP_RELEASE_PER_STEP(I, 1), 25.0);
  TESKBUBBLESRELEASE(m);
  EXPECT_EQ(t.BUBBLE_GROUP_BUBBLE_COUNT(I, 1), 75.0);
  EXPECT_GT(t.BUBBLE_GAS_RELEASE_RATE(I, 2), 0.0);
}

// Factors 0.25 and 0.3 free the group in its fourth ice-free step, the last
// portion of 0.3 being the tenth that is left, so that the air gets the gas
// the group held and no more; 0 never frees it; under ice nothing leaves.
TEST_F(Bubbles, ASurfacedGroupReleasesAFixedPortionUntilItIsUsedUp) {
  auto& t = m.teskvars;
  struct Case {
    Real factor;
    bool ice;
    int freed_in;  // 0: still active after ten steps
  };
  const Case cases[] = {{0.25, false, 4}, {0.3, false, 4}, {0.0, false, 0}, {0.25, true, 0}};
  for (const Case& c : cases) {
    t.BUBBLE_RELEASE_FACTOR = c.factor;
    m.surfhe.ICE_COVERED(I) = c.ice;
    place_group(1, 2, 100.0, 0.0);
    t.BUBBLE_GROUP_AT_SURFACE(I, 1) = false;
    TESKBUBBLESTRANSPORT(m);
    ASSERT_TRUE(t.BUBBLE_GROUP_AT_SURFACE(I, 1));
    const Real bubble_mass = 20.0 * std::pow(0.002, 3) * 3.14;  // methane of one bubble
    int freed = 0;
    Real released = 0.0;
    for (int step = 1; step <= 10 && freed == 0; ++step) {
      const Real portion = std::min(100.0 * c.factor, t.BUBBLE_GROUP_BUBBLE_COUNT(I, 1));
      TESKBUBBLESRELEASE(m);
      EXPECT_DOUBLE_EQ(t.BUBBLE_GAS_RELEASE_RATE(I, 2), c.ice ? 0.0 : portion * bubble_mass / kDt)
          << c.factor << " " << step;
      released += t.BUBBLE_GAS_RELEASE_RATE(I, 2) * kDt;
      if (t.BUBBLE_GROUP_ACTIVE(I, 1) == 0) freed = step;
    }
    EXPECT_EQ(freed, c.freed_in) << c.factor << (c.ice ? " under ice" : "");
    if (freed != 0) {
      EXPECT_NEAR(released, 100.0 * bubble_mass, 1e-12);  // all the group held, no more
      EXPECT_EQ(t.BUBBLE_GROUP_BUBBLE_COUNT(I, 1), 0.0);
      EXPECT_EQ(t.BUBBLE_GROUP_GAS_CONCENTRATION(I, 1, 2), 0.0);
      EXPECT_FALSE(t.BUBBLE_GROUP_AT_SURFACE(I, 1));
    }
    m.surfhe.ICE_COVERED(I) = false;
  }
}

// Each group exchanges with the water its predecessor left, and the gas a
// group gives up (its loss of concentration x count x 3.14 r^3) is a source
// of the step for the water of its cell: what the bubbles lose the water
// gains, for every gas with a constituent; ammonia exchanges with nothing.
// A coefficient large enough to empty a group clips its gas at 0 and the
// water gains what the group held.
TEST_F(Bubbles, GroupsInOneCellGiveTheWaterTheGasTheyLose) {
  auto& t = m.teskvars;
  auto& S = m.kinetic.CONSTITUENT_SOURCE_SINK;
  const auto& C = m.kinetic.CONCENTRATION_NEW;
  const Real bubbles = 1e9;
  const Real group_volume = bubbles * std::pow(0.002, 3) * 3.14;  // m3 of gas
  const Real cell_volume = 10.0 * 100.0;                          // layer 4: 10 m2 x 100 m
  const Real T = 10.0 + 273.15;
  m.global.TIC_CONSTITUENT_INDEX = 4;  // carbon dioxide to the fixture's fourth constituent
  t.SO4_CONSTITUENT_INDEX = 5;
  struct Gas {
    int n, c;
    Real henry;
  };
  const Gas gases[] = {{1, 2, 9.3}, {2, 3, 700.0}, {4, 4, 28.0}};
  for (const Real coefficient : {1e-5, 0.01}) {
    SCOPED_TRACE(::testing::Message() << "coefficient " << coefficient);
    t.BUBBLE_WATER_TRANSFER_COEFFICIENT = coefficient;
    S.fill(0.0);
    place_group(1, 4, bubbles, 0.0);
    place_group(2, 4, bubbles, 0.0);
    TESKBUBBWATTRANSFER(m);
    for (const Gas& gas : gases) {
      const Real kh = gas.henry / (0.0821 * T);
      const Real cg = 10.0 * gas.n;
      const Real g1 = std::max(0.0, cg - (cg / kh - C(4, I, gas.c)) * coefficient * kDt);
      const Real water = C(4, I, gas.c) + (cg - g1) * group_volume / cell_volume;  // what the second group sees
      const Real g2 = std::max(0.0, cg - (cg / kh - water) * coefficient * kDt);
      EXPECT_DOUBLE_EQ(t.BUBBLE_GROUP_GAS_CONCENTRATION(I, 1, gas.n), g1) << gas.n;
      EXPECT_DOUBLE_EQ(t.BUBBLE_GROUP_GAS_CONCENTRATION(I, 2, gas.n), g2) << gas.n;
      const Real lost = (2.0 * cg - g1 - g2) * group_volume;  // g
      EXPECT_GT(lost, 0.0);
      EXPECT_NEAR(S(4, I, gas.c) * kDt, lost, 1e-12 * lost) << gas.n;
      EXPECT_EQ(t.BUBBLE_WATER_EXCHANGE_RATE(4, I, gas.n), S(4, I, gas.c));
    }
    EXPECT_EQ(t.BUBBLE_GROUP_GAS_CONCENTRATION(I, 1, 3), 30.0);  // ammonia stays in the bubble
    EXPECT_EQ(S(4, I, 5), 0.0);
    EXPECT_EQ(C(4, I, 2), 0.0);  // the water changes through the transport, not here
  }
  EXPECT_EQ(t.BUBBLE_GROUP_GAS_CONCENTRATION(I, 1, 1), 0.0);  // 10 - F x 600 < 0 at 0.01
}

// The plume term per layer, and the bottom release term once per call
// whatever the number of layers above.
TEST_F(Bubbles, BubbleMixingAddsThePlumeTermsAndTheReleaseTermOnce) {
  auto& t = m.teskvars;
  auto& AZ = m.main.VERTICAL_EDDY_VISCOSITY;
  auto& W = m.main.VERTICAL_VELOCITY;
  for (const int layers : {4, 6}) {
    for (int i = 1; i <= m.global.SEGMENT_COUNT; ++i) m.geomc.KB(i) = m.geomc.FACE_BOTTOM_LAYER(i) = layers;
    t.BUBBLE_GROUP_ACTIVE.fill(0);
    place_group(1, layers, 10.0, 0.2);
    place_group(2, layers, 10.0, 0.3);
    place_group(3, 3, 10.0, 0.1);
    W.fill(0.01);
    AZ.fill(1e-4);
    TESKBUBBLESRELEASETURBULENCE(m);
    const Real release = 0.004 * 1e-4 / (0.25 + 0.01);
    EXPECT_DOUBLE_EQ(t.BOTTOM_RELEASE_MIXING(I), release);
    m.global.SEGMENT_INDEX = I;
    m.global.KT = 2;
    TESKBUBBLESTURBULENCE(m);
    const bool bottom_face_is_3 = layers == 4;
    EXPECT_DOUBLE_EQ(AZ(3, I), 1e-4 + 0.004 * 0.11 + (bottom_face_is_3 ? release : 0.0)) << layers;
    EXPECT_EQ(AZ(2, I), 1e-4);
    if (!bottom_face_is_3) {
      EXPECT_EQ(AZ(4, I), 1e-4);
      EXPECT_DOUBLE_EQ(AZ(5, I), 1e-4 + release);
    }
  }
}

}  // namespace
}  // namespace q5
