// Runs of the example that would destroy their inputs or end normally when
// they went wrong: an output file named after an input or after another
// output, a file-size limit, a surface far above the grid, impossible
// weather, a FIFO or a loop of links named as an input. Each ends with a
// non-zero status and a message naming the file, card or place, never with
// "Normal termination"; every input file is byte for byte as before and no
// unfinished ".tmp" file is left.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;

constexpr int kSnapshotNameLine = 830;  // card #230 of the example, water body 1

const std::string kControl = "Input error in file \"q5_con.npt\", ";
const std::string kSnapshotCard = kControl + "card #230 (snapshot file of water body 1): ";
const std::string kNotRead = "expected an output file that is not a file the run reads, found ";

void name_snapshot_file(const std::string& name) {
  testing::set_columns("q5_con.npt", kSnapshotNameLine, 9, name + std::string(72, ' '));
}

// Every record's value (columns 9-16) of the example's inflow times `factor`.
void scale_inflow(double factor) {
  std::istringstream in(testing::read_text_file("inflow_branch_1.npt"));
  std::string text;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (++n > 3 && line.size() >= 16) {
      std::ostringstream value;
      value.setf(std::ios::fixed);
      value.precision(1);
      value.width(8);
      value << std::stod(line.substr(8, 8)) * factor;
      line = line.substr(0, 8) + value.str();
    }
    text += line + "\n";
  }
  std::ofstream("inflow_branch_1.npt", std::ios::binary | std::ios::trunc) << text;
}

// The bytes of every regular file of the folder.
std::map<std::string, std::string> regular_files() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    files[entry.path().filename().string()] = testing::read_text_file(entry.path().string());
  }
  return files;
}

int run_with_file_size_limit(int blocks) {
  const std::string command =
      "ulimit -f " + std::to_string(blocks) + " && exec \"" + std::string(Q5_PROGRAM) + "\" > console.txt 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Guard {
  const char* name;
  std::function<void()> apply;
  int status;
  std::string named;                 // regular expression of the message
  const char* where = "console.txt";  // the file that holds it
  std::function<int()> run = testing::run_program_process;
};

TEST(InputGuard, EachEndsWithAnErrorNamingItsPlaceAndLeavesTheInputsAsTheyWere) {
  const std::string met = "Input error in file \"meteorology_1\\.npt\", ";
  const std::string inflow = "Input error in file \"inflow_branch_1\\.npt\", ";
  const auto quoted = [](std::string text) {  // a literal text as a regular expression
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
  };
  const Guard guards[] = {
      {"snapshot file named after the control file", [] { name_snapshot_file("q5_con.npt"); }, EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kNotRead + "\"q5_con.npt\", the control file")},
      {"snapshot file named after the bathymetry", [] { name_snapshot_file("bathymetry_1.npt"); }, EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kNotRead +
              "\"bathymetry_1.npt\", the file of card #206 (bathymetry file of water body 1)")},
      {"snapshot file named after the output descriptions", [] { name_snapshot_file("graph.npt"); },
       EXIT_INPUT_ERROR, quoted(kSnapshotCard + kNotRead + "\"graph.npt\", the output-description file")},
      {"snapshot file named after the meteorology by another path",
       [] { name_snapshot_file("./meteorology_1.npt"); }, EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kNotRead +
              "\"./meteorology_1.npt\", the same file as \"meteorology_1.npt\", the file of card #207 "
              "(meteorology file of water body 1)")},
      {"snapshot file a hard link to the shade file",
       [] {
         fs::create_hard_link("shade.npt", "shading_copy.opt");
         name_snapshot_file("shading_copy.opt");
       },
       EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kNotRead +
              "\"shading_copy.opt\", the same file as \"shade.npt\", the file of card #205 (shade file)")},
      {"snapshot file named after the restart input",
       [] {
         testing::write_one_dated_restart_file("122.000");
         ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL);
         testing::restart_from("rso122.opt");
         fs::remove("q5.wrn");
         name_snapshot_file("rso122.opt");
       },
       EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kNotRead + "\"rso122.opt\", the file of card #201 (restart input file)")},
      {"snapshot file and water-level file of one name", [] { name_snapshot_file("wl.opt"); }, EXIT_INPUT_ERROR,
       quoted(kControl +
              "the water-level file (time-series output, card #236): expected an output file apart from the "
              "other output files, found \"wl.opt\", the file of card #230 (snapshot file of water body 1)")},
      {"snapshot file and water-level file of one path, neither there yet", [] { name_snapshot_file("./wl.opt"); },
       EXIT_INPUT_ERROR,
       quoted(kControl +
              "the water-level file (time-series output, card #236): expected an output file apart from the "
              "other output files, found \"wl.opt\", the same file as \"./wl.opt\", the file of card #230 "
              "(snapshot file of water body 1)")},
      {"a file-size limit", [] {}, EXIT_OUTPUT_FAILURE, R"(Cannot write( to)? file "[^"]+": File too large)",
       "console.txt", [] { return run_with_file_size_limit(40); }},
      {"a file-size limit that the restart file reaches", [] { testing::write_one_dated_restart_file("121.100"); },
       EXIT_OUTPUT_FAILURE, R"(Cannot write( to)? file "rso121\.opt\.tmp": File too large)", "console.txt",
       [] { return run_with_file_size_limit(60); }},
      {"an inflow ten thousand times the example's", [] { scale_inflow(1.0e4); }, EXIT_RUNTIME_ERROR,
       R"(Water surface of segment \d+ at \d+\.\d{3} m is above the top of the grid, 126\.000 m \(the top of )"
       R"(layer 2 raised by the depth of the grid\), at day 121\.\d{3})",
       "q5.err"},
      {"air temperature of -300 C", [] { testing::set_columns("meteorology_1.npt", 4, 9, " -300.00"); },
       EXIT_INPUT_ERROR,
       met + R"(line 4, record 1, air temperature \(value 1\): expected an air temperature from -100 to 100 )"
             R"(\(C\), found -300\.0)"},
      {"dew point of 500 C", [] { testing::set_columns("meteorology_1.npt", 5, 17, "  500.00"); }, EXIT_INPUT_ERROR,
       met + R"(line 5, record 2, dew point \(value 2\): expected a dew point from -100 to 100 \(C\), found 500\.0)"},
      {"wind of 1e6 m/s during the run", [] { testing::set_columns("meteorology_1.npt", 12, 25, " 1.0E+06"); },
       EXIT_INPUT_ERROR,
       met + R"(line 12, record of day 121\.000, wind speed \(value 3\): expected a wind speed from 0 to 100 )"
             R"(\(m/s\), found 1000000\.0)"},
      {"air temperature of 1e30 C", [] { testing::set_columns("meteorology_1.npt", 4, 9, " 1.0E+30"); },
       EXIT_INPUT_ERROR, met + R"(line 4, record 1, air temperature \(value 1\): .*found 1\.0+E\+30)"},
      {"an inflow of NaN", [] { testing::set_columns("inflow_branch_1.npt", 4, 9, "     NaN"); }, EXIT_INPUT_ERROR,
       inflow + R"(line 4, record 1, .*columns 9-16: expected a number, found '     NaN')"},
      {"an inflow beyond every real number", [] { testing::set_columns("inflow_branch_1.npt", 5, 9, "1.0E+999"); },
       EXIT_INPUT_ERROR, inflow + R"(line 5, record 2, .*columns 9-16: expected a number, found '1\.0E\+999')"},
      {"a FIFO named as the meteorology",
       [] {
         fs::remove("meteorology_1.npt");
         ASSERT_EQ(mkfifo("meteorology_1.npt", 0644), 0);
       },
       EXIT_INPUT_ERROR,
       R"(Input error in file "meteorology_1\.npt": expected an existing file, found a FIFO \(named pipe\))"},
      {"a loop of symbolic links named as the shade file",
       [] {
         fs::remove("shade.npt");
         fs::create_symlink("shade_link.npt", "shade.npt");
         fs::create_symlink("shade.npt", "shade_link.npt");
       },
       EXIT_INPUT_ERROR, R"(Input error in file "shade\.npt": expected an existing file, found a loop of symbolic links)"},
  };
  for (const Guard& g : guards) {
    SCOPED_TRACE(g.name);
    testing::TempDir dir;
    testing::copy_example_case();
    g.apply();
    const auto before = regular_files();
    const int status = g.run();
    const std::string console = testing::read_text_file("console.txt");
    EXPECT_EQ(status, g.status) << console;
    EXPECT_EQ(console.find("Normal termination"), std::string::npos) << console;
    const std::string text = fs::exists(g.where) ? testing::read_text_file(g.where) : "";
    EXPECT_TRUE(std::regex_search(text, std::regex(g.named))) << g.where << ":\n" << text;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " is left";
    }
    for (const auto& [name, bytes] : before) {
      if (name == "console.txt" || name == "q5.wrn" || name == "q5.err") continue;  // written by every run
      ASSERT_TRUE(fs::exists(name)) << name << " is gone";
      EXPECT_TRUE(testing::read_text_file(name) == bytes) << name << " was changed";
    }
  }
}

}  // namespace
}  // namespace q5
