// Test support: a fresh temporary directory that the test works in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace q5::testing {

// Creates a fresh directory under the system's temporary directory and makes
// it the working directory; restores the old working directory and removes
// the new one on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The whole content of a file.
std::string read_text_file(const std::string& path);

// The fields of a line of comma-separated values, as written.
std::vector<std::string> comma_fields(const std::string& line);

}  // namespace q5::testing
