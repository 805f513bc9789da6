/*
 * The tests run the spreadsheet output of a small plot model and compare the file with its
 * expected bytes. OUTPUTINIT has to come first, as it fixes the heading from the segments listed
 * at that moment; each OUTPUTA then adds one block of rows for the current JDAY, and the units are
 * closed before the file is read. A block goes through temperature, the constituents and the
 * derived values, with one row per layer and an elevation and a value for each listed segment.
 */
#include "output/spreadsheet_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "output/outputa.hpp"
#include "output/outputinit.hpp"
#include "output/plot_output_fixture.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr Int kSpreadsheetUnit = 72;

// Spreadsheet output of water body 1 at segments 3 (layers 2-5) and 8
// (layers 2-3), due at every step.
void make_spreadsheet_model(Model& model, std::initializer_list<Int> segments = {3, 8}) {
  testing::make_plot_model(model);
  auto& main = model.main;
  auto& logicc = model.logicc;
  logicc.SPREADSHEET_OUTPUT_ON(1) = true;
  logicc.SPREADSHEET_SEGMENT_COUNT(1) = static_cast<Int>(segments.size());
  Int j = 0;
  // The positions in the list count from 1, hence the increment before use.
  for (const Int i : segments) main.SPREADSHEET_OUTPUT_SEGMENTS(++j, 1) = i;
  // The dates lie far beyond the tested days 123.75 and 124.5, so the first frequency stays in
  // force. With the next output day at 0 and a frequency of 0.01, both days are due.
  for (Int d = 1; d <= model.global.DATE_LIST_CAPACITY; ++d) main.SPREADSHEET_OUTPUT_DATES(d, 1) = 1000.0;
  main.SPREADSHEET_OUTPUT_FREQUENCY(1, 1) = 0.01;
  main.SPREADSHEET_OUTPUT_DATE_INDEX(1) = 1;
  main.NEXT_SPREADSHEET_OUTPUT_DAY(1) = 0.0;
  main.SPREADSHEET_OUTPUT_UNIT(1) = kSpreadsheetUnit;
  model.namesc.SPREADSHEET_FILE_NAME(1) = "spreadsheet_1.opt";
}

// Pads a name to the 38 characters it takes in the rows; a longer name would wrap the unsigned
// difference. Temperature is written without this padding.
std::string label38(const std::string& name) { return name + std::string(38 - name.size(), ' '); }

TEST(SpreadsheetFile, HeadingAndTwoDatesMatchTheirBytes) {
  testing::TempDir dir;
  Model model;
  make_spreadsheet_model(model);
  model.geomc.WATER_BODY_MAX_BOTTOM_LAYER(1) = 3;  // raised by the rows to the deepest listed bottom
  OUTPUTINIT(model);
  OUTPUTA(model);
  EXPECT_EQ(model.geomc.WATER_BODY_MAX_BOTTOM_LAYER(1), 5);
  model.global.JDAY = 124.5;
  OUTPUTA(model);
  model.units.close_all();

  // The day is passed as its ten-character text. Each elevation is the surface at 9.75 less the
  // depth, so 0.5 gives 9.25. Segment 8 ends at layer 3, so its two lower rows hold -99.00 as the
  // value but still show an elevation.
  const auto rows = [](const std::string& day) {
    const std::string head = "," + day + ",";
    std::string r;
    r += "Temperature" + head + "     0.500,     9.250,     12.03,     9.250,     12.08,\n";
    r += "Temperature" + head + "     1.500,     8.250,     13.03,     8.250,     13.08,\n";
    r += "Temperature" + head + "     2.500,     7.250,     14.03,     7.250,    -99.00,\n";
    r += "Temperature" + head + "     3.500,     6.250,     15.03,     6.250,    -99.00,\n";
    const std::string first = label38("First_constituent") + head;
    r += first + "     0.500,     9.250,     2.300,     9.250,     2.800,\n";
    r += first + "     1.500,     8.250,     3.300,     8.250,     3.800,\n";
    r += first + "     2.500,     7.250,     4.300,     7.250,    -99.00,\n";
    r += first + "     3.500,     6.250,     5.300,     6.250,    -99.00,\n";
    const std::string third = label38("Third_constituent") + head;
    r += third + "     0.500,     9.250,   406.000,     9.250,   416.000,\n";
    r += third + "     1.500,     8.250,   606.000,     8.250,   616.000,\n";
    r += third + "     2.500,     7.250,   806.000,     7.250,    -99.00,\n";
    r += third + "     3.500,     6.250,  1006.000,     6.250,    -99.00,\n";
    const std::string derived = label38("Second_derived") + head;
    r += derived + "     0.500,     9.250,    40.000,     9.250,    90.000,\n";
    r += derived + "     1.500,     8.250,    45.000,     8.250,    95.000,\n";
    r += derived + "     2.500,     7.250,    50.000,     7.250,    -99.00,\n";
    r += derived + "     3.500,     6.250,    55.000,     6.250,    -99.00,\n";
    return r;
  };
  // The heading stands once, before the first date, and pads a segment label to seven characters.
  EXPECT_EQ(testing::read_text_file("spreadsheet_1.opt"),
            "Constituent,Julian_day,Depth,Elevation,Seg_3  ,Elevation,Seg_8  ,\n" + rows("   123.750") +
                rows("   124.500"));
}

TEST(SpreadsheetFile, EmptyListKeepsTheLeadingFieldsAndWithoutWaterQualityOnlyTemperature) {
  testing::TempDir dir;
  Model model;
  make_spreadsheet_model(model, {});
  // The switch and the count of active constituents are cleared together, which leaves temperature
  // as the only quantity.
  model.global.CONSTITUENTS_ON = false;
  model.kinetic.ACTIVE_CONSTITUENT_COUNT = 0;
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.units.close_all();
  // With no segment listed the rows still run over the four layers of the water body, and each
  // ends with the comma after its depth.
  EXPECT_EQ(testing::read_text_file("spreadsheet_1.opt"),
            "Constituent,Julian_day,Depth,\n"
            "Temperature,   123.750,     0.500,\n"
            "Temperature,   123.750,     1.500,\n"
            "Temperature,   123.750,     2.500,\n"
            "Temperature,   123.750,     3.500,\n");
}

TEST(SpreadsheetFile, AConstituentSwitchedOffForTheWaterBodyGivesNoRows) {
  testing::TempDir dir;
  Model model;
  make_spreadsheet_model(model, {13});
  // The helper sets up water body 1, so its output is turned off and the same fields are filled
  // for water body 2.
  model.logicc.SPREADSHEET_OUTPUT_ON(1) = false;
  model.logicc.SPREADSHEET_OUTPUT_ON(2) = true;
  model.logicc.SPREADSHEET_SEGMENT_COUNT(2) = 1;
  auto& main = model.main;
  main.SPREADSHEET_OUTPUT_SEGMENTS(1, 2) = 12345;  // five digits: the heading keeps seven characters
  for (Int d = 1; d <= model.global.DATE_LIST_CAPACITY; ++d) main.SPREADSHEET_OUTPUT_DATES(d, 2) = 1000.0;
  main.SPREADSHEET_OUTPUT_FREQUENCY(1, 2) = 1.0;
  main.SPREADSHEET_OUTPUT_DATE_INDEX(2) = 1;
  main.SPREADSHEET_OUTPUT_UNIT(2) = kSpreadsheetUnit;
  model.namesc.SPREADSHEET_FILE_NAME(2) = "spreadsheet_2.opt";
  OUTPUTINIT(model);
  // The long number served only for the heading, which is already made; the rows need a segment of
  // the grid to read from.
  main.SPREADSHEET_OUTPUT_SEGMENTS(1, 2) = 13;
  model.logicc.CONSTITUENT_OUTPUT_ON(testing::kFirstShown, 2) = false;
  OUTPUTA(model);
  model.units.close_all();
  const auto lines = testing::lines_of(testing::read_text_file("spreadsheet_2.opt"));
  EXPECT_EQ(lines.at(0), "Constituent,Julian_day,Depth,Elevation,Seg_123,");
  // One heading, then four rows, for layers 2-5, for each of the three quantities left.
  ASSERT_EQ(lines.size(), 1U + 3 * 4);  // temperature, the third constituent and the derived one
  // Rows 1-4 are temperature, so row 5 opens the next quantity; it would be the first constituent
  // if that were still switched on.
  EXPECT_EQ(lines.at(5).substr(0, 17), "Third_constituent");
}

}  // namespace
}  // namespace q5
