// The whole program on the example case with the components' entry points
// replaced by doubles that leave the water at rest: the run goes from the
// start to the end day with one console line a day and ends normally, and a
// boundary file that ends before the end day ends the run in order.
#include "driver/program.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "boundary/interpolate_time_varying_data.hpp"
#include "boundary/update_time_varying_data.hpp"
#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "layers/layeraddsub.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

// Still water: no attempt changes anything and every one stands; the
// temperature stays as it is.
StepCalls still_water() {
  StepCalls c;
  c.update_boundary_data = UPDATE_TIME_VARYING_DATA;
  c.interpolate_boundary_data = INTERPOLATE_TIME_VARYING_DATA;
  const auto nothing = [](Model&) {};
  c.wind_at_two_metres = nothing;
  c.sources_and_sinks = nothing;
  c.hydro_first_pass = nothing;
  c.hydro_second_pass = nothing;
  c.stability_tests = [](Model&) { return AttemptVerdict::accept; };
  c.restore_saved_state = nothing;
  c.temperature = [](Model& m) { std::copy(m.main.T2.begin(), m.main.T2.end(), m.trans.T1.begin()); };
  c.water_quality = nothing;
  c.surface_layer_adjustment = LAYERADDSUB;
  c.balances = nothing;
  c.periodic_output = nothing;
  return c;
}

TEST(ProgramRun, TheExampleRunsFromTheStartToTheEndDay) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  std::ostringstream console;
  EXPECT_EQ(run_program(console, still_water()), EXIT_NORMAL);
  const std::string text = console.str();
  // a line on every whole day from 121 (the first step) to the end, with the
  // step the next pass takes, then the end message
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "JDAY =    121.007 DLT =   600. DLTAV =   600. NV = 0\n");
  EXPECT_NE(text.find("\nJDAY =    151.000 DLT =   600. DLTAV =   600. NV = 0\n"), std::string::npos) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\nJDAY =    152.000 DLT =   600. DLTAV =   600. NV = 0\n"
                                                 "Normal termination at \\d\\d:\\d\\d:\\d\\d on \\d\\d/\\d\\d/\\d\\d\n$")))
      << text;
  EXPECT_FALSE(std::filesystem::exists("q5.wrn"));
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
}

// The program itself, with every component it has, on the example case:
// start to end day, the statistics at the end of the snapshot listing.
TEST(ProgramRun, TheProgramRunsTheExampleToNormalTermination) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  const std::string console = testing::read_text_file("console.txt");
  EXPECT_TRUE(std::regex_search(console, std::regex("\nJDAY =    152.000 DLT = [ 0-9.]{6} DLTAV = [ 0-9.]{6} NV = \\d+\n"
                                                    "Normal termination at \\d\\d:\\d\\d:\\d\\d on \\d\\d/\\d\\d/\\d\\d\n$")))
      << console;
  const std::string listing = testing::read_text_file("snapshot_1.opt");
  EXPECT_NE(listing.find("\nRuntime statistics\n  Grid                 = 16 x 15\n"), std::string::npos);
  EXPECT_NE(listing.find("\n  Simulation time      = 31 days .00 hours\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
}

TEST(ProgramRun, AnInflowFileEndingBeforeTheEndDayEndsTheRunInOrder) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  std::string inflow = testing::read_text_file("inflow_branch_1.npt");
  inflow.resize(inflow.find(" 131.000"));  // the last record is that of day 130
  std::ofstream("inflow_branch_1.npt", std::ios::binary | std::ios::trunc) << inflow;
  std::ostringstream console;
  EXPECT_EQ(run_program(console, still_water()), EXIT_INPUT_ERROR);
  const std::string message =
      "Input error in file \"inflow_branch_1.npt\", line 15, record after the one of day 130.000: expected a "
      "further line, found the end of the file";
  const std::string text = console.str();
  EXPECT_NE(text.find("\nJDAY =    130.000 DLT =   600. DLTAV =   600. NV = 0\n" + message +
                      "\nRuntime error - see q5.err\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(testing::read_text_file("q5.err"), message + "\n");
  EXPECT_FALSE(std::filesystem::exists("q5.wrn"));
  EXPECT_TRUE(std::filesystem::exists("Q5Errordump.opt"));
}

}  // namespace
}  // namespace q5
