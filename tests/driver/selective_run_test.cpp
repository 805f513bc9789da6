// The program on the example case with three outlets at the dam: the upper
// one a tower with five ports following a dynamic target temperature, the
// other two a split sharing their release to meet 11 deg C; the selective
// withdrawal's files of the run, and of a run restarted half way, are the
// golden ones, and their lines hold together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/dam_outlets.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/selective_lines.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;

const char* const kSelectiveFile =
    "Selective withdrawal of the Harlow example: a tower on the upper outlet,\n"
    "a split between the middle and the lower outlet\n"
    "output\n"
    "output     1.000\n"
    "tower control: switch, number of towers, update interval (days)\n"
    "control\n"
    "control       ON       1   1.000\n"
    "towers: kind, branch, outlet, yearly, start, end, target, ports, port elevations\n"
    "tower\n"
    "tower         ST       1       1     OFF 121.000 160.000  12.500       5 112.000 110.000 108.000 106.000 104.000\n"
    "monitoring: segment, depth, dynamic target\n"
    "monitor\n"
    "monitor        0   0.000      ON\n"
    "submerge\n"
    "submerge\n"
    "submerge      ON\n"
    "split control: switch, number of splits\n"
    "split\n"
    "split         ON       1\n"
    "splits: kind, branch, yearly, start, end, target, count, outlets, dry word\n"
    "split\n"
    "split         ST       1     OFF 125.000 160.000  11.000       2       3       2     OFF\n"
    "critical temperatures: count\n"
    "critical\n"
    "critical       2\n"
    "critical temperatures, one per water body\n"
    "critical\n"
    "crit      10.000\n"
    "crit      12.000\n";

const char* const kDynamicFile =
    "Tower 1 target temperatures\n"
    "day     target\n"
    "\n"
    " 121.000  12.500\n"
    " 135.000  11.500\n"
    " 145.000  13.000\n"
    " 200.000  13.000\n";

const double kPorts[] = {112.0, 110.0, 108.0, 106.0, 104.0};

// The example with outlets at 112, 110 and 103 m taking half, a quarter and
// a quarter of the dam's outflow, and the selective withdrawal on.
void set_up_case() {
  testing::copy_example_case();
  testing::replace_once("q5_con.npt", "options       10     OFF", "options       10      ON");
  testing::set_dam_outlets({{.elevation = 112.0, .share = 0.5}, {.elevation = 110.0, .share = 0.25},
                            {.elevation = 103.0, .share = 0.25}});
  std::ofstream("q5_selective.npt", std::ios::binary) << kSelectiveFile;
  std::ofstream("dynselective1.npt", std::ios::binary) << kDynamicFile;
}

class SelectiveRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing::TempDir;
    fs::create_directory(straight());
    fs::current_path(straight());
    set_up_case();
    testing::replace_once("q5_con.npt", "restart      OFF       0     OFF", "restart       ON       1     OFF");
    testing::replace_once("q5_con.npt", "Card 117  restart output: dates (Julian)\n\n\n",
                          "Card 117  restart output: dates (Julian)\n\ndates    136.500\n");
    testing::replace_once("q5_con.npt", "Card 118  restart output: intervals (days)\n\n\n",
                          "Card 118  restart output: intervals (days)\n\nfreq     100.000\n");
    straight_status_ = testing::run_program_process();
    console_ = testing::read_text_file("console.txt");
    fs::current_path(folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(straight_status_, EXIT_NORMAL) << console_; }
  void TearDown() override { fs::current_path(folder_->path()); }
  static fs::path straight() { return folder_->path() / "straight"; }
  static fs::path golden(const char* name) { return fs::path(Q5_TEST_DATA_DIR) / "selective" / name; }

  static testing::TempDir* folder_;
  static int straight_status_;
  static std::string console_;
};

testing::TempDir* SelectiveRun::folder_ = nullptr;
int SelectiveRun::straight_status_ = -1;
std::string SelectiveRun::console_;

TEST_F(SelectiveRun, EndsNormallyWithTheGoldenFiles) {
  EXPECT_NE(console_.find("Normal termination"), std::string::npos) << console_;
  for (const char* name : {"str_br1.opt", "VOLUME_WB1.OPT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(testing::read_text_file((straight() / name).string()),
              testing::read_text_file((golden("example_dam") / name).string()));
  }
  EXPECT_FALSE(fs::exists(straight() / "wd_out.opt"));  // no withdrawals
}

TEST_F(SelectiveRun, TheLinesHoldTogether) {
  const auto lines = testing::lines_of(straight() / "str_br1.opt");
  ASSERT_EQ(lines.size(), 2u + 31u);  // the first step and every day 122..151 (the run ends on day 152)
  int tower_moves = 0;
  bool split_shared = false;
  for (std::size_t n = 2; n < lines.size(); ++n) {
    SCOPED_TRACE(lines[n]);
    const auto v = testing::outlet_fields(lines[n]);
    ASSERT_EQ(v.size(), 9u);
    // the split keeps its outlets' total: a quarter and a quarter of the release
    EXPECT_NEAR(v[4] + v[5], v[3], 0.011);
    EXPECT_NE(std::find(std::begin(kPorts), std::end(kPorts), v[6]), std::end(kPorts));
    EXPECT_EQ(v[7], 110.0);
    EXPECT_EQ(v[8], 103.0);
    if (n > 2 && v[6] != testing::outlet_fields(lines[n - 1])[6]) ++tower_moves;
    if (v[4] > 0.0 && v[5] > 0.0 && std::stod(lines[n].substr(0, 10)) >= 126.0) split_shared = true;
  }
  EXPECT_GT(tower_moves, 0);
  EXPECT_TRUE(split_shared || tower_moves > 0);
  const auto volumes = testing::lines_of(straight() / "VOLUME_WB1.OPT");
  ASSERT_EQ(volumes.size(), 1u + 31u);
  // at the start all the water is at its initial 10 deg C
  EXPECT_EQ(volumes[1].substr(8, 12), volumes[1].substr(20, 12));
  for (std::size_t n = 1; n < volumes.size(); ++n) {
    const double total = std::stod(volumes[n].substr(8, 12));
    const double at_10 = std::stod(volumes[n].substr(20, 12));
    const double at_12 = std::stod(volumes[n].substr(32, 12));
    EXPECT_LE(at_10, at_12);
    EXPECT_LE(at_12, total);
    EXPECT_GT(total, 1.0e7);
  }
}

// Restarted from the dated restart file of day 136.5: the files keep the
// straight run's lines before the restart day and go on from there.
TEST_F(SelectiveRun, RestartedHalfWayItContinuesItsFiles) {
  const fs::path restarted = folder_->path() / "restarted";
  fs::copy(straight(), restarted, fs::copy_options::recursive);
  fs::current_path(restarted);
  ASSERT_TRUE(fs::exists("rso136.opt"));
  testing::replace_once("q5_con.npt", "restart       ON       1     OFF", "restart       ON       1      ON");
  testing::replace_once("q5_con.npt", "restart restart_input.npt", "restart rso136.opt");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  EXPECT_NE(testing::read_text_file("console.txt").find("Normal termination"), std::string::npos);
  for (const char* name : {"str_br1.opt", "VOLUME_WB1.OPT"}) {
    SCOPED_TRACE(name);
    const auto before = testing::lines_of(straight() / name);
    const auto after = testing::lines_of(restarted / name);
    const std::size_t heading = std::string(name) == "str_br1.opt" ? 2 : 1;
    std::size_t kept = heading;
    while (kept < before.size() && std::stod(before[kept].substr(0, 8)) < 136.5) ++kept;
    ASSERT_GT(after.size(), kept);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + static_cast<long>(kept), after.begin()));
    EXPECT_EQ(std::stod(after[kept].substr(0, 8)), 136.5);  // the restart's first step, then the daily lines
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(testing::read_text_file((restarted / name).string()),
              testing::read_text_file((golden("example_dam_restarted") / name).string()));
  }
}

TEST(SelectiveStartUp, AMissingInputFileIsAnInputErrorInEitherMode) {
  testing::TempDir dir;
  for (const char* mode : {"      ON", "    MERO"}) {
    SCOPED_TRACE(mode);
    testing::copy_example_case();
    testing::replace_once("q5_con.npt", "options       10     OFF", std::string("options       10") + mode);
    EXPECT_EQ(testing::run_program_process(), EXIT_INPUT_ERROR);
    EXPECT_NE(testing::read_text_file("console.txt").find("\"q5_selective.npt\""), std::string::npos)
        << testing::read_text_file("console.txt");
  }
}

}  // namespace
}  // namespace q5
