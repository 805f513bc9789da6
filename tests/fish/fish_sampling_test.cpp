// The samplers: a gillnet catches a fish whose path crosses it inside its
// extent (ending on the net is a crossing, starting on it is not), places it
// at the crossing point with the temperature and oxygen there, holds it while
// set and lets it go when its window closes; a survey box moves by its speed
// over the fish step and records the fish inside it or passed by its edges,
// every detection kept however many there are.
#include <gtest/gtest.h>

#include "fish/fish_sampling.hpp"
#include "fish/particle_fixture.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::FishInput;
using testing::ParticleCase;
using testing::particle_input;

constexpr Real FISH_STEP = 600.0 / 86400.0;  // days

// One net across segment 3 of the fixture grid, 50 m into it (150 m along the
// branch), 4 m wide about the centreline, from the surface to 3 m; set on day
// 121 and taken out at the start of day 122.
FishInput one_net() {
  FishInput in = particle_input();
  in.particle = {0.0, 0.0, 0.0};  // no random walk
  in.gillnet_count = 1;
  in.gillnets_on = true;
  in.gillnets = {{{121, 122, 0, 0, 150, -2, 2, 0, 3, 1}}};
  return in;
}

// The current fish in cell (layer k, segment 3) moved from (x0, y0, z0) to
// (x1, y1, z1) in the cell's own coordinates.
void sub_step(ParticleCase& p, Int k, Real x0, Real y0, Real z0, Real x1, Real y1, Real z1) {
  p.place(3, k, x1, y1, z1);
  p.f.PREVIOUS_FXLOC = x0, p.f.PREVIOUS_FYLOC = y0, p.f.PREVIOUS_FZLOC = z0;
  p.f.HOLDING_GILLNET = 0.0;
}

TEST(Gillnets, APathThatCrossesTheNetInsideItsExtentIsCaughtAtTheCrossingPoint) {
  struct Case {
    const char* what;
    Int k;
    Real x0, y0, z0, x1, y1, z1;
    bool caught;
    Real x, y, z;  // where a caught fish is placed (cell coordinates)
    Int depth;     // its recorded depth (whole metres)
  };
  const Case cases[] = {
      {"ending on the net (f = 1)", 2, 40, 5, 0.5, 50, 5, 0.5, true, 50, 5, 0.5, 0},
      {"starting on the net (f = 0)", 2, 50, 5, 0.5, 60, 5, 0.5, false, 60, 5, 0.5, 0},
      {"crossing halfway, deeper down", 3, 40, 4, 0.4, 60, 6, 0.8, true, 50, 5, 0.6, -1},
      {"crossing upstream", 3, 70, 5, 0.2, 30, 5, 0.2, true, 50, 5, 0.2, -1},
      {"beside the net", 2, 40, 7.5, 0.5, 60, 7.5, 0.5, false, 60, 7.5, 0.5, 0},
      {"below the net", 5, 40, 5, 0.5, 60, 5, 0.5, false, 60, 5, 0.5, 0},
      {"short of the net", 2, 30, 5, 0.5, 49, 5, 0.5, false, 49, 5, 0.5, 0},
      {"standing on the net", 2, 50, 5, 0.5, 50, 5, 0.5, false, 50, 5, 0.5, 0},
  };
  FishInput in = one_net();
  ParticleCase p(in, 1, 3, 5);
  auto& f = p.f;
  ASSERT_EQ(f.GILLNET_DEFINITION(1, 11), 1.0);  // set by the first call
  for (int k = 1; k <= p.model.global.LAYER_COUNT; ++k)
    for (int i = 1; i <= p.model.global.SEGMENT_COUNT; ++i) f.NODE_WQ(k, i, 1) = 15.7, f.NODE_WQ(k, i, 2) = -0.4;
  for (const auto& c : cases) {
    f.GILLNET_CATCH_COUNT(1) = 0;
    sub_step(p, c.k, c.x0, c.y0, c.z0, c.x1, c.y1, c.z1);
    gillnet_test(p.model);
    EXPECT_EQ(f.GILLNET_CATCH_COUNT(1), c.caught ? 1 : 0) << c.what;
    EXPECT_EQ(f.HOLDING_GILLNET, c.caught ? 1.0 : 0.0) << c.what;
    EXPECT_DOUBLE_EQ(f.FXLOC, c.x) << c.what;
    EXPECT_DOUBLE_EQ(f.FYLOC, c.y) << c.what;
    EXPECT_NEAR(f.FZLOC, c.z, 1e-12) << c.what;
    if (!c.caught) continue;
    EXPECT_EQ(f.GILLNET_CATCH(1, 1, 1), 1) << c.what;
    EXPECT_EQ(f.GILLNET_CATCH(1, 1, 2), 150) << c.what;
    EXPECT_EQ(f.GILLNET_CATCH(1, 1, 3), c.depth) << c.what;
    EXPECT_EQ(f.GILLNET_CATCH(1, 1, 4), 15) << c.what;  // toward zero
    EXPECT_EQ(f.GILLNET_CATCH(1, 1, 5), 0) << c.what;
  }
}

// Particles carried at 0.1 m/s, 60 m a fish step, from 1 m into segment 2:
// the third step crosses the net at 150 m; the fish hangs there while the
// net is set and drifts on once its window has closed. A crossing on a
// sub-step that is not the call's last one catches nothing.
TEST(Gillnets, ACaughtFishStaysInTheNetUntilItsWindowClosesAndThenMovesAgain) {
  FishInput in = one_net();
  ParticleCase p(in);
  auto& f = p.f;
  for (int k = 1; k <= p.model.global.LAYER_COUNT; ++k)
    for (int i = 1; i <= p.model.global.SEGMENT_COUNT; ++i) f.NODE_VELOCITY(k, i, 1) = 0.1;
  f.NFSFREQ = FISH_STEP;
  f.FISH_SUB_STEP = f.NDT = 1;
  const auto along = [&] { return f.FISHES(1, FISH_X) + 100.0 * (f.FISHES(1, FISH_SEGMENT) - 2); };
  const Real expected[] = {61.0, 121.0, 150.0, 150.0};  // caught on the third step, held on the fourth
  for (const Real x : expected) {
    move_fish(p.model, 1);
    EXPECT_NEAR(along(), x, 1e-9);
  }
  EXPECT_EQ(f.FISHES(1, FISH_HOLDING_NET), 1.0);
  EXPECT_EQ(f.GILLNET_CATCH_COUNT(1), 1);
  p.model.global.JDAY = 122.5;
  open_and_close_windows(p.model);
  EXPECT_EQ(f.GILLNET_DEFINITION(1, 11), 0.0);
  move_fish(p.model, 1);
  EXPECT_NEAR(along(), 210.0, 1e-9);  // let go
  EXPECT_EQ(f.FISHES(1, FISH_HOLDING_NET), 0.0);

  p.model.global.JDAY = 121.5;  // set again, but the sub-step is not the last of the call
  open_and_close_windows(p.model);
  f.FISH_SUB_STEP = 0;
  f.FISHES(1, FISH_SEGMENT) = 3.0, f.FISHES(1, FISH_X) = 20.0;
  move_fish(p.model, 1);
  EXPECT_NEAR(along(), 180.0, 1e-9);
  EXPECT_EQ(f.GILLNET_CATCH_COUNT(1), 1);
}

// Survey boxes across the whole fixture grid laterally, from the surface to
// 3 m; box 1 from 0 to 100 m along the branch moving 60 m downstream in the
// call.
FishInput two_surveys() {
  FishInput in = particle_input();
  in.survey_count = 2;
  in.surveys_on = true;
  in.surveys = {{{121, 122, 0, 0, 0, 100, 0.1, -5, 5, 0, 3, 1}}, {{121, 122, 0, 0, 0, 300, 0.0, -5, 5, 0, 3, 1}}};
  return in;
}

TEST(Surveys, ABoxRunsOnlyInsideItsWindowAtItsSpeedOverTheFishStep) {
  FishInput in = two_surveys();
  in.surveys[0] = {121, 121, 6, 18, 500, 600, 0.5, -5, 5, 0, 3, 1};
  ParticleCase p(in);
  auto& f = p.f;
  auto& s = f.SURVEY_DEFINITION;
  EXPECT_EQ(s(1, 13), 1.0);  // the first call at 06:00, the time since the last move 0
  EXPECT_EQ(s(1, 5), 500.0);
  f.TIME_SINCE_FISH_MOVE = 1.0 / 24.0;  // one hour
  p.model.global.JDAY = 121.5;
  open_and_close_windows(p.model);
  EXPECT_DOUBLE_EQ(s(1, 5), 500.0 + 1800.0);
  EXPECT_DOUBLE_EQ(s(1, 6), 600.0 + 1800.0);
  EXPECT_EQ(f.SURVEY_BOX_POSITION(1, 1), 500.0);
  EXPECT_EQ(f.SURVEY_BOX_POSITION(1, 2), 600.0);
  p.model.global.JDAY = 121.8;  // after 18:00: the survey is over and the box stays
  open_and_close_windows(p.model);
  EXPECT_EQ(s(1, 13), 0.0);
  EXPECT_DOUBLE_EQ(s(1, 5), 2300.0);
  EXPECT_EQ(f.SURVEY_BOX_POSITION(1, 1), 500.0);
}

TEST(Surveys, AFishInsideTheBoxOrPassedByAnEdgeIsRecordedAtItsDepth) {
  struct Case {
    const char* what;
    Real x0, z0, x1, z1;  // in segment 3 (100 m along the branch), layer 2
    bool detected;
    Real depth;
  };
  // the box moves from 0-100 m to 60-160 m
  const Case cases[] = {
      {"still, passed by the leading edge: its mean depth", 30, 0.2, 30, 0.6, true, -0.4},
      {"inside at the end only: its end depth", -40, 0.2, -30, 0.6, true, -0.6},
      {"swimming out of the box downstream", 50, 0.2, 70, 0.6, false, 0},
      {"inside, below the box", -30, 3.5, -30, 3.5, false, 0},
  };
  FishInput in = two_surveys();
  in.surveys.pop_back(), in.survey_count = 1;
  ParticleCase p(in, 1, 3, 5);
  auto& f = p.f;
  f.TIME_SINCE_FISH_MOVE = 600.0 / 86400.0;
  for (const auto& c : cases) {
    f.SURVEY_DEFINITION(1, 5) = 0.0, f.SURVEY_DEFINITION(1, 6) = 100.0;
    open_and_close_windows(p.model);
    ASSERT_NEAR(f.SURVEY_DEFINITION(1, 5), 60.0, 1e-9);
    f.SURVEY_DETECT_COUNT(1) = 0;
    sub_step(p, 2, c.x0, 5.0, c.z0, c.x1, 5.0, c.z1);
    survey_test(p.model);
    EXPECT_EQ(f.SURVEY_DETECT_COUNT(1), c.detected ? 1 : 0) << c.what;
    if (c.detected) {
      EXPECT_NEAR(f.SURVEY_DETECTION(1, 1, 2), c.depth, 1e-12) << c.what;
    }
  }
}

// One fish (room for three detections a survey) inside both boxes at every
// call: every detection is kept, in order, for both surveys.
TEST(Surveys, DetectionsBeyondThreeForEachFishAreKept) {
  ParticleCase p(two_surveys());
  auto& f = p.f;
  ASSERT_EQ(f.NFISH, 1);
  ASSERT_EQ(f.SURVEY_DETECTION.extent(2), 3);
  f.TIME_SINCE_FISH_MOVE = 0.0;
  for (int call = 1; call <= 7; ++call) {
    open_and_close_windows(p.model);
    const Real z = 0.1 * call;
    sub_step(p, 2, -50, 5.0, z, -50, 5.0, z);  // 50 m along the branch
    survey_test(p.model);
  }
  for (Int s = 1; s <= 2; ++s) {
    EXPECT_EQ(f.SURVEY_DETECT_COUNT(s), 7);
    for (Int n = 1; n <= 7; ++n) {
      EXPECT_EQ(f.SURVEY_DETECTION(s, n, 1), n);
      EXPECT_NEAR(f.SURVEY_DETECTION(s, n, 2), -0.1 * n, 1e-12);
    }
  }
}

}  // namespace
}  // namespace q5
