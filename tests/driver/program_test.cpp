#include "driver/program.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "driver/exit_status.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

TEST(Program, MissingControlFileEndsWithItsMessageAndFailureStatus) {
  testing::TempDir dir;
  std::ostringstream console;
  EXPECT_EQ(run_program(console), EXIT_NO_CONTROL_FILE);
  EXPECT_EQ(console.str(), "Could not open q5_con.npt" + std::string(72 - 25, ' ') + "\n");
  // Only the version file is written.
  const std::string version = testing::read_text_file("Q5CodeCompilerVersion.opt");
  EXPECT_EQ(version.substr(0, version.find('\n')), " ORVANTA Version #: 4.00");
  EXPECT_NE(version.find("\n Compiler Version and Code Compile Date\n"), std::string::npos);
  EXPECT_NE(version.find("\n ORVANTA Version compile date: "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
}

TEST(Program, InputErrorIsReportedWithItsPlaceAndFailureStatus) {
  testing::TempDir dir;
  testing::ControlSpec spec;
  std::string text = testing::control_file_text(spec);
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
