// The program with "fish.npt" beside its control file, on the project's
// example case: switched off it writes no fish file; switched on with the
// fish held until after the end day it ends normally with the plot files of
// its one plot time; what the fish model cannot do yet stops it, and a
// malformed "fish.npt" ends it with an input error naming the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "driver/support/example_case.hpp"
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

TEST(FishRun, WhatTheFishModelCannotDoYetStopsTheRunNamingIt) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  FishInput in;
  in.delay_date = 130.0;
  write_fish_input(in);
  EXPECT_EQ(testing::run_program_process(), EXIT_INCOMPLETE);
  EXPECT_EQ(read_text_file("console.txt"),
            "q5: fish.npt switches on what this program cannot do yet: fish that swim (DELAYDATE 130.0 is not after "
            "the end day 152.0 and PARTICLE ONLY TRANSPORT is off); the run stops\n");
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
