// The environmental-performance statistics on the hand-built grid of the
// habitat tests (27 evaluated cells of 10 m3 in three branches of two water
// bodies): the interval rule, the reading of "q5_envirprf.npt" and its
// refusals, the accumulation against sums by hand (time weights, the day
// window and segment range, the depth per segment, constituents only with
// water quality on), and the bytes of the files of the final call.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "fish/envirp.hpp"
#include "fish/envirp_fixture.hpp"
#include "fish/habitat_fixture.hpp"
#include "io/input_error.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;
using testing::EnvirpInput;
using testing::EnvirpScale;
using testing::file_lines;
using testing::HabitatGrid;

// Sums over cells and calls, taken in another order than the expected value.
#define EXPECT_CLOSE(a, b) EXPECT_NEAR(a, b, 1e-12 * std::abs(b))

TEST(CriterionInterval, BoundsBySubtractionTheTopInOneAndEverythingBelowInTheLast) {
  struct Case {
    Real x, top, width;
    Int n, expected;
  };
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const Case cases[] = {
      {25.0, 20.0, 5.0, 5, 1},  {20.0, 20.0, 5.0, 5, 1},    {19.99, 20.0, 5.0, 5, 2}, {15.0, 20.0, 5.0, 5, 2},
      {10.0, 20.0, 5.0, 5, 3},  {5.0, 20.0, 5.0, 5, 4},     {4.99, 20.0, 5.0, 5, 5},  {-3.0, 20.0, 5.0, 5, 5},
      {-1e9, 20.0, 5.0, 5, 5},  {20.0, 20.0, 5.0, 1, 1},    {19.0, 20.0, 5.0, 1, 0},  {-3.0, 20.0, 5.0, 2, 2},
      // 0.5 - 0.1 - 0.1 lies just above 0.3, which therefore falls in interval 4
      {0.3, 0.5, 0.1, 5, 4},    {0.35, 0.5, 0.1, 5, 3},     {-0.2, 0.5, 0.1, 5, 5},   {nan, 20.0, 5.0, 5, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(criterion_interval(c.x, c.top, c.width, c.n), c.expected) << c.x << " top " << c.top << " n " << c.n;
  }
}

// The grid with its constituent counts, a settings file written and the
// component set up.
struct Envirp {
  testing::TempDir dir;
  HabitatGrid grid;
  Model& m = grid.model;
  EnvirpInput in;
  Envirp() {
    in.constituents = m.global.CONSTITUENT_COUNT;
    in.derived = m.global.DERIVED_CONSTITUENT_COUNT;
    m.global.DLT = 30.0;
  }
  void set_up() {
    in.write();
    set_up_environmental_performance(m);
  }
  // A periodic call at `jday`.
  void call(Real jday) {
    m.global.JDAY = jday;
    m.global.OUTPUT_CALL_STATE = 1;
    ENVIRP(m);
  }
  void final_call() {
    m.global.OUTPUT_CALL_STATE = ENVIRP_FINAL_CALL;
    ENVIRP(m);
  }
  // Every cell of the grid, boundary cells included.
  template <class F>
  void every_cell(F&& f) {
    for (int i = 1; i <= HabitatGrid::kSegments; ++i)
      for (int k = 1; k <= HabitatGrid::kLayers; ++k) f(k, i);
  }
};

TEST(EnvirpSettings, ImpliedDecimalsSwitchColumnsWindowAndSelectionLists) {
  Envirp f;
  f.in.intervals = "4";
  f.in.window = "      ON";
  f.in.start_day = "130.5";
  f.in.end_day = "131";
  f.in.first_segment = "3";
  f.in.last_segment = "8";
  f.in.velocity = {"      ON", "5", "1.5"};     // 0.005 (implied decimals), 1.5 (a point governs)
  f.in.temperature = {"ON      ", "5.0", "20"};  // left-justified: off; 20 reads 0.020
  f.in.depth = {"     ON ", "1", "2"};          // "ON " at the right: off
  f.in.chosen_constituents = {{3, {"      ON", "0.5", "4"}}, {1, {"      ON", "100", "1000"}}};
  f.in.chosen_constituents[2] = {"      on", "1", "1"};  // lower case: off
  f.in.chosen_derived = {{2, {"      ON", "1", "5"}}};
  const Int unit = f.m.global.NEXT_FILE_UNIT;
  f.set_up();
  const auto& e = f.m.envirpmod;
  EXPECT_EQ(e.CRITERION_FILE_UNIT, unit);
  EXPECT_EQ(f.m.global.NEXT_FILE_UNIT, unit + 1);
  EXPECT_FALSE(f.m.units.is_open(unit));
  EXPECT_EQ(e.CRITERION_INTERVAL_COUNT, 4);
  EXPECT_TRUE(e.CRITERION_WINDOW_SWITCH == " ON");
  EXPECT_EQ(e.CRITERION_WINDOW_START_DAY, 130.5);
  EXPECT_EQ(e.CRITERION_WINDOW_END_DAY, 131.0);  // F8.0: as written
  EXPECT_EQ(e.CRITERION_FIRST_SEGMENT, 3);
  EXPECT_EQ(e.CRITERION_LAST_SEGMENT, 8);
  EXPECT_TRUE(e.VELOCITY_CRITERION_SWITCH == " ON");
  EXPECT_DOUBLE_EQ(e.VELOCITY_CRITERION_INTERVAL, 0.005);
  EXPECT_DOUBLE_EQ(e.VELOCITY_CRITERION_TOP, 1.5);
  EXPECT_FALSE(e.TEMPERATURE_CRITERION_SWITCH == " ON");
  EXPECT_DOUBLE_EQ(e.TEMPERATURE_CRITERION_TOP, 0.02);
  EXPECT_FALSE(e.DEPTH_CRITERION_SWITCH == " ON");
  ASSERT_EQ(e.CRITERION_CONSTITUENT_COUNT, 2);
  EXPECT_EQ(e.CRITERION_CONSTITUENT_LIST(1), 1);  // index order, not the order of the file's lines
  EXPECT_EQ(e.CRITERION_CONSTITUENT_LIST(2), 3);
  EXPECT_EQ(e.CONSTITUENT_CRITERION_INTERVAL(1), 100.0);  // F8.0: no implied decimals
  EXPECT_EQ(e.CONSTITUENT_CRITERION_TOP(3), 4.0);
  ASSERT_EQ(e.CRITERION_DERIVED_COUNT, 1);
  EXPECT_EQ(e.CRITERION_DERIVED_LIST(1), 2);
  EXPECT_EQ(e.CONSTITUENT_CRITERION_VOLUME_TIME.extent(1), f.m.global.CONSTITUENT_COUNT);
  EXPECT_EQ(e.CONSTITUENT_CRITERION_VOLUME_TIME.extent(2), 4);
  EXPECT_EQ(e.DERIVED_CRITERION_VOLUME_TIME.extent(1), f.m.global.DERIVED_CONSTITUENT_COUNT);
}

TEST(EnvirpSettings, BadInputNamesFileLineAndColumns) {
  struct Case {
    const char* what;
    std::string text;  // empty: no file
    int line;
    std::string place_or_field;
    std::string found;
  };
  Envirp probe;
  const int c = probe.in.constituents;
  const int d = probe.in.derived;
  EnvirpInput zero = probe.in;
  zero.intervals = "0";
  EnvirpInput negative = probe.in;
  negative.intervals = "-2";
  EnvirpInput unreadable = probe.in;
  unreadable.temperature.width = "five";
  EnvirpInput unreadable_item = probe.in;
  unreadable_item.chosen_derived = {{1, {"      ON", "1", "1.2.3"}}};
  std::string short_file = probe.in.text();
  short_file.resize(short_file.rfind('\n', short_file.rfind("D" + std::to_string(d))) + 1);  // the last derived line missing
  const Case cases[] = {
      {"missing", "", 0, "", ""},
      {"zero intervals", zero.text(), 3, "columns 9-16", "0"},
      {"negative intervals", negative.text(), 3, "columns 9-16", "-2"},
      {"unreadable width", unreadable.text(), 6, "columns 41-48", "'    five'"},
      {"unreadable derived top", unreadable_item.text(), 8 + c + 3, "columns 25-32", "'   1.2.3'"},
      {"short", short_file, 8 + c + 2 + d, "derived constituent " + std::to_string(d), "the end of the file"},
  };
  for (const auto& k : cases) {
    Envirp f;
    if (!k.text.empty()) std::ofstream("q5_envirprf.npt", std::ios::binary) << k.text;
    try {
      set_up_environmental_performance(f.m);
      ADD_FAILURE() << k.what << ": no error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "q5_envirprf.npt") << k.what;
      if (k.line == 0) continue;
      EXPECT_EQ(e.info().line, k.line) << k.what << ": " << e.what();
      EXPECT_NE((e.info().place + "|" + e.info().field).find(k.place_or_field), std::string::npos)
          << k.what << ": " << e.what();
      EXPECT_EQ(e.info().found, k.found) << k.what << ": " << e.what();
    }
  }
}

// Temperatures 22 (segment 2), 15 (segment 3), -3 (segment 4) and 7 deg C
// elsewhere in the evaluated cells; velocities 0.35 m/s downstream, -0.2 m/s
// in branch 3; water depths 3 m, 12 m in branch 3. The boundary cells hold
// values that would land in interval 1.
void fill_fields(Envirp& f) {
  auto& T2 = f.m.main.T2;
  auto& U = f.m.main.U;
  auto& depth = f.m.geomc.DEPTH_TO_LAYER_BOTTOM;
  f.every_cell([&](int k, int i) {
    const bool branch3 = i >= 11;
    const bool evaluated = k >= 2 && k <= 4 && i % 5 >= 2 && i % 5 <= 4;
    T2(k, i) = !evaluated ? 100.0 : i == 2 ? 22.0 : i == 3 ? 15.0 : i == 4 ? -3.0 : 7.0;
    U(k, i) = !evaluated ? 100.0 : branch3 ? -0.2 : 0.35;
    depth(k, i) = branch3 ? 12.0 : 3.0;
  });
}

TEST(EnvirpAccumulation, VolumeTimeAgainstSumsByHandWithTheFirstCallCreditedTheStep) {
  Envirp f;
  f.set_up();
  fill_fields(f);
  f.call(130.25);  // weight DLT = 30 s
  f.call(130.26);  // weight 0.01 day
  const Real w = 30.0 + (130.26 - 130.25) * 86400.0;
  const auto& e = f.m.envirpmod;
  EXPECT_CLOSE(e.CRITERION_TIME_WEIGHT, (130.26 - 130.25) * 86400.0);
  EXPECT_EQ(e.CRITERION_LAST_DAY, 130.26);
  EXPECT_CLOSE(e.CRITERION_TOTAL_VOLUME_TIME, 270.0 * w);
  const Real temperature[] = {30.0, 30.0, 0.0, 180.0, 30.0};  // m3 per interval
  const Real velocity[] = {0.0, 0.0, 180.0, 0.0, 90.0};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_CLOSE(e.TEMPERATURE_CRITERION_VOLUME_TIME(j), temperature[j - 1] * w) << j;
    EXPECT_CLOSE(e.VELOCITY_CRITERION_VOLUME_TIME(j), velocity[j - 1] * w) << j;
  }
  EXPECT_CLOSE(e.TEMPERATURE_CRITERION_WEIGHTED_SUM, 30.0 * (22.0 + 15.0 - 3.0 + 6.0 * 7.0) * w);
  EXPECT_CLOSE(e.TEMPERATURE_CRITERION_TOTAL, 270.0 * w);
  EXPECT_CLOSE(e.VELOCITY_CRITERION_WEIGHTED_SUM, (180.0 * 0.35 - 90.0 * 0.2) * w);
  // Depth: nine segments, three of them (branch 3) at 12 m, in interval 1.
  EXPECT_CLOSE(e.DEPTH_CRITERION_TOTAL, 9.0 * w);
  EXPECT_CLOSE(e.DEPTH_CRITERION_TIME(1), 3.0 * w);
  EXPECT_CLOSE(e.DEPTH_CRITERION_TIME(5), 6.0 * w);
  EXPECT_CLOSE(e.DEPTH_CRITERION_WEIGHTED_SUM, (3.0 * 12.0 + 6.0 * 3.0) * w);

  // The files: fractions summing to 1, the signed mean velocity.
  f.final_call();
  EXPECT_FALSE(e.ENVIRONMENTAL_PERFORMANCE_SET_UP);
  EXPECT_FALSE(e.TEMPERATURE_CRITERION_VOLUME_TIME.created());
  for (const char* name : {"envrprf_t.dat", "envrprf_v.dat", "envrprf_depth.dat"}) {
    const auto lines = file_lines(name);
    ASSERT_EQ(lines.size(), 10u) << name;
    EXPECT_EQ(lines[7], " 0   0.1000E+01") << name;
  }
  EXPECT_EQ(file_lines("envrprf_v.dat")[9], " 0   0.1667E+00");
  EXPECT_EQ(file_lines("envrprf_depth.dat")[9], " 0   0.6000E+01");
  EXPECT_FALSE(fs::exists("envrprf_c.dat"));
  EXPECT_FALSE(fs::exists("envrprf_cd.dat"));
}

TEST(EnvirpAccumulation, WindowAndSegmentRange) {
  Envirp f;
  f.in.window = "      ON";
  f.in.start_day = "130.5";
  f.in.end_day = "131.0";
  f.in.first_segment = "3";  // from the middle of branch 1 ...
  f.in.last_segment = "8";   // ... to the middle of branch 2: segments 3, 4, 7, 8
  f.set_up();
  fill_fields(f);
  const auto& e = f.m.envirpmod;
  f.call(130.25);  // before the window: nothing, but the day moves
  EXPECT_EQ(e.CRITERION_TOTAL_VOLUME_TIME, 0.0);
  EXPECT_EQ(e.DEPTH_CRITERION_TOTAL, 0.0);
  EXPECT_EQ(e.CRITERION_LAST_DAY, 130.25);
  f.call(130.75);  // credited since the previous call, not since the window opened
  const Real w = 0.5 * 86400.0;
  EXPECT_CLOSE(e.CRITERION_TOTAL_VOLUME_TIME, 12.0 * 10.0 * w);
  EXPECT_CLOSE(e.DEPTH_CRITERION_TOTAL, 4.0 * w);
  EXPECT_CLOSE(e.TEMPERATURE_CRITERION_VOLUME_TIME(2), 30.0 * w);  // segment 3
  EXPECT_CLOSE(e.TEMPERATURE_CRITERION_VOLUME_TIME(5), 30.0 * w);  // segment 4
  EXPECT_CLOSE(e.TEMPERATURE_CRITERION_VOLUME_TIME(1), 0.0);       // segment 2 is outside the range
  f.call(131.25);  // after the window
  EXPECT_CLOSE(e.CRITERION_TOTAL_VOLUME_TIME, 12.0 * 10.0 * w);
  EXPECT_EQ(e.CRITERION_LAST_DAY, 131.25);
}

TEST(EnvirpAccumulation, ConstituentsCountOnlyWithWaterQualityOnAndEveryCellCountsInTheTotal) {
  for (const bool quality : {false, true}) {
    Envirp f;
    f.in.velocity.on = f.in.temperature.on = f.in.depth.on = "     OFF";
    f.in.chosen_constituents = {{1, {"      ON", "1.0", "4.0"}}};
    f.in.chosen_derived = {{2, {"      ON", "10.0", "30.0"}}};
    f.set_up();
    f.m.global.CONSTITUENTS_ON = quality;
    f.m.namesc.CONSTITUENT_OUTPUT_MULTIPLIERS(1) = 2.0;
    f.m.namesc.DERIVED_OUTPUT_MULTIPLIERS(2) = 1.0;
    f.every_cell([&](int k, int i) {
      f.m.kinetic.CONCENTRATION_NONNEGATIVE(k, i, 1) = i <= 5 ? 2.5 : 0.75;  // times 2: 5.0 and 1.5
      f.m.kinetic.DERIVED_CONSTITUENT_VALUES(k, i, 2) = 25.0;
    });
    f.call(130.25);
    const auto& e = f.m.envirpmod;
    EXPECT_CLOSE(e.CRITERION_TOTAL_VOLUME_TIME, 270.0 * 30.0) << quality;  // whatever the switches
    if (quality) {
      EXPECT_CLOSE(e.CONSTITUENT_CRITERION_VOLUME_TIME(1, 1), 90.0 * 30.0);   // 5.0 >= 4
      EXPECT_CLOSE(e.CONSTITUENT_CRITERION_VOLUME_TIME(1, 4), 180.0 * 30.0);  // 1.5 in [1, 2)
      EXPECT_CLOSE(e.CONSTITUENT_CRITERION_WEIGHTED_SUM(1), (90.0 * 5.0 + 180.0 * 1.5) * 30.0);
      EXPECT_CLOSE(e.DERIVED_CRITERION_VOLUME_TIME(1, 2), 270.0 * 30.0);      // 25 in [20, 30)
    } else {
      EXPECT_EQ(e.CONSTITUENT_CRITERION_TOTAL(1), 0.0);
      EXPECT_EQ(e.DERIVED_CRITERION_TOTAL(1), 0.0);
    }
    f.final_call();
    const auto c = file_lines("envrprf_c.dat");
    const auto cd = file_lines("envrprf_cd.dat");
    ASSERT_EQ(c.size(), 10u);
    ASSERT_EQ(cd.size(), 10u);
    EXPECT_EQ(c[7], quality ? " 0   0.1000E+01" : " 0   0.0000E+00");
    EXPECT_EQ(c[9], quality ? " 0   0.2667E+01" : " 0   0.0000E+00");
    EXPECT_EQ(cd[9], quality ? " 0   0.2500E+02" : " 0   0.0000E+00");
  }
}

TEST(EnvirpFiles, TheBytesOfTheSingleScaleAndColumnFiles) {
  Envirp f;
  f.in.velocity.on = f.in.depth.on = "     OFF";
  f.in.chosen_constituents = {{1, {"      ON", "100", "1000"}}, {2, {"      ON", "-1.5", "-2"}}};
  f.set_up();
  f.m.namesc.CONSTITUENT_CONTROL_NAME(1) = "     TDS";
  f.m.namesc.CONSTITUENT_CONTROL_NAME(2) = "PO4";
  auto& e = f.m.envirpmod;
  e.CRITERION_TOTAL_VOLUME_TIME = 4.0;
  const Real t[] = {1.0, 1.0, 2.0, 0.0, 0.0};
  for (int j = 1; j <= 5; ++j) {
    e.TEMPERATURE_CRITERION_VOLUME_TIME(j) = t[j - 1];
    e.CONSTITUENT_CRITERION_VOLUME_TIME(1, j) = j == 1 ? 4.0 : 0.0;
    e.CONSTITUENT_CRITERION_VOLUME_TIME(2, j) = 0.8;
  }
  e.TEMPERATURE_CRITERION_WEIGHTED_SUM = 50.0;
  e.TEMPERATURE_CRITERION_TOTAL = 4.0;
  e.CONSTITUENT_CRITERION_WEIGHTED_SUM(1) = -1234.6;
  e.CONSTITUENT_CRITERION_TOTAL(1) = 1.0;
  f.final_call();
  const std::vector<std::string> temperature = {
      " \"Temperature interval\",\"Fraction of volume\"",
      " 20.00     0.2500E+00",
      " 15.00     0.2500E+00",
      " 10.00     0.5000E+00",
      "  5.00     0.0000E+00",
      "  0.00     0.0000E+00",
      "",
      " 0   0.1000E+01",
      "",
      " 0   0.1250E+02",
  };
  EXPECT_EQ(file_lines("envrprf_t.dat"), temperature);
  // Levels of 1000 or more do not fit F6.2; a mean whose total is zero is 0.
  const std::vector<std::string> columns = {
      " \"     TDSinterval\" \"Fraction of volume\"  \"PO4     interval\" \"Fraction of volume\" ",
      "******     0.1000E+01    -2.00     0.2000E+00",
      "900.00     0.0000E+00    -0.50     0.2000E+00",
      "800.00     0.0000E+00     1.00     0.2000E+00",
      "700.00     0.0000E+00     2.50     0.2000E+00",
      "600.00     0.0000E+00     4.00     0.2000E+00",
      "",
      " 0   0.1000E+01 0   0.1000E+01",
      "",
      " 0  -0.1235E+04 0   0.0000E+00",
  };
  EXPECT_EQ(file_lines("envrprf_c.dat"), columns);
  EXPECT_EQ(columns[0].size(), 82u);
  EXPECT_FALSE(fs::exists("envrprf_v.dat"));
  EXPECT_FALSE(fs::exists("envrprf_depth.dat"));
  EXPECT_FALSE(fs::exists("envrprf_cd.dat"));
}

TEST(EnvirpFiles, NothingEvaluatedWritesZerosAndADerivedItemAloneWritesOnlyItsFile) {
  Envirp f;
  f.in.velocity.on = f.in.temperature.on = "     OFF";
  f.in.window = "      ON";
  f.in.first_segment = "100";  // no such segment
  f.in.last_segment = "200";
  f.in.start_day = "0";
  f.in.end_day = "999";
  f.in.chosen_derived = {{1, {"      ON", "1", "5"}}};
  f.set_up();
  f.m.global.CONSTITUENTS_ON = true;
  f.call(130.25);
  f.final_call();
  EXPECT_FALSE(fs::exists("envrprf_c.dat"));
  const auto cd = file_lines("envrprf_cd.dat");
  ASSERT_EQ(cd.size(), 10u);
  EXPECT_EQ(cd[1], "  5.00     0.0000E+00");
  EXPECT_EQ(cd[7], " 0   0.0000E+00");
  const auto depth = file_lines("envrprf_depth.dat");
  ASSERT_EQ(depth.size(), 10u);
  EXPECT_EQ(depth[0], " \"Depth interval\",\"Fraction of time\"");
  EXPECT_EQ(depth[9], " 0   0.0000E+00");
}

TEST(EnvirpFiles, AFinalCallWithoutSetUpWritesNothingAndWarns) {
  Envirp f;
  f.in.write();
  f.final_call();
  EXPECT_TRUE(f.m.global.WARNING_WRITTEN);
  for (const char* name : {"envrprf_t.dat", "envrprf_v.dat", "envrprf_depth.dat"}) EXPECT_FALSE(fs::exists(name));
}

}  // namespace
}  // namespace q5
