// The program on the project's example case with the environmental-
// performance statistics on: the temperature, velocity, depth and dissolved
// solids files of a month's run; a run stopped and restarted from its dated
// restart file against the straight run; a run that makes no step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "fish/envirp_fixture.hpp"
#include "fish/habitat_fixture.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;
using testing::file_lines;
using testing::read_text_file;

constexpr int EXIT_NORMAL = 0;
constexpr int kExampleConstituents = 22;
constexpr int kExampleDerived = 23;

// Temperature 0-30 deg C by 3, velocity from 0.5 m/s by 0.05 (typed without
// points: three implied decimals), depth 0-20 m by 2, dissolved solids (the
// first constituent) from 300 g/m3 by 30.
void switch_performance_on(const testing::EnvirpInput& settings = {}) {
  testing::replace_once("q5_con.npt", "options       10     OFF     OFF     OFF", "options       10     OFF     OFF      ON");
  testing::EnvirpInput in = settings;
  in.intervals = "10";
  in.temperature = {"      ON", "3.0", "30.0"};
  in.velocity = {"      ON", "50", "500"};
  in.depth = {"      ON", "2.0", "20.0"};
  in.constituents = kExampleConstituents;
  in.derived = kExampleDerived;
  in.chosen_constituents = {{1, {"      ON", "30", "300"}}};
  in.write();
}

TEST(EnvirpRun, TheExampleCaseWritesFourFilesWhoseFractionsSumToOne) {
  testing::TempDir dir;
  testing::copy_example_case();
  switch_performance_on();
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << read_text_file("console.txt");
  EXPECT_NE(read_text_file("console.txt").find("Normal termination at "), std::string::npos);
  for (const char* name : {"envrprf_t.dat", "envrprf_v.dat", "envrprf_depth.dat", "envrprf_c.dat"}) {
    const auto lines = file_lines(name);
    ASSERT_EQ(lines.size(), 15u) << name;
    EXPECT_EQ(lines[12], " 0   0.1000E+01") << name;
  }
  EXPECT_FALSE(fs::exists("envrprf_cd.dat"));
  EXPECT_EQ(file_lines("envrprf_t.dat")[1].substr(0, 6), " 30.00");
  EXPECT_EQ(file_lines("envrprf_v.dat")[10].substr(0, 6), "  0.05");
  EXPECT_EQ(file_lines("envrprf_c.dat")[0], " \"     TDSinterval\" \"Fraction of volume\" ");
  // The means lie within what the case can hold: spring water, a slow
  // downstream drift, a reservoir of 4 to 12 m.
  const auto mean = [](const char* name) { return std::stod(file_lines(name)[14].substr(3)); };
  EXPECT_GT(mean("envrprf_t.dat"), 4.0);
  EXPECT_LT(mean("envrprf_t.dat"), 30.0);
  EXPECT_GT(mean("envrprf_v.dat"), 0.0);
  EXPECT_LT(mean("envrprf_v.dat"), 0.5);
  EXPECT_GT(mean("envrprf_depth.dat"), 4.0);
  EXPECT_LT(mean("envrprf_depth.dat"), 13.0);
  EXPECT_GT(mean("envrprf_c.dat"), 0.0);
}

// Two days with a dated restart file at day 122 and the time-series output
// due at every step, so that the straight and the restarted run make the same
// periodic calls; the kinetics at every step, so that the restarted run
// computes them at the same steps. The statistics count from day 121 to
// 122.5 over segments 3 to 8 only: the restarted run reads its settings
// whole and keeps to that window, as the straight run does.
void set_up_straight_run() {
  testing::copy_example_case();
  testing::EnvirpInput window;
  window.window = "      ON";
  window.start_day = "121.0";
  window.end_day = "122.5";
  window.first_segment = "3";
  window.last_segment = "8";
  switch_performance_on(window);
  testing::replace_once("q5_con.npt", "quality       ON     OFF      10", "quality       ON     OFF       1");
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 123.000");
  testing::replace_once("q5_con.npt", "series     0.125", "series     0.001");
  testing::write_one_dated_restart_file("122.000");
}

TEST(EnvirpRun, ARestartedRunContinuesTheStatisticsToTheBytesOfTheStraightRun) {
  testing::TempDir dir;
  const fs::path straight = dir.path() / "straight";
  const fs::path restarted = dir.path() / "restarted";
  fs::create_directory(straight);
  fs::current_path(straight);
  set_up_straight_run();
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << read_text_file("console.txt");
  ASSERT_TRUE(fs::exists("rso122.opt"));
  fs::copy(straight, restarted, fs::copy_options::recursive);
  fs::current_path(restarted);
  for (const char* name : {"envrprf_t.dat", "envrprf_v.dat", "envrprf_depth.dat", "envrprf_c.dat"}) fs::remove(name);
  testing::restart_from("rso122.opt");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << read_text_file("console.txt");
  EXPECT_NE(read_text_file("console.txt").find("Normal termination at "), std::string::npos);
  // The depth statistics, which record 19 leaves out, come back from the
  // further records.
  for (const char* name : {"envrprf_t.dat", "envrprf_v.dat", "envrprf_depth.dat", "envrprf_c.dat"}) {
    const std::string here = read_text_file((restarted / name).string());
    EXPECT_FALSE(here.empty()) << name;
    EXPECT_TRUE(here == read_text_file((straight / name).string())) << name << ":\n" << here;
  }
}

// A run whose start day is its end day makes no periodic call: no file is
// written and the warning file says so; its final restart file still holds
// the statistics' record, of zeros, from which a restarted run can start.
TEST(EnvirpRun, ARunOfNoStepWritesNoFileButARestartFileWithTheRecord) {
  testing::TempDir dir;
  testing::copy_example_case();
  switch_performance_on();
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 121.000");
  testing::replace_once("q5_con.npt", "restart      OFF       0     OFF", "restart       ON       0     OFF");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << read_text_file("console.txt");
  for (const char* name : {"envrprf_t.dat", "envrprf_v.dat", "envrprf_depth.dat", "envrprf_c.dat"}) {
    EXPECT_FALSE(fs::exists(name)) << name;
  }
  EXPECT_NE(read_text_file("q5.wrn").find("Environmental performance"), std::string::npos) << read_text_file("q5.wrn");
  ASSERT_TRUE(fs::exists("rso.opt"));
  testing::replace_once("q5_con.npt", "period   121.000 121.000", "period   121.000 121.500");
  testing::replace_once("q5_con.npt", "restart       ON       0     OFF", "restart      OFF       0      ON");
  testing::replace_once("q5_con.npt", "restart restart_input.npt", "restart rso.opt");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << read_text_file("console.txt");
  EXPECT_EQ(file_lines("envrprf_t.dat")[12], " 0   0.1000E+01");
}

}  // namespace
}  // namespace q5
