/*
 * Checks the text of the classic contour file, in which one heading is followed by a record per
 * output date. Each test fills a Model, calls OUTPUTINIT for the heading and then OUTPUTA once per
 * record, closes the units and only then reads the file back. The heading fixes the segment ranges
 * and bottoms, while KT and CUS come anew with each record, so a reader needs both to know how
 * long a block is. The tests compare whole bytes, parsed blocks or single lines, and the expected
 * numbers follow from the model's fill pattern and the few fields set here.
 */
#include "output/contour_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "output/outputa.hpp"
#include "output/outputinit.hpp"
#include "output/plot_readers.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// Tests for water body 1 and for water body 2 both use this unit, so only one of the two may have
// its contour output on at a time.
constexpr Int kContourUnit = 73;

// Classic contour output of water body 1, due at every step; branch 1 active
// from segment 4, branch 2 from segment 9.
void make_contour_model(Model& model) {
  testing::make_plot_model(model);
  auto& main = model.main;
  model.logicc.CONTOUR_OUTPUT_ON(1) = true;
  model.logicc.CONTOUR_TECPLOT_WORD(1) = "     OFF";
  // Every date lies far past the days 123.75 to 124.5 that the tests use, so the first entry with
  // its frequency stays the one that matters.
  for (Int d = 1; d <= model.global.DATE_LIST_CAPACITY; ++d) main.CONTOUR_OUTPUT_DATES(d, 1) = 1000.0;
  // The calls of OUTPUTA are 0.25 or 0.75 days apart, well over 0.01, so each of them writes a
  // record.
  main.CONTOUR_OUTPUT_FREQUENCY(1, 1) = 0.01;
  main.CONTOUR_OUTPUT_DATE_INDEX(1) = 1;
  main.CONTOUR_OUTPUT_UNIT(1) = kContourUnit;
  model.namesc.CONTOUR_FILE_NAME(1) = "contour_1.opt";
  model.geomc.CUS(1) = 4;
  model.geomc.CUS(2) = 9;
  model.tvdc.QIN(1) = 1.5;
  model.structures.BRANCH_TOTAL_OUTFLOW(1) = 2.5;
}

// The text must not be longer than the width: the unsigned difference would wrap round to a huge
// count and the string constructor would throw.
std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }
// Right-aligns a block label in 38 characters, so "BHR" gets 35 blanks before it. Constituent
// names are left-aligned in the same width and go through padded instead.
std::string label(const std::string& text) { return std::string(38 - text.size(), ' ') + text + "\n"; }
// E13.6 values (each given by its twelve characters) followed by two blanks, nine to a line.
std::string values(std::initializer_list<const char*> v) {
  std::string line;
  // A twelve-character number in a field of thirteen has one leading blank; from the second value
  // on, the two separating blanks make it three. Nothing wraps here, so a caller may pass at most
  // nine values.
  for (const char* x : v) line += (line.empty() ? " " : "   ") + std::string(x);
  return line + "\n";
}

TEST(ClassicContourFile, HeadingAndTwoDatesMatchTheirBytes) {
  testing::TempDir dir;
  Model model;
  make_contour_model(model);
  OUTPUTINIT(model);
  OUTPUTA(model);
  // The day, month name and day of month are set together, because the date line takes them from
  // separate fields. The month is right-aligned in nine characters.
  model.global.JDAY = 124.5;
  model.gdayc.GDAY = "      May";
  model.gdayc.DAY_OF_MONTH = 4;
  OUTPUTA(model);
  model.units.close_all();

  std::string heading;
  for (int line = 1; line <= 11; ++line) heading += padded("Title " + std::to_string(line), 72) + "\n";
  heading +=
      "       3\n"
      "      15         6\n"
      "       2         5\n"
      "       5         5         5         5\n"
      "       7         9\n"
      "       5         3         5\n";
  // Heading arrays run eight values to a line: fifteen segment lengths as 8 + 7, then twelve layer
  // heights as 8 + 4.
  const std::string hundred = " 0.100000E+03   0.100000E+03   0.100000E+03   0.100000E+03";
  heading += hundred + "   0.100000E+03   0.100000E+03   0.100000E+03   0.100000E+03\n";
  heading += hundred + "   0.100000E+03   0.100000E+03   0.100000E+03\n";
  const std::string one = " 0.100000E+01   0.100000E+01   0.100000E+01   0.100000E+01";
  heading += one + "   0.100000E+01   0.100000E+01   0.100000E+01   0.100000E+01\n" + one + "\n";
  // Counts and names the active constituents only. The derived quantity has blocks in every record
  // but no name here.
  heading += "       2\nFirst constituent  \nThird constituent  \n";

  const std::string first = padded("First constituent, g/m3", 38) + "\n";
  const std::string third = padded("Third constituent, g/m3", 38) + "\n";
  const std::string derived = padded("Second derived, g/m3", 38) + "\n";
  std::string branches;
  // A branch opens with its CUS, then inflow and outflow as set in the model. Branch 1 runs from
  // segment 4 to 5, so each per-segment label comes twice.
  branches += "       4\n" + values({"0.150000E+01", "0.250000E+01"});
  branches += label("BHR") + values({"0.300000E+02", "0.400000E+02", "0.500000E+02"});
  branches += label("BHR") + values({"0.300000E+02", "0.400000E+02", "0.500000E+02"});
  // The fill pattern encodes layer and segment: U is k/10 + i/1000, so layer 2 of segment 4 gives
  // 0.204. Temperature is 10 + k + i/100, giving 12.04 there.
  branches += label("U") + values({"0.204000E+00", "0.304000E+00", "0.404000E+00", "0.504000E+00"});
  branches += label("U") + values({"0.205000E+00", "0.305000E+00", "0.405000E+00", "0.505000E+00"});
  branches += label("QC") + values({"0.400000E+01", "0.500000E+01"});
  branches += label("Z") + values({"0.250000E+00", "0.250000E+00"});
  branches += label("KTI") + "       2         2\n";
  branches += label("Temperature") + values({"0.120400E+02", "0.130400E+02", "0.140400E+02", "0.150400E+02"});
  branches += label("Temperature") + values({"0.120500E+02", "0.130500E+02", "0.140500E+02", "0.150500E+02"});
  branches += first + values({"0.240000E+01", "0.340000E+01", "0.440000E+01", "0.540000E+01"});
  branches += first + values({"0.250000E+01", "0.350000E+01", "0.450000E+01", "0.550000E+01"});
  branches += third + values({"0.408000E+03", "0.608000E+03", "0.808000E+03", "0.100800E+04"});
  branches += third + values({"0.410000E+03", "0.610000E+03", "0.810000E+03", "0.101000E+04"});
  // Derived values are written with three decimals instead of an exponent, so they cannot go
  // through values().
  branches += derived + "    50.000      55.000      60.000      65.000\n";
  branches += derived + "    60.000      65.000      70.000      75.000\n";
  // Branch 2 has only segment 9 active, hence single blocks, and its flows were left at zero.
  branches += "       9\n" + values({"0.000000E+00", "0.000000E+00"});
  branches += label("BHR") + values({"0.300000E+02", "0.400000E+02", "0.500000E+02"});
  branches += label("U") + values({"0.209000E+00", "0.309000E+00", "0.409000E+00", "0.509000E+00"});
  branches += label("QC") + values({"0.900000E+01"});
  branches += label("Z") + values({"0.250000E+00"});
  branches += label("KTI") + "       2\n";
  branches += label("Temperature") + values({"0.120900E+02", "0.130900E+02", "0.140900E+02", "0.150900E+02"});
  branches += first + values({"0.290000E+01", "0.390000E+01", "0.490000E+01", "0.590000E+01"});
  branches += third + values({"0.418000E+03", "0.618000E+03", "0.818000E+03", "0.101800E+04"});
  branches += derived + "   100.000     105.000     110.000     115.000\n";
  // KT, then the empty lines of the flows and temperatures of no tributary.
  const std::string record_head = "       2\n\n\n";
  // Only the date line differs between the two records, since nothing else in the model changed
  // between the calls.
  EXPECT_EQ(testing::read_text_file("contour_1.opt"),
            heading + "New date     123.7500         April      3     2026\n" + record_head + branches +
                "New date     124.5000           May      4     2026\n" + record_head + branches);
}

TEST(ClassicContourFile, ReaderFollowsBlockLengthsFromHeadingKtAndCus) {
  testing::TempDir dir;
  Model model;
  make_contour_model(model);
  model.geomc.CUS(1) = 2;
  model.geomc.CUS(2) = 7;
  // Set before OUTPUTINIT, because the bottoms are part of the heading that the reader takes its
  // block lengths from.
  model.geomc.KB(3) = 2;  // a bottom at the surface: a BHR block without values
  OUTPUTINIT(model);
  OUTPUTA(model);
  // The heading is not written again, so us stays {2, 7} below while cus of the second record
  // becomes {3, 7}.
  model.geomc.CUS(1) = 3;  // the active range shrinks
  model.global.JDAY = 124.0;
  OUTPUTA(model);
  model.units.close_all();
  const auto c = testing::read_classic_contour_file(testing::read_text_file("contour_1.opt"), 2, 2, 2, 3);
  EXPECT_EQ(c.us, (std::vector<int>{2, 7}));
  EXPECT_EQ(c.ds, (std::vector<int>{5, 9}));
  EXPECT_EQ(c.bottom[1], (std::vector<int>{5, 3, 5}));
  ASSERT_EQ(c.records.size(), 2U);
  EXPECT_EQ(c.records[0].cus, (std::vector<int>{2, 7}));
  EXPECT_EQ(c.records[1].cus, (std::vector<int>{3, 7}));
  // Block counts: per branch BHR, U, temperature and three quality quantities per segment, plus QC, Z and KTI.
  EXPECT_EQ(c.records[0].blocks.size(), static_cast<std::size_t>(4 * 6 + 3 + 3 * 6 + 3));
  // Branch 1 loses segment 2 and with it six blocks: 48 in the first record, 42 here.
  EXPECT_EQ(c.records[1].blocks.size(), static_cast<std::size_t>(3 * 6 + 3 + 3 * 6 + 3));
  // Blocks of one quantity stand together over the segments: 0 to 3 are BHR of segments 2 to 5, 4
  // to 7 are U, and 8 is QC.
  const auto& bhr_of_segment_3 = c.records[0].blocks[1];
  EXPECT_EQ(bhr_of_segment_3.label, label("BHR").substr(0, 38));
  EXPECT_TRUE(bhr_of_segment_3.values.empty());
  const auto& u_of_segment_2 = c.records[0].blocks[4];
  ASSERT_EQ(u_of_segment_2.values.size(), 4U);
  // Six decimals are written for values below 1, so rounding can move a value by at most half of
  // the last digit, 5e-7.
  for (Int k = 2; k <= 5; ++k) EXPECT_NEAR(u_of_segment_2.values[k - 2], model.main.U(k, 2), 5e-7);
  const auto& qc = c.records[0].blocks[8];
  EXPECT_EQ(qc.label, label("QC").substr(0, 38));
  EXPECT_EQ(qc.values, (std::vector<double>{2, 3, 4, 5}));
}

TEST(ClassicContourFile, NoActiveConstituentAndTributaryConcentrationsFilteredByTheWaterBody) {
  testing::TempDir dir;
  Model model;
  testing::SetupCounts counts;
  counts.tributaries = 2;
  testing::make_output_model(model, counts);
  auto& main = model.main;
  model.logicc.CONTOUR_OUTPUT_ON(2) = true;
  for (Int d = 1; d <= model.global.DATE_LIST_CAPACITY; ++d) main.CONTOUR_OUTPUT_DATES(d, 2) = 1000.0;
  main.CONTOUR_OUTPUT_FREQUENCY(1, 2) = 1.0;
  main.CONTOUR_OUTPUT_DATE_INDEX(2) = 1;
  main.CONTOUR_OUTPUT_UNIT(2) = kContourUnit;
  model.namesc.CONTOUR_FILE_NAME(2) = "contour_2.opt";
  auto& s = model.structures;
  s.QTR(1) = 1.0;
  s.QTR(2) = 2.0;
  s.TTR(1) = 5.0;
  s.TTR(2) = 6.0;
  // Tributary 2 carries constituents 4 and 6, both with a concentration, so a missing 0.5 in the
  // file can only come from the output switch.
  s.TRIBUTARY_CONSTITUENT_COUNT(2) = 2;
  model.tvdc.TRIBUTARY_CONSTITUENT_LIST(1, 2) = 4;
  model.tvdc.TRIBUTARY_CONSTITUENT_LIST(2, 2) = 6;
  s.CTR(4, 2) = 0.5;
  s.CTR(6, 2) = 0.75;
  model.logicc.CONSTITUENT_OUTPUT_ON(6, 2) = true;  // constituent 4 is not shown in water body 2
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.units.close_all();
  const auto lines = testing::lines_of(testing::read_text_file("contour_2.opt"));
  // Heading: titles, counts, one branch with its bottoms, 2 lines of DLX, 2 of heights, count 0, an empty
  // name line; then the date, KT, the flows, the temperatures and the one concentration shown.
  EXPECT_EQ(lines.at(19), "       0");
  // Titles take indexes 0 to 10, the counts, branch range and bottoms 11 to 14, lengths 15 and 16,
  // heights 17 and 18, which puts the constituent count at 19.
  EXPECT_EQ(lines.at(20), "");
  EXPECT_EQ(lines.at(21), "New date     123.7500         April      3     2026");
  EXPECT_EQ(lines.at(23), " 0.100000E+01   0.200000E+01");
  EXPECT_EQ(lines.at(24), " 0.500000E+01   0.600000E+01");
  EXPECT_EQ(lines.at(25), " 0.750000E+00");
  EXPECT_EQ(lines.at(26), "      12");
}

// Epiphyton, first-order sediment and macrophyte blocks follow the
// constituents, each block KT .. KB of a segment; a macrophyte block holds a
// column of KTI .. KB per layer.
TEST(ClassicContourFile, EpiphytonSedimentAndMacrophyteBlocksFollowTheConstituents) {
  testing::TempDir dir;
  Model model;
  make_contour_model(model);
  // The shared setup switched water body 1 on; it goes off again so that water body 2 can have the
  // unit.
  model.logicc.CONTOUR_OUTPUT_ON(1) = false;
  model.logicc.CONTOUR_OUTPUT_ON(2) = true;
  auto& main = model.main;
  for (Int d = 1; d <= model.global.DATE_LIST_CAPACITY; ++d) main.CONTOUR_OUTPUT_DATES(d, 2) = 1000.0;
  main.CONTOUR_OUTPUT_FREQUENCY(1, 2) = 1.0;
  main.CONTOUR_OUTPUT_DATE_INDEX(2) = 1;
  main.CONTOUR_OUTPUT_UNIT(2) = kContourUnit;
  model.namesc.CONTOUR_FILE_NAME(2) = "contour_2.opt";
  model.geomc.CUS(3) = 14;
  // KTI lies one layer below KT = 2, so a macrophyte column starts at element 3 while the layers
  // still start at 2.
  model.geomc.KTI(14) = 3;
  model.logicc.EPIPHYTON_OUTPUT_ON(2, 1) = true;
  model.logicc.SEDIMENT_OUTPUT_ON(2) = true;
  model.macrophytec.MACROPHYTE_OUTPUT_ON(2, 1) = true;
  model.kinetic.FIRST_ORDER_SEDIMENT_N(4, 14) = 7.0;
  model.macrophytec.MACROPHYTE_COLUMN_CONCENTRATION(4, 3, 14, 1) = 2.0;  // column element 4 of layer 3
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.units.close_all();
  const auto lines = testing::lines_of(testing::read_text_file("contour_2.opt"));
  std::vector<std::string> labels;
  for (const auto& l : lines) {
    // A leading blank and a length of exactly 38 pick out the right-aligned labels; left-aligned
    // constituent names start with a letter and drop out.
    if (l.size() == 38 && l[0] == ' ') labels.push_back(l.substr(l.find_first_not_of(' ')));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"BHR", "U", "QC", "Z", "KTI", "Temperature", "Epiphyton", "Sediment",
                                              "Sediment P", "Sediment N", "Sediment C", "Macrophytes"}));
  const auto find = [&](const std::string& label) {
    // A label that is not found gives the line count, and the at() calls below then throw instead
    // of reading a wrong line.
    return std::find(lines.begin(), lines.end(), std::string(38 - label.size(), ' ') + label) - lines.begin();
  };
  // Layers 2 to 5 in order, so the 7.0 set in layer 4 is the third value.
  EXPECT_EQ(lines.at(static_cast<std::size_t>(find("Sediment N") + 1)),
            " 0.000000E+00   0.000000E+00   0.700000E+01   0.000000E+00");
  // Layers 2..5, each with the column elements 3..5: twelve values, nine to a line.
  const auto macrophytes = static_cast<std::size_t>(find("Macrophytes"));
  EXPECT_EQ(testing::numbers_of(lines.at(macrophytes + 1)).size(), 9U);
  EXPECT_EQ(testing::numbers_of(lines.at(macrophytes + 2)),
            (std::vector<double>{0.0, 0.0, 0.0}));
  // Layer 2 fills indexes 0 to 2 and layer 3 starts at 3 with element 3, so element 4 is at index
  // 4.
  EXPECT_EQ(testing::numbers_of(lines.at(macrophytes + 1)).at(4), 2.0);  // layer 3, element 4
}

}  // namespace
}  // namespace q5
