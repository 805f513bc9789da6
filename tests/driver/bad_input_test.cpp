// The program on changed copies of the example case: every input it cannot
// build a run from ends with one input error on the console that names the
// file, the line, the card or block and the field, and with exit status 2,
// before anything is computed on it; the least grid it accepts starts up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// One change of the example: in `file`, columns first..first+width-1 of line
// `line` become `text`; `extra` names a further file to write (name, content).
struct BadInput {
  const char* name;
  std::string file;
  int line;
  int first, width;
  std::string text;
  std::string message;  // the whole console line
  std::vector<std::pair<std::string, std::string>> extra = {};
};

void change_columns(const std::string& file, int line, int first, int width, const std::string& text) {
  std::string content = testing::read_text_file(file);
  std::size_t at = 0;
  for (int n = 1; n < line; ++n) at = content.find('\n', at) + 1;
  ASSERT_LE(at + static_cast<std::size_t>(first - 1 + width), content.find('\n', at)) << file << " line " << line;
  content.replace(at + static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width), text);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// The 16 free lines of the ancillary control file, then its cards A-E with
// one location at `segment`.
std::string ancillary_file(int segment) {
  std::string text;
  for (int n = 1; n <= 16; ++n) text += "free line " + std::to_string(n) + "\n";
  text += "card A\n\nanc           ON       1       1\n";
  text += "card B\n\ndates    121.000\n";
  text += "card C\n\nevery      1.000\n";
  text += "card D\n\nsegment " + std::string(8 - std::to_string(segment).size(), ' ') + std::to_string(segment) + "\n";
  text += "card E\n\nname    layers.csv\n";
  return text;
}

TEST(BadInput, EachEndsWithAnInputErrorNamingItsPlaceAndStatusTwo) {
  const std::string q5_con = "Input error in file \"q5_con.npt\", ";
  const std::string bathymetry = "Input error in file \"bathymetry_1.npt\", ";
  const BadInput cases[] = {
      {"no layer between the boundary layers", "q5_con.npt", 16, 33, 8, "       0",
       q5_con + "line 16, card #2, field 4 (LAYER_COUNT): expected at least 3 (a layer between the boundary layers "
                "at top and bottom), found 0"},
      {"one layer", "q5_con.npt", 16, 33, 8, "       1",
       q5_con + "line 16, card #2, field 4 (LAYER_COUNT): expected at least 3 (a layer between the boundary layers "
                "at top and bottom), found 1"},
      {"no water body", "q5_con.npt", 16, 9, 8, "       0",
       q5_con + "line 16, card #2, field 1 (WATER_BODY_COUNT): expected at least 1 (a grid holds a water body), "
                "found 0"},
      {"no time-step schedule entry", "q5_con.npt", 31, 9, 8, "       0",
       q5_con + "line 31, card #7, field 1 (TIMESTEP_SCHEDULE_COUNT): expected at least 1 schedule entry, found 0"},
      {"largest step of 0", "q5_con.npt", 37, 9, 8, "     0.0",
       q5_con + "line 37, card #9, value 1 of 1 (TIMESTEP_SCHEDULE_MAXIMUM_DLT), columns 9-16: expected a value "
                "above 0, found 0.0"},
      {"step fraction of 0", "q5_con.npt", 40, 9, 8, "   0.000",
       q5_con + "line 40, card #10, value 1 of 1 (TIMESTEP_SCHEDULE_FRACTION), columns 9-16: expected a value "
                "above 0 and at most 1.0, found 0.0"},
      {"layer height of 0", "bathymetry_1.npt", 20, 17, 8, "   0.000",
       bathymetry + "line 20, layer-height block, value 3 of 15 (LAYER_HEIGHT of layer 3), columns 17-24: expected "
                    "a layer height above 0 (m), found 0.0"},
      {"segment length of 0", "bathymetry_1.npt", 5, 9, 8, "   0.000",
       bathymetry + "line 5, segment-length block, value 12 of 16 (DLX of segment 12), columns 9-16: expected a "
                    "segment length above 0 (m), found 0.0"},
      {"ancillary segment outside the grid", "q5_con.npt", 16, 9, 8, "       1",
       "Input error in file \"Q5_con_anc.npt\", line 28, card D, value 1 of 1 (CSV_OUTPUT_SEGMENT), columns 9-16: "
       "expected a segment number from 1 to SEGMENT_COUNT = 16, found 99",
       {{"Q5_con_anc.npt", ancillary_file(99)}}},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    std::filesystem::copy(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    change_columns(c.file, c.line, c.first, c.width, c.text);
    for (const auto& [name, content] : c.extra) std::ofstream(name, std::ios::binary) << content;
    const std::string command = std::string("\"") + Q5_PROGRAM + "\" > console.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), EXIT_INPUT_ERROR);
    EXPECT_EQ(testing::read_text_file("console.txt"), c.message + "\n");
  }
}

// The least grid that card #2 accepts is one the whole program runs: the
// example reduced to three layers of 4 m (one between the boundary layers),
// water standing 3 m deep in layer 2 of a 100 m wide channel.
TEST(BadInput, TheLeastGridRunsTheWholeStartUp) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  change_columns("q5_con.npt", 16, 33, 8, "       3");
  std::string text = "Least grid: 16 segments of 500 m, 3 layers of 4 m\n";
  const auto block = [&text](const std::string& heading, const std::vector<double>& values) {
    text += heading + "\n\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      text += testing::real_field(values[n], 3) + (n % 10 == 9 || n + 1 == values.size() ? "\n" : "");
    }
  };
  block("lengths", std::vector<double>(16, 500.0));
  block("water-surface elevations", std::vector<double>(16, 103.0));
  block("orientations", std::vector<double>(16, 1.571));
  block("friction", std::vector<double>(16, 70.0));
  block("layer heights", {4.0, 4.0, 4.0});
  for (int i = 1; i <= 16; ++i) {
    const bool boundary = i == 1 || i == 16;
    block("widths of segment " + std::to_string(i), {0.0, boundary ? 0.0 : 100.0, 0.0});
  }
  std::ofstream("bathymetry_1.npt", std::ios::binary | std::ios::trunc) << text;
  const std::string command = std::string("\"") + Q5_PROGRAM + "\" > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EXIT_NORMAL);
  const std::string console = testing::read_text_file("console.txt");
  EXPECT_NE(console.find("\nNormal termination at "), std::string::npos) << console;
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
}

}  // namespace
}  // namespace q5
