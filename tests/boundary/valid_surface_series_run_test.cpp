// Surface series that real files carry and that the program takes as read:
// a radiometer's small negative short wave at night (one "q5.wrn" line per
// file, however many such records) and wind-sheltering coefficients above 1
// (a weather station more sheltered than the water). Each run of the
// example ends normally, and the value is used, not clamped: the run differs
// from the run with the value at its bound.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr int kSolarSwitchLine = 64;  // card #18 of the example, field 2 from column 17
constexpr int kMeteorologyHeaderLines = 3;

void write_file(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}

using testing::set_columns;

// The short wave read from the meteorology file, `night` W/m2 from 18 h to
// 6 h and 400 W/m2 by day, in columns 49-56 of every record.
void short_wave_with_night_value(const std::string& night, const std::string& day_value = "   400.0") {
  set_columns("q5_con.npt", kSolarSwitchLine, 17, "      ON");
  std::istringstream in(testing::read_text_file("meteorology_1.npt"));
  std::string text;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (++n > kMeteorologyHeaderLines && !line.empty()) {
      const double day = std::stod(line.substr(0, 8));
      const double hour = (day - std::floor(day)) * 24.0;
      line.resize(48, ' ');
      line += hour >= 6.0 && hour < 18.0 ? day_value : night;
    }
    text += line + "\n";
  }
  write_file("meteorology_1.npt", text);
}

// Every coefficient of the wind-sheltering file (fields of its records from
// column 9) becomes `value`.
void sheltering_of_every_segment(const std::string& value) {
  std::istringstream in(testing::read_text_file("wind_sheltering.npt"));
  std::string text;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (++n > 3) {
      for (std::size_t column = 8; column + 8 <= line.size(); column += 8) line.replace(column, 8, value);
    }
    text += line + "\n";
  }
  write_file("wind_sheltering.npt", text);
}

struct RunResult {
  int status = -1;
  std::string console;
  std::string warnings;
  std::string series;  // the time-series file of the example
};

RunResult run_example(const std::function<void()>& change) {
  testing::TempDir dir;
  testing::copy_example_case();
  change();
  RunResult run;
  run.status = testing::run_program_process();
  run.console = testing::read_text_file("console.txt");
  run.warnings = std::filesystem::exists("q5.wrn") ? testing::read_text_file("q5.wrn") : "";
  const auto text_of = [](const char* name) {
    return std::filesystem::exists(name) ? testing::read_text_file(name) : std::string();
  };
  run.series = text_of("time_series_1_seg15.opt");
  return run;
}

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ValidSurfaceSeriesRun, NegativeNightRadiationAndShelteringAboveOneRunNormallyAndAreUsedAsRead) {
  struct Case {
    const char* name;
    std::function<void()> change;     // the valid input
    std::function<void()> at_bound;   // the same input with the value at its former bound
    std::string warning;              // the one "q5.wrn" line it gives, empty for none
  };
  const Case cases[] = {
      {"short wave of -2 W/m2 every night", [] { short_wave_with_night_value("    -2.0"); },
       [] { short_wave_with_night_value("     0.0"); },
       "Series file \"meteorology_1.npt\", line 4, record 1, short-wave radiation (value 6): -2.0 W/m2, below 0, "
       "is used as read; later values below 0 of this file are not reported\n"},
      {"sheltering coefficient of 1.3 in every segment", [] { sheltering_of_every_segment("    1.30"); },
       [] { sheltering_of_every_segment("    1.00"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult run = run_example(c.change);
    EXPECT_EQ(run.status, EXIT_NORMAL) << run.console;
    EXPECT_NE(run.console.find("Normal termination at "), std::string::npos) << run.console;
    EXPECT_EQ(run.console.find("NaN"), std::string::npos) << run.console;
    if (!c.warning.empty()) {
      EXPECT_NE(run.warnings.find(c.warning), std::string::npos) << run.warnings;
      EXPECT_EQ(count_of(run.warnings, "short-wave radiation"), 1) << run.warnings;
    }
    const RunResult bound = run_example(c.at_bound);
    ASSERT_EQ(bound.status, EXIT_NORMAL) << bound.console;
    // used as read: the heat or the wind it stands for changes the run
    EXPECT_NE(run.series, bound.series);
  }
}

// A short wave that no sky gives (below -100 W/m2, a reading far below the
// night's few W/m2; above 1500 W/m2, more than the sun gives above the
// atmosphere) is refused, naming the file, its line and the value.
TEST(ValidSurfaceSeriesRun, ShortWaveNoSkyGivesIsRefusedNamingFileLineAndValue) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::string message;  // regular expression
  };
  const std::string expected =
      R"(short-wave radiation \(value 6\): expected a short-wave radiation from -100 to 1500 \(W/m2\), found )";
  const Case cases[] = {
      {"-500 W/m2 every night", [] { short_wave_with_night_value("  -500.0"); },
       R"(Input error in file "meteorology_1\.npt", line 4, record 1, )" + expected + R"(-500\.0)"},
      {"2000 W/m2 by day", [] { short_wave_with_night_value("     0.0", "  2000.0"); },
       R"(Input error in file "meteorology_1\.npt", line \d+, [^,]+, )" + expected + R"(2000\.0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult run = run_example(c.change);
    EXPECT_EQ(run.status, EXIT_INPUT_ERROR) << run.console;
    EXPECT_TRUE(std::regex_search(run.console, std::regex(c.message))) << run.console;
  }
}

}  // namespace
}  // namespace q5
