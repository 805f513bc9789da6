// The program with "fish.npt" beside its control file, on the project's
// example case: switched off it writes no fish file; switched on with the
// fish held until after the end day it ends normally with the plot files of
// its one plot time, and again from a restart file with the fish released
// afresh; fish that swim in null fields move, and a malformed "fish.npt"
// ends it with an input error naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "io/format.hpp"
#include "support/fish_input_writer.hpp"
#include "support/junction_case.hpp"

namespace q5 {
namespace {

using testing::FishInput;
using testing::read_text_file;

constexpr int EXIT_NORMAL = 0, EXIT_INPUT_ERROR = 2;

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

// Passive particles released on day 125 near the upstream end of the example
// reservoir and drifting toward its dam.
FishInput example_particles() {
  FishInput in;
  in.particle_only = true;
  in.delay_date = 125.0;
  in.fish_per_cell = 5;
  in.release_segments = {4};
  in.release_top_layers = {2};
  in.release_bottom_layers = {5};
  in.initial = {250.0, 0.5, 0.2, 1.0, 0.0, 0.0, 0.0};
  in.particle = {0.0, 1.0, 1.0};
  in.plot_intervals.fill(5.0);
  return in;
}

TEST(FishRun, ParticlesReleasedWithinTheRunDriftAndTwoRunsWriteTheSameFishFiles) {
  const char* files[] = {"DIAGNOSTICS.OUT", "DATADEBUG.OUT", "BarChtX.dat", "BarChtZ.dat", "Branch1.dat", "Fish1.dat",
                         "finalfish.dat"};
  std::vector<std::string> first;
  for (int run = 1; run <= 2; ++run) {
    testing::TempDir dir;
    testing::copy_example_case_the_program_runs();
    testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 135.000");  // two weeks
    write_fish_input(example_particles());
    EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
    const std::string console = read_text_file("console.txt");
    EXPECT_NE(console.find("Normal termination at "), std::string::npos) << console;
    std::vector<std::string> texts;
    for (const char* name : files) texts.push_back(read_text_file(name));
    if (run == 1) {
      first = texts;
      continue;
    }
    for (std::size_t n = 0; n < texts.size(); ++n) EXPECT_EQ(texts[n], first[n]) << files[n];
  }
  // the particles have drifted down the reservoir, and some have left it through the dam
  EXPECT_NE(first[1].find("Fish left the system on day "), std::string::npos) << first[1];
  const std::string& fish = first[5];
  const std::string released = "        1250.00    112.50";  // 250 m into segment 4, layer 2
  EXPECT_NE(fish.find(released), std::string::npos);
  EXPECT_EQ(fish.find(released, fish.rfind("ZONE")), std::string::npos);
}

// Fish that swim by every rule, schooling included, through null temperature
// and oxygen profiles (warm and well oxygenated at the surface, cold and poor
// at depth) of the example reservoir, released on day 125.
TEST(FishRun, SwimmingFishInNullTemperatureAndOxygenFieldsMoveAndTheRunEndsNormally) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 128.000");
  FishInput in = example_particles();
  in.particle_only = false;
  in.null_wq = true, in.null_wq_linear = true;
  in.null_temperature_mode = in.null_do_mode = 1;
  in.null_t_vertical = {24.0, 0.0, 0.0, 8.0, 14.0};  // linear from the surface layer down to layer 14
  in.null_do_vertical = {9.0, 0.0, 0.0, 2.0};
  in.rule_switches = {true, true, true, true, true, true, true};
  in.plot_intervals.fill(1.0);
  write_fish_input(in);
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  const std::string console = read_text_file("console.txt");
  EXPECT_NE(console.find("Normal termination at "), std::string::npos) << console;
  // every fish has left its release point by the last plot
  const std::string fish = read_text_file("Fish1.dat");
  const std::string released = "        1250.00    112.50";
  EXPECT_NE(fish.find(released), std::string::npos);
  EXPECT_EQ(fish.find(released, fish.rfind("ZONE")), std::string::npos);
  // and the last bar chart shows factors leading them
  const std::string chart = read_text_file("BarChtX.dat");
  std::istringstream rows(chart.substr(chart.rfind("ZONE")));
  std::string row;
  std::getline(rows, row);
  double shares = 0.0;
  for (int n = 0; n < 4 && std::getline(rows, row); ++n) shares += std::stod(row.substr(0, 5));
  EXPECT_GT(shares, 50.0) << chart;
}

TEST(FishRun, ParticlesOfATributaryPassIntoTheMainBranchAtTheJunction) {
  testing::TempDir dir;
  testing::write_junction_case(Q5_SOURCE_DIR "/example");
  FishInput in;
  in.particle_only = true;
  in.delay_date = 121.5;
  in.fish_per_cell = 5;
  in.release_groups = 2;
  in.release_segments = {15, 3};  // the tributary's last segment and the main branch upstream of the junction
  in.release_top_layers = {2, 2};
  in.release_bottom_layers = {6, 3};
  in.initial = {250.0, 0.5, 0.2, 1.0, 0.0, 0.0, 0.0};
  in.plot_intervals.fill(0.5);
  write_fish_input(in);
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  const std::string console = read_text_file("console.txt");
  EXPECT_NE(console.find("Normal termination at "), std::string::npos) << console;
  EXPECT_EQ(read_text_file("finalfish.dat"), "");
  // the count of particles in each branch at the plot times, every half day from the first call
  const auto counts = [](const std::string& name) {
    const std::string text = read_text_file(name), caption = "C=BLACK, H=2.1, T=\"";
    std::vector<int> n;
    for (auto at = text.find(caption); at != std::string::npos; at = text.find(caption, at + 1))
      if (text[at + caption.size()] != '#') n.push_back(std::stoi(text.substr(at + caption.size(), 6)));
    return n;
  };
  const std::vector<int> main_branch = counts("Fish1.dat"), tributary = counts("Fish2.dat");
  ASSERT_EQ(main_branch.size(), 6u);
  ASSERT_EQ(tributary.size(), 6u);
  EXPECT_EQ(tributary.front(), 25);
  EXPECT_EQ(tributary.back(), 0);  // every particle of the tributary has passed the junction
  EXPECT_EQ(main_branch.front(), 10);
  EXPECT_EQ(*std::max_element(main_branch.begin(), main_branch.end()), 35);
  EXPECT_LT(main_branch.back(), 35);  // and some have left through the dam
  EXPECT_NE(read_text_file("DATADEBUG.OUT").find("at the downstream end"), std::string::npos);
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
