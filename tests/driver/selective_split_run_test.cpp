// The program on the example case with two outlets at the dam sharing the
// dam's release to meet 12 deg C, each drawing from one layer only: the
// upper at 110.5 m from layer 4, the lower at 103.5 m from layer 11. An
// outlet of one layer releases that layer's temperature, whatever its flow,
// so at every split computation the share the upper outlet must take is
// (target - T lower) / (T upper - T lower), computed here from the two
// cells, and the mixed release meets the target exactly.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/step_calls.hpp"
#include "driver/support/dam_outlets.hpp"
#include "driver/support/example_case.hpp"
#include "sources_sinks/hydroinout.hpp"
#include "sources_sinks/selective_file_writer.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

constexpr int kUpperLayer = 4;
constexpr int kLowerLayer = 11;
constexpr double kTarget = 12.0;

void set_up_case() {
  testing::copy_example_case();
  testing::replace_once("q5_con.npt", "options       10     OFF", "options       10      ON");
  testing::set_dam_outlets({{.elevation = 110.5, .share = 0.5, .top_layer = kUpperLayer, .bottom_layer = kUpperLayer},
                            {.elevation = 103.5, .share = 0.5, .top_layer = kLowerLayer, .bottom_layer = kLowerLayer}});
  testing::SelectiveFile f;
  f.tower_word = "     OFF";
  testing::SplitLine split;
  split.start = 121.0;
  split.end = 160.0;
  split.target = kTarget;
  split.first = 2;  // the lower first: the set-up puts the higher one first
  split.second = 1;
  f.splits = {split};
  f.critical = {{10.0}};
  testing::write_selective_file(f);
}

TEST(SplitRun, TheUpperOutletsShareFollowsTheTwoLayersTemperatures) {
  testing::TempDir dir;
  set_up_case();
  int shared = 0, all_upper = 0, all_lower = 0;
  double next_update = -1.0;
  StepCalls calls = landed_step_calls();
  calls.sources_and_sinks = [&](Model& m) {
    const auto& st = m.structures;
    const int ds = m.geomc.DS(1);
    const double tu = m.main.T2(kUpperLayer, ds);
    const double tl = m.main.T2(kLowerLayer, ds);
    // The selective withdrawal of this attempt has just run: a computation
    // moved its next day on.
    const bool computed = m.selective1.NEXT_SPLIT_UPDATE_DAY != next_update;
    next_update = m.selective1.NEXT_SPLIT_UPDATE_DAY;
    const double total = st.QSTR(1, 1) + st.QSTR(2, 1);
    if (computed && total > 0.0) {
      SCOPED_TRACE(m.global.JDAY);
      const double share = st.QSTR(1, 1) / total;
      if (tl < kTarget && kTarget < tu) {
        EXPECT_NEAR(share, (kTarget - tl) / (tu - tl), 1e-9);
        ++shared;
      } else if (kTarget >= tu) {
        EXPECT_EQ(share, 1.0);  // even the upper outlet is too cold: it takes all
        ++all_upper;
      } else {
        EXPECT_EQ(share, 0.0);  // both too warm: the lower takes all
        ++all_lower;
      }
    }
    HYDROINOUT(m);
    // one layer each: an outlet with flow carries its cell's temperature
    if (st.QSTR(1, 1) > 0.0) {
      EXPECT_NEAR(st.STRUCTURE_OUTFLOW_TEMPERATURE(1, 1), tu, 1e-12);
    }
    if (st.QSTR(2, 1) > 0.0) {
      EXPECT_NEAR(st.STRUCTURE_OUTFLOW_TEMPERATURE(2, 1), tl, 1e-12);
    }
    // so the mixed release of a computation between the two meets the target
    if (computed && total > 0.0 && tl < kTarget && kTarget < tu) {
      const double mix = (st.QSTR(1, 1) * tu + st.QSTR(2, 1) * tl) / total;
      EXPECT_NEAR(mix, kTarget, 1e-9);
    }
  };
  std::ostringstream console;
  ASSERT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  // the reservoir warms from 10 deg C: first the whole release goes through
  // the upper outlet, then the two share it for a week or more, and once
  // both layers are warmer than the target the lower outlet takes it all
  EXPECT_GT(all_upper, 0);
  EXPECT_GE(shared, 5);
  EXPECT_GT(all_lower, 0);
}

}  // namespace
}  // namespace q5
