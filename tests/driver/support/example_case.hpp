// The project's example case in a test's scratch folder, as it stands or
// with the switches of the components the program cannot run yet turned off
// (water quality), and the program run on it as a process.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "support/temp_dir.hpp"

namespace q5::testing {

// Copies example/ into the current directory.
inline void copy_example_case() {
  std::filesystem::copy(std::string(Q5_SOURCE_DIR) + "/example", std::filesystem::current_path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Replaces `from`, which must stand exactly once in the file, by `to`.
inline void replace_once(const std::string& file, const std::string& from, const std::string& to) {
  std::string text = read_text_file(file);
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Columns first.. of line `line` of `file` become `text`; a shorter line is
// padded with blanks first.
inline void set_columns(const std::string& file, int line, int first, const std::string& text) {
  std::string content = read_text_file(file);
  std::size_t at = 0;
  for (int n = 1; n < line; ++n) at = content.find('\n', at) + 1;
  const std::size_t end = content.find('\n', at);
  std::string row = content.substr(at, end - at);
  const std::size_t column = static_cast<std::size_t>(first - 1);
  if (row.size() < column + text.size()) row.resize(column + text.size(), ' ');
  row.replace(column, text.size(), text);
  content.replace(at, end - at, row);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// Copies example/ and switches off, in its q5_con.npt, what the program
// cannot run yet.
inline void copy_example_case_the_program_runs() {
  copy_example_case();
  replace_once("q5_con.npt", "quality       ON", "quality      OFF");
}

// Runs the program in the current directory with its console going to
// "console.txt"; returns the exit status (-1 when it did not exit).
inline int run_program_process() {
  const std::string command = std::string("\"") + Q5_PROGRAM + "\" > console.txt 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace q5::testing
