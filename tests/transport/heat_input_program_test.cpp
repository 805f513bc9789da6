// The program on changed copies of the example case: a latitude outside its
// range and a fixed shade factor above 1 end the run as input errors that
// name the file, before any step.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "driver/exit_status.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// Copies the example, replaces `from` by `to` in `file` and runs the program;
// returns its console output.
std::string run_changed_example(const std::string& file, const std::string& from, const std::string& to, int& exit) {
  std::filesystem::copy(std::string(Q5_SOURCE_DIR) + "/example", std::filesystem::current_path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::string text = testing::read_text_file(file);
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return "the example no longer holds '" + from + "'";
  text.replace(at, from.size(), to);
  testing::write_text_file(file, text);
  const std::string command = std::string("\"") + Q5_PROGRAM + "\" > console.txt 2>&1";
  const int status = std::system(command.c_str());
  exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return testing::read_text_file("console.txt");
}

TEST(HeatInputProgram, LatitudeOutsideItsRangeIsAnInputError) {
  testing::TempDir dir;
  int exit = 0;
  const std::string console = run_changed_example("q5_con.npt", "body 1    44.500", "body 1    95.000", exit);
  EXPECT_EQ(exit, EXIT_INPUT_ERROR);
  EXPECT_NE(console.find("\"q5_con.npt\""), std::string::npos) << console;
  EXPECT_NE(console.find("latitude"), std::string::npos) << console;
  EXPECT_NE(console.find("95.0"), std::string::npos) << console;
}

TEST(HeatInputProgram, ShadeFactorAboveOneIsAnInputErrorNamingTheLine) {
  testing::TempDir dir;
  int exit = 0;
  const std::string console = run_changed_example("shade.npt", "       2    1.00", "       2    1.50", exit);
  EXPECT_EQ(exit, EXIT_INPUT_ERROR);
  EXPECT_NE(console.find("shade.npt"), std::string::npos) << console;
  EXPECT_NE(console.find("line 5"), std::string::npos) << console;  // two headings and a blank line, then segments 1, 2
  EXPECT_NE(console.find("1.5"), std::string::npos) << console;
}

}  // namespace
}  // namespace q5
