/*
 * Builds a small model with one output location at segment 3, lets the ancillary writers produce
 * their layer file and their constituent file, and compares the text read back with the expected
 * bytes. Each test creates its own temporary directory and model, runs the shared setup, then
 * writes headings before rows and closes the units before reading. The remaining tests cover a
 * column without layers, a location outside the branches, and a restarted run that must leave the
 * same files as a run written straight through.
 */
#include "output/ancillary_files.hpp"

#include <gtest/gtest.h>

#include <string>

#include "io/input_error.hpp"
#include "output/output_continuation.hpp"
#include "output/output_fixture.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// One location at segment 3 with one zooplankton group and dissolved solids
// active; the means of the top layers weigh each layer by its full area.
void make_ancillary_model(Model& model) {
  testing::SetupCounts counts;
  counts.zooplankton = 1;
  testing::make_output_model(model, counts);
  auto& g = model.global;
  g.ANC_OUTPUT_ON = true;
  g.ANC_LOCATION_COUNT = 1;
  g.CSV_OUTPUT_SEGMENT.create(1);
  g.ANC_LAYER_FILE_UNITS.create(1);
  g.ANC_CONSTITUENT_FILE_UNITS.create(1);
  // These arrays are sized from the counts that make_output_model has just set, so they must be
  // created after it.
  g.ANC_SCALED_CONCENTRATION.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.CONSTITUENT_COUNT);
  g.ANC_SEGMENT_WEIGHT.create(g.SEGMENT_COUNT);
  g.ANC_SEGMENT_MEAN_CONCENTRATION.create(g.SEGMENT_COUNT, g.CONSTITUENT_COUNT + 2);
  g.ANC_LAYER_COLUMN_NAMES.create(10);
  const char* columns[] = {"Jday99", "Segmnt", "Dpth_m", "T_C", "gamma", "Zoo1", "K", "BH", "EL", "date"};
  for (Int j = 1; j <= 10; ++j) g.ANC_LAYER_COLUMN_NAMES(j) = columns[j - 1];
  g.CSV_OUTPUT_SEGMENT(1) = 3;
  g.ANC_LAYER_FILE_UNITS(1) = 50;
  g.ANC_CONSTITUENT_FILE_UNITS(1) = 51;
  // The names serve as patterns: the files read back are layers_1.opt and weight_1.opt, so the
  // extension given here is not kept, and the suffix is not the segment number, which is 3.
  g.ANC_LAYER_FILE_NAME = "layers.csv";
  g.ANC_CONSTITUENT_FILE_NAME = "weight.opt";

  auto& kinetic = model.kinetic;
  kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
  kinetic.ACTIVE_CONSTITUENT_LIST(1) = 1;
  model.namesc.CONSTITUENT_CONTROL_NAME(1) = "     TDS";
  const Int zoo = g.ZOOPLANKTON_CONSTITUENT_FIRST;
  model.namesc.CONSTITUENT_OUTPUT_MULTIPLIERS(1) = 1.0;
  model.namesc.CONSTITUENT_OUTPUT_MULTIPLIERS(zoo) = 2.0;
  for (Int k = 2; k <= 5; ++k) {
    // With layers 2 to 5 weighted equally the mean is (1 + 3 + 3 + 3) / 4 = 2.5, the TDS value
    // expected in the constituent file.
    kinetic.CONCENTRATION_NONNEGATIVE(k, 3, 1) = k == 2 ? 1.0 : 3.0;
    // The multiplier of 2.0 makes the Zoo1 column 0.2 k, from 0.400 in layer 2 to 1.000 in layer
    // 5.
    kinetic.CONCENTRATION_NONNEGATIVE(k, 3, zoo) = 0.1 * k;
    // Derived values 20 and 12 come out as the pH and TP columns, 7.000 and 0.050.
    kinetic.DERIVED_CONSTITUENT_VALUES(k, 3, 20) = 7.0;
    kinetic.DERIVED_CONSTITUENT_VALUES(k, 3, 12) = 0.05;
    model.trans.T1(k, 3) = 4.5;
    kinetic.EXT(k, 3) = 0.45;
  }
}

TEST(AncillaryFiles, HeadingsAndRowsMatchTheirBytes) {
  testing::TempDir dir;
  Model model;
  make_ancillary_model(model);
  write_ancillary_headings(model);
  write_ancillary_rows(model);
  model.units.close_all();
  EXPECT_EQ(testing::read_text_file("layers_1.opt"),
            "Jday99  Segmnt  Dpth_m  T_C     gamma   Zoo1    K       BH      EL      date    " + std::string(16, ' ') +
                "\n"
                "  123.75,       3,    0.50    4.50    0.45,   0.400,       2,   20.00,   10.00,    April,3,2026\n"
                "  123.75,       3,    1.50    4.50    0.45,   0.600,       3,   20.00,    9.00,    April,3,2026\n"
                "  123.75,       3,    2.50    4.50    0.45,   0.800,       4,   20.00,    8.00,    April,3,2026\n"
                "  123.75,       3,    3.50    4.50    0.45,   1.000,       5,   20.00,    7.00,    April,3,2026\n");
  EXPECT_EQ(testing::read_text_file("weight_1.opt"),
            "      jday,       TDS,        pH,        TP,\n"
            "   123.750,    2.500,    7.000,    0.050,\n");
}

TEST(AncillaryFiles, AColumnWithoutLayersWritesZeroMeans) {
  testing::TempDir dir;
  Model model;
  make_ancillary_model(model);
  // A bottom layer of 1 lies above the first water layer, 2, so the column is empty: the
  // constituent row is still written, with zeros for its means, while the layer file gets no row.
  model.geomc.KB(3) = 1;
  model.geomc.SAVED_BOTTOM_LAYER(3) = 1;
  write_ancillary_headings(model);
  write_ancillary_rows(model);
  model.units.close_all();
  const std::string text = testing::read_text_file("weight_1.opt");
  EXPECT_EQ(text.substr(text.find('\n') + 1), "   123.750,    0.000,    0.000,    0.000,\n");
  EXPECT_EQ(testing::read_text_file("layers_1.opt").find("123.75"), std::string::npos);
}

TEST(AncillaryFiles, ALocationInNoBranchIsRefusedBeforeAnyFileIsWritten) {
  testing::TempDir dir;
  Model model;
  make_ancillary_model(model);
  model.global.CSV_OUTPUT_SEGMENT(1) = 6;  // the boundary segment after branch 1
  try {
    write_ancillary_headings(model);
    ADD_FAILURE() << "accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "Q5_con_anc.npt");
    // The error names the position in the list of locations, and the refused segment itself stands
    // in the found text.
    EXPECT_EQ(e.info().field, "CSV_OUTPUT_SEGMENT value 1");
    EXPECT_EQ(e.info().found, "6");
  }
  EXPECT_FALSE(model.units.is_open(50));
}

}  // namespace
}  // namespace q5

namespace q5 {
namespace {

// Both ancillary files of a restarted run keep their heading and the rows
// through the restart day (the layer file reads its F8.2 day in columns 1-8,
// the constituent file its F10.3 day in 1-10); the first record is compared
// like every other.
TEST(AncillaryFiles, ARestartKeepsTheRowsThroughItsDayAndReplacesTheRest) {
  // The first day equals that of the second row, so 123.75 and 124.25 stay and 124.75 goes; the
  // second day precedes every row, so only the heading stays.
  for (Real restart_day : {124.25, 123.5}) {
    SCOPED_TRACE(restart_day);
    testing::TempDir dir;
    const auto run = [](std::initializer_list<Real> days, bool restart, Real restart_day) {
      Model model;
      make_ancillary_model(model);
      if (restart) {
        model.global.RESTART_IN = true;
        model.global.NIT = 12;
        // The day is set before the files are continued because it decides which old rows are
        // kept; the loop below then replaces it with the day of each new row.
        model.global.JDAY = restart_day;
        continue_output_files(model);
      } else {
        write_ancillary_headings(model);
      }
      for (Real day : days) {
        model.global.JDAY = day;
        write_ancillary_rows(model);
      }
      model.units.close_all();
    };
    run({123.75, 124.25, 124.75}, false, 0.0);
    run({124.5}, true, restart_day);
    // Both texts are taken now because the reference run below writes to the same file names.
    const std::string layers = testing::read_text_file("layers_1.opt");
    const std::string weights = testing::read_text_file("weight_1.opt");
    run(restart_day > 124.0 ? std::initializer_list<Real>{123.75, 124.25, 124.5} : std::initializer_list<Real>{124.5},
        false, 0.0);
    EXPECT_EQ(layers, testing::read_text_file("layers_1.opt"));
    EXPECT_EQ(weights, testing::read_text_file("weight_1.opt"));
  }
}

}  // namespace
}  // namespace q5
