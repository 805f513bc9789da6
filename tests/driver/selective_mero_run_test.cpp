// The program on the example case with the blended selective withdrawal: a
// group of four outlets at the dam (a floating outlet of the first priority,
// two fixed outlets of the second, a nonblended one) meeting 11 deg C, and a
// tower with five ports on a fifth outlet. The run ends normally with the
// golden files, the group releases what the outflow series schedules for its
// outlets, and the nonblended outlet keeps its own flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/dam_outlets.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/selective_lines.hpp"
#include "sources_sinks/selective_mero_file_writer.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;

// Each outlet's part of the dam's scheduled outflow.
constexpr double kShare[] = {0.25, 0.125, 0.125, 0.25, 0.25};
const double kPorts[] = {112.0, 110.0, 108.0, 106.0, 104.0};

void set_up_case() {
  testing::copy_example_case();
  testing::replace_once("q5_con.npt", "options       10     OFF", "options       10    MERO");
  std::vector<testing::DamOutlet> outlets;
  const double elevations[] = {112.0, 108.0, 103.0, 106.0, 110.0};
  for (int n = 0; n < 5; ++n) outlets.push_back({.elevation = elevations[n], .share = kShare[n]});
  testing::set_dam_outlets(outlets);

  testing::BlendedFile f;
  f.tower_word = "      ON";
  testing::TowerLine tower;
  tower.outlet = 5;
  tower.start = 121.0;
  tower.end = 160.0;
  tower.target = 12.5;
  tower.ports = std::vector<double>(std::begin(kPorts), std::end(kPorts));
  tower.submerge = "      ON";
  f.towers = {tower};
  testing::GroupLine group;
  group.start = 120.0;
  group.end = 160.0;
  group.target = 11.0;
  group.outlets = {1, 2, 3, 4};
  group.float_depth = {3.0};
  group.priority = {0, 1, 1, -1};
  f.groups = {group};
  f.critical = {{10.0}, {12.0}};
  testing::write_blended_file(f);
}

// The scheduled outflow of the dam by day of record.
std::map<double, double> scheduled_outflow() {
  std::map<double, double> q;
  const auto lines = testing::lines_of("outflow_branch_1.npt");
  for (std::size_t n = 3; n < lines.size(); ++n) {
    if (lines[n].size() < 16) continue;
    double sum = 0.0;
    for (std::size_t at = 8; at + 8 <= lines[n].size(); at += 8) sum += std::stod(lines[n].substr(at, 8));
    q[std::stod(lines[n].substr(0, 8))] = sum;
  }
  return q;
}

class BlendedRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing::TempDir;
    set_up_case();
    status_ = testing::run_program_process();
    console_ = testing::read_text_file("console.txt");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    fs::current_path(folder_->path());
    ASSERT_EQ(status_, EXIT_NORMAL) << console_;
  }
  static fs::path golden(const char* name) {
    return fs::path(Q5_TEST_DATA_DIR) / "selective" / "example_dam_blended" / name;
  }

  static testing::TempDir* folder_;
  static int status_;
  static std::string console_;
};

testing::TempDir* BlendedRun::folder_ = nullptr;
int BlendedRun::status_ = -1;
std::string BlendedRun::console_;

TEST_F(BlendedRun, EndsNormallyWithTheGoldenFiles) {
  EXPECT_NE(console_.find("Normal termination"), std::string::npos) << console_;
  for (const char* name : {"str_br1.opt", "Volume_wb1.opt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(testing::read_text_file(name), testing::read_text_file(golden(name).string()));
  }
  EXPECT_FALSE(fs::exists("wd_out.opt"));
}

TEST_F(BlendedRun, TheGroupReleasesItsScheduledOutflowAndMeetsItsTarget) {
  const auto scheduled = scheduled_outflow();
  const auto lines = testing::lines_of("str_br1.opt");
  ASSERT_GT(lines.size(), 20u);
  int tower_moves = 0;
  for (std::size_t n = 2; n < lines.size(); ++n) {
    SCOPED_TRACE(lines[n]);
    const double day = std::stod(lines[n].substr(0, 10));
    const auto v = testing::outlet_fields(lines[n]);
    ASSERT_EQ(v.size(), 15u);
    const double temperature[] = {v[0], v[1], v[2], v[3]};
    const double flow[] = {v[5], v[6], v[7], v[8]};
    const double elevation[] = {v[10], v[11], v[12], v[13]};
    // the series holds a record each day: the release of the day's record
    const double q = std::prev(scheduled.upper_bound(day))->second;
    const double group_release = flow[0] + flow[1] + flow[2] + flow[3];
    EXPECT_NEAR(group_release, 0.75 * q, 0.021);
    EXPECT_NEAR(flow[3], 0.25 * q, 0.006);   // the nonblended outlet keeps its own flow
    EXPECT_NEAR(v[9], 0.25 * q, 0.006);      // the tower's outlet is no part of the group
    EXPECT_EQ(elevation[1], 108.0);
    EXPECT_EQ(elevation[2], 103.0);
    EXPECT_EQ(elevation[3], 106.0);
    EXPECT_LT(elevation[0], 120.0);          // three metres below the face level
    if (n > 2) {
      EXPECT_NE(std::find(std::begin(kPorts), std::end(kPorts), v[14]), std::end(kPorts));
    }
    if (n > 2 && v[14] != testing::outlet_fields(lines[n - 1])[14]) ++tower_moves;
    // the mix of the group's outflows lies within the range of its outlets' temperatures
    if (group_release > 0.0 && n > 3) {
      double mix = 0.0;
      for (int k = 0; k < 4; ++k) mix += flow[k] * temperature[k];
      mix /= group_release;
      EXPECT_LE(mix, *std::max_element(temperature, temperature + 4) + 0.01);
      EXPECT_GE(mix, *std::min_element(temperature, temperature + 4) - 0.01);
    }
  }
  EXPECT_GT(tower_moves, 0);
}

// A blending group of one outlet is refused at set-up with a line of its
// own in "q5.err" and no text for the console; the run still ends through
// the end of the run, and its last console line points to the error file.
TEST(BlendedStartUp, ASetUpErrorEndsWithTheRuntimeErrorLine) {
  testing::TempDir dir;
  set_up_case();
  testing::BlendedFile f;
  testing::GroupLine group;
  group.outlets = {1};
  group.priority = {0};
  f.groups = {group};
  f.critical = {{10.0}};
  testing::write_blended_file(f);
  EXPECT_EQ(testing::run_program_process(), EXIT_RUNTIME_ERROR);
  EXPECT_EQ(testing::read_text_file("console.txt"), "Runtime error - see q5.err\n");
  EXPECT_NE(testing::read_text_file("q5.err").find("ERROR-- Less than two outlets specified for blending group 1"),
            std::string::npos)
      << testing::read_text_file("q5.err");
  EXPECT_TRUE(fs::exists("Q5Errordump.opt"));
}

}  // namespace
}  // namespace q5
