// The example case run whole with the profile, spreadsheet, contour (each
// form) and vector-plot outputs switched on: the run ends normally, and the
// readers read every file back by its layout alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "output/plot_readers.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// The example's control file with edits: each names the line that starts a
// card (its title), the field (8 columns from column 9, field n at columns
// 8n+1 .. 8n+8) of the card's first data line, two lines below the title,
// and the new text.
struct CardEdit {
  const char* title;
  int field;
  const char* text;
};

int run_example(const std::vector<CardEdit>& edits, std::string& console_text) {
  std::filesystem::copy(std::string(Q5_SOURCE_DIR) + "/example", std::filesystem::current_path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  auto lines = testing::lines_of(testing::read_text_file("q5_con.npt"));
  for (const auto& edit : edits) {
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(edit.title, 0) == 0; });
    EXPECT_NE(at, lines.end()) << edit.title;
    if (at == lines.end()) return -1;
    std::string& data = *(at + 2);
    data.resize(std::max<std::size_t>(data.size(), static_cast<std::size_t>(8 * edit.field + 8)), ' ');
    data.replace(static_cast<std::size_t>(8 * edit.field), 8, edit.text);
  }
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  testing::write_text_file("q5_con.npt", text);
  std::ostringstream console;
  const int status = run_program(console);
  console_text = console.str();
  return status;
}

const std::vector<CardEdit> kEveryPlotOutput = {
    {"Card 78 ", 1, "      ON"}, {"Card 85 ", 1, "      ON"}, {"Card 92 ", 1, "      ON"}, {"Card 97 ", 1, "      ON"}};

// The example: 1 water body, 1 branch of segments 2..15, 15 layers, daily
// output on days 121 .. 152, temperature and dissolved solids.
constexpr int kOutputs = 32;

TEST(PlotOutputsOfTheExampleCase, ClassicFormRunEndsNormallyAndEveryFileReadsBack) {
  testing::TempDir dir;
  std::string console;
  ASSERT_EQ(run_example(kEveryPlotOutput, console), EXIT_NORMAL) << console;
  EXPECT_NE(console.find("Normal termination at "), std::string::npos);

  const std::string profile_text = testing::read_text_file("profile_1.opt");
  const auto profile_lines = testing::lines_of(profile_text);
  EXPECT_EQ(profile_lines.at(11), "      15       1      32      22      23       2       1       2 T");
  EXPECT_EQ(profile_lines.at(12), "      15");
  const auto p = testing::read_profile_file(profile_text);
  EXPECT_EQ(p.planned, kOutputs);
  ASSERT_EQ(p.records.size(), static_cast<std::size_t>(kOutputs));
  EXPECT_EQ(p.bottom_layers, (std::vector<int>{14}));
  EXPECT_EQ(p.heights, std::vector<double>(15, 1.0));
  EXPECT_EQ(p.names.at(0), "Temperature, \xF8" "C                            ");
  EXPECT_EQ(p.column_numbers, (std::vector<int>{1, 2}));
  for (std::size_t r = 0; r < p.records.size(); ++r) {
    const auto& record = p.records[r];
    EXPECT_EQ(record.count, static_cast<int>(r + 1));
    EXPECT_NEAR(record.jday, 121.0 + static_cast<double>(r), 0.01);
    ASSERT_EQ(record.blocks.size(), 2U);  // temperature and dissolved solids at segment 15
    for (const auto& b : record.blocks) EXPECT_EQ(b.layers, 14 - record.kt + 1);
    for (const double t : record.blocks[0].values) EXPECT_TRUE(t > 0.0 && t < 40.0) << t;
  }

  // Spreadsheet: comma-separated, every line ends with a comma; a row per
  // layer from KT to the deepest bottom for temperature and dissolved solids.
  const auto sheet = testing::lines_of(testing::read_text_file("spreadsheet_1.opt"));
  EXPECT_EQ(sheet.at(0), "Constituent,Julian_day,Depth,Elevation,Seg_15 ,");
  std::size_t temperature_rows = 0;
  for (const auto& line : sheet) {
    EXPECT_EQ(line.back(), ',') << line;
    if (line.rfind("Temperature,", 0) == 0) {
      ++temperature_rows;
      EXPECT_EQ(std::count(line.begin(), line.end(), ','), 5) << line;
    }
  }
  EXPECT_EQ(sheet.size(), 1 + 2 * temperature_rows);
  EXPECT_GE(temperature_rows, static_cast<std::size_t>(kOutputs * 12));

  // Classic contour file: every block length follows from the heading and the record.
  const std::string contour_text = testing::read_text_file("contour_1.opt");
  const auto contour_lines = testing::lines_of(contour_text);
  const std::vector<std::string> heading(contour_lines.begin() + 11, contour_lines.begin() + 20);
  EXPECT_EQ(heading, (std::vector<std::string>{
                         "       1",
                         "      16        15",
                         "       2        15",
                         "       6         7         7         8         8         9        10        10        11",
                         "      12        12        13        13        14",
                         " 0.500000E+03   0.500000E+03   0.500000E+03   0.500000E+03   0.500000E+03   0.500000E+03   "
                         "0.500000E+03   0.500000E+03",
                         " 0.500000E+03   0.500000E+03   0.500000E+03   0.500000E+03   0.500000E+03   0.500000E+03   "
                         "0.500000E+03   0.500000E+03",
                         " 0.100000E+01   0.100000E+01   0.100000E+01   0.100000E+01   0.100000E+01   0.100000E+01   "
                         "0.100000E+01   0.100000E+01",
                         " 0.100000E+01   0.100000E+01   0.100000E+01   0.100000E+01   0.100000E+01   0.100000E+01   "
                         "0.100000E+01"}));
  EXPECT_EQ(contour_lines.at(20), "       1");
  EXPECT_EQ(contour_lines.at(21), "Total dissolved sol");
  const auto c = testing::read_classic_contour_file(contour_text, 1, 1, 2, 1);
  ASSERT_EQ(c.records.size(), static_cast<std::size_t>(kOutputs));
  for (const auto& record : c.records) {
    const int segments = 15 - record.cus[0] + 1;
    ASSERT_EQ(record.blocks.size(), static_cast<std::size_t>(4 * segments + 3));
    const auto& qc = record.blocks[static_cast<std::size_t>(2 * segments)];
    EXPECT_EQ(qc.label, std::string(36, ' ') + "QC");
    EXPECT_EQ(qc.values.size(), static_cast<std::size_t>(segments));
  }

  // Vector-plot file: the heading and one record per output by their formulas.
  const std::size_t heading_bytes = 824 + 8 + 8 * 16 + 16 + 4 * 15 + 8 * 15 * 16 + 8 * 15 * 16 + 29;
  const std::size_t record_bytes = 4 + 4 * 16 + 4 * 15 * 16 * (3 + 1);
  const std::string vector_bytes = testing::read_text_file("vector_1.opt");
  ASSERT_EQ(vector_bytes.size(), heading_bytes + kOutputs * record_bytes);
  for (int r = 0; r < kOutputs; ++r) {
    testing::ByteReader in(vector_bytes.substr(heading_bytes + static_cast<std::size_t>(r) * record_bytes));
    EXPECT_NEAR(in.real(), 121.0 + r, 0.01);
    EXPECT_EQ(in.real(), -9999.0f);  // the upstream boundary segment
  }
}

TEST(PlotOutputsOfTheExampleCase, TecplotFormHoldsOneZoneOfEveryPointPerOutput) {
  testing::TempDir dir;
  auto edits = kEveryPlotOutput;
  edits.push_back({"Card 97 ", 3, "      ON"});
  std::string console;
  ASSERT_EQ(run_example(edits, console), EXIT_NORMAL) << console;
  std::string variables;
  const auto zones = testing::read_tecplot_zones(testing::read_text_file("contour_1.opt"), variables);
  EXPECT_EQ(variables, "VARIABLES=\"Distance, m\",\"Elevation, m\",\"U\",\"W\",\"T\",\"RHO\" ,\"     TDS\"");
  ASSERT_EQ(zones.size(), static_cast<std::size_t>(kOutputs));
  for (std::size_t z = 0; z < zones.size(); ++z) {
    const auto& zone = zones[z];
    EXPECT_EQ(zone.date_text.substr(0, 35), "TEXT X=0.75, y=0.85, H=2.8,ZN=" + std::string(4 - std::to_string(z + 1).size(), ' ') +
                                                std::to_string(z + 1) + ",");
    ASSERT_EQ(zone.points.size(), static_cast<std::size_t>(zone.points_per_column * zone.columns));
    // The last column is the downstream boundary segment: dry throughout.
    for (int q = 0; q < zone.points_per_column; ++q) {
      const auto& values = zone.points[zone.points.size() - 1 - static_cast<std::size_t>(q)];
      ASSERT_EQ(values.size(), 7U);
      for (std::size_t v = 2; v < values.size(); ++v) EXPECT_EQ(values[v], -99.0);
    }
    // The first point of a column is its surface: wet in every computational column.
    for (int col = 0; col + 1 < zone.columns; ++col) {
      EXPECT_NE(zone.points[static_cast<std::size_t>(col * zone.points_per_column)][4], -99.0);
    }
  }
  EXPECT_EQ(zones.front().date_text, "TEXT X=0.75, y=0.85, H=2.8,ZN=   1, C=BLACK,T= \" 5/ 1/2023\"");
}

TEST(PlotOutputsOfTheExampleCase, MinusOneChoosesLongitudinalProfilesOfEveryDay) {
  testing::TempDir dir;
  auto edits = kEveryPlotOutput;
  std::string console;
  // The profile segment list of water body 1 (card #84) starts with -1.
  edits.push_back({"Cards 83-84 ", 1, "      -1"});
  ASSERT_EQ(run_example(edits, console), EXIT_NORMAL) << console;
  EXPECT_EQ(testing::read_text_file("profile_1.opt"), "");
  for (int day = 121; day <= 152; ++day) {
    const auto lines = testing::lines_of(testing::read_text_file("ProfLongJD" + std::to_string(day) + ".opt"));
    ASSERT_EQ(lines.size(), 15U) << day;  // the heading and segments 2..15
    EXPECT_EQ(lines[0], "Seg#,ElevWaterSurf(m),Q(m3/s),Temp(oC),     TDS,");
    EXPECT_EQ(lines[14].substr(0, 6), "   15,");
  }
}

TEST(PlotOutputsOfTheExampleCase, ProfileIntervalsAndMinusOneElsewhereAreInputErrors) {
  struct Case {
    CardEdit edit;
    const char* message;
  } cases[] = {
      {{"Cards 81-82 ", 1, "     0.0"},
       "card #82, PROFILE_OUTPUT_FREQUENCY of water body 1 value 1: expected an output interval above 0 days, "
       "found 0.0"},
      {{"Cards 81-82 ", 1, "    -1.0"}, "PROFILE_OUTPUT_FREQUENCY of water body 1 value 1"},
      {{"Cards 90-91 ", 1, "      -1"}, "SPREADSHEET_SEGMENTS of water body 1 value 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    testing::TempDir dir;
    auto edits = kEveryPlotOutput;
    edits.push_back(c.edit);
    std::string console;
    EXPECT_EQ(run_example(edits, console), EXIT_INPUT_ERROR);
    EXPECT_NE(console.find(c.message), std::string::npos) << console;
  }
  // With profile output off its intervals are not looked at.
  testing::TempDir dir;
  std::string console;
  EXPECT_EQ(run_example({{"Cards 81-82 ", 1, "     0.0"}}, console), EXIT_NORMAL) << console;
}

}  // namespace
}  // namespace q5
