/*
 * Gives a test its own working directory and small helpers for reading text. The working directory
 * belongs to the whole process, so TempDir objects must be destroyed in reverse order of creation.
 */
#include "support/temp_dir.hpp"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace q5::testing {

TempDir::TempDir() : previous_(std::filesystem::current_path()) {
  static std::atomic<int> counter{0};
  std::random_device rd;
  const auto name = "q5-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                    std::to_string(rd() % 100000);
  path_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Leaves the directory before removing it; the error code keeps a failure from throwing out of
  // the destructor.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string read_text_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << file.rdbuf();
  return s.str();
}

std::vector<std::string> comma_fields(const std::string& line) {
  std::vector<std::string> fields;
  // "a,,b" gives three fields, but "a," gives one: nothing follows the last comma.
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

}  // namespace q5::testing
