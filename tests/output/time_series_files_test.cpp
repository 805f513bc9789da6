/*
 * Tests the bytes of the time-series and water-level text files, both for a fresh run and for one
 * continued from a restart. Each test fills a Model by hand, calls the heading and row writers or
 * continue_output_files, closes the units and then compares the text read back with literal
 * strings. The day in JDAY steers both halves: it is the restart day while the files are continued
 * and the day printed while a row is written, so the order of assignments and calls matters. The
 * files are reached by relative names, which is why a TempDir comes first in the tests that write.
 */
#include "output/time_series_files.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "io/input_error.hpp"
#include "output/output_continuation.hpp"
#include "output/output_fixture.hpp"
#include "output/water_level_file.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// The eleven title lines expected at the top of a time-series file. Each is padded to 72
// characters before its line break: "Title 1" has 7, so 65 blanks follow.
std::string title_block() {
  std::string block;
  for (int line = 1; line <= 11; ++line) {
    std::string title = "Title " + std::to_string(line);
    block += title + std::string(72 - title.size(), ' ') + "\n";
  }
  return block;
}

// One location at segment 3, 1 m below the surface, with dissolved solids
// and total phosphorus shown; no groups, fluxes or ice.
void make_time_series_model(Model& model) {
  testing::SetupCounts counts;
  counts.algae = counts.epiphyton = counts.macrophytes = counts.zooplankton = 0;
  testing::make_output_model(model, counts);
  auto& g = model.global;
  auto& main = model.main;
  auto& kinetic = model.kinetic;
  auto& names = model.namesc;
  g.JDAY = 100.5;
  model.logicc.TIME_SERIES_OUTPUT_ON = true;
  names.TIME_SERIES_FILE_NAME = "ts.dat.npt";
  main.TIME_SERIES_LOCATION_COUNT = 1;
  // The three location arrays are created with one element before the assignments below index
  // them.
  main.TIME_SERIES_OUTPUT_SEGMENTS.create(1);
  main.TIME_SERIES_OUTPUT_DEPTHS.create(1);
  main.TIME_SERIES_OUTPUT_UNITS.create(1);
  main.TIME_SERIES_OUTPUT_SEGMENTS(1) = 3;
  main.TIME_SERIES_OUTPUT_DEPTHS(1) = 1.0;  // in layer 3, whose bottom lies 1.75 m down
  main.TIME_SERIES_OUTPUT_UNITS(1) = 60;

  kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
  kinetic.ACTIVE_CONSTITUENT_LIST(1) = 1;
  names.CONSTITUENT_CONTROL_NAME(1) = "     TDS";
  // The multiplier scales the printed value: 6.25 x 2.0 appears as 12.50 in the row.
  names.CONSTITUENT_OUTPUT_MULTIPLIERS(1) = 2.0;
  model.prec.CONSTITUENT_OUTPUT_FORMATS(1) = "(F10.2)";
  kinetic.CONCENTRATION_NONNEGATIVE(3, 3, 1) = 6.25;
  main.DERIVED_OUTPUT_COUNT(1) = 1;
  // The first derived output is number 12, so the label, multiplier, format and value below are
  // all stored under index 12, not under the list position 1.
  names.DERIVED_OUTPUT_LIST(1, 1) = 12;
  names.DERIVED_CONSTITUENT_LABELS(12) = "      TP";
  names.DERIVED_OUTPUT_MULTIPLIERS(12) = 1.0;
  model.prec.DERIVED_OUTPUT_FORMATS(12) = "(F8.3)";
  kinetic.DERIVED_CONSTITUENT_VALUES(3, 3, 12) = 1.25;

  // Layers 2 to 5 of segment 3 form the column behind Tvolavg; layer 3 also supplies the T2 value
  // for the 1 m depth.
  for (Int k = 2; k <= 5; ++k) model.trans.T1(k, 3) = 15.5;
  model.trans.T1(2, 3) = 19.5;  // the column mean weighs the thinner surface layer less
  main.U(3, 3) = 0.125;
  main.QC(3) = 2.5;
  model.surfhe.SRON(1) = 100.0;
  kinetic.EXT(3, 3) = 0.45;
  model.shadec.SHADE(3) = 1.0;
  auto& surfhe = model.surfhe;
  surfhe.NetRad(3) = 50.0;
  surfhe.SWSolar(3) = 80.0;
  surfhe.LWRad(1) = 300.0;
  surfhe.BackRad(3) = -350.0;
  surfhe.EvapF(3) = -20.0;
  surfhe.ConducF(3) = -5.0;
}

// Only the text after the last dot is cut, so "ts.dat.npt" keeps "ts.dat". A name without a dot
// leaves an empty base, and the result begins with the underscore.
TEST(TimeSeriesFiles, NameTakesTheBaseBeforeTheLastDot) {
  Model model;
  make_time_series_model(model);
  EXPECT_EQ(time_series_file_name(model, 1), "ts.dat_1_seg3.opt");
  model.namesc.TIME_SERIES_FILE_NAME = "flow";
  EXPECT_EQ(time_series_file_name(model, 1), "_1_seg3.opt");
}

TEST(TimeSeriesFiles, HeadingAndRowMatchTheirBytes) {
  testing::TempDir dir;
  Model model;
  make_time_series_model(model);
  write_time_series_headings(model);
  write_time_series_rows(model);
  model.units.close_all();
  // Tvolavg: (19.5 x 1500 + 15.5 x 6000) / 7500 = 16.3.
  const std::string expected =
      title_block() +
      "JDAY,DLT(s),ELWS(m),T2(C),U(ms-1),Q(m3s-1),SRON(Wm-2),EXT(m-1),DEPTH(m),WIDTH(m),SHADE,Tvolavg(C),"
      "NetRad(Wm-2),SWSolar(Wm-2),LWRad(Wm-2),BackRad(Wm-2),EvapF(Wm-2),ConducF(Wm-2),     TDS,      TP,\n"
      "   100.500,    60.000,     9.750,    15.500,     0.125,     2.500,   106.000,     0.450,     3.750,"
      "    20.000,     1.000,    16.300,    50.000,    80.000,   300.000,  -350.000,   -20.000,    -5.000,"
      "     12.50,   1.250  ,\n";
  EXPECT_EQ(testing::read_text_file("ts.dat_1_seg3.opt"), expected);
}

TEST(TimeSeriesFiles, IceColumnLayerNumbersAndDepthsBelowTheColumn) {
  testing::TempDir dir;
  Model model;
  make_time_series_model(model);
  // With no constituents and no derived outputs the heading and the row both end after ConducF.
  model.kinetic.ACTIVE_CONSTITUENT_COUNT = 0;
  model.main.DERIVED_OUTPUT_COUNT(1) = 0;
  model.logicc.ANY_ICE_CALCULATION = true;
  model.surfhe.ICETH(3) = 0.05;
  write_time_series_headings(model);
  auto& depth = model.main.TIME_SERIES_OUTPUT_DEPTHS(1);
  depth = 3.75;  // at the bottom of layer 5: no row
  write_time_series_rows(model);
  // A negative depth gives the layer number itself. The 4.0 set below appears in the T2 column,
  // while Tvolavg stays 16.3 because layer 6 is not part of the column mean.
  depth = -6.0;  // layer 6, below the bottom layer, named directly
  model.trans.T1(6, 3) = 4.0;
  write_time_series_rows(model);
  model.units.close_all();
  const std::string text = testing::read_text_file("ts.dat_1_seg3.opt");
  const std::string heading_tail = "SHADE,ICETH(m),Tvolavg(C),NetRad(Wm-2),SWSolar(Wm-2),LWRad(Wm-2),BackRad(Wm-2),"
                                   "EvapF(Wm-2),ConducF(Wm-2),\n";
  const std::string row = "   100.500,    60.000,     9.750,     4.000,     0.000,     2.500,   106.000,     0.000,"
                          "     3.750,    20.000,     1.000,     0.050,    16.300,    50.000,    80.000,   300.000,"
                          "  -350.000,   -20.000,    -5.000,\n";
  // Comparing the end of the file with heading and row joined also proves that the 3.75 m depth
  // wrote nothing: a row from it would stand between the two.
  EXPECT_EQ(text.substr(text.size() - heading_tail.size() - row.size()), heading_tail + row);
}

// The columns are segments 2-5, 7-9 and 12-14, so the boundary segments between branches have
// none. The value -1000.500 needs nine characters and fills its field of eight with asterisks,
// leaving the later columns in place.
TEST(WaterLevelFile, HeadingEndsWithACommaAndRowsFollowTheBranches) {
  testing::TempDir dir;
  Model model;
  testing::make_output_model(model);
  model.global.JDAY = 100.5;
  model.geomc.ELWS(8) = -1000.5;   // too wide for F8.3
  model.geomc.ELWS(13) = 9.125;
  write_water_level_heading(model);
  write_water_level_row(model);
  model.units.close_all();
  EXPECT_EQ(testing::read_text_file("wl.opt"),
            "JDAY,SEG   2,SEG   3,SEG   4,SEG   5,SEG   7,SEG   8,SEG   9,SEG  12,SEG  13,SEG  14,\n"
            "   100.500,   9.750,   9.750,   9.750,   9.750,   9.750,********,   9.750,   9.750,   9.125,   9.750,\n");
}

}  // namespace
}  // namespace q5

namespace q5 {
namespace {

// "wl.opt" of a restarted run: the heading and the rows through the restart
// day stay, the first new row replaces the rest. A row dated at the restart
// day itself was written by the step that wrote the restart file and stays.
TEST(WaterLevelFile, ARestartKeepsTheRowsThroughItsDayAndReplacesTheRest) {
  const std::string heading =
      "JDAY,SEG   2,SEG   3,SEG   4,SEG   5,SEG   7,SEG   8,SEG   9,SEG  12,SEG  13,SEG  14,\n";
  const auto row = [](const char* day) {
    return std::string(day) + ",   9.750,   9.750,   9.750,   9.750,   9.750,   9.750,   9.750,   9.750,   9.750,   9.750,\n";
  };
  const std::string old = heading + row("    10.000") + row("    11.000") + row("    12.000") + row("    13.000");
  struct Case {
    const char* name;
    std::string content;
    Real restart_day;
    std::string expected;
  };
  // Traced for a restart at 11.0: the rows of days 10 and 11 stay, those of 12 and 13 go, and the
  // new row follows. An empty file gets a new heading, but a heading cut before its line break is
  // dropped without being written again, so the row stands alone.
  const Case cases[] = {
      {"between two rows", old, 10.5, heading + row("    10.000") + row("    10.600")},
      {"at a row", old, 11.0, heading + row("    10.000") + row("    11.000") + row("    10.600")},
      {"after the last row", old, 13.5, old + row("    10.600")},
      {"before the first row", old, 9.0, heading + row("    10.600")},
      {"an empty file", "", 10.5, heading + row("    10.600")},
      {"a cut heading, dropped as any cut last line", "JDAY,SEG", 10.5, row("    10.600")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case keeps the previous case's wl.opt out of this one.
    testing::TempDir dir;
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the file is continued. Binary mode keeps the line breaks as single characters on every
    // platform.
    std::ofstream("wl.opt", std::ios::binary) << c.content;
    Model model;
    testing::make_output_model(model);
    model.logicc.TIME_SERIES_OUTPUT_ON = true;
    model.global.RESTART_IN = true;
    model.global.NIT = 42;
    // Must be set before continue_output_files, which compares the dates of the old rows with it.
    model.global.JDAY = c.restart_day;
    continue_output_files(model);
    model.global.JDAY = 10.6;  // any day: the row shows where the next line goes
    write_water_level_row(model);
    model.units.close_all();
    EXPECT_EQ(testing::read_text_file("wl.opt"), c.expected);
  }
}

// No row is written here, so the heading found in the file comes from continue_output_files alone.
TEST(WaterLevelFile, ARestartWithoutTheFileStartsItWithTheHeading) {
  testing::TempDir dir;
  Model model;
  testing::make_output_model(model);
  model.logicc.TIME_SERIES_OUTPUT_ON = true;
  model.global.RESTART_IN = true;
  model.global.JDAY = 10.5;
  continue_output_files(model);
  model.units.close_all();
  EXPECT_EQ(testing::read_text_file("wl.opt"),
            "JDAY,SEG   2,SEG   3,SEG   4,SEG   5,SEG   7,SEG   8,SEG   9,SEG  12,SEG  13,SEG  14,\n");
}

// The time-series file passes its 11 title lines and its column line, and
// reads the whole F10.3 day: 150.375 lies after a restart at 150.32.
TEST(TimeSeriesFiles, ARestartPassesTheHeadingAndReadsTheWholeDay) {
  testing::TempDir dir;
  std::string heading;
  {
    // A first model writes a real heading, so the prepared file below begins with exactly the
    // lines that the continuation has to pass.
    Model model;
    make_time_series_model(model);
    write_time_series_headings(model);
    model.units.close_all();
    heading = testing::read_text_file("ts.dat_1_seg3.opt");
  }
  // Each row is 23 characters long: 10 for the day, 12 for the second field with its commas, and
  // the line break. The offsets in the checks below rely on this.
  const auto row = [](const char* day) { return std::string(day) + ",    60.000,\n"; };
  std::ofstream("ts.dat_1_seg3.opt", std::ios::binary)
      << heading + row("   150.250") + row("   150.375") + row("   150.500");
  Model model;
  make_time_series_model(model);
  model.global.RESTART_IN = true;
  model.global.NIT = 7;
  // If the day were read to one decimal only, 150.375 would become 150.3, fall before 150.32 and
  // wrongly stay.
  model.global.JDAY = 150.32;
  continue_output_files(model);
  // A day unlike those of the old rows makes the new row recognisable right behind the kept one.
  model.global.JDAY = 100.5;
  write_time_series_rows(model);
  model.units.close_all();
  const std::string text = testing::read_text_file("ts.dat_1_seg3.opt");
  EXPECT_EQ(text.substr(0, heading.size()), heading);
  EXPECT_EQ(text.substr(heading.size(), 23), row("   150.250"));
  EXPECT_EQ(text.substr(heading.size() + 23, 11), "   100.500,");
  EXPECT_EQ(text.find("150.375"), std::string::npos);
  EXPECT_EQ(text.find("150.500"), std::string::npos);

  // A title line is no record: a day field that is not a number in a record
  // names the file and the line.
  std::ofstream("ts.dat_1_seg3.opt", std::ios::binary) << heading + row("   150.250") + "not a day\n";
  // The day was moved to 100.5 for the new row and has to go back: against 100.5 the good row of
  // 150.250 would already lie after the restart.
  model.global.JDAY = 150.32;
  try {
    continue_output_files(model);
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "ts.dat_1_seg3.opt");
    EXPECT_EQ(e.info().line, 14);
  }
}

}  // namespace
}  // namespace q5
