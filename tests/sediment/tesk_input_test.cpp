// The sediment component's input file: its three outcomes (absent, present
// but inactive, active), the layout rules of its records, the unit
// conversions, the arrays each outcome creates and releases, and the input
// errors, each naming the file, line and record.
#include "sediment/tesk_input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "io/input_error.hpp"
#include "sediment/tesk_arrays.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"
#include "support/tesk_input_writer.hpp"

namespace q5 {
namespace {

using testing::TeskInputFile;

// The bed's length in segments, which the reader also uses as the upper bound of region and zone
// limits: a last segment of 7 is refused as not "from 1 to 6".
constexpr int kSegments = 6;

// A test changes records of a complete default file, passes it through read(), and looks at the
// component's record inside the model. Nothing is shared between tests, but a test that reads
// twice has to replace the model itself.
class TeskInput : public ::testing::Test {
 protected:
  // Sets the dimensions the reader takes from the model, so it has to run before every read. Tests
  // that replace m call it again by hand, because these values go with the old model.
  void SetUp() override {
    auto& g = m->global;
    g.SEGMENT_COUNT = kSegments;
    // Sizes the layer dimension of the work arrays, such as the second extent of FFT_COLUMN_WORK
    // and the first of SAVED_HEAT_SOURCE_SINK.
    g.LAYER_COUNT = 7;
    g.BRANCH_COUNT = 2;
    g.GENERIC_CONSTITUENT_FIRST = 2;
    g.GENERIC_CONSTITUENT_COUNT = 9;  // constituents 2..10
    // The upper limit for the number of organic groups in record #58; a file with 4 is an input
    // error.
    g.CBOD_GROUP_COUNT = 3;
  }
  // Reads the file as written and returns the record.
  TESKVARS& read(const TeskInputFile& file) {
    // The returned reference points into the current model, so it is dangling once m is replaced.
    file.write();
    TESK_Q5_INPUT(*m);
    return m->teskvars;
  }
  // Counts the arrays that exist at this moment, whatever their element type or rank, since the
  // lambda is generic. A zero-size array counts too if it has been created.
  int created_arrays() {
    int n = 0;
    m->teskvars.for_each_array([&n](auto& array) { n += array.created() ? 1 : 0; });
    return n;
  }
  // Declared before m so that it is destroyed after it: the model, with any unit still open on a
  // file, is gone before the directory is.
  testing::TempDir dir;
  // Held by pointer so that a test can start over with a new model, without the open units and
  // created arrays of an earlier read.
  std::unique_ptr<Model> m = std::make_unique<Model>();
};

TEST_F(TeskInput, NoFileLeavesTheComponentAbsentWithoutTakingAUnit) {
  TESK_Q5_INPUT(*m);
  const auto& t = m->teskvars;
  EXPECT_FALSE(t.TESK_INPUT_PRESENT);
  EXPECT_FALSE(t.TESK_BED_MODEL_ON);
  EXPECT_FALSE(t.TESK_ACTIVE);
  // 40 is the first number a new model hands out, so the counter has not moved.
  EXPECT_EQ(m->global.NEXT_FILE_UNIT, 40);
  EXPECT_FALSE(std::filesystem::exists("TESKLogFile.opt"));
  EXPECT_EQ(created_arrays(), 0);
}

TEST_F(TeskInput, AFalseFirstRecordLeavesTheComponentAbsentWithAnEmptyLog) {
  TeskInputFile file(kSegments);
  file.set(1, "F");
  file.set(2, "not even a number");  // never read
  const auto& t = read(file);
  EXPECT_FALSE(t.TESK_INPUT_PRESENT);
  EXPECT_FALSE(t.TESK_BED_MODEL_ON);
  EXPECT_FALSE(t.TESK_ACTIVE);
  // The counter moves by one, for the input file alone, although the log file has been made as
  // well.
  EXPECT_EQ(m->global.NEXT_FILE_UNIT, 41);
  EXPECT_EQ(t.TESK_INPUT_FILE_UNIT, 40);
  EXPECT_TRUE(m->units.is_open(40));  // left open and unread
  // Closing comes before the size check, so that anything still buffered for the log would have
  // reached the disk and be counted.
  m->units.close_all();
  EXPECT_TRUE(std::filesystem::exists("TESKLogFile.opt"));
  EXPECT_EQ(std::filesystem::file_size("TESKLogFile.opt"), 0u);
  EXPECT_EQ(created_arrays(), 0);
}

TEST_F(TeskInput, ALogFileOfAnEarlierRunIsEmptied) {
  testing::TeskInputFile file(kSegments);
  file.set(1, "F");
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the reader opens the log. Without that text, a size of 0 would not show that the log was
  // emptied.
  std::ofstream("TESKLogFile.opt") << "Layer added at Segment Number 3 on 121.5\n";
  read(file);
  m->units.close_all();
  EXPECT_EQ(std::filesystem::file_size("TESKLogFile.opt"), 0u);
}

TEST_F(TeskInput, AFalseDiagenesisRecordEndsTheReadingWithTheBedAndWindowArrays) {
  TeskInputFile file(kSegments);
  file.set(11, "T");
  file.set(31, "T");
  file.set(38, "F");
  // Nothing follows record #38, so a reader that went on would fail with an input error instead of
  // passing unnoticed.
  file.end_after(38);
  const auto& t = read(file);
  EXPECT_TRUE(t.TESK_INPUT_PRESENT);
  EXPECT_TRUE(t.TESK_BED_MODEL_ON);
  EXPECT_TRUE(t.TESK_FFT_LAYER_ON);
  EXPECT_TRUE(t.TESK_FFT_LAYER_FIRST_CALL);
  EXPECT_FALSE(t.TESK_ACTIVE);
  EXPECT_FALSE(t.TESK_DIAGENESIS_FIRST_CALL);
  EXPECT_FALSE(t.TESK_BUBBLES_FIRST_CALL);
  EXPECT_TRUE(m->units.is_open(t.TESK_INPUT_FILE_UNIT));
  // the bed state starts at the bed's input values; the rest is zero
  ASSERT_TRUE(t.SEDIMENT_LAYER_THICKNESS.created());
  // Exact comparison is right here: the values of records #19 and #20 are copied to each segment
  // without a conversion.
  for (Int i = 1; i <= kSegments; ++i) {
    EXPECT_EQ(t.SEDIMENT_LAYER_THICKNESS(i), 0.19);
    EXPECT_EQ(t.BED_POROSITY(i), 0.2);
    EXPECT_EQ(t.BOTTOM_LAYER_BED_CHANGE(i), 0.0);
  }
  EXPECT_EQ(t.FFT_COLUMN_WORK.extent(1), kSegments);
  EXPECT_EQ(t.FFT_COLUMN_WORK.extent(2), 7);
  EXPECT_EQ(t.BRANCH_PORE_WATER_VOLUME.size(), 2);
  EXPECT_EQ(t.FFT_SAVED_BOTTOM_CONCENTRATION.size(), kSegments);
  EXPECT_EQ(t.FFT_WINDOW_INDEX, 1);
  // These belong to the diagenesis and the bubbles, which record #38 has switched off; the release
  // below has to cope with their absence.
  EXPECT_FALSE(t.INITIAL_SEDIMENT_POC.created());
  EXPECT_FALSE(t.DIAGENESIS_STATE.created());
  EXPECT_FALSE(t.SEDIMENT_GAS_CONTENT.created());
  // the release frees exactly what exists
  DEALLOCATE_TESK(*m);
  EXPECT_EQ(created_arrays(), 0);
}

// Every scalar of the file in its own variable, with the conversions of the
// rates and sizes that the model uses in seconds and metres.
TEST_F(TeskInput, EveryRecordLandsInItsVariable) {
  // The default file gives most records their own number plus 0.5, so a value taken from a
  // neighbouring record shows up at once. Fractions such as #12, #19 and #20 hold 0.12, 0.19 and
  // 0.2 to stay in range.
  const auto& t = read(TeskInputFile(kSegments));
  EXPECT_TRUE(t.TESK_INPUT_PRESENT);
  EXPECT_TRUE(t.TESK_ACTIVE);
  EXPECT_TRUE(t.TESK_DIAGENESIS_FIRST_CALL);
  EXPECT_TRUE(t.TESK_BUBBLES_FIRST_CALL);
  EXPECT_FALSE(m->units.is_open(t.TESK_INPUT_FILE_UNIT));  // closed after the last record
  const double day = 86400.0;
  struct Case {
    int record;
    double read;
    double expected;
  };
  // Integer variables are multiplied by 1.0 because a conversion from integer to double inside
  // braces is a narrowing one and does not compile. As an example of a conversion, record #27
  // reads 27.5 m/day and is kept as 27.5 / 86400 = 3.18e-4 m/s, while #24 reads 24.5 micrometres
  // and is kept as 24.5e-6 m.
  const Case cases[] = {
      {2, 1.0 * t.H2S_CONSTITUENT_INDEX, 2},
      {3, 1.0 * t.CH4_CONSTITUENT_INDEX, 3},
      {4, 1.0 * t.SO4_CONSTITUENT_INDEX, 4},
      {5, 1.0 * t.TURBIDITY_CONSTITUENT_INDEX, 5},
      {6, 1.0 * t.FE_II_CONSTITUENT_INDEX, 6},
      {7, 1.0 * t.FEOOH_CONSTITUENT_INDEX, 7},
      {8, 1.0 * t.MN_II_CONSTITUENT_INDEX, 8},
      {9, 1.0 * t.MNO2_CONSTITUENT_INDEX, 9},
      {10, 1.0 * t.FFT_CONSTITUENT_INDEX, 10},
      {12, t.LAYER_ADDITION_FRACTION, 0.12},
      {17, t.CONSOLIDATION_ZONE_RATE(1), 17.5},  // stays m/day
      {19, t.INITIAL_SEDIMENT_LAYER_THICKNESS, 0.19},
      {20, t.INITIAL_BED_POROSITY, 0.2},
      {21, t.INITIAL_SEDIMENT_PH, 21.5},
      {24, t.SEDIMENT_GRAIN_DIAMETER, 24.5e-6},
      {26, t.SEDIMENT_DENSITY, 26.5},
      {27, t.BED_SETTLING_VELOCITY, 27.5 / day},
      {33, 1.0 * t.FFT_WINDOW_START_DAY(1), 33},
      {34, 1.0 * t.FFT_WINDOW_END_DAY(1), 34},
      {35, t.FFT_LAYER_CONCENTRATION, 35.5},
      {36, t.FFT_LAYER_SETTLING_VELOCITY, 36.5 / day},
      {42, t.INITIAL_SEDIMENT_TEMPERATURE(1), 42.5},
      {49, t.INITIAL_SEDIMENT_H2S(1), 49.5},
      {56, t.INITIAL_SEDIMENT_MNO2(1), 56.5},
      {71, 1.0 * t.PARAMETER_REGION_LAST_SEGMENT(1), kSegments},
      {78, t.PORE_WATER_DIFFUSION_COEFFICIENT(1), 78.5},
      {96, t.PON_DIAGENESIS_RATE_1(1), 96.5},  // diagenesis rates stay per day
      {113, t.POP_DIAGENESIS_THETA_3(1), 113.5},
      {114, t.H2S_DECAY_OXYGEN_RATIO, 114.5},
      {117, t.PO4_PARTITION_COEFFICIENT_2, 117.5},
      {120, t.H2S_PKA, 120.5},
      {121, t.NH3_HENRY_CONSTANT, 121.5},
      {124, t.CO2_HENRY_CONSTANT, 124.5},
      {130, t.CRACK_PRESSURE_FRACTION, 130.5},
      {132, t.MAXIMUM_BUBBLE_RADIUS, 132.5},
      {135, t.GAS_TO_BUBBLE_FRACTION, 135.5},
      {136, 1.0 * t.BUBBLE_GROUP_COUNT, 2},
      {140, t.BUBBLE_RELEASE_MIXING_COEFFICIENT, 140.5},
      {142, t.TURBIDITY_OFFSET, 142.5},
      {144, t.PARTICLE_MIXING_VELOCITY, 144.5},
      {145, t.BURIAL_VELOCITY, 145.5},
      {148, t.FEOOH_REDUCTION_DO_HALF_SATURATION, 148.5},
      {149, t.FEOOH_REDUCTION_RATE, 149.5 / day},
      {150, t.FE_II_OXIDATION_RATE, 150.5 / day},
      {151, t.FEOOH_SETTLING_VELOCITY, 151.5 / day},
      {154, t.FE_II_OXIDATION_OXYGEN_RATIO, 154.5},
      {156, t.MNO2_REDUCTION_RATE, 156.5 / day},
      {157, t.MN_II_OXIDATION_RATE, 157.5 / day},
      {158, t.MNO2_SETTLING_VELOCITY, 158.5 / day},
      {161, t.MN_II_OXIDATION_OXYGEN_RATIO, 161.5},
      {164, t.WAVE_CRITICAL_SHEAR_STRESS, 164.5},
      {168, t.PARTICLE_DIAMETER, 168.5},
  };
  // The comparison allows a few units in the last place, since the converted values are rounded.
  // The record number in the message tells which row failed.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.read, c.expected) << "record #" << c.record;
  // The blank within the name has to survive the reading; only the padding at the end is trimmed.
  EXPECT_EQ(t.CONSOLIDATION_FILE_NAME(1).trimmed(), "zone 1.npt");
  EXPECT_TRUE(t.DIAGENESIS_OUTPUT_ON);
  EXPECT_FALSE(t.SEDIMENT_ORGANIC_GROUPS_ON);
  // generic group numbers: index - first generic + 1
  EXPECT_EQ(t.H2S_GENERIC_NUMBER, 1);
  // Constituent 5 with the generic block starting at 2 gives 5 - 2 + 1 = 4. The last one, 10,
  // gives 9, which is the size of the block.
  EXPECT_EQ(t.TURBIDITY_GENERIC_NUMBER, 4);
  EXPECT_EQ(t.FFT_GENERIC_NUMBER, 9);
  // the work arrays of an active component
  EXPECT_EQ(t.DIAGENESIS_STATE.extent(1), kSegments);
  EXPECT_EQ(t.DIAGENESIS_STATE.extent(2), 47);
  // The dimension of 4 comes first here but second in the release rate below, so loops over the
  // two arrays cannot share one index order.
  EXPECT_EQ(t.SEDIMENT_GAS_CONTENT.extent(1), 4);
  EXPECT_EQ(t.BUBBLE_GAS_RELEASE_RATE.extent(2), 4);
  // The second extent follows the bubble group count of record #136, which is 2.
  EXPECT_EQ(t.BUBBLE_GROUP_GAS_CONCENTRATION.extent(2), 2);
  EXPECT_EQ(t.SAVED_HEAT_SOURCE_SINK.extent(1), 7);
  DEALLOCATE_TESK(*m);
  EXPECT_EQ(created_arrays(), 0);
}

TEST_F(TeskInput, AnIndexBelowTheGenericBlockGivesAGroupNumberThatMatchesNone) {
  TeskInputFile file(kSegments);
  // 0 - 2 + 1 = -1. Group numbers start at 1, so a loop over the groups never meets it. The file
  // is still accepted because the test does not turn water quality on.
  file.set(2, "0");
  file.set(4, "5");
  const auto& t = read(file);
  EXPECT_EQ(t.H2S_GENERIC_NUMBER, -1);
  EXPECT_EQ(t.SO4_GENERIC_NUMBER, 4);
}

TEST_F(TeskInput, HeadingLinesWithADollarAnywhereArePassedOver) {
  TeskInputFile file(kSegments);
  // The dollar sign stands first, last and throughout, to show that its position in the line does
  // not matter.
  file.set_header({"$ sediment input", "heading that ends in $", "$$$$$$$$"});
  // The default file has at least one zone, so reading 0 proves that this record was found behind
  // the heading.
  file.set(13, "0");
  EXPECT_EQ(read(file).CONSOLIDATION_ZONE_COUNT, 0);
  // without heading lines record #1 is the first line; a blank line ends a heading
  TeskInputFile plain(kSegments);
  // The blank line has no dollar sign, so it closes the heading and is itself skipped; the next
  // line is record #1.
  plain.set_header({"$ heading", ""});
  plain.set(1, "F");
  // The first read has filled this model, so the second file needs a new one, and SetUp() has to
  // give it its dimensions again.
  m = std::make_unique<Model>();
  SetUp();
  EXPECT_FALSE(read(plain).TESK_INPUT_PRESENT);
}

TEST_F(TeskInput, ARecordRunsOverLinesAndAnEmptyListIsItsLabelAlone) {
  TeskInputFile file(kSegments);
  // Five zones make each of the records #14 to #18 a list of five items.
  file.set(13, "5");
  // The second line carries no label: the reader goes on to further lines until it has the five
  // items the zone count asks for.
  file.set_lines(14, {"#14 1 2 3", "4 5"});
  file.set(15, "1 2 3 4 5");
  file.set(16, "0 0 0 0 1");
  file.set(17, "1 2 3 4 5");
  file.set(18, "a b c d e");
  // With no windows, the start and end days are empty lists, yet their two label lines must still
  // be in the file.
  file.set(32, "0");
  file.set(33, "");
  file.set(34, "");
  const auto& t = read(file);
  ASSERT_EQ(t.CONSOLIDATION_ZONE_FIRST_SEGMENT.size(), 5);
  for (Int k = 1; k <= 5; ++k) EXPECT_EQ(t.CONSOLIDATION_ZONE_FIRST_SEGMENT(k), k);
  EXPECT_EQ(t.CONSOLIDATION_ZONE_RATE_OPTION(5), 1);
  EXPECT_EQ(t.CONSOLIDATION_FILE_NAME(5).trimmed(), "e");
  // An empty list gives an array that exists with size 0, which differs from one that was never
  // created and still has to be released.
  EXPECT_TRUE(t.FFT_WINDOW_START_DAY.created());
  EXPECT_EQ(t.FFT_WINDOW_START_DAY.size(), 0);
  // Record #35 follows the empty lists, so its proper value shows that the reader did not lose its
  // place.
  EXPECT_DOUBLE_EQ(t.FFT_LAYER_CONCENTRATION, 35.5);
}

TEST_F(TeskInput, NoZonesMakeRecordsFourteenToEighteenLabelLines) {
  TeskInputFile file(kSegments);
  file.set(13, "0");
  // The five records keep their lines and lose only their items. Record #19, checked at the end,
  // would be misread if the reader skipped too few or too many lines.
  for (int n = 14; n <= 18; ++n) file.set(n, "");
  const auto& t = read(file);
  EXPECT_EQ(t.CONSOLIDATION_ZONE_LAST_SEGMENT.size(), 0);
  EXPECT_EQ(t.CONSOLIDATION_FILE_NAME.size(), 0);
  EXPECT_DOUBLE_EQ(t.INITIAL_SEDIMENT_LAYER_THICKNESS, 0.19);
}

TEST_F(TeskInput, TheGroupTablesTakeOneLinePerGroupWithEveryRegion) {
  TeskInputFile file(kSegments);
  file.set(57, "T");
  file.set(58, "3");
  file.set(59, "g1 'group 2' longname7");
  // Each group has a line of its own that repeats the label, unlike a long list, whose further
  // lines have none. A line holds one value for each initial-condition region, here a single one.
  file.set_lines(63, {"#63 63.1", "#63 63.2", "#63 63.3"});
  file.set(64, "2");
  file.set(65, "1 4");
  file.set(66, "3 6");
  // Rows are groups and columns are the two decay regions of record #64, so the second value of
  // the third line is group 3 in region 2.
  file.set_lines(67, {"#67 0.11 0.12", "#67 0.21 0.22", "#67 0.31 0.32"});
  file.set_lines(68, {"#68 1.1 1.2", "#68 2.1 2.2", "#68 3.1 3.2"});
  const auto& t = read(file);
  EXPECT_TRUE(t.SEDIMENT_ORGANIC_GROUPS_ON);
  // Names are cut to six characters. The quotes keep the blank inside the name, so 'group 2'
  // becomes "group " with its blank at the end.
  EXPECT_EQ(t.ORGANIC_GROUP_NAME(2).view(), "group ");
  EXPECT_EQ(t.ORGANIC_GROUP_NAME(3).view(), "longna");
  EXPECT_DOUBLE_EQ(t.ORGANIC_GROUP_INITIAL_CONCENTRATION(3, 1), 63.3);
  for (Int g = 1; g <= 3; ++g) {
    for (Int r = 1; r <= 2; ++r) {
      // Group 3 in region 2 gives 0.3 + 0.02 = 0.32, the last value of the table. A swap of the
      // two indices would give other numbers.
      EXPECT_DOUBLE_EQ(t.ORGANIC_GROUP_DECAY_RATE(g, r), 0.1 * g + 0.01 * r);  // per day, as read
      EXPECT_DOUBLE_EQ(t.ORGANIC_GROUP_DECAY_THETA(g, r), g + 0.1 * r);
    }
  }
  EXPECT_EQ(t.SEDIMENT_ORGANIC_GROUP_CONCENTRATION.extent(1), 3);
  // The parameter regions have a count of their own, independent of the two decay regions, and it
  // comes after the tables, so it also shows that the reader is still in step.
  EXPECT_DOUBLE_EQ(t.PARAMETER_REGION_COUNT, 1);
}

// Faults of the file: each names the file, the line and the record.
TEST_F(TeskInput, InputErrorsNameTheFileLineAndRecord) {
  struct Case {
    const char* fault;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each change
    // works on the file it is handed.
    void (*change)(TeskInputFile&);
    bool water_quality;
    std::string message;  // expected start after the file name
  };
  const Case cases[] = {
      {"an end of the file before the last record", [](TeskInputFile& f) { f.end_after(100); }, false,
       ", line 97, record #101: expected a further record"},
      {"an empty file", [](TeskInputFile& f) { f.end_after(0); }, false, ", line 1, the heading lines: expected"},
      {"letters for a number", [](TeskInputFile& f) { f.set(20, "porous"); }, false,
       ", line 20, record #20, item 2: expected a number"},
      {"a logical that is not T or F", [](TeskInputFile& f) { f.set(22, "yes"); }, false,
       ", line 22, record #22, item 2: expected a logical"},
      {"no initial-condition region", [](TeskInputFile& f) {
         f.set(39, "0");
         // Without regions their lists are empty, so the region count is the one thing wrong with
         // the file.
         for (int n = 40; n <= 56; ++n) f.set(n, "");
       }, false, ", line 39, record #39: expected at least 1 region"},
      {"a region past the last segment", [](TeskInputFile& f) { f.set(71, "7"); }, false,
       ", line 68, record #71, item 1: expected a last segment from 1 to 6, found 7"},
      {"a region starting at segment 0", [](TeskInputFile& f) { f.set(40, "0"); }, false,
       ", line 40, record #40, item 1: expected a first segment from 1 to 6, found 0"},
      {"a zone that ends before it starts", [](TeskInputFile& f) {
         // The lower bound for the end of a zone is its own start, hence "from 4 to 6" and not
         // "from 1 to 6".
         f.set(14, "4");
         f.set(15, "3");
       }, false, ", line 15, record #15, item 1: expected a last segment from 4 to 6, found 3"},
      {"a sulfate link outside the generic constituents", [](TeskInputFile& f) { f.set(4, "11"); }, true,
       ", line 4, record #4: expected a generic constituent from 2 to 10 for the sediment sulfate flux, found 11"},
      {"an iron link outside them with the iron on", [](TeskInputFile& f) {
         // 1 lies just below the generic block of 2 to 10, and record #146 turns the iron on.
         f.set(7, "1");
         f.set(146, "T");
       }, true, ", line 7, record #7: expected a generic constituent from 2 to 10"},
      {"a manganese link outside them with water quality on", [](TeskInputFile& f) { f.set(8, "12"); }, true,
       ", line 8, record #8: expected a generic constituent from 2 to 10 or 0 for none for the iron and manganese "
       "of the water column, found 12"},
      {"a bed without thickness under water quality", [](TeskInputFile& f) { f.set(19, "0"); }, true,
       ", line 19, record #19: expected a positive sediment thickness, found 0.000000"},
      {"a porosity above 1", [](TeskInputFile& f) { f.set(20, "1.5"); }, true,
       ", line 20, record #20: expected a porosity of at most 1, found 1.500000"},
      {"no pore-water diffusion", [](TeskInputFile& f) { f.set(78, "0"); }, true,
       ", line 75, record #78, item 1: expected a positive pore-water diffusion coefficient, found 0.000000"},
      {"a pore-water diffusion theta of 0", [](TeskInputFile& f) { f.set(88, "0"); }, true,
       ", line 85, record #88, item 1: expected a positive temperature coefficient, found 0.000000"},
      {"no oxygen constant of the sulfide oxidation", [](TeskInputFile& f) { f.set(95, "-1"); }, true,
       ", line 92, record #95, item 1: expected a positive oxygen constant, found -1.000000"},
      {"a negative layer-addition fraction", [](TeskInputFile& f) {
         // Water quality is off in this case, so the bed model alone has to be enough to bring the
         // error.
         f.set(11, "T");
         f.set(12, "-0.5");
       }, false, ", line 12, record #12: expected a fraction of the bottom layer of 0 or more, found -0.500000"},
      {"settling onto a bed of weightless solids", [](TeskInputFile& f) {
         f.set(11, "T");
         f.set(26, "0");
         f.set(28, "T");
       }, false, ", line 26, record #26: expected a positive sediment density, found 0.000000"},
      {"a window constituent outside them", [](TeskInputFile& f) {
         // 0 is no way to say "none" once the windows are on, unlike the manganese link, whose
         // message allows it.
         f.set(10, "0");
         f.set(31, "T");
       }, false, ", line 10, record #10: expected a generic constituent from 2 to 10 for the bottom-layer windows"},
      {"more organic groups than CBOD groups", [](TeskInputFile& f) {
         // One group more than the 3 CBOD groups of SetUp(). All the group tables get four lines
         // to match, so the count is the only fault.
         f.set(57, "T");
         f.set(58, "4");
         f.set(59, "a b c d");
         f.set(60, "0");
         f.set(61, "");
         f.set(62, "");
         // With no regions a group's line holds no values, but each of the four groups still needs
         // its label line.
         f.set_lines(63, {"#63", "#63", "#63", "#63"});
         f.set(64, "0");
         f.set(65, "");
         f.set(66, "");
         f.set_lines(67, {"#67", "#67", "#67", "#67"});
         f.set_lines(68, {"#68", "#68", "#68", "#68"});
       }, false, ", record #58: expected at most 3 organic groups (one per CBOD group), found 4"},
      {"an organic group without a temperature coefficient", [](TeskInputFile& f) {
         f.set(57, "T");
         f.set(58, "1");
         f.set(59, "g1");
         f.set_lines(63, {"#63 1"});
         f.set_lines(67, {"#67 0.1"});
         f.set_lines(68, {"#68 0"});
       }, true, ", record #68, item 1: expected a positive temperature coefficient, found 0.000000"},
      // The pick-up divides by (s - 1), the diameter and the critical Shields parameter.
      {"particles no heavier than water for the pick-up", [](TeskInputFile& f) {
         // Pick-up needs resuspension on and a method other than 0. A specific gravity of exactly
         // 1 makes s - 1 zero, so the limit itself is refused.
         f.set(162, "T");
         f.set(163, "1");
         f.set(167, "1");
       }, true, ", record #167: expected a specific gravity above 1, found 1.000000"},
      {"particles without a diameter for the pick-up", [](TeskInputFile& f) {
         // Method 2 is used here and method 1 in the neighbouring cases, so both are shown to need
         // the particles.
         f.set(162, "T");
         f.set(163, "2");
         f.set(168, "0");
       }, true, ", record #168: expected a positive particle diameter, found 0.000000"},
      {"no critical Shields parameter for the pick-up", [](TeskInputFile& f) {
         f.set(162, "T");
         f.set(163, "1");
         f.set(165, "0");
       }, true, ", record #165: expected a positive critical Shields parameter, found 0.000000"},
      {"class fractions above one together", [](TeskInputFile& f) { f.set(73, "0.7"); }, false,
       ", line 70, record #73, item 1: expected class fractions 1 and 2 that sum to at most 1"},
      {"a negative class fraction", [](TeskInputFile& f) { f.set(76, "-0.1"); }, false,
       ", line 73, record #76, item 1: expected a fraction from 0 to 1"},
  };
  for (const Case& c : cases) {
    // A read that ends in an error leaves the model half filled, so each case starts from a new
    // one.
    m = std::make_unique<Model>();
    SetUp();
    m->global.CONSTITUENTS_ON = c.water_quality;
    TeskInputFile file(kSegments);
    c.change(file);
    file.write();
    try {
      TESK_Q5_INPUT(*m);
      ADD_FAILURE() << c.fault << ": no error";
    } catch (const InputError& e) {
      const std::string text = e.what();
      // A search backwards from position 0 can match only at the start of the text, so this tests
      // the prefix.
      EXPECT_EQ(text.rfind("Input error in file \"Q5_TESK_Input.npt\"", 0), 0u) << c.fault << ": " << text;
      // The text is searched for anywhere, because some cases leave out the line number and begin
      // at the record.
      EXPECT_NE(text.find(c.message), std::string::npos) << c.fault << ": " << text;
    }
    // An abandoned read can leave units open, and the next case writes an input file of the same
    // name.
    m->units.close_all();
  }
}

// The pick-up's particles are checked only where a region picks up: the
// wind-wave method, a computed Shields parameter or resuspension off leave
// them alone.
TEST_F(TeskInput, ThePickUpParticlesAreCheckedOnlyWhereARegionPicksUp) {
  // Tells whether the reader accepts a file whose three particle values, #165, #167 and #168, are
  // all out of range. The answer therefore depends only on the three switches passed in.
  const auto accepted = [&](const char* resuspension, const char* method, const char* compute) {
    TeskInputFile file(kSegments);
    file.set(162, resuspension);
    file.set(163, method);
    file.set(165, "0");
    file.set(166, compute);
    file.set(167, "0.5");
    file.set(168, "0");
    file.write();
    m = std::make_unique<Model>();
    SetUp();
    m->global.CONSTITUENTS_ON = true;
    bool ok = true;
    try {
      TESK_Q5_INPUT(*m);
    } catch (const InputError&) {
      // Only an input error counts as a refusal; another kind of exception leaves the lambda and
      // fails the test.
      ok = false;
    }
    m->units.close_all();
    return ok;
  };
  // Method 0 accepts the bad particles even with resuspension on.
  EXPECT_TRUE(accepted("T", "0", "F"));
  EXPECT_TRUE(accepted("F", "1", "F"));
  EXPECT_FALSE(accepted("T", "1", "T"));  // the particles are still needed
}

// The checks of the linked constituents hold only for the parts that run:
// without water quality, bed model and windows every index is accepted.
TEST_F(TeskInput, LinksOfPartsThatDoNotRunAreNotChecked) {
  TeskInputFile file(kSegments);
  // 0 is outside the generic block of 2 to 10 for all nine links.
  for (int n = 2; n <= 10; ++n) file.set(n, "0");
  // Turns the iron on, which makes a bad iron link an error under water quality; with water
  // quality off the file must still pass.
  file.set(146, "T");
  EXPECT_TRUE(read(file).TESK_ACTIVE);
}

}  // namespace
}  // namespace q5
