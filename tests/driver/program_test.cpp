#include "driver/program.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

TEST(Program, MissingControlFileEndsWithItsMessageAndFailureStatus) {
  testing::TempDir dir;
  std::ostringstream console;
  EXPECT_EQ(run_program(console), EXIT_NO_CONTROL_FILE);
  EXPECT_EQ(console.str(), "Could not open q5_con.npt\n");
  // Only the version file is written.
  const std::string version = testing::read_text_file("Q5CodeCompilerVersion.opt");
  EXPECT_EQ(version.substr(0, version.find('\n')), " ORVANTA Version #: 4.00");
  EXPECT_NE(version.find("\n Compiler Version and Code Compile Date\n"), std::string::npos);
  EXPECT_NE(version.find("\n ORVANTA Version compile date: "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
}

TEST(Program, InputErrorIsReportedWithItsPlaceAndFailureStatus) {
  testing::TempDir dir;
  testing::ControlFile control;
  std::string text = testing::control_file_text(control);
  text.resize(text.size() / 2);  // the file ends inside the dimension cards
  testing::write_text_file("q5_con.npt", text);
  std::ostringstream console;
  EXPECT_EQ(run_program(console), EXIT_INPUT_ERROR);
  EXPECT_NE(console.str().find("\"q5_con.npt\""), std::string::npos) << console.str();
  EXPECT_NE(console.str().find("the end of the file"), std::string::npos) << console.str();
}

// The exit status of the real program, as a shell or a calibration script sees it.
TEST(Program, ProcessExitStatusReportsFailure) {
  testing::TempDir dir;
  const std::string command = std::string("\"") + Q5_PROGRAM + "\" > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EXIT_NO_CONTROL_FILE);
  EXPECT_EQ(testing::read_text_file("console.txt").substr(0, 25), "Could not open q5_con.npt");
}

}  // namespace
}  // namespace q5

#include "io/input_error.hpp"
#include "io/units.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "core/run_stop.hpp"

namespace q5 {
namespace {

// An immediate stop after "q5.err" is open: the message reaches the console
// and the error file, the files are flushed and closed, the status is non-zero.
TEST(RunGuarded, StopWritesItsMessageClosesFilesAndFails) {
  testing::TempDir dir;
  Model m;
  m.units.open_text(m.global.ERROR_FILE_UNIT, "q5.err", io::Status::Unknown);
  m.units.open_text(m.global.WARNING_FILE_UNIT, "q5.wrn", io::Status::Unknown);
  m.units.open_text(55, "series.opt", io::Status::Unknown).write_line("   1.000 written before the stop");
  std::ostringstream console;
  const int status = run_guarded(m, console, [&]() -> int {
    write_warning(m, "a warning line");
    stop_run("Singular sediment flux system in segment 7");
  });
  EXPECT_EQ(status, EXIT_STOPPED);
  EXPECT_EQ(console.str(), "Singular sediment flux system in segment 7\n");
  EXPECT_FALSE(m.units.is_open(55));
  EXPECT_FALSE(m.units.is_open(m.global.ERROR_FILE_UNIT));
  EXPECT_TRUE(m.global.FATAL_ERROR);
  EXPECT_TRUE(m.global.WARNING_WRITTEN);
  EXPECT_EQ(testing::read_text_file("q5.err"), "Singular sediment flux system in segment 7\n");
  EXPECT_EQ(testing::read_text_file("q5.wrn"), "a warning line\n");
  EXPECT_EQ(testing::read_text_file("series.opt"), "   1.000 written before the stop\n");
}

TEST(RunGuarded, InputErrorAndInternalErrorsFail) {
  testing::TempDir dir;
  Model m;
  std::ostringstream console;
  EXPECT_EQ(run_guarded(m, console, []() -> int { throw InputError({"bathymetry.npt", 7, "block 3", "", "a real", "'x'"}); }),
            EXIT_INPUT_ERROR);
  EXPECT_EQ(console.str(), "Input error in file \"bathymetry.npt\", line 7, block 3: expected a real, found 'x'\n");
  EXPECT_EQ(run_guarded(m, console, []() -> int { throw std::bad_alloc(); }), EXIT_STOPPED);
  // An array that cannot be created ends the run with the same status.
  EXPECT_EQ(run_guarded(m, console,
                        []() -> int {
                          Array<Real, 3> huge("HUGE");
                          huge.create(1 << 30, 1 << 30, 1 << 30);
                          return EXIT_NORMAL;
                        }),
            EXIT_STOPPED);
  EXPECT_EQ(run_guarded(m, console, []() -> int { return EXIT_NORMAL; }), EXIT_NORMAL);
}

TEST(Diagnostics, WritingSetsTheFlagEvenBeforeTheFilesAreOpen) {
  Model m;
  write_warning(m, "early warning");
  EXPECT_TRUE(m.global.WARNING_WRITTEN);
  EXPECT_FALSE(m.global.FATAL_ERROR);
  write_error(m, "early error");
  EXPECT_TRUE(m.global.FATAL_ERROR);
}

}  // namespace
}  // namespace q5

namespace q5 {
namespace {

TEST(Program, TheExampleCaseRunsToNormalTermination) {
  testing::TempDir dir;
  std::filesystem::copy(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const std::string command = std::string("\"") + Q5_PROGRAM + "\" > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EXIT_NORMAL);
  const std::string console = testing::read_text_file("console.txt");
  EXPECT_NE(console.find("JDAY =    152.000"), std::string::npos) << console;
  EXPECT_NE(console.find("Normal termination at "), std::string::npos) << console;
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
  // The case starts with its surface above the top of layer 2: the one
  // warning of the run says so.
  EXPECT_EQ(testing::read_text_file("q5.wrn"), "Water surface is above the top of layer 2 in segment 2 at day 121.000\n");
  for (const char* name : {"snapshot_1.opt", "wl.opt", "time_series_1_seg15.opt"}) {
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  }
}

}  // namespace
}  // namespace q5

namespace q5 {
namespace {

// A structure the set-up cannot place (a spillway drawing from a boundary
// segment, which lies in no branch) is named in "q5.err", and the run ends
// as a runtime error before any step.
TEST(Program, StructureTheSetUpRefusesEndsTheRunWithARuntimeError) {
  testing::TempDir dir;
  std::filesystem::copy(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::string control = testing::read_text_file("q5_con.npt");
  const std::string counts = "       0       1       0       0       0       0       0       0";
  const std::string spillway_card = "Card 39 ";
  ASSERT_NE(control.find(counts), std::string::npos);
  ASSERT_NE(control.find(spillway_card), std::string::npos);
  control.replace(control.find(counts), counts.size(), "       0       1       0       0       0       1       0       0");
  // The card's data line follows its two heading lines.
  std::size_t line = control.find(spillway_card);
  for (int n = 0; n < 2; ++n) line = control.find('\n', line) + 1;
  const std::size_t end = control.find('\n', line);
  control.replace(line, end - line, "spill          1       0  110.00    1.50    1.50    1.00    0.50");
  testing::write_text_file("q5_con.npt", control);
  const std::string command = std::string("\"") + Q5_PROGRAM + "\" > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EXIT_RUNTIME_ERROR);
  EXPECT_EQ(testing::read_text_file("console.txt"), "Runtime error - see q5.err\n");
  EXPECT_EQ(testing::read_text_file("q5.err"), "Spillway 1: upstream segment 1 lies in no branch\n");
  // the run ended through the end of the run: the state dump, no empty warning file
  EXPECT_EQ(testing::read_text_file("Q5Errordump.opt").substr(0, 6), " JDAY ");
  EXPECT_FALSE(std::filesystem::exists("q5.wrn"));
}

}  // namespace
}  // namespace q5

namespace q5 {
namespace {

// The ancillary control file must hold at least its 16 heading lines.
TEST(Program, ShortAncillaryControlFileIsAnInputError) {
  testing::TempDir dir;
  testing::write_text_file("Q5_con_anc.npt", "one\ntwo\nthree\n");
  testing::write_text_file("q5_con.npt", testing::control_file_text(testing::ControlFile{}));
  std::ostringstream console;
  EXPECT_EQ(run_program(console), EXIT_INPUT_ERROR);
  EXPECT_EQ(console.str(),
            "Input error in file \"Q5_con_anc.npt\", line 4, the 16 heading lines: expected a further line, found the "
            "end of the file\n");
}

}  // namespace
}  // namespace q5
