// The program on the project's example case with the fish-habitat switch on:
// it writes the whole-model, water-body and branch files on the time-series
// schedule and ends normally; a run restarted half way from its own dated
// restart file continues them to the same bytes as the straight run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/format.hpp"

#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "fish/habitat_fixture.hpp"
#include "support/scaled_example_case.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;
using testing::file_lines;
using testing::read_text_file;

constexpr int EXIT_NORMAL = 0;

void switch_habitat_on() {
  testing::replace_once("q5_con.npt", "options       10     OFF     OFF", "options       10     OFF      ON");
  testing::HabitatInput in;
  in.summary = "habitat.csv";
  in.segments = {10};
  in.write();
}

const std::vector<std::string> kVolumeFiles = {"habitat.csv", "fish_habitat_wb1.opt", "fish_habitat_br1.opt"};

TEST(HabitatRun, TheExampleCaseWritesTheVolumeFilesOnTheTimeSeriesSchedule) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  switch_habitat_on();
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << read_text_file("console.txt");
  EXPECT_NE(read_text_file("console.txt").find("Normal termination at "), std::string::npos);
  // Oxygen is not simulated: no water-quality or sediment file.
  for (const char* name : {"wq_column.csv", "wq_surface.csv", "sediment.csv"}) EXPECT_FALSE(fs::exists(name)) << name;
  const auto summary = file_lines("habitat.csv");
  const auto water_body = file_lines("fish_habitat_wb1.opt");
  const auto branch = file_lines("fish_habitat_br1.opt");
  ASSERT_GT(summary.size(), 7u + 200u);  // eight records a day over 31 days
  EXPECT_EQ(water_body[1], " FOR WATERBODY: 1");
  EXPECT_EQ(branch[1], " FOR BRANCH: 1");
  EXPECT_EQ(summary[6], "JDAY,%VOL-trout,HAB-VOL(m3)-trout,%VOL-bass,HAB-VOL(m3)-bass,");
  // One water body of one branch: the three files agree line for line but the second.
  ASSERT_EQ(water_body.size(), summary.size());
  ASSERT_EQ(branch.size(), summary.size());
  for (std::size_t n = 0; n < summary.size(); ++n) {
    if (n == 1) continue;
    EXPECT_EQ(water_body[n], summary[n]) << n;
    EXPECT_EQ(branch[n], summary[n]) << n;
  }
  // The first record at the first step, then one every 0.125 days; shares in 0..100.
  const double first = std::stod(summary[7].substr(0, 10));
  EXPECT_GT(first, 121.0);
  EXPECT_LT(first, 121.01);
  double previous = 0.0;
  for (std::size_t n = 7; n < summary.size(); ++n) {
    const double day = std::stod(summary[n].substr(0, 10));
    EXPECT_GT(day, previous) << summary[n];
    previous = day;
    for (const std::size_t at : {11u, 33u}) {
      const double share = std::stod(summary[n].substr(at, 8));
      EXPECT_GE(share, 0.0) << summary[n];
      EXPECT_LE(share, 100.0) << summary[n];
    }
  }
  EXPECT_LE(previous, 152.0);
  EXPECT_EQ(summary.size() - 7, 1 + static_cast<std::size_t>((previous - 121.0) / 0.125 + 0.5));
}

// A generated reservoir with oxygen, algae, the inorganic nutrients and the
// first-order sediment: the water-quality and sediment files follow the
// volume files record for record, with the case's constituent names.
TEST(HabitatRun, WithOxygenSimulatedTheWaterQualityAndSedimentFilesFollowTheSchedule) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                                     testing::ScaledCase{.segments = 16, .layers = 15, .oxygen_and_algae = true,
                                                         .algal_groups = 1, .sediment = true,
                                                         .inorganic_nutrients = true});
  testing::replace_once("q5_con.npt", "options       10     OFF     OFF", "options       10     OFF      ON");
  testing::HabitatInput in;
  in.segments = {5, 14};
  in.write();
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << read_text_file("console.txt");
  const auto summary = file_lines("habitat.csv");
  const auto column = file_lines("wq_column.csv");
  const auto surface = file_lines("wq_surface.csv");
  const auto sediment = file_lines("sediment.csv");
  const std::size_t records = summary.size() - 7;
  ASSERT_GT(records, 200u);
  ASSERT_EQ(column.size(), records + 2);
  ASSERT_EQ(surface.size(), records + 2);
  ASSERT_EQ(sediment.size(), records + 1);
  EXPECT_EQ(column[0], "Volume weighted WQ parameters at segments:    5   14");
  EXPECT_TRUE(surface[1].ends_with(",Gamma(m-1)- 14,")) << surface[1];
  std::string segments = "JDAY,";
  for (int i = 2; i <= 15; ++i) segments += io::Format("(I3,',')").record({i});
  EXPECT_EQ(sediment[0], segments);
  for (std::size_t n = 0; n < records; ++n) {
    const std::string day = summary[7 + n].substr(0, 10);
    ASSERT_EQ(column[2 + n].substr(0, 10), day);
    ASSERT_EQ(surface[2 + n].substr(0, 10), day);
    ASSERT_EQ(sediment[1 + n].substr(0, 10), day);
  }
  // Oxygen of the column means: capped at saturation, never above the
  // saturation of water at 0 deg C (14.6 g/m3); the sediment is never negative.
  for (std::size_t n = 2; n < column.size(); ++n) {
    for (const std::size_t seg : {0u, 1u}) {
      const double oxygen = std::stod(column[n].substr(11 + 11 * (6 * seg + 3), 10));
      EXPECT_GT(oxygen, 0.0) << column[n];
      EXPECT_LT(oxygen, 14.7) << column[n];
    }
  }
  EXPECT_GE(std::stod(sediment.back().substr(11, 13)), 0.0);
}

// Two days with a dated restart file at day 122 and the time-series output
// due at every step, so that the straight and the restarted run make the same
// periodic calls.
void set_up_straight_run() {
  testing::copy_example_case_the_program_runs();
  switch_habitat_on();
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 123.000");
  testing::replace_once("q5_con.npt", "series     0.125", "series     0.001");
  testing::write_one_dated_restart_file("122.000");
}

TEST(HabitatRun, ARestartedRunContinuesTheFilesToTheBytesOfTheStraightRun) {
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
  testing::restart_from("rso122.opt");
  // The copies of the files end with the records up to the restart day (the
  // last written by the step that wrote the restart file) and a record of
  // some other run after it: the restarted run must cut that one off and
  // write every later record again.
  for (const auto& name : kVolumeFiles) {
    const auto lines = file_lines(name);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    for (std::size_t n = 0; n < lines.size() && (n < 7 || std::stod(lines[n].substr(0, 10)) <= 122.0); ++n)
      out << lines[n] << '\n';
    out << "   122.500,  -1.00,  0.1000E+01,  -1.00,  0.1000E+01,\n";
  }
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << read_text_file("console.txt");
  EXPECT_NE(read_text_file("console.txt").find("Normal termination at "), std::string::npos);
  for (const auto& name : kVolumeFiles) {
    const bool same = read_text_file((restarted / name).string()) == read_text_file((straight / name).string());
    EXPECT_TRUE(same) << name;
  }
  // The restart day lies inside the files: records on both sides of it.
  const auto lines = file_lines("habitat.csv");
  ASSERT_GT(lines.size(), 8u);
  EXPECT_LT(std::stod(lines[7].substr(0, 10)), 122.0);
  EXPECT_GT(std::stod(lines.back().substr(0, 10)), 122.9);
}

}  // namespace
}  // namespace q5
