/*
 * The tests fill a small model by hand, let OUTPUT or write_snapshot print it to a file in a
 * temporary directory, and compare the text with the expected bytes. They share
 * make_snapshot_model and then switch on just the table they look at. The order is to set the
 * fields, open the unit, write, close all units and only then read the file back. In the restart
 * tests continue_output_files takes the place of the opening: it cuts the file back to the restart
 * step and leaves it ready for the next block. Two tests call the position and limiting-factor
 * helpers directly, without a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "io/units.hpp"
#include "output/output_continuation.hpp"
#include "output/output_fixture.hpp"
#include "output/snapshot_file.hpp"
#include "output/snapshot_tables.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// The model's SNAPSHOT_OUTPUT_UNIT and the tests' open_text must use the same number, since the
// unit is the link between the writer and the opened file.
constexpr Int kSnapshotUnit = 70;

// Water body 1 lists segments 3 and 4 (bottom layer 3) and shows the
// velocity; water quality off.
void make_snapshot_model(Model& model) {
  testing::make_output_model(model);
  auto& main = model.main;
  auto& logicc = model.logicc;
  logicc.SNAPSHOT_SEGMENT_COUNT(1) = 2;
  main.SNAPSHOT_SEGMENTS(1, 1) = 3;
  main.SNAPSHOT_SEGMENTS(2, 1) = 4;
  // With both bottoms at layer 3 a table has two rows, layers 2 and 3.
  model.geomc.KB(3) = 3;
  model.geomc.KB(4) = 3;
  main.SNAPSHOT_MAX_BOTTOM_LAYER(1) = 3;
  main.SNAPSHOT_OUTPUT_UNIT(1) = kSnapshotUnit;
  logicc.HYDRO_OUTPUT_ON(2, 1) = true;
  // Three decimals show the velocities below exactly, so no expected digit depends on rounding.
  model.prec.HYDRO_OUTPUT_FORMATS(2) = "(F10.3)";
  model.namesc.HYDRO_OUTPUT_MULTIPLIERS(2) = 1.0;
  model.namesc.HYDRO_OUTPUT_NAMES(2) = "Velocity, m/s";
  // Four different values, indexed layer first and segment second, so that a swapped row or column
  // changes the page.
  main.U(2, 3) = 0.125;
  main.U(2, 4) = 0.25;
  main.U(3, 3) = -0.5;
  main.U(3, 4) = 1.0;
}

// Fills the text with blanks up to the width. The text must not be longer than the width, because
// the unsigned difference would wrap round.
std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

TEST(SnapshotTables, SurfaceTablesAndOneProfilePageMatchTheirBytes) {
  testing::TempDir dir;
  Model model;
  make_snapshot_model(model);
  model.units.open_text(kSnapshotUnit, "snapshot.opt", io::Status::Unknown);
  OUTPUT(model, 1);
  model.units.close_all();

  // The page heading is eleven title lines of 72 characters, the first after a "1" in column one
  // and the others after a blank.
  std::string page = "1" + padded("Title 1", 72) + "\n";
  for (int line = 2; line <= 11; ++line) page += " " + padded("Title " + std::to_string(line), 72) + "\n";
  page += "\n";
  // The surface tables come before the page heading and the velocity after it. The time is 123.75
  // as days and hours, and the row of layer 2 reads U(2, 3) = 0.125 and then U(2, 4) = 0.25.
  const std::string expected =
      "\n"
      "          Water Surface, m\n"
      "\n"
      "           3         4\n"
      "       9.750     9.750\n"
      "\n"
      "          Water Surface Deviation (positive downwards), m\n"
      "\n"
      "           3         4\n"
      "      0.2500    0.2500\n" +
      page +
      "\n"
      "     April 3, 2026    Julian day =  123 days 18.00 hours   " + padded("Velocity, m/s", 43) + "\n"
      "\n"
      " Layer  Depth         3         4\n"
      "    2    0.50     0.125     0.250\n"
      "    3    1.50    -0.500     1.000\n";
  EXPECT_EQ(testing::read_text_file("snapshot.opt"), expected);
  // OUTPUT leaves the first listed position in the model; here no segment is skipped, so both
  // become columns.
  EXPECT_EQ(model.main.SNAPSHOT_FIRST_ACTIVE_POSITION(1), 1);
}

TEST(SnapshotTables, AlgalLimitingFactorTableMatchesItsBytes) {
  testing::TempDir dir;
  Model model;
  make_snapshot_model(model);
  // Without the velocity the limiting-factor table is the last thing in the file, which the
  // comparison with the end of the text relies on.
  model.logicc.HYDRO_OUTPUT_ON(2, 1) = false;
  model.global.CONSTITUENTS_ON = true;
  model.kinetic.ALGAL_LIMITATION_OUTPUT_ON(1) = true;
  auto& kinetic = model.kinetic;
  for (Int s = 3; s <= 4; ++s) {
    for (Int k = 2; k <= 3; ++k) {
      kinetic.APLIM(k, s, 1) = 0.5;
      kinetic.ANLIM(k, s, 1) = 0.25;
      kinetic.ALGAL_SILICA_LIMITATION(k, s, 1) = 1.0;
      // Segment 3 is limited by N, as 0.25 is below 0.5, 1.0 and 0.75. Segment 4 is limited by L,
      // as 0.125 is below its N of 0.25.
      kinetic.ALLIM(k, s, 1) = s == 4 ? 0.125 : 0.75;
    }
  }
  model.units.open_text(kSnapshotUnit, "snapshot.opt", io::Status::Unknown);
  OUTPUT(model, 1);
  model.units.close_all();
  const std::string text = testing::read_text_file("snapshot.opt");
  const std::string table =
      " " + padded("Title 11", 72) + "\n"
      "\n"
      "\n"
      "     April 3, 2026    Julian Date 123 days 18.00 hours    Algal group 1 limiting factor\n"
      "\n"
      " Layer  Depth         3         4\n"
      "    2    0.50  0.2500 N  0.1250 L\n"
      "    3    1.50  0.2500 N  0.1250 L\n";
  // Without this the start of the substring below would wrap round when the file is shorter than
  // the table.
  ASSERT_GE(text.size(), table.size());
  EXPECT_EQ(text.substr(text.size() - table.size()), table);
  EXPECT_EQ(model.prec.CELL_TEXT_TABLE(2, 4).view(), "  0.1250 L");  // kept by segment number
}

TEST(SnapshotTables, MacrophyteColumnAndLimitationTablesOfASegment) {
  testing::TempDir dir;
  Model model;
  make_snapshot_model(model);
  model.logicc.HYDRO_OUTPUT_ON(2, 1) = false;
  model.global.CONSTITUENTS_ON = true;
  auto& macrophytec = model.macrophytec;
  macrophytec.MACROPHYTE_OUTPUT_ON(1, 1) = true;
  for (Int s = 3; s <= 4; ++s) {
    for (Int k = 2; k <= 3; ++k) {
      // The segment factors are 0.5, 0.5 and 0.9. The column limitation of 0.5 at j = 2 ties with
      // the lowest of them and prints P, while 0.25 at j = 3 is below them all and prints L.
      macrophytec.MACROPHYTE_CONCENTRATION(k, s, 1) = 1.5;
      macrophytec.MACROPHYTE_LIMITATION_FACTOR_3(k, s, 1) = 0.5;
      macrophytec.MACROPHYTE_LIMITATION_FACTOR_2(k, s, 1) = 0.5;
      macrophytec.MACROPHYTE_LIMITATION_FACTOR_1(k, s, 1) = 0.9;
      for (Int j = 2; j <= 3; ++j) {
        // The value names its own cell: j = 3 in layer 2 gives 32 and j = 3 in layer 3 gives 33.
        macrophytec.MACROPHYTE_COLUMN_CONCENTRATION(j, k, s, 1) = 10.0 * j + k;
        macrophytec.MACROPHYTE_COLUMN_LIMITATION(j, k, s, 1) = j == 2 ? 0.5 : 0.25;
      }
    }
  }
  model.units.open_text(kSnapshotUnit, "snapshot.opt", io::Status::Unknown);
  OUTPUT(model, 1);
  model.units.close_all();
  const std::string text = testing::read_text_file("snapshot.opt");
  EXPECT_NE(text.find("\n     April 3, 2026    Julian Date  123 days 18.00 hours     Macrophyte Group #1 g/m^3\n\n"
                      " Layer  Depth         3         4\n"
                      "    2    0.50      1.50      1.50\n"),
            std::string::npos);
  // Column 2 is blank in layer 3 of both tables although the model holds 23 and 0.5 there, and
  // column 3 must still keep its place.
  const std::string segment_3 =
      "\n"
      "     April 3, 2026    Julian Date  123 days 18.00 hours     Macrophyte Group #1 Columns g/m^3\n"
      "\n"
      "       SEGMENT          3\n"
      " LAYER  DEPTH         2         3\n"
      "    2    0.50     22.00     32.00\n"
      "    3    1.50               33.00\n"
      "       MACROPHYTE GROUP #1 LIMITATION SEGMENT          3\n"
      " LAYER  DEPTH         2         3\n"
      "    2    0.50  0.5000 P  0.2500 L\n"
      "    3    1.50            0.2500 L\n";
  EXPECT_NE(text.find(segment_3), std::string::npos) << text;
}

TEST(SnapshotTables, FirstColumnFollowsTheInactiveSegmentsOfTheFirstBranch) {
  Model model;
  make_snapshot_model(model);
  auto& segments = model.main.SNAPSHOT_SEGMENTS;
  // A reference into the model, so each assignment to count below shortens the list that the
  // function sees.
  auto& count = model.logicc.SNAPSHOT_SEGMENT_COUNT(1);
  model.geomc.CUS(1) = 4;
  // Segments 7 and 8 lie upstream of this one too, which shows that only the first branch decides
  // which columns are dropped.
  model.geomc.CUS(2) = 9;
  const int list[] = {2, 3, 4, 7, 8};
  for (int p = 1; p <= 5; ++p) segments(p, 1) = list[p - 1];
  count = 5;
  EXPECT_EQ(snapshot_first_position(model, 1), 3);  // 2 and 3 lie upstream of CUS; 7 and 8 stay columns
  count = 2;
  EXPECT_EQ(snapshot_first_position(model, 1), 2);  // the last position is never tested
  count = 1;
  EXPECT_EQ(snapshot_first_position(model, 1), 1);
}

TEST(SnapshotTables, LimitingFactorIsTheSmallestWithPrecedenceOnTies) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  struct Case {
    Real p, n, c, l;
    bool written;
    const char* text;
  };
  // On equal values the earlier of P, N, the third factor and L wins: four times 1.0 gives P, and
  // 0.25 for both N and L gives N. The third factor prints the letter passed in the call, here S.
  const Case cases[] = {
      {1.0, 1.0, 1.0, 1.0, true, "  1.0000 P"},
      {0.9, 0.25, 0.8, 0.25, true, "  0.2500 N"},
      {0.9, 0.8, 0.125, 0.5, true, "  0.1250 S"},
      {0.9, 0.8, 0.7, 0.0625, true, "  0.0625 L"},
      {nan, 0.5, 0.7, 0.6, true, "  0.5000 N"},  // a P that is not a number is passed over
      {0.5, 0.5, 0.7, nan, false, ""},            // an L that is not a number leaves the cell
  };
  for (const auto& c : cases) {
    Text<10> text("unchanged");
    EXPECT_EQ(limiting_factor_text(c.p, c.n, c.c, c.l, 'S', text), c.written);
    if (c.written) {
      EXPECT_EQ(text.view(), c.text);
    }
  }
}

TEST(SnapshotFile, BannerAndTimeParametersHaveTheirColumns) {
  testing::TempDir dir;
  Model model;
  make_snapshot_model(model);
  model.units.open_text(kSnapshotUnit, "snapshot.opt", io::Status::Unknown);
  // The half day must come out as 12.00 hours beside the 23 whole days.
  model.global.ELTMJD = 23.5;
  // The step is printed as whole seconds by cutting, not rounding: 60.7 gives 60.
  model.global.STEP_START_DLT = 60.7;
  model.global.NIT = 4242;
  write_snapshot(model, 1);
  model.units.close_all();
  const std::string text = testing::read_text_file("snapshot.opt");
  EXPECT_EQ(text.substr(0, text.find('\n')), "ORVANTA VERSION4.00");
  // The newline at both ends makes each text match whole lines, so a shifted column or a trailing
  // character fails the search.
  for (const char* line : {"\n   Gregorian date      [GDAY] =              April 3, 2026\n",
                           "\n   Julian date         [JDAY] =       123 days 18.00 hours\n",
                           "\n   Elapsed time      [ELTMJD] =        23 days 12.00 hours\n",
                           "\n   Timestep             [DLT] =        60 sec\n",
                           "\n   Number of iterations [NIT] =      4242\n",
                           "\n Inflows\n   Upstream inflows\n",
                           "\n Geometry\n   Surface layer [KT] = 2\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace q5

namespace q5 {
namespace {

// A restarted run keeps the blocks up to its restart step and replaces the
// later ones from their banner on; a title that looks like a count line
// (its "NIT" in columns 26-28, a number in 32-41) is no count line.
TEST(SnapshotFile, ARestartKeepsTheBlocksThroughItsStepAndReplacesTheRest) {
  // The limiting-step lines change the length and content of a block, and the place to cut must be
  // found with and without them.
  for (bool limiting : {false, true}) {
    SCOPED_TRACE(limiting ? "with the limiting-step lines" : "without the limiting-step lines");
    testing::TempDir dir;
    // Gives the bytes of one block as a fresh model writes it. It uses a file of its own, so it
    // can be called after the restart without touching snapshot.opt.
    const auto block = [limiting](Int nit) {
      Model model;
      make_snapshot_model(model);
      model.logicc.LIMITING_CELL_COUNT_OUTPUT_ON(1) = limiting;
      // With the blank printed before the title, 23 blanks and the U put "NIT" in columns 26-28,
      // and the 500 ends in column 41. Taken for a step count, 500 would lie beyond the restart
      // step 200 even in the first block.
      model.global.TITLE_LINES(2) = std::string(23, ' ') + "UNIT          500";
      model.global.NIT = nit;
      model.units.open_text(kSnapshotUnit, "block.opt", io::Status::Unknown);
      write_snapshot(model, 1);
      model.units.close_all();
      return testing::read_text_file("block.opt");
    };
    std::ofstream("snapshot.opt", std::ios::binary) << block(100) + block(200) + block(300);

    Model model;
    make_snapshot_model(model);
    model.logicc.LIMITING_CELL_COUNT_OUTPUT_ON(1) = limiting;
    model.global.TITLE_LINES(2) = std::string(23, ' ') + "UNIT          500";
    // continue_output_files works from the output switch and the file name, so both are set here
    // and no open_text is needed.
    model.logicc.SNAPSHOT_OUTPUT_ON(1) = true;
    model.namesc.SNAPSHOT_FILE_NAME(1) = "snapshot.opt";
    model.global.RESTART_IN = true;
    // The restart step: blocks 100 and 200 stay and block 300 goes.
    model.global.NIT = 200;
    continue_output_files(model);
    // A step count that no earlier block has, so the new block cannot be mistaken for the old one
    // of step 300.
    model.global.NIT = 250;
    write_snapshot(model, 1);
    model.units.close_all();
    EXPECT_EQ(testing::read_text_file("snapshot.opt"), block(100) + block(200) + block(250));
  }
}

TEST(SnapshotFile, ARestartAfterTheLastBlockOrWithoutAFileAppends) {
  testing::TempDir dir;
  Model model;
  make_snapshot_model(model);
  model.logicc.SNAPSHOT_OUTPUT_ON(1) = true;
  model.namesc.SNAPSHOT_FILE_NAME(1) = "snapshot.opt";
  model.global.RESTART_IN = true;
  // The count stays at 200 for the whole test, so the block written below carries exactly the
  // restart step.
  model.global.NIT = 200;
  continue_output_files(model);  // a missing file is created empty
  model.units.close_all();
  EXPECT_EQ(testing::read_text_file("snapshot.opt"), "");

  model.units.open_text(kSnapshotUnit, "snapshot.opt", io::Status::Unknown);
  write_snapshot(model, 1);
  model.units.close_all();
  const std::string first = testing::read_text_file("snapshot.opt");
  continue_output_files(model);  // the block of the restart step itself stays
  model.units.close_all();
  EXPECT_EQ(testing::read_text_file("snapshot.opt"), first);
  // The second block has the same step as the first, so the expected file is the same text twice.
  continue_output_files(model);
  write_snapshot(model, 1);
  model.units.close_all();
  EXPECT_EQ(testing::read_text_file("snapshot.opt"), first + first);
}

}  // namespace
}  // namespace q5

namespace q5 {
namespace {

// The count of limiting steps is shown whole, under an integer descriptor or
// a real one (the example's description file gives F10.0).
TEST(SnapshotTables, LimitingStepCountsUnderIntegerAndRealDescriptors) {
  // Both cells are ten characters wide: nine blanks and "7" under I10, eight blanks and "7." under
  // F10.0.
  for (const auto& [descriptor, cell] : {std::pair<const char*, const char*>{"(I10)", "         7"},
                                         std::pair<const char*, const char*>{"(F10.0)", "        7."}}) {
    SCOPED_TRACE(descriptor);
    testing::TempDir dir;
    Model model;
    make_snapshot_model(model);
    model.logicc.HYDRO_OUTPUT_ON(1, 1) = true;
    model.prec.HYDRO_OUTPUT_FORMATS(1) = descriptor;
    model.namesc.HYDRO_OUTPUT_NAMES(1) = "Timestep violations, -";
    // The count is held as a real number even for the integer descriptor. Segment 3 is the first
    // column, so its cell directly follows the depth in the searched text.
    model.main.LIMITING_CELL_COUNT(2, 3) = 7.0;
    model.units.open_text(kSnapshotUnit, "snapshot.opt", io::Status::Unknown);
    OUTPUT(model, 1);
    model.units.close_all();
    EXPECT_NE(testing::read_text_file("snapshot.opt").find(std::string("    2    0.50") + cell), std::string::npos);
  }
}

}  // namespace
}  // namespace q5
