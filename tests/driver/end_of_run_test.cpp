// The end of a run: the runtime statistics line by line, the files left on
// disk after a clean run, a run with a warning and a fatal run, the error
// dump, the release of the arrays, and the whole program on the example case
// when the start day is the end day.
#include "driver/end_simulation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sstream>
#include <memory>
#include <regex>
#include <vector>

#include "driver/end_sequence.hpp"
#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "init/support/grid_fixture.hpp"
#include "io/units.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "state/views/named_views.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

void set_run_statistics(Model& m) {
  auto& g = m.global;
  g.SEGMENT_COUNT = 16;
  g.LAYER_COUNT = 15;
  m.geomc.MAXIMUM_ACTIVE_CELLS = 120;
  m.geomc.MINIMUM_ACTIVE_CELLS = 98;
  m.geomc.MIN_SEGMENT_LENGTH = 250.0;
  m.geomc.MAX_SEGMENT_LENGTH = 1000.0;
  m.geomc.MIN_LAYER_HEIGHT = 0.5;
  m.geomc.MAX_LAYER_HEIGHT = 2.0;
  g.NIT = 400;
  g.NV = 3;
  g.DLTAV = 59.9;
  g.ELTMJD = 10.5;
  g.START_CPU_TIME = 30.0;
  g.ELAPSED_CPU_TIME = 150.0;
  g.END_MESSAGE = "Normal termination at 14:05:09 on 11/27/16";
}

TEST(RuntimeStatistics, LinesOfTheBlock) {
  Model m;
  set_run_statistics(m);
  const std::vector<std::string> expected = {
      "",
      "Normal termination at 14:05:09 on 11/27/16",
      "",
      "Runtime statistics",
      "  Grid                 = 16 x 15",
      "  Maximum active cells = 120",
      "  Minimum active cells = 98",
      "  Segment lengths, m   = 250.0-1000.0",
      "  Layer heights, m     = .5-2.0",
      "  Timestep",
      "    Total iterations   = 400",
      "    # of violations    = 3",
      "    % violations       = .75",
      "    Average timestep   = 59 sec",
      "  Simulation time      = 10 days 12.00 hours",
      "  Total CPU runtime    = 2.00 min",
  };
  EXPECT_EQ(runtime_statistics_lines(m), expected);
  // a fatal error before the first accepted step: no iterations, no violations
  m.global.NIT = 0;
  m.global.NV = 0;
  EXPECT_EQ(runtime_statistics_lines(m)[12], "    % violations       = .00");
}

// A run's model at its end: a small grid, "q5.wrn" and "q5.err" open as the
// control input leaves them, a snapshot listing open for water body 1.
struct EndOfRun {
  testing::TempDir dir;
  std::unique_ptr<testing::GridFixture> grid;
  Model& m;
  const FixedWallClock clock{{2016, 11, 27, 14, 5, 9, 0}};

  EndOfRun()
      : grid(std::make_unique<testing::GridFixture>(5, 6, std::vector<testing::GridWaterBody>{{1, 1, 100.0, 1}},
                                                    std::vector<testing::GridBranch>{{2, 4, 0, 0, 0.0}})),
        m(grid->model) {
    grid->widths(1, 5, {0.0, 10.0, 10.0, 10.0, 10.0, 0.0});
    grid->level(103.6);
    grid->build();
    associate_named_views(m);
    auto& g = m.global;
    m.units.open_text(g.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
    m.units.open_text(g.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
    m.logicc.SNAPSHOT_OUTPUT_ON(1) = true;
    m.main.SNAPSHOT_OUTPUT_UNIT(1) = 60;
    m.units.open_text(60, "snapshot_1.opt", io::Status::Replace).write_line("snapshot of day 152");
    g.KT = 3;
    g.JDAY = 152.0;
  }
};

TEST(FilesLeft, ACleanRunLeavesNeitherWarningNorErrorFile) {
  EndOfRun run;
  ENDSIMULATION(run.m, run.clock, 90.0);
  EXPECT_EQ(run.m.global.END_MESSAGE.view().substr(0, 42), "Normal termination at 14:05:09 on 11/27/16");
  EXPECT_FALSE(std::filesystem::exists("q5.wrn"));
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
  EXPECT_FALSE(std::filesystem::exists("Q5Errordump.opt"));
  const std::string listing = testing::read_text_file("snapshot_1.opt");
  EXPECT_EQ(listing.rfind("snapshot of day 152\n\nNormal termination at 14:05:09 on 11/27/16\n\nRuntime statistics\n", 0),
            0u)
      << listing;
  EXPECT_NE(listing.find("\n  Grid                 = 5 x 6\n"), std::string::npos) << listing;
  EXPECT_FALSE(run.m.units.is_open(60));
  // every array of the run is released
  EXPECT_FALSE(run.m.geomc.H1.created());
  EXPECT_FALSE(run.m.main.HYDRO_OUTPUT_FIELDS.created());
  EXPECT_FALSE(run.m.logicc.SNAPSHOT_OUTPUT_ON.created());
}

TEST(FilesLeft, ARunWithAWarningKeepsTheWarningFileOnly) {
  EndOfRun run;
  write_warning(run.m, "Low water in segment 4");
  ENDSIMULATION(run.m, run.clock, 90.0);
  EXPECT_EQ(testing::read_text_file("q5.wrn"), "Low water in segment 4\n");
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
  EXPECT_FALSE(std::filesystem::exists("Q5Errordump.opt"));
}

TEST(FilesLeft, AFatalRunKeepsTheErrorFileAndWritesTheDump) {
  EndOfRun run;
  auto& g = run.m.global;
  write_error(run.m, "Fatal error - insufficient segments in branch 1");
  g.END_MESSAGE = "    Runtime error - see q5.err";
  run.m.geomc.ELWS(2) = 103.25;
  run.m.main.T2.fill(11.5);
  ENDSIMULATION(run.m, run.clock, 90.0);
  EXPECT_EQ(g.END_MESSAGE.view().substr(0, 27), "Runtime error - see q5.err ");  // moved to the left
  EXPECT_FALSE(std::filesystem::exists("q5.wrn"));
  EXPECT_EQ(testing::read_text_file("q5.err"), "Fatal error - insufficient segments in branch 1\n");
  const std::string dump = testing::read_text_file("Q5Errordump.opt");
  EXPECT_EQ(dump.substr(0, dump.find('\n')), " JDAY 152.0");
  EXPECT_NE(dump.find("\n WSE 103.6 103.25 103.6 103.6 103.6\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\n T2 11.5 11.5 11.5 11.5 11.5\n"), std::string::npos) << dump;
  const std::string listing = testing::read_text_file("snapshot_1.opt");
  EXPECT_NE(listing.find("\n\nRuntime error - see q5.err\n\nRuntime statistics\n"), std::string::npos) << listing;
}

// A run that reached its end day with a value that is not finite, which no
// output time saw, writes no final restart file: the error file names the
// value and the run does not end normally. With finite fields the file is
// written.
TEST(FilesLeft, AFinalRestartFileIsWrittenOnlyOfFiniteFields) {
  for (const bool finite : {true, false}) {
    SCOPED_TRACE(finite ? "finite" : "not finite");
    EndOfRun run;
    auto& g = run.m.global;
    g.RUN_FINISHED = true;
    run.m.logicc.RESTART_OUT_FLAG = true;
    run.m.main.U.fill(0.0);
    if (!finite) run.m.main.U(4, 3) = std::numeric_limits<Real>::quiet_NaN();
    std::ostringstream console;
    EXPECT_EQ(end_run(run.m, console, run.clock), finite ? EXIT_NORMAL : EXIT_RUNTIME_ERROR);
    EXPECT_EQ(std::filesystem::exists("rso.opt"), finite);
    if (finite) continue;
    EXPECT_EQ(testing::read_text_file("q5.err"), " Non-finite value NaN of U in layer 4 of segment 3 on day 152.0\n");
    EXPECT_EQ(console.str(), "Runtime error - see q5.err\n");
  }
}

// No step is taken, and the run ends normally with nothing left behind but
// the version file.
TEST(ExampleCase, StartDayEqualToEndDayEndsNormally) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 121.000");
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  const std::string console = testing::read_text_file("console.txt");
  EXPECT_TRUE(std::regex_match(console, std::regex("Normal termination at \\d\\d:\\d\\d:\\d\\d on \\d\\d/\\d\\d/\\d\\d\n")))
      << console;
  EXPECT_FALSE(std::filesystem::exists("q5.wrn"));
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
  EXPECT_FALSE(std::filesystem::exists("Q5Errordump.opt"));
}

}  // namespace
}  // namespace q5
