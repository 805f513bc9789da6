/*
 * Checks the profile output from its first heading to the longitudinal files that replace it. The
 * model is built in memory by make_profile_model, OUTPUTINIT writes the heading with its first set
 * of blocks, and each OUTPUTA call adds one dated record, so the order is model, OUTPUTINIT,
 * OUTPUTA, then close_all before a file is read back. One test compares the bytes with text
 * assembled by expected_heading and expected_blocks, another goes through read_profile_file and
 * compares numbers with the model arrays. The rest cover the planned count, a one-layer column,
 * switched-off water quality and the -1 choice.
 */
#include "output/profile_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "output/outputa.hpp"
#include "output/outputinit.hpp"
#include "output/plot_readers.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// Water body 2 takes the next number, 72, where it has output too. The longitudinal tests set
// NEXT_FILE_UNIT to 90, clear of both.
constexpr Int kProfileUnit = 71;

// Text longer than the width is a precondition failure in both helpers: the unsigned difference
// wraps to a huge count and the string constructor throws. The width counts bytes, not displayed
// characters.
std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }
std::string right(const std::string& text, std::size_t width) { return std::string(width - text.size(), ' ') + text; }

// Profiles of water body 1 at segments 3 (layers 2-5) and 8 (layers 2-3),
// due from day 123 every half day in a run of days 123 to 124.
void make_profile_model(Model& model) {
  testing::make_plot_model(model);
  auto& g = model.global;
  auto& main = model.main;
  auto& logicc = model.logicc;
  g.START_DAY = 123.0;
  g.END_DAY = 124.0;
  logicc.PROFILE_OUTPUT_ON(1) = true;
  logicc.PROFILE_DATE_COUNT(1) = 1;
  logicc.PROFILE_SEGMENT_COUNT(1) = 2;
  main.PROFILE_OUTPUT_SEGMENTS(1, 1) = 3;
  main.PROFILE_OUTPUT_SEGMENTS(2, 1) = 8;
  main.PROFILE_OUTPUT_DATES(1, 1) = 123.0;
  // The unused entries lie past the end of the run, so the first date with its half-day interval
  // governs the whole run: 123, 123.5 and 124.
  for (Int d = 2; d <= g.DATE_LIST_CAPACITY; ++d) main.PROFILE_OUTPUT_DATES(d, 1) = g.END_DAY + 1.0;
  main.PROFILE_OUTPUT_FREQUENCY(1, 1) = 0.5;
  main.PROFILE_OUTPUT_DATE_INDEX(1) = 1;
  main.NEXT_PROFILE_OUTPUT_DAY(1) = 123.0;
  main.PROFILE_OUTPUT_UNIT(1) = kProfileUnit;
  model.namesc.PROFILE_FILE_NAME(1) = "profile_1.opt";
}

// The blocks of one output: temperature F10.2, then the constituents and the
// derived constituent in E13.6, `gap` standing between two values (the
// blanks that follow each value; none at the end of a line).
std::string expected_blocks(const std::string& gap, const char* first_name) {
  // The numbers follow from layer k and segment i. Temperature is 10 + k + i/100, so layer 2 of
  // segment 3 gives 12.03. CONST1 is k + i/10, or 2.3. CONST3 is 100k + i times its multiplier 2,
  // so 203 prints as 406. DERIV2 is k/2 + i times 10, so 4 prints as 40.
  std::string b;
  b += "TEMP       4\n     12.03     13.03     14.03     15.03\n";
  b += "TEMP       2\n     12.08     13.08\n";
  // Each number has 12 characters, and the blank put before it fills the field of 13. The gap
  // comes on top of that blank, and only from the second value on, so no line ends in blanks.
  const auto values = [&](std::initializer_list<const char*> v) {
    std::string line;
    for (const char* x : v) line += (line.empty() ? "" : gap) + std::string(" ") + x;
    return line + "\n";
  };
  b += std::string(first_name) + "   4\n" + values({"0.230000E+01", "0.330000E+01", "0.430000E+01", "0.530000E+01"});
  b += std::string(first_name) + "   2\n" + values({"0.280000E+01", "0.380000E+01"});
  b += "CONST3     4\n" + values({"0.406000E+03", "0.606000E+03", "0.806000E+03", "0.100600E+04"});
  b += "CONST3     2\n" + values({"0.416000E+03", "0.616000E+03"});
  b += "DERIV2     4\n" + values({"0.400000E+02", "0.450000E+02", "0.500000E+02", "0.550000E+02"});
  b += "DERIV2     2\n" + values({"0.900000E+02", "0.950000E+02"});
  return b;
}

// Builds the heading from the model's constituent counts, so it still fits if the fixture has more
// constituents. The shown ones, constituents 1 and 3 and derived 2, are literals repeated in the
// words, names, column numbers and multipliers; a change to the selection has to be made in all
// four.
std::string expected_heading(const Model& model) {
  const auto& g = model.global;
  const Int nc = g.CONSTITUENT_COUNT;
  const Int nd = g.DERIVED_CONSTITUENT_COUNT;
  const auto i8 = [](Int v) { return right(std::to_string(v), 8); };
  std::string h;
  for (int line = 1; line <= 11; ++line) h += padded("Title " + std::to_string(line), 72) + "\n";
  h += "       6       2       3" + i8(nc) + i8(nd) + "       4       1       2 T\n";
  h += "       3       8\n";
  // " ON" for temperature and the shown quantities, "OFF" for the others, twenty a line.
  std::vector<std::string> words = {" ON"};
  for (Int jc = 1; jc <= nc; ++jc) words.push_back(jc == 1 || jc == 3 ? " ON" : "OFF");
  for (Int jd = 1; jd <= nd; ++jd) words.push_back(jd == 2 ? " ON" : "OFF");
  // The second condition ends a short last line. When the count is a multiple of twenty both
  // conditions hold at once, and still only one line end is written.
  for (std::size_t w = 0; w < words.size(); ++w) h += " " + words[w] + ((w + 1) % 20 == 0 || w + 1 == words.size() ? "\n" : "");
  // The literal is split because C is a hexadecimal digit and would otherwise be read as part of
  // the escape.
  h += padded("Temperature, \xF8" "C", 43) + "\n";
  for (Int jc = 1; jc <= nc; ++jc) {
    h += padded(jc == 1 ? "First constituent, g/m3" : jc == 3 ? "Third constituent, g/m3" : "", 43) + "\n";
  }
  for (Int jd = 1; jd <= nd; ++jd) h += padded(jd == 2 ? "Second derived, g/m3" : "", 43) + "\n";
  // Columns count temperature as 1, constituent jc as 1 + jc and derived jd as 1 + nc + jd, which
  // gives 1, 2, 4 and nc + 3.
  h += "   1   2   4" + right(std::to_string(nc + 3), 4) + "\n";
  std::vector<std::string> multipliers = {"1."};
  for (Int jc = 1; jc <= nc; ++jc) multipliers.push_back(jc == 3 ? "2." : "1.");
  for (Int jd = 1; jd <= nd; ++jd) multipliers.push_back(jd == 2 ? "10." : "1.");
  for (std::size_t m = 0; m < multipliers.size(); ++m) {
    h += right(multipliers[m], 8) + ((m + 1) % 10 == 0 || m + 1 == multipliers.size() ? "\n" : "");
  }
  h += "   5   3\n";
  h += "    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00\n"
       "    1.00    1.00\n";
  // The heading closes with a full set of blocks of its own, with one blank as the gap where the
  // dated records have two.
  return h + expected_blocks(" ", "CONST1  ");
}

TEST(ProfileFile, HeadingAndTwoDatesMatchTheirBytes) {
  testing::TempDir dir;
  Model model;
  make_profile_model(model);
  OUTPUTINIT(model);
  EXPECT_EQ(model.main.PLANNED_PROFILE_COUNT, 3);  // days 123, 123.5, 124
  // The last number of the record line is the running output count, 1 here and 2 after the second
  // call.
  OUTPUTA(model);  // day 123.75, the 3rd of April
  model.global.JDAY = 124.25;
  model.gdayc.GDAY = "      May";
  model.gdayc.DAY_OF_MONTH = 4;
  OUTPUTA(model);
  model.units.close_all();
  const std::string expected = expected_heading(model) + " 123.750      3, 2026   2  0.2500       1\n" +
                               expected_blocks("  ", "CONST1  ") + " 124.250      4, 2026   2  0.2500       2\n" +
                               expected_blocks("  ", "CONST1  ");
  EXPECT_EQ(testing::read_text_file("profile_1.opt"), expected);
}

TEST(ProfileFile, ReaderFindsTheModelStateInEveryBlock) {
  testing::TempDir dir;
  Model model;
  make_profile_model(model);
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.units.close_all();
  const auto p = testing::read_profile_file(testing::read_text_file("profile_1.opt"));
  EXPECT_EQ(p.layer_count, 6);
  EXPECT_EQ(p.planned, 3);
  EXPECT_EQ(p.kt, 2);
  EXPECT_TRUE(p.water_quality);
  EXPECT_EQ(p.segments, (std::vector<int>{3, 8}));
  EXPECT_EQ(p.bottom_layers, (std::vector<int>{5, 3}));
  EXPECT_EQ(p.heights.size(), 12U);
  EXPECT_EQ(p.names.at(1).substr(0, 17), "First constituent");
  EXPECT_EQ(p.column_numbers, (std::vector<int>{1, 2, 4, model.global.CONSTITUENT_COUNT + 3}));
  ASSERT_EQ(p.records.size(), 1U);
  const auto& blocks = p.records[0].blocks;
  ASSERT_EQ(blocks.size(), 8U);  // temperature, two constituents and one derived, at two segments
  const auto& C = model.kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& D = model.kinetic.DERIVED_CONSTITUENT_VALUES;
  // Blocks run quantity by quantity with both segments inside each, so b % 2 picks the segment and
  // b / 2 the quantity: block 5 is the second shown constituent at segment 8.
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const Int i = p.segments[b % 2];
    const Int kb = p.bottom_layers[b % 2];
    ASSERT_EQ(blocks[b].layers, kb - p.kt + 1);
    ASSERT_EQ(blocks[b].values.size(), static_cast<std::size_t>(blocks[b].layers));
    for (Int k = p.kt; k <= kb; ++k) {
      const double v = blocks[b].values[static_cast<std::size_t>(k - p.kt)];
      // Multipliers start with temperature at index 0, so a constituent's number is its own index
      // and a derived one comes after all the constituents.
      const auto derived_column = static_cast<std::size_t>(model.global.CONSTITUENT_COUNT + testing::kDerivedShown);
      const double expected = b < 2   ? model.main.T2(k, i)
                              : b < 4 ? C(k, i, testing::kFirstShown) * p.multipliers[testing::kFirstShown]
                              : b < 6 ? C(k, i, testing::kSecondShown) * p.multipliers[testing::kSecondShown]
                                      : D(k, i, testing::kDerivedShown) * p.multipliers[derived_column];
      // Temperature is printed to two decimals, hence half a hundredth. The others are in exponent
      // form and run from 2.3 to 1006, so their tolerance scales with the value.
      const double precision = b < 2 ? 0.005 : 5e-7 * std::abs(expected);
      EXPECT_NEAR(v, expected, precision) << blocks[b].name << " layer " << k << " segment " << i;
    }
  }
}

TEST(ProfileFile, PlannedCountTableAndNeverEndingIntervals) {
  Model model;
  make_profile_model(model);
  auto& g = model.global;
  auto& main = model.main;
  struct Case {
    Real start, end, frequency;
    Int dates;
    Int expected;
  } cases[] = {
      {100.0, 110.0, 1.0, 1, 11},  // one date at the start, daily over ten days
      {100.0, 110.0, 2.5, 1, 5},
      {100.0, 99.0, 1.0, 1, 0},   // no day in the run
      {100.0, 110.0, 1.0, 0, 0},  // no date: never due
      {100.0, 110.0, 0.0, 1, 1},  // refused at input; the count still ends
  };
  // The count includes both ends of the run when an output falls on them: an interval of 2.5 gives
  // 100, 102.5, 105, 107.5 and 110, which is 5.
  for (const auto& c : cases) {
    g.START_DAY = c.start;
    g.END_DAY = c.end;
    model.logicc.PROFILE_DATE_COUNT(1) = c.dates;
    main.PROFILE_OUTPUT_DATES(1, 1) = c.start;
    for (Int d = 2; d <= g.DATE_LIST_CAPACITY; ++d) main.PROFILE_OUTPUT_DATES(d, 1) = c.end + 1.0;
    main.PROFILE_OUTPUT_FREQUENCY(1, 1) = c.frequency;
    EXPECT_EQ(planned_profile_count(model, 1), c.expected) << c.frequency << " " << c.dates;
  }
  // A second date with a new interval: days 100..104 daily, then every half day to 106.
  g.START_DAY = 100.0;
  g.END_DAY = 106.0;
  model.logicc.PROFILE_DATE_COUNT(1) = 2;
  // The second date ends the first interval, and day 104 counts once, under the new one. The first
  // date is still 100 and the later entries still 111 from the last case of the table, outside
  // this run.
  main.PROFILE_OUTPUT_DATES(2, 1) = 104.0;
  main.PROFILE_OUTPUT_FREQUENCY(1, 1) = 1.0;
  main.PROFILE_OUTPUT_FREQUENCY(2, 1) = 0.5;
  EXPECT_EQ(planned_profile_count(model, 1), 4 + 5);  // 100, 101, 102, 103; 104, 104.5 .. 106
}

TEST(ProfileFile, ABottomAtTheSurfaceGivesOneValueAndRecordsCarryNoDerivedWithoutWaterQuality) {
  testing::TempDir dir;
  Model model;
  make_profile_model(model);
  // Segment 8 now has its bottom in layer 2, the same as KT, so its column is 2 - 2 + 1 = 1 layer.
  model.geomc.KB(8) = 2;
  OUTPUTINIT(model);
  // Switched off only after the heading is written, so one file shows both states: 8 blocks in the
  // heading, and 6 in the record, which loses the derived quantity at its two segments but keeps
  // both constituents.
  model.global.CONSTITUENTS_ON = false;
  OUTPUTA(model);
  model.units.close_all();
  const auto p = testing::read_profile_file(testing::read_text_file("profile_1.opt"));
  ASSERT_EQ(p.initial.size(), 8U);  // the heading's derived blocks follow the list alone
  EXPECT_EQ(p.initial[1].layers, 1);
  EXPECT_EQ(p.initial[1].values, (std::vector<double>{12.08}));
  ASSERT_EQ(p.records.size(), 1U);
  EXPECT_EQ(p.records[0].blocks.size(), 6U);
  EXPECT_EQ(p.records[0].blocks.back().name, "CONST3  ");
}

TEST(ProfileFile, MinusOneInWaterBody1ChoosesLongitudinalFilesAndTheCountsStillRise) {
  testing::TempDir dir;
  Model model;
  make_profile_model(model);
  auto& main = model.main;
  // A -1 in the first segment entry of water body 1 decides for the whole grid, which is why water
  // body 2 is given an ordinary segment, 13, and the same dates below.
  main.PROFILE_OUTPUT_SEGMENTS(1, 1) = -1;
  // Water body 2 has profile output of its own: it gets nothing.
  model.logicc.PROFILE_OUTPUT_ON(2) = true;
  model.logicc.PROFILE_SEGMENT_COUNT(2) = 1;
  main.PROFILE_OUTPUT_SEGMENTS(1, 2) = 13;
  for (Int d = 1; d <= model.global.DATE_LIST_CAPACITY; ++d) {
    main.PROFILE_OUTPUT_DATES(d, 2) = main.PROFILE_OUTPUT_DATES(d, 1);
    main.PROFILE_OUTPUT_FREQUENCY(d, 2) = main.PROFILE_OUTPUT_FREQUENCY(d, 1);
  }
  main.PROFILE_OUTPUT_DATE_INDEX(2) = 1;
  main.NEXT_PROFILE_OUTPUT_DAY(2) = 123.0;
  main.PROFILE_OUTPUT_UNIT(2) = kProfileUnit + 1;
  model.namesc.PROFILE_FILE_NAME(2) = "profile_2.opt";
  model.global.NEXT_FILE_UNIT = 90;
  OUTPUTINIT(model);
  OUTPUTA(model);  // day 123.75
  // Still day 123 once the fraction is dropped, so this call writes to the same file name as the
  // one at 123.75.
  model.global.JDAY = 123.9;
  model.geomc.ELWS(3) = 9.5;  // the later output of the same day replaces the earlier
  OUTPUTA(model);
  EXPECT_FALSE(model.units.is_open(90));
  EXPECT_EQ(model.global.NEXT_FILE_UNIT, 90);  // not handed out
  model.units.close_all();
  // Both counts reach 2 although the calls are 0.15 day apart, less than the half-day interval,
  // and although water body 2's own file stays empty.
  EXPECT_EQ(main.PROFILE_OUTPUT_COUNT(1), 2);
  EXPECT_EQ(main.PROFILE_OUTPUT_COUNT(2), 2);
  EXPECT_EQ(testing::read_text_file("profile_1.opt"), "");
  EXPECT_EQ(testing::read_text_file("profile_2.opt"), "");
  const auto lines = testing::lines_of(testing::read_text_file("ProfLongJD123.opt"));
  ASSERT_EQ(lines.size(), 1U + 7 + 3);  // segments 2-5 and 7-9 of water body 1, 12-14 of water body 2
  EXPECT_EQ(lines[0], "Seg#,ElevWaterSurf(m),Q(m3/s),Temp(oC),CONST1  ,CONST3  ,DERIV2  ,");
  // The values are those of layer 2, the KT layer: 12.02 for segment 2, and the constituents carry
  // their multipliers as in the profile blocks, so 202 becomes 404.
  EXPECT_EQ(lines[1], "    2,       9.750,       2.000,      12.020,       2.200,     404.000,      30.000,");
  EXPECT_EQ(lines[2], "    3,       9.500,       3.000,      12.030,       2.300,     406.000,      40.000,");
  EXPECT_EQ(lines[10].substr(0, 6), "   14,");
}

TEST(ProfileFile, LongitudinalRowsWithoutWaterQualityAndFromTheCurrentUpstreamSegment) {
  testing::TempDir dir;
  Model model;
  make_profile_model(model);
  model.global.CONSTITUENTS_ON = false;
  // Branch 1 then gives rows for segments 4 and 5 only, the 2 in the line count below; the other
  // two branches keep three rows each.
  model.geomc.CUS(1) = 4;
  model.main.PROFILE_OUTPUT_SEGMENTS(1, 1) = -1;
  model.global.NEXT_FILE_UNIT = 90;
  model.global.JDAY = 7.5;
  // The date list starts at day 123, so the due day is set by hand to make day 7.5 an output. A
  // one-digit day also shows that the file name carries no padding.
  model.main.NEXT_PROFILE_OUTPUT_DAY(1) = 7.0;
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.units.close_all();
  const auto lines = testing::lines_of(testing::read_text_file("ProfLongJD7.opt"));
  ASSERT_EQ(lines.size(), 1U + 2 + 3 + 3);
  EXPECT_EQ(lines[0], "Seg#,ElevWaterSurf(m),Q(m3/s),Temp(oC),");
  EXPECT_EQ(lines[1], "    4,       9.750,       4.000,      12.040,");
}

}  // namespace
}  // namespace q5
