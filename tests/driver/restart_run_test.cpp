// A run restarted half way from its own dated restart file, in a copy of the
// straight run's folder, ends in the state of the straight run and leaves the
// same output files: the kept part of every file is the straight run's, the
// continued part is written again the same. The expected differences are
// named: the time-series files and "wl.opt" get a row at the restart's first
// step (their schedule is due then), which shifts their later rows; pages of
// the snapshot listing written after the restart carry "Model restarted at"
// and the clock of the restarted run. A generated reservoir whose water
// stands above its surface layer restarts to the same state as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "input/input.hpp"
#include "input/restart_further_input.hpp"
#include "input/restart_input.hpp"
#include "io/units.hpp"
#include "output/restart_output.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;
using testing::bytes_of;
using testing::lines_of;
using testing::normalised_state;
using testing::RestartPoint;

void set_up_straight_run() {
  testing::copy_example_case();
  // One dated restart file in the middle of the month, the limiting-step
  // lines and table in the snapshots, the ancillary files of segment 10 every
  // quarter day and the withdrawal files of the dam.
  testing::write_one_dated_restart_file("136.500");
  testing::replace_once("q5_con.npt", "outlets      OFF", "outlets       ON");
  testing::replace_once("q5_con.npt", "limits       OFF", "limits        ON");
  // Daily profile, spreadsheet, vector-plot and contour output (the last
  // with "flowbal.opt", the volume balance being on).
  for (const char* card : {"Card 78  profile output per water body: switch, number of dates, number of segments",
                           "Card 85  spreadsheet output per water body: switch, number of dates, number of segments"}) {
    testing::replace_once("q5_con.npt", std::string(card) + "\n\nbody 1       OFF       1       1",
                          std::string(card) + "\n\nbody 1        ON       1       1");
  }
  testing::replace_once("q5_con.npt", "switch, number of dates\n\nbody 1       OFF       1\nCards 93-94",
                        "switch, number of dates\n\nbody 1        ON       1\nCards 93-94");
  testing::replace_once("q5_con.npt", "body 1       OFF       1     OFF", "body 1        ON       1     OFF");
  std::string anc;
  for (int n = 1; n <= 16; ++n) anc += "free line " + std::to_string(n) + "\n";
  anc += "card A\n\nanc           ON       1       1\ncard B\n\ndates    121.000\ncard C\n\nevery      0.250\n";
  anc += "card D\n\nsegment       10\ncard E\n\nname    layers.csv\n";
  std::ofstream("Q5_con_anc.npt", std::ios::binary) << anc;
}

// The straight run with its dated restart file, made once for the tests of
// this file in a folder of its own; each test restarts in a copy of it.
class RestartRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing::TempDir;
    const fs::path straight = folder_->path() / "straight";
    fs::create_directory(straight);
    fs::current_path(straight);
    set_up_straight_run();
    straight_status_ = testing::run_program_process();
    fs::current_path(folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(straight_status_, EXIT_NORMAL); }

  static fs::path straight() { return folder_->path() / "straight"; }
  // A copy of the straight run's folder, set to restart from `restart_file`;
  // the working folder becomes the copy.
  static fs::path restarted_copy(const std::string& name, const std::string& restart_file) {
    const fs::path copy = folder_->path() / name;
    fs::remove_all(copy);
    fs::copy(straight(), copy, fs::copy_options::recursive);
    fs::current_path(copy);
    testing::restart_from(restart_file);
    return copy;
  }
  void TearDown() override { fs::current_path(folder_->path()); }

  static testing::TempDir* folder_;
  static int straight_status_;
};

testing::TempDir* RestartRun::folder_ = nullptr;
int RestartRun::straight_status_ = -1;

TEST_F(RestartRun, EqualsTheStraightRunInStateAndOutputFiles) {
  ASSERT_TRUE(fs::exists(straight() / "rso136.opt"));
  const fs::path restarted = restarted_copy("restarted", "rso136.opt");
  {
    // The processor-time start of the earlier process means nothing to this
    // one: a large one must not make the reported time negative.
    auto m = std::make_unique<Model>();
    m->units.open_text(m->global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
    INPUT(*m);
    m->global.RESTART_IN = true;
    m->namesc.RESTART_IN_FILE_NAME = "rso136.opt";
    read_restart_file(*m);
    take_further_restart_records(*m, FurtherRestartMoment::AfterSetUp);
    take_further_restart_records(*m, FurtherRestartMoment::AfterComponentSetUps);
    m->global.START_CPU_TIME = 1.0e6;
    RESTART_OUTPUT(*m, "rso136.opt");
    m->units.close_all();
  }
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  EXPECT_NE(testing::read_text_file("console.txt").find("Normal termination"), std::string::npos);
  const std::string listing = testing::read_text_file("snapshot_1.opt");
  const auto cpu = listing.find("  Total CPU runtime    = ");
  ASSERT_NE(cpu, std::string::npos);
  EXPECT_EQ(listing.substr(cpu + 25, 1).find('-'), std::string::npos) << listing.substr(cpu, 40);

  RestartPoint point;
  normalised_state(straight(), "rso136.opt", &point);
  ASSERT_GE(point.jday, 136.5);
  ASSERT_LT(point.jday, 137.0);

  // Every state array of the restart record table and the further records,
  // bit for bit, record by record.
  const auto a = testing::records_of(normalised_state(straight(), "rso.opt"));
  const auto b = testing::records_of(normalised_state(restarted, "rso.opt"));
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t n = 0; n < a.size(); ++n) EXPECT_TRUE(a[n] == b[n]) << "record " << n + 1 << " of rso.opt";

  const std::vector<std::string> not_compared = {"console.txt", "q5_con.npt", "q5.wrn", "rso.opt", "rso136.opt"};
  const int compared = testing::expect_files_of_straight_run(straight(), restarted, point.jday, not_compared);
  // The version file, the snapshot listing, the time-series file, "wl.opt",
  // the two ancillary files, the six withdrawal files, the profile,
  // spreadsheet, vector-plot and contour files and "flowbal.opt".
  EXPECT_GE(compared, 17);
}

TEST_F(RestartRun, ATruncatedRestartFileStopsTheRunNamingFileAndRecord) {
  restarted_copy("truncated", "rso_cut.opt");
  const std::string bytes = bytes_of("rso136.opt");
  std::ofstream("rso_cut.opt", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  const std::string snapshot = bytes_of("snapshot_1.opt");
  EXPECT_EQ(testing::run_program_process(), EXIT_INPUT_ERROR);
  const std::string console = testing::read_text_file("console.txt");
  EXPECT_NE(console.find("\"rso_cut.opt\""), std::string::npos) << console;
  EXPECT_NE(console.find("record "), std::string::npos) << console;
  EXPECT_EQ(bytes_of("snapshot_1.opt"), snapshot);  // no output file was touched
}

// The generated reservoir whose surface stands in the layer above its
// surface layer at the restart point: the set-up of the restarted run
// rebuilds the surface cells' areas, on the segments and at their downstream
// faces, exactly as the step left them, so the run ends in the straight
// run's state bit for bit.
TEST(RestartRunGeneratedReservoir, TheSurfaceCellsAreRebuiltToTheBit) {
  testing::TempDir dir;
  const fs::path straight = dir.path() / "straight";
  const fs::path restarted = dir.path() / "restarted";
  fs::create_directory(straight);
  fs::current_path(straight);
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 15});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 125.000");
  testing::write_one_dated_restart_file("123.500");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  RestartPoint point;
  normalised_state(straight, "rso123.opt", &point);
  ASSERT_LT(point.highest_surface_layer, point.surface_layer);
  fs::copy(straight, restarted, fs::copy_options::recursive);
  fs::current_path(restarted);
  testing::restart_from("rso123.opt");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  EXPECT_TRUE(normalised_state(straight, "rso.opt") == normalised_state(restarted, "rso.opt"));
  fs::current_path(dir.path());
}

// The contour file in the point-zone form: the zones through the restart day
// stay, and the zone numbers of the continued run go on from them.
TEST(RestartRunPointZones, TheContourZonesAndTheirNumbersGoOn) {
  testing::TempDir dir;
  const fs::path straight = dir.path() / "straight";
  const fs::path restarted = dir.path() / "restarted";
  fs::create_directory(straight);
  fs::current_path(straight);
  testing::copy_example_case();
  testing::write_one_dated_restart_file("136.500");
  testing::replace_once("q5_con.npt", "body 1       OFF       1     OFF", "body 1        ON       1      ON");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  fs::copy(straight, restarted, fs::copy_options::recursive);
  fs::current_path(restarted);
  testing::restart_from("rso136.opt");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  const std::string contour = testing::read_text_file("contour_1.opt");
  EXPECT_NE(contour.find("ZONE T=\"  137.000\""), std::string::npos);
  EXPECT_EQ(bytes_of(straight / "contour_1.opt"), contour);
  fs::current_path(dir.path());
}

}  // namespace
}  // namespace q5
