// The program on two weeks of the project's example case with passive
// particles, or fish that swim by their rules through null temperature and
// oxygen fields, released on day 125 near the upstream end of the reservoir, a
// gillnet across it downstream of the release, a survey box drifting down
// over the release and the summary switched on: the run ends normally, the
// net catches and the box detects them, every zone has the rows it declares
// and its rows add up to the zone's total.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/support/example_case.hpp"
#include "support/fish_input_writer.hpp"

namespace q5 {
namespace {

using testing::FishInput;
using testing::read_text_file;

FishInput sampled_particles() {
  FishInput in;
  in.master_switch = " ON";
  in.particle_only = true;
  in.delay_date = 125.0;
  in.fish_per_cell = 5;
  in.release_segments = {4};  // 1000 m down the branch
  in.release_top_layers = {2};
  in.release_bottom_layers = {5};
  in.initial = {250.0, 0.5, 0.2, 1.0, 0.0, 0.0, 0.0};
  in.plot_intervals.fill(5.0);
  in.gillnet_count = 1;
  in.gillnets_on = true;
  in.gillnet_depth_bin = 5.0;
  in.gillnets = {{{125, 135, 0, 24, 1500, -1000, 1000, 0, 50, 1}}};
  in.survey_count = 1;
  in.surveys_on = true;
  in.survey_depth_bin = 2.0;
  in.surveys = {{{125, 135, 0, 24, 1000, 1400, 0.0005, -1000, 1000, 0, 40, 1}}};
  return in;
}

struct Zone {
  int declared = 0;
  std::vector<std::string> rows;
  int total = 0;  // the caption's count
};

// The zones of a sample file; `count` is the caption text before the zone's total.
std::vector<Zone> zones(const std::string& text, const std::string& count) {
  std::vector<Zone> found;
  std::istringstream file(text);
  bool in_rows = false;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("ZONE")) {
      found.emplace_back();
      found.back().declared = std::stoi(line.substr(line.find("I=") + 2, 4));
      in_rows = true;
    } else if (line.starts_with("TEXT")) {
      in_rows = false;
      const auto at = line.find(count);
      if (at != std::string::npos) found.back().total = std::stoi(line.substr(at + count.size(), 7));
    } else if (in_rows) {
      found.back().rows.push_back(line);
    }
  }
  return found;
}

// Fish that swim by every rule through a warm, well oxygenated surface over
// cold, poor water at depth.
FishInput sampled_swimmers() {
  FishInput in = sampled_particles();
  in.particle_only = false;
  in.null_wq = true, in.null_wq_linear = true;
  in.null_temperature_mode = in.null_do_mode = 1;
  in.null_t_vertical = {24.0, 0.0, 0.0, 8.0, 14.0};  // linear from the surface layer down to layer 14
  in.null_do_vertical = {9.0, 0.0, 0.0, 2.0};
  in.rule_switches = {true, true, true, true, true, true, true};
  return in;
}

void expect_sampled_run(const FishInput& fish) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 135.000");
  write_fish_input(fish);
  ASSERT_EQ(testing::run_program_process(), 0) << read_text_file("console.txt");
  const std::string console = read_text_file("console.txt");
  const auto summary = console.find(" RESULTS: How Often Factors were Dominant.\n");
  ASSERT_NE(summary, std::string::npos) << console;
  EXPECT_GT(console.find("Normal termination at "), summary);

  const auto nets = zones(read_text_file("VGILLNETS.OUT"), "# Fish Caught =");
  ASSERT_EQ(nets.size(), 1u);
  EXPECT_EQ(nets[0].declared, 11);  // bands of 5 m to 55 m
  ASSERT_EQ(nets[0].rows.size(), 11u);
  EXPECT_GT(nets[0].total, 0);
  EXPECT_LE(nets[0].total, 20);  // a particle is caught once
  int caught = 0;
  for (const auto& row : nets[0].rows) caught += std::stoi(row.substr(10, 7));
  EXPECT_EQ(caught, nets[0].total);

  const auto boxes = zones(read_text_file("VACOUSTICS.OUT"), "# Fish Detected =");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].declared, 21);
  ASSERT_EQ(boxes[0].rows.size(), 21u);
  EXPECT_GT(boxes[0].total, 0);
  int detected = 0;
  for (const auto& row : boxes[0].rows) detected += std::stoi(row.substr(10, 8));
  EXPECT_EQ(detected, boxes[0].total);

  std::istringstream finalfish(read_text_file("finalfish.dat"));
  int rows = 0;
  for (std::string line; std::getline(finalfish, line);) ++rows;
  EXPECT_EQ(rows, 3);
  EXPECT_TRUE(read_text_file("DIAGNOSTICS.OUT").ends_with(" into TecPlot Macro \"Animate_Temp_Flood.mcr\"\n"));
}

TEST(FishSamplingRun, TheNetCatchesAndTheBoxDetectsParticlesAndTheFilesHoldTheRowsTheyDeclare) {
  expect_sampled_run(sampled_particles());
}

TEST(FishSamplingRun, TheNetCatchesAndTheBoxDetectsSwimmingFishAndTheFilesHoldTheRowsTheyDeclare) {
  expect_sampled_run(sampled_swimmers());
}

}  // namespace
}  // namespace q5
