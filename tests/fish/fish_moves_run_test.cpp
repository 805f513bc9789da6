// Whole runs of the program that follow the fish table after every call of
// the fish model:
// - with one move per step and a steady step every due move is taken: the
//   age of every particle grows by the run's time, as with four moves per
//   step, and passive particles in a one-layer channel of uniform flow travel
//   at the water's speed, the discharge over the cross-section;
// - swimming fish released in the upstream segments of a reservoir drawn
//   down until those segments fall dry stay in water: after every call that
//   moves them each fish in the system lies in an active segment of its
//   branch, in a wet cell, below the water surface and above the bed; and so
//   do swimmers in both branches of one water body whose upper branch
//   stands layers above the water body's surface layer;
// - particles that leave a branch through its end, where a removal cell
//   lies, keep the day and the code of their exit to the end of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/river_case.hpp"
#include "state/model.hpp"
#include "support/draining_branch_case.hpp"
#include "support/fish_input_writer.hpp"
#include "support/structures_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::FishInput;

constexpr double SECONDS_PER_DAY = 86400.0;

// Runs the program in the current folder; `after_fish` sees the model after
// every call of the fish model.
void run_following_the_fish(const std::function<void(const Model&)>& after_fish) {
  StepCalls calls = landed_step_calls();
  const auto fish = calls.fish;
  calls.fish = [&](Model& m) {
    fish(m);
    after_fish(m);
  };
  std::ostringstream console;
  ASSERT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
}

// True after a call that moved the fish (or, before their release, would have).
bool fish_moved(const Model& m) { return m.fishy.LAST_FISH_MOVE_DAY == m.global.JDAY; }

// Distance (m) of fish fn from the upstream face of its branch's first segment.
double distance_along_branch(const Model& m, Int fn) {
  const auto& f = m.fishy;
  const auto& geo = m.geomc;
  const Int i = static_cast<Int>(f.FISHES(fn, FISH_SEGMENT));
  double x = f.FISHES(fn, FISH_X);
  for (Int s = geo.US(static_cast<Int>(f.FISHES(fn, FISH_BRANCH))); s < i; ++s) x += geo.DLX(s);
  return x;
}

// A one-layer channel: 14 segments of 500 m, one layer 1.6 m deep and 50 m
// wide, full to its top; 4 m3/s in at the upstream end and out through the
// dam outlet; steps of 300 s. Forty particles released 750 m down the
// channel, carried by the water (node velocities from the face velocities
// of the layer, the same at its top and its bed).
constexpr double CHANNEL_FLOW = 4.0, CHANNEL_WIDTH = 50.0, CHANNEL_DEPTH = 1.6;  // m3/s, m, m
constexpr double STEP = 300.0;                                                   // s

struct ChannelDrift {
  std::vector<double> age_growth;  // days, of every particle from the first call to the last
  double days = 0.0;               // from the first call to the last
  double travel = 0.0;             // m, of the particles' mean position from day 121.25 to the last call
  double travel_days = 0.0;
  double largest_surface_offset = 0.0;  // m, |Z| of any segment at any call from day 121.25
  int calls = 0, moving_calls = 0, other_steps = 0;
};

ChannelDrift drift_in_a_one_layer_channel(int moves_per_step) {
  testing::TempDir dir;
  testing::RiverCase c;
  c.layer_heights = std::vector<double>(15, 1.0);
  c.layer_heights[1] = CHANNEL_DEPTH;
  c.bottom_layer = 2;
  c.width = CHANNEL_WIDTH;
  c.level = 113.6;
  c.largest_step = STEP;
  c.end_day = 122.0;
  c.inflow = {{120.0, CHANNEL_FLOW}, {400.0, CHANNEL_FLOW}};
  c.outlet_elevation = 112.8;
  c.outlet_top_layer = c.outlet_bottom_layer = 2;
  testing::write_river_case(c);
  FishInput in;
  in.particle_only = true;
  in.delay_date = 121.0;
  in.fish_per_cell = 40;
  in.release_segments = {3}, in.release_top_layers = {2}, in.release_bottom_layers = {2};
  in.initial = {250.0, 0.8, 0.2, 1.0, 0.0, 0.0, 0.0};
  in.ndt = moves_per_step;
  in.node_velocity_alternative = true;
  in.plot_intervals.fill(99.0);
  write_fish_input(in);

  ChannelDrift d;
  std::vector<double> first_ages;
  double first_day = 0.0, from_day = 0.0, from_mean = 0.0;
  bool from_taken = false;
  const auto mean_position = [](const Model& m) {
    double sum = 0.0;
    for (Int fn = 1; fn <= m.fishy.NFISH; ++fn) sum += distance_along_branch(m, fn);
    return sum / m.fishy.NFISH;
  };
  run_following_the_fish([&](const Model& m) {
    const auto& f = m.fishy;
    const double jday = m.global.JDAY;
    ++d.calls;
    if (fish_moved(m)) ++d.moving_calls;
    if (m.global.DLT != STEP) ++d.other_steps;
    for (Int fn = 1; fn <= f.NFISH; ++fn) EXPECT_EQ(f.FISHES(fn, FISH_STATE), 0.0) << "fish " << fn << " has left";
    if (d.calls == 1) {
      first_day = jday;
      for (Int fn = 1; fn <= f.NFISH; ++fn) first_ages.push_back(f.FISHES(fn, FISH_AGE));
    }
    if (!from_taken && jday >= 121.25) {  // the flow settled
      from_taken = true;
      from_day = jday;
      from_mean = mean_position(m);
    }
    if (from_taken)
      for (Int i = m.geomc.CUS(1); i <= m.geomc.DS(1); ++i)
        d.largest_surface_offset = std::max(d.largest_surface_offset, std::fabs(m.geomc.Z(i)));
    d.days = jday - first_day;
    d.travel_days = jday - from_day;
    d.travel = mean_position(m) - from_mean;
    d.age_growth.clear();
    for (Int fn = 1; fn <= f.NFISH; ++fn) d.age_growth.push_back(f.FISHES(fn, FISH_AGE) - first_ages[fn - 1]);
  });
  return d;
}

TEST(FishMovesRun, WithOneMovePerSteadyStepEveryMoveIsTakenAndParticlesTravelWithTheWater) {
  const ChannelDrift one = drift_in_a_one_layer_channel(1);
  EXPECT_EQ(one.other_steps, 0) << "the step is not steady";
  EXPECT_EQ(one.calls, 288);
  EXPECT_EQ(one.moving_calls, one.calls);
  ASSERT_EQ(one.age_growth.size(), 40u);
  for (double growth : one.age_growth) EXPECT_NEAR(growth, one.days, 1e-9);
  // the layer stays full, so the water moves at the discharge over its section
  EXPECT_LT(one.largest_surface_offset, 0.01 * CHANNEL_DEPTH);
  const double speed = CHANNEL_FLOW / (CHANNEL_WIDTH * CHANNEL_DEPTH);  // m/s
  const double water = speed * one.travel_days * SECONDS_PER_DAY;      // m
  EXPECT_NEAR(one.travel, water, 0.01 * water) << "mean travel of the particles against u t";

  const ChannelDrift four = drift_in_a_one_layer_channel(4);
  ASSERT_EQ(four.age_growth.size(), one.age_growth.size());
  EXPECT_NEAR(four.days, one.days, 1e-12);
  for (std::size_t n = 0; n < one.age_growth.size(); ++n) EXPECT_NEAR(one.age_growth[n], four.age_growth[n], 1e-9);
}

// Where the fish lie after the calls that move them: every fish in the
// system must lie in an active segment of its branch, in a layer of that
// segment of width > 0, no shallower than the water surface and no deeper
// than the bed. The depth is measured from the top of the water body's
// surface layer, where the water surface lies Z below (above, in a layer
// above, when Z is negative). The cases checked hold one water body.
struct FishInWater {
  int checks = 0, misplaced = 0, in_dried_segments = 0;
  std::string first_fault;

  void check(const Model& m) {
    const auto& f = m.fishy;
    const auto& geo = m.geomc;
    const Int kt = geo.WATER_BODY_SURFACE_LAYER(1);
    const auto H = [&](Int k) { return geo.LAYER_HEIGHT(k, 1); };
    ++checks;
    for (Int fn = 1; fn <= f.NFISH; ++fn) {
      if (f.FISHES(fn, FISH_STATE) != 0.0) continue;
      const Int i = static_cast<Int>(f.FISHES(fn, FISH_SEGMENT));
      const Int k = static_cast<Int>(f.FISHES(fn, FISH_LAYER));
      const Int jb = static_cast<Int>(f.FISHES(fn, FISH_BRANCH));
      const double z = f.FISHES(fn, FISH_Z);
      const bool branch = 1 <= jb && jb <= m.global.BRANCH_COUNT;
      const bool active = branch && geo.CUS(jb) <= i && i <= geo.DS(jb);
      if (!active) ++in_dried_segments;
      double depth = z;
      for (Int kk = kt; kk < k; ++kk) depth += H(kk);
      for (Int kk = k; kk < kt; ++kk) depth -= H(kk);
      const bool in_layer = 0.0 <= z && z <= H(k) && geo.LAYER_WIDTH(k, i) > 0.0;
      const bool below_surface = depth >= geo.Z(i);
      const bool above_bed = k <= geo.KB(i);
      if (active && in_layer && below_surface && above_bed) continue;
      if (misplaced++ == 0) {
        std::ostringstream where;
        where << "day " << m.global.JDAY << ": fish " << fn << " of branch " << jb << " in segment " << i
              << " (first active " << (branch ? geo.CUS(jb) : 0) << "), layer " << k << " (surface layer " << kt
              << ", bottom " << geo.KB(i) << "), " << z << " m below its top, " << depth
              << " m below the top of layer " << kt << " (the water surface " << geo.Z(i) << " m)";
        first_fault = where.str();
      }
    }
  }
};

// The reservoir drawn down at three times its inflow
// (support/draining_branch_case.hpp): its upstream segments fall dry one
// after another from about day 122. Thirty fish released in layers 3-5 of
// segments 2 and 3 at the start that swim at random, not carried by the
// water (the random rule alone, passive transport off), through null
// temperature and oxygen profiles that let them swim: many are still in
// segments 2 and 3 as these fall dry.
struct DrawnDownFish {
  FishInWater water;
  Int first_segment_at_start = 0, first_segment_at_end = 0;
  int bottoms_lowered = 0, bottoms_raised = 0;  // calls after which a bottom layer had moved down, up
  Int first_segment_least_active = 0;           // the largest first active segment
};

// Random swimmers that sense nothing but null profiles that let them swim.
FishInput random_swimmers() {
  FishInput in;
  in.delay_date = 121.0;
  in.initial = {250.0, 0.5, 0.2, 1.0, 0.0, 0.0, 0.0};
  in.null_wq = true, in.null_wq_linear = true;
  in.null_temperature_mode = in.null_do_mode = 1;
  in.null_t_vertical = {20.0, 0.0, 0.0, 8.0, 15.0};
  in.null_do_vertical = {9.0, 0.0, 0.0, 4.0};
  in.rule_switches = {true, false, false, false, true, false, false};
  in.plot_intervals.fill(0.25);
  return in;
}

DrawnDownFish fish_of_a_drawn_down_reservoir(const testing::DrainingBranchCase& c) {
  testing::TempDir dir;
  testing::write_draining_branch_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  FishInput in = random_swimmers();
  in.fish_per_cell = 5;
  in.release_groups = 2;
  in.release_segments = {2, 3}, in.release_top_layers = {3, 3}, in.release_bottom_layers = {5, 5};
  write_fish_input(in);

  DrawnDownFish d;
  std::vector<Int> bottoms;
  run_following_the_fish([&](const Model& m) {
    const auto& geo = m.geomc;
    if (bottoms.empty()) bottoms.assign(geo.KB.begin(), geo.KB.end());
    const std::vector<Int> now(geo.KB.begin(), geo.KB.end());
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] > bottoms[i]) ++d.bottoms_lowered;
      if (now[i] < bottoms[i]) ++d.bottoms_raised;
    }
    bottoms = now;
    d.first_segment_least_active = std::max(d.first_segment_least_active, geo.CUS(1));
    if (!fish_moved(m)) return;
    if (d.first_segment_at_start == 0) d.first_segment_at_start = geo.CUS(1);
    d.first_segment_at_end = geo.CUS(1);
    d.water.check(m);
  });
  return d;
}

TEST(FishMovesRun, FishOfADrawnDownReservoirStayInWaterAsItsSegmentsFallDry) {
  const DrawnDownFish d = fish_of_a_drawn_down_reservoir({.end_day = 123.0, .slope = 0.0});
  EXPECT_EQ(d.first_segment_at_start, 2);
  EXPECT_GE(d.first_segment_at_end, 4) << "segments 2 and 3 have fallen dry";
  EXPECT_GT(d.water.checks, 250);
  EXPECT_EQ(d.water.in_dried_segments, 0);
  EXPECT_EQ(d.water.misplaced, 0) << d.water.first_fault;
}

// On its sloping bed the dry segments keep their bottom layer at the falling
// surface layer and give it back as the closed outlet lets the water rise
// again, and the grid of nodes the fish sample the water on follows them: the
// run goes to its end with every fish in water.
TEST(FishMovesRun, FishOfADrawnDownReservoirOnASlopingBedRunToTheEndInWaterAsItsSegmentsDryAndReturn) {
  const DrawnDownFish d = fish_of_a_drawn_down_reservoir({.end_day = 124.5, .refill_day = 122.6});
  EXPECT_GT(d.bottoms_lowered, 0) << "no dry segment's bottom layer has moved down";
  EXPECT_GT(d.bottoms_raised, 0) << "no bottom layer has moved back up";
  EXPECT_EQ(d.first_segment_at_start, 2);
  EXPECT_GE(d.first_segment_least_active, 4) << "segments 2 and 3 have fallen dry";
  EXPECT_LT(d.first_segment_at_end, d.first_segment_least_active) << "the water has come back";
  EXPECT_GT(d.water.checks, 450);
  EXPECT_EQ(d.water.in_dried_segments, 0);
  EXPECT_EQ(d.water.misplaced, 0) << d.water.first_fault;
}

// The two-branch structures case (support/structures_case.hpp): one water
// body whose branch 1 stands about half a metre higher than branch 2, so
// the water surface of branch 1 lies in a layer above the layer below it,
// the water body's surface layer. Random swimmers released near the surface
// of both branches stay in water as they rise to the surface of either.
TEST(FishMovesRun, SwimmersOfABranchStandingAboveTheWaterBodysSurfaceLayerStayBelowItsSurface) {
  testing::TempDir dir;
  testing::write_structures_case(std::string(Q5_SOURCE_DIR) + "/example", {.end_day = 123.0});
  FishInput in = random_swimmers();
  in.fish_per_cell = 2;
  in.release_groups = 4;
  in.release_segments = {3, 5, 11, 13}, in.release_top_layers = {3, 3, 4, 4};
  in.release_bottom_layers = {6, 6, 7, 7};
  in.upstream_branch = 1, in.downstream_branch = 2;
  write_fish_input(in);

  FishInWater water;
  Int highest_surface_layer = 0;  // how far above the water body's surface layer the first layers of branch 1 lie
  run_following_the_fish([&](const Model& m) {
    const auto& geo = m.geomc;
    for (Int i = geo.US(1); i <= geo.DS(1); ++i)
      highest_surface_layer = std::max(highest_surface_layer, geo.WATER_BODY_SURFACE_LAYER(1) - geo.KTI(i));
    if (fish_moved(m)) water.check(m);
  });
  EXPECT_GE(highest_surface_layer, 2) << "the surface of branch 1 lies two layers above the water body's";
  EXPECT_GT(water.checks, 250);
  EXPECT_EQ(water.in_dried_segments, 0);
  EXPECT_EQ(water.misplaced, 0) << water.first_fault;
}

// The two-branch structures case (support/structures_case.hpp) with a
// removal cell over the whole column of the dam segment 15 of branch 2, the
// system's downstream boundary branch; forty particles released near the dam
// in segments 14 and 15. A particle that leaves through the dam keeps the day
// and the code 2 it left with; one in the dam segment that has not left is
// marked by the removal cell.
TEST(FishMovesRun, ParticlesThatLeftKeepTheirExitDayAndCodeWithARemovalCellWhereTheyLeft) {
  testing::TempDir dir;
  testing::write_structures_case(std::string(Q5_SOURCE_DIR) + "/example", {.end_day = 123.0});
  FishInput in;
  in.particle_only = true;
  in.delay_date = 121.0;
  in.fish_per_cell = 4;
  in.release_groups = 2;
  in.release_segments = {14, 15}, in.release_top_layers = {5, 5}, in.release_bottom_layers = {9, 9};
  in.initial = {450.0, 0.5, 0.2, 1.0, 0.0, 0.0, 0.0};
  in.upstream_branch = 2, in.downstream_branch = 2;
  in.removal_switch = " ON";
  in.removal_cells = 1;
  in.removal_segments = {15}, in.removal_top_layers = {2}, in.removal_bottom_layers = {14};
  in.plot_intervals.fill(99.0);
  write_fish_input(in);

  struct Exit {
    double day, days_from_release, code;
  };
  std::map<Int, Exit> exits;  // by fish, as the call in which it left wrote them
  int changed = 0, marked_in_the_system = 0;
  std::string first_change;
  run_following_the_fish([&](const Model& m) {
    const auto& f = m.fishy;
    for (Int fn = 1; fn <= f.NFISH; ++fn) {
      const Exit now{f.FISHES(fn, FISH_EXIT_DAY), f.FISHES(fn, FISH_EXIT_DAYS_FROM_DELAY), f.FISHES(fn, FISH_EXIT_CODE)};
      if (f.FISHES(fn, FISH_STATE) == 0.0) {
        if (now.code == 3.0 && now.day == m.global.JDAY) ++marked_in_the_system;
        continue;
      }
      const auto [at, first] = exits.try_emplace(fn, now);
      if (first) {
        EXPECT_EQ(now.day, m.global.JDAY) << "fish " << fn;
        EXPECT_EQ(now.days_from_release, m.global.JDAY - 121.0) << "fish " << fn;
        EXPECT_EQ(now.code, 2.0) << "fish " << fn << " left through the dam";
        continue;
      }
      const Exit& then = at->second;
      if (now.day == then.day && now.days_from_release == then.days_from_release && now.code == then.code) continue;
      if (changed++ == 0) {
        std::ostringstream what;
        what << "fish " << fn << " left on day " << then.day << " with code " << then.code << "; on day "
             << m.global.JDAY << " its row says day " << now.day << " and code " << now.code;
        first_change = what.str();
      }
    }
  });
  EXPECT_GE(exits.size(), 10u) << "particles that left through the dam";
  EXPECT_GT(marked_in_the_system, 0) << "the removal cell marks particles in the system";
  EXPECT_EQ(changed, 0) << first_change;
}

}  // namespace
}  // namespace q5
