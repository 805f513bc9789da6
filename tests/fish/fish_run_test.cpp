// The program with "fish.npt" beside its control file, on the project's
// example case: switched off it writes no fish file; switched on with the
// fish held until after the end day it ends normally with the plot files of
// its one plot time, and again from a restart file with the fish released
// afresh; what the fish model cannot do yet stops it, and a
// malformed "fish.npt" ends it with an input error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "io/format.hpp"
#include "support/fish_input_writer.hpp"

namespace q5 {
namespace {

using testing::FishInput;
using testing::read_text_file;

constexpr int EXIT_NORMAL = 0, EXIT_INPUT_ERROR = 2, EXIT_INCOMPLETE = 6;

TEST(FishRun, SwitchedOffTheRunEndsNormallyWithoutFishFiles) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  testing::write_lines({"", "", "", "                 OFF"}, "fish.npt");
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  EXPECT_NE(read_text_file("console.txt").find("Normal termination at "), std::string::npos);
  for (const char* name : {"DIAGNOSTICS.OUT", "DATADEBUG.OUT", "BarChtX.dat", "Branch1.dat", "Fish1.dat"})
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

TEST(FishRun, FishHeldPastTheEndDayWriteThePlotFilesOfTheFirstCall) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  FishInput in;
  in.delay_date = 200.0;
  in.plot_intervals[4] = 99.0;  // May: no plots after the first call
  in.plot_one_water_body = true, in.plot_water_body = 2;  // headers, zones and captions only
  write_fish_input(in);
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  const std::string console = read_text_file("console.txt");
  EXPECT_NE(console.find("JDAY =    152.000"), std::string::npos) << console;
  EXPECT_NE(console.find("Normal termination at "), std::string::npos) << console;
  for (const char* name : {"Branch1.dat", "Fish1.dat", "BarChtX.dat"})
    EXPECT_EQ(read_text_file(name), read_text_file(std::string(Q5_TEST_DATA_DIR) + "/fish/example/" + name)) << name;
  EXPECT_EQ(read_text_file("DATADEBUG.OUT"), "");
}

// A restart file holds nothing of the fish: a run continued from one
// releases them afresh at its first step and says so in "q5.wrn", and the
// bar chart of that first call is the straight run's first one at the
// restart day.
TEST(FishRun, ARestartedRunReleasesTheFishAfreshWithAWarning) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  testing::write_one_dated_restart_file("136.500");
  FishInput in;
  in.delay_date = 200.0;
  in.plot_intervals[4] = 99.0;
  in.plot_one_water_body = true, in.plot_water_body = 2;
  write_fish_input(in);
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << read_text_file("console.txt");
  if (std::filesystem::exists("q5.wrn")) {
    EXPECT_EQ(read_text_file("q5.wrn").find("released afresh"), std::string::npos);
  }
  testing::RestartPoint point;
  testing::normalised_state(".", "rso136.opt", &point);
  ASSERT_GE(point.jday, 136.5);

  testing::restart_from("rso136.opt");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << read_text_file("console.txt");
  EXPECT_NE(read_text_file("console.txt").find("Normal termination at "), std::string::npos);
  const std::string warnings = read_text_file("q5.wrn");
  const std::string warning = "The fish are released afresh from fish.npt on JDAY";
  const auto at = warnings.find(warning);
  ASSERT_NE(at, std::string::npos) << warnings;
  const std::string line = warnings.substr(at, warnings.find('\n', at) - at);
  EXPECT_TRUE(line.ends_with(": a restart file holds no fish")) << line;
  EXPECT_NEAR(std::stod(line.substr(warning.size())), point.jday, 1e-6) << line;

  std::string chart = read_text_file(std::string(Q5_TEST_DATA_DIR) + "/fish/example/BarChtX.dat");
  const std::string first_day = "JDAY    121.00";
  ASSERT_NE(chart.find(first_day), std::string::npos);
  chart.replace(chart.find(first_day), first_day.size(), "JDAY " + io::Format("(F9.2)").record({point.jday}));
  EXPECT_EQ(read_text_file("BarChtX.dat"), chart);
}

TEST(FishRun, WhatTheFishModelCannotDoYetStopsTheRunNamingIt) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  FishInput in;
  in.delay_date = 130.0;
  write_fish_input(in);
  EXPECT_EQ(testing::run_program_process(), EXIT_INCOMPLETE);
  EXPECT_EQ(read_text_file("console.txt"),
            "q5: fish.npt switches on what this program cannot do yet: fish movement (DELAYDATE 130.0 is not after the "
            "end day 152.0); the run stops\n");
}

TEST(FishRun, AShortFishInputEndsTheRunWithAnInputErrorNamingIt) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  testing::write_lines({""}, "fish.npt");
  EXPECT_EQ(testing::run_program_process(), EXIT_INPUT_ERROR);
  const std::string console = read_text_file("console.txt");
  EXPECT_NE(console.find("Input error in file \"fish.npt\", line 2, master card: expected a further line"),
            std::string::npos)
      << console;
  EXPECT_NE(read_text_file("q5.err").find("\"fish.npt\", line 2"), std::string::npos);
}

}  // namespace
}  // namespace q5
