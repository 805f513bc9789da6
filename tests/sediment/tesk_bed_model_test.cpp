// The sediment bed's compaction, its consolidation zones and files, the
// release of the squeezed pore water, the bottom-layer windows and the
// turbidity transform, each on the diagenesis fixture's grid (three
// branches 2..5, 7..9, 12..14; bottom layer 4, beds 10 m wide and 100 m
// long) or on hand-written files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "io/input_error.hpp"
#include "io/units.hpp"
#include "sediment/diagenesis_fixture.hpp"
#include "sediment/tesk_bed_model.hpp"
#include "sediment/tesk_consolidation_files.hpp"
#include "sediment/tesk_processes.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

void write_file(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

// ---------------------------------------------------------------- compaction

struct CompactionCase {
  const char* what;
  Real h, phi, dz;
  Real thickness, porosity, squeezed_fraction;  // squeezed water over the old bed volume
  bool maximum;
};

TEST(BedCompaction, SolidsKeepTheirVolumeAndAtMostThePoreWaterIsSqueezed) {
  const CompactionCase cases[] = {
      {"10 % of a bed half water", 1.0, 0.5, 0.1, 0.9, 4.0 / 9.0, 0.1, false},
      {"down to its solids exactly", 1.0, 0.5, 0.5, 0.5, 0.0, 0.5, false},
      {"past its solids", 1.0, 0.5, 0.6, 0.5, 0.0, 0.5, true},
      {"by its whole thickness", 1.0, 0.5, 1.0, 0.5, 0.0, 0.5, true},
      {"by more than its thickness", 1.0, 0.8, 3.0, 0.2, 0.0, 0.8, true},
      {"a bed of solids only", 1.0, 0.0, 0.01, 1.0, 0.0, 0.0, true},
      {"not at all", 1.0, 0.5, 0.0, 1.0, 0.5, 0.0, false},
  };
  const Real w = 10.0, dlx = 100.0;
  for (const auto& c : cases) {
    const BedCompaction r = compact_bed(c.h, c.phi, c.dz, w, dlx);
    const Real vo = c.h * w * dlx;
    EXPECT_NEAR(r.thickness, c.thickness, 1e-12) << c.what;
    EXPECT_NEAR(r.porosity, c.porosity, 1e-12) << c.what;
    EXPECT_NEAR(r.squeezed, c.squeezed_fraction * vo, 1e-9) << c.what;
    EXPECT_NEAR(r.lowering, c.h - c.thickness, 1e-12) << c.what;
    EXPECT_EQ(r.maximum, c.maximum) << c.what;
    // the solids stay: thickness x (1 - porosity) is the old solids' thickness
    EXPECT_NEAR(r.thickness * (1.0 - r.porosity), c.h * (1.0 - c.phi), 1e-12) << c.what;
    EXPECT_GE(r.porosity, 0.0) << c.what;
    EXPECT_LE(r.squeezed, c.phi * vo + 1e-9) << c.what;
  }
}

// ------------------------------------------------------- consolidation zones

// The fixture with a bed 1 m thick, half water, one-day steps and two zones
// of constant rate: zone 1 over segments 2..9 at 0.1 m/day, zone 2 over 4..5
// (it wins there) at `zone2_rate`; segments 12..14 lie in no zone.
struct ZonedBeds {
  testing::TempDir dir;
  Model model;
  explicit ZonedBeds(Real zone2_rate) {
    testing::make_diagenesis_model(model);
    auto& t = model.teskvars;
    auto& g = model.global;
    g.DLT = 86400.0;
    t.TESK_BED_MODEL_ON = true;
    t.SEDIMENT_LAYER_THICKNESS.fill(1.0);
    t.BED_POROSITY.fill(0.5);
    t.CONSOLIDATION_ZONE_COUNT = 2;
    t.CONSOLIDATION_ZONE_FIRST_SEGMENT.create(2);
    t.CONSOLIDATION_ZONE_LAST_SEGMENT.create(2);
    t.CONSOLIDATION_ZONE_RATE_OPTION.create(2);
    t.CONSOLIDATION_ZONE_RATE.create(2);
    t.CONSOLIDATION_FILE_NAME.create(2);
    t.CONSOLIDATION_ZONE_FIRST_SEGMENT(1) = 2, t.CONSOLIDATION_ZONE_LAST_SEGMENT(1) = 9;
    t.CONSOLIDATION_ZONE_FIRST_SEGMENT(2) = 4, t.CONSOLIDATION_ZONE_LAST_SEGMENT(2) = 5;
    t.CONSOLIDATION_ZONE_RATE(1) = 0.1;
    t.CONSOLIDATION_ZONE_RATE(2) = zone2_rate;
    // constant-rate zones still have their files opened and their headings skipped
    write_file("zone1.npt", "$ rates of zone 1\n$\nday     rate\n");
    write_file("zone2.npt", "heading without a dollar\n");
    t.CONSOLIDATION_FILE_NAME(1) = "zone1.npt;";
    t.CONSOLIDATION_FILE_NAME(2) = "zone2.npt;";
    model.units.open_text(g.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
    TESK_SEDIMENT_MODEL_INIT_ENTRY(model);
  }
};

TEST(BedConsolidation, EachZoneCompactsAtItsRateAndASegmentInNoZoneStays) {
  ZonedBeds f(0.2);
  auto& t = f.model.teskvars;
  EXPECT_EQ(t.CONSOLIDATION_ZONE_OF_SEGMENT(3), 1);
  EXPECT_EQ(t.CONSOLIDATION_ZONE_OF_SEGMENT(4), 2);
  EXPECT_EQ(t.CONSOLIDATION_ZONE_OF_SEGMENT(12), 0);
  EXPECT_DOUBLE_EQ(t.SEDIMENT_BED_WIDTH(3), 10.0);
  // 10 computational segments of 1 m x 10 m x 100 m, half solids
  EXPECT_DOUBLE_EQ(t.TOTAL_SEDIMENT_VOLUME, 10 * 500.0);
  EXPECT_DOUBLE_EQ(t.TOTAL_PORE_WATER_VOLUME, 10 * 500.0);

  TESK_BED_CONSOLIDATION_ENTRY(f.model);
  EXPECT_NEAR(t.BED_POROSITY(3), 4.0 / 9.0, 1e-14);
  EXPECT_NEAR(t.PENDING_PORE_WATER_VOLUME(3), 100.0, 1e-10);
  EXPECT_NEAR(t.PORE_WATER_EXPULSION_RATE(3), 100.0 / 86400.0, 1e-14);
  EXPECT_NEAR(t.BOTTOM_LAYER_BED_CHANGE(3), -0.1, 1e-14);
  EXPECT_NEAR(t.BED_POROSITY(4), 1.0 - 0.5 / 0.8, 1e-14);
  EXPECT_NEAR(t.PENDING_PORE_WATER_VOLUME(4), 200.0, 1e-10);
  EXPECT_DOUBLE_EQ(t.SEDIMENT_LAYER_THICKNESS(12), 1.0);
  EXPECT_DOUBLE_EQ(t.BED_POROSITY(12), 0.5);
  EXPECT_DOUBLE_EQ(t.PENDING_PORE_WATER_VOLUME(12), 0.0);
  // the step's squeezed water: five segments of zone 1, two of zone 2
  EXPECT_NEAR(t.TOTAL_PORE_WATER_REMOVED, 5 * 100.0 + 2 * 200.0, 1e-9);
  // the solids stay, the pore water in the beds is less by what was squeezed
  EXPECT_NEAR(t.TOTAL_SEDIMENT_VOLUME, 10 * 500.0, 1e-9);
  EXPECT_NEAR(t.TOTAL_PORE_WATER_VOLUME, 10 * 500.0 - 900.0, 1e-9);
  EXPECT_FALSE(f.model.global.FATAL_ERROR);
}

TEST(BedConsolidation, ABedCompactedPastItsSolidsStopsAndEndsTheRun) {
  ZonedBeds f(0.6);
  auto& t = f.model.teskvars;
  TESK_BED_CONSOLIDATION_ENTRY(f.model);
  EXPECT_TRUE(f.model.global.FATAL_ERROR);
  EXPECT_TRUE(t.BED_MAXIMUM_COMPACTION(4));
  EXPECT_DOUBLE_EQ(t.BED_POROSITY(4), 0.0);
  EXPECT_DOUBLE_EQ(t.SEDIMENT_LAYER_THICKNESS(4), 0.5);
  EXPECT_NEAR(t.PENDING_PORE_WATER_VOLUME(4), 500.0, 1e-10);  // all its pore water, no more
  TESK_BED_CONSOLIDATION_ENTRY(f.model);  // no longer compacted
  EXPECT_DOUBLE_EQ(t.SEDIMENT_LAYER_THICKNESS(4), 0.5);
  EXPECT_NEAR(t.PENDING_PORE_WATER_VOLUME(4), 500.0, 1e-10);
  f.model.units.close(f.model.global.ERROR_FILE_UNIT);
  const std::string pair =
      "Bed reached maximum compaction level. Porosity = 0\nNo more bed compaction will occur at segment = ";
  EXPECT_EQ(testing::read_text_file("q5.err"), pair + "   4\n" + pair + "   5\n");
}

// The settling loop: the bed of segment 12 is as wide as its 10 m bottom
// cell, that of segment 13 is 6 m wide; each bed gains what its cell loses,
// as a sink of the step that the transport applies. A settling that would
// take more than the cell holds takes its content, with one warning line.
TEST(BedConsolidation, TheSettlingLoopMovesTheWindowConstituentOntoTheBed) {
  ZonedBeds f(0.1);
  auto& t = f.model.teskvars;
  auto& C = f.model.kinetic.CONCENTRATION_NEW;
  auto& S = f.model.kinetic.CONSTITUENT_SOURCE_SINK;
  f.model.units.open_text(f.model.global.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
  t.BED_EROSION_ON = true;
  t.FFT_CONSTITUENT_INDEX = 2;
  t.BED_SETTLING_VELOCITY = 1e-6;  // m/s
  t.SEDIMENT_DENSITY = 2000.0;
  t.SEDIMENT_BED_WIDTH(13) = 6.0;
  for (int i = 1; i <= 15; ++i) C(4, i, 2) = 100.0;
  const Real dlt = f.model.global.DLT;
  ASSERT_EQ(dlt, 86400.0);
  const Real before = t.SEDIMENT_LAYER_THICKNESS(12);
  S.fill(0.0);
  TESK_BED_CONSOLIDATION_ENTRY(f.model);
  // 1e-6 m/s x 100 g/m3 over a day: 8.64 g/m2 onto the 10 m x 100 m bed,
  // 8.64 g/m3 of the 1 m cell's 1000 m3; onto the 6 m bed 0.6 of that.
  EXPECT_NEAR(S(4, 12, 2) * dlt, -8.64 * 1000.0, 1e-9);
  EXPECT_NEAR(S(4, 13, 2) * dlt, -8.64 * 600.0, 1e-9);
  EXPECT_EQ(S(3, 12, 2), 0.0);
  EXPECT_EQ(C(4, 12, 2), 100.0);
  // 8.64 g/m2 of solids at 2e6 g/m3 raise each bed alike; the bed gains the
  // mass the water loses.
  for (const int i : {12, 13}) {
    SCOPED_TRACE(i);
    const Real rise = t.SEDIMENT_LAYER_THICKNESS(i) - before;
    EXPECT_NEAR(rise, 8.64 / 2.0e6, 1e-15);
    EXPECT_NEAR(t.BOTTOM_LAYER_BED_CHANGE(i), 8.64 / 2.0e6, 1e-15);
    EXPECT_NEAR(rise * 2.0e6 * t.SEDIMENT_BED_WIDTH(i) * 100.0, -S(4, i, 2) * dlt, 1e-6);
  }
  // 1e-4 m/s would take 864 g/m2 in a day: the 10 m bed takes the cell's
  // 1e5 g and no more, the 6 m bed likewise; one warning for the run.
  t.BED_SETTLING_VELOCITY = 1e-4;
  for (int call = 0; call < 2; ++call) {
    S.fill(0.0);
    const Real thickness = t.SEDIMENT_LAYER_THICKNESS(13);
    TESK_BED_CONSOLIDATION_ENTRY(f.model);
    EXPECT_NEAR(S(4, 12, 2) * dlt, -1e5, 1e-6);
    EXPECT_NEAR(S(4, 13, 2) * dlt, -1e5, 1e-6);
    EXPECT_NEAR((t.SEDIMENT_LAYER_THICKNESS(13) - thickness) * 2.0e6 * 600.0, 1e5, 1e-6);
  }
  f.model.units.close(f.model.global.WARNING_FILE_UNIT);
  EXPECT_EQ(testing::read_text_file("q5.wrn"), "Settling onto the bed emptied the bottom cell of segment 2 on day 150.000\n");
}

// ------------------------------------------------------- consolidation files

TEST(ConsolidationFiles, RatesAreInterpolatedAndEachReadingStartsAtTheLastInterval) {
  testing::TempDir dir;
  Model model;
  // a stored name loses its last character: consol1.npt opens consol1.np
  write_file("consol1.np", "$ compaction rates\n   $\nday    rate\n1.0     0.01\n2.0     0.02\n3.0     0.04\n");
  EXPECT_EQ(consolidation_file_name("consol1.npt   "), "consol1.np");
  INITIALIZEBEDCONSOLIDATIONFILES(model, 1211, "consol1.npt");
  const std::pair<Real, Real> readings[] = {{2.0, 0.02}, {2.5, 0.03}, {2.6, 0.032}, {3.0, 0.04}};
  for (const auto& [day, rate] : readings) {
    model.global.JDAY = day;
    EXPECT_NEAR(READBEDCONSOLIDATIONFILES(model, 1211), rate, 1e-15) << day;
  }
}

TEST(ConsolidationFiles, BadFilesAreInputErrorsNamingTheFileTheLineAndTheDay) {
  struct Case {
    const char* what;
    const char* text;
    Real jday;
    int line;
    const char* expected;
  };
  const Case cases[] = {
      // the line right after the "$" lines is heading: day 1 is lost
      {"first record taken as heading", "$\n1.0     0.01\n2.0     0.02\n3.0     0.04\n", 1.5, 5,
       "a record at or after day 1.5"},
      {"days past the end", "$\nday\n1.0     0.01\n2.0     0.02\n", 2.5, 5, "a record at or after day 2.5"},
      {"equal days", "$\nday\n1.0     0.01\n1.0     0.02\n", 1.0, 4, "days that rise from record to record"},
      {"falling days", "$\nday\n2.0     0.01\n1.0     0.02\n", 1.5, 4, "days that rise from record to record"},
      {"malformed rate", "$\nday\n1.0     0.0x1\n2.0     0.02\n", 1.5, 3, "a number"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    Model model;
    write_file("rates.np", c.text);
    INITIALIZEBEDCONSOLIDATIONFILES(model, 1211, "rates.npt");
    model.global.JDAY = c.jday;
    try {
      READBEDCONSOLIDATIONFILES(model, 1211);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "rates.np") << c.what;
      EXPECT_EQ(e.info().line, c.line) << c.what;
      EXPECT_NE(e.info().expected.find(c.expected), std::string::npos) << c.what << ": " << e.info().expected;
    }
  }
  testing::TempDir dir;
  Model model;
  try {
    INITIALIZEBEDCONSOLIDATIONFILES(model, 1211, "consol1.npt");
    ADD_FAILURE() << "a missing file opened";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "consol1.np");
  }
}

// ------------------------------------------------------------ pore water

// A layer has been added under segment 3, whose bed held 10 m3 of squeezed
// water; each call stands for one accepted step (the consolidation clears
// the flags the release has taken over).
struct Release {
  Model model;
  Release() {
    testing::make_diagenesis_model(model);
    auto& t = model.teskvars;
    t.TESK_BED_MODEL_ON = true;
    t.PENDING_PORE_WATER_VOLUME(3) = 10.0;
    t.BED_LAYER_ADDED(3) = true;
    model.trans.T1(4, 3) = 12.0;
  }
  Real attempt() {
    model.main.CELL_SOURCE_FLOW.fill(0.0);
    model.trans.HEAT_SOURCE_SINK.fill(0.0);
    TESK_PORE_WATER_RELEASE_ENTRY(model);
    return model.main.CELL_SOURCE_FLOW(4, 3);
  }
  void end_of_step() {
    auto& t = model.teskvars;
    if (t.PORE_WATER_RELEASE_STARTED(3)) {
      t.BED_LAYER_ADDED(3) = false;
      t.PENDING_PORE_WATER_VOLUME(3) = 0.0;
      t.PORE_WATER_RELEASE_STARTED(3) = false;
    }
    save_pore_water_release_state(model);
  }
};

TEST(PoreWaterRelease, TheSqueezedWaterEntersTheBottomCellInFiveEqualParts) {
  Release f;
  const Real dlt = f.model.global.DLT;
  std::vector<Real> flows;
  for (int step = 1; step <= 7; ++step) {
    flows.push_back(f.attempt());
    if (step == 1) {
      EXPECT_NEAR(f.model.trans.HEAT_SOURCE_SINK(4, 3), 2.0 / dlt * 12.0, 1e-15);
    }
    f.end_of_step();
  }
  for (int step = 1; step <= 5; ++step) EXPECT_DOUBLE_EQ(flows[step - 1], 2.0 / dlt) << step;
  EXPECT_DOUBLE_EQ(flows[5], 0.0);
  EXPECT_DOUBLE_EQ(flows[6], 0.0);
  EXPECT_DOUBLE_EQ(f.model.teskvars.BRANCH_PORE_WATER_VOLUME(1), 10.0);
  EXPECT_DOUBLE_EQ(f.model.teskvars.BRANCH_PORE_WATER_VOLUME(2), 0.0);
  EXPECT_DOUBLE_EQ(f.model.main.CELL_SOURCE_FLOW(3, 3), 0.0);
}

TEST(PoreWaterRelease, TheSedimentsOwnTemperatureWarmsTheReleasedWater) {
  Release f;
  auto& t = f.model.teskvars;
  t.TESK_DIAGENESIS_FIRST_CALL = false;
  t.DIAGENESIS_STATE(3, 45) = 15.0;  // the releasing segment's upper sediment layer
  t.DIAGENESIS_STATE(14, 45) = 4.0;  // the last segment the diagenesis worked on
  f.attempt();
  EXPECT_NEAR(f.model.trans.HEAT_SOURCE_SINK(4, 3), 2.0 / f.model.global.DLT * 15.0, 1e-15);
}

TEST(PoreWaterRelease, RejectedAttemptsReleaseNothingMore) {
  Release straight, rejected;
  straight.end_of_step();
  rejected.end_of_step();
  for (int step = 1; step <= 6; ++step) {
    const Real flow = straight.attempt();
    // two rejections: each attempt's release is taken back before the next
    rejected.attempt();
    restore_pore_water_release_state(rejected.model);
    rejected.attempt();
    restore_pore_water_release_state(rejected.model);
    EXPECT_DOUBLE_EQ(rejected.attempt(), flow) << step;
    straight.end_of_step();
    rejected.end_of_step();
  }
  EXPECT_DOUBLE_EQ(rejected.model.teskvars.BRANCH_PORE_WATER_VOLUME(1), 10.0);
}

// -------------------------------------------------------------- windows

TEST(BottomWindows, OnlyTheWindowThatOpenedTheLayerClosesItAndTheNextReopensIt) {
  Model model;
  testing::make_diagenesis_model(model);
  auto& t = model.teskvars;
  auto& C = model.kinetic.CONCENTRATION_NEW;
  t.TESK_FFT_LAYER_ON = t.TESK_FFT_LAYER_FIRST_CALL = true;
  t.FFT_CONSTITUENT_INDEX = 2;
  t.FFT_LAYER_CONCENTRATION = 7.0;
  t.FFT_WINDOW_INDEX = 1;
  t.FFT_WINDOW_COUNT = 2;
  t.FFT_WINDOW_START_DAY.create(2);
  t.FFT_WINDOW_END_DAY.create(2);
  t.FFT_WINDOW_START_DAY(1) = 10, t.FFT_WINDOW_END_DAY(1) = 20;
  t.FFT_WINDOW_START_DAY(2) = 25, t.FFT_WINDOW_END_DAY(2) = 40;
  create_window_state(model);

  auto bottom = [&](const Array<Real, 3>& a) { return a(4, 3, 2); };
  model.global.JDAY = 5.0;
  TESKFFTLAYERCODE(model);  // start-up: the layer in every bottom cell
  EXPECT_TRUE(t.TESK_FFT_LAYER_ACTIVE);
  for (const auto* a : {&C, &model.kinetic.CONCENTRATION, &model.kinetic.CONCENTRATION_NONNEGATIVE}) {
    EXPECT_DOUBLE_EQ(bottom(*a), 7.0);
  }
  EXPECT_DOUBLE_EQ(C(4, 13, 2), 7.0);
  EXPECT_DOUBLE_EQ(C(3, 3, 2), 0.0);
  C(4, 3, 2) = 3.0;  // the bottom water evolves between events

  // (the non-negative copy keeps the start-up value until the layer closes)
  struct Call {
    Real jday;
    bool active;
    Real bottom, nonnegative;
    int window;
  };
  const Call calls[] = {
      {15.0, true, 3.0, 7.0, 1},  {20.0, true, 3.0, 7.0, 1},   // a day equal to the end closes nothing
      {20.5, false, 0.0, 0.0, 1}, {25.0, false, 0.0, 0.0, 1},  // nor one equal to a start opens
      {25.5, true, 3.0, 3.0, 2},                                // reopened with the saved values
      {40.0, true, 3.0, 3.0, 2},  {40.5, false, 0.0, 0.0, 2}, {41.0, false, 0.0, 0.0, 2},
  };
  for (const auto& c : calls) {
    model.global.JDAY = c.jday;
    TESKFFTLAYERCODE(model);
    EXPECT_EQ(t.TESK_FFT_LAYER_ACTIVE, c.active) << c.jday;
    EXPECT_DOUBLE_EQ(bottom(C), c.bottom) << c.jday;
    EXPECT_DOUBLE_EQ(bottom(model.kinetic.CONCENTRATION_NONNEGATIVE), c.nonnegative) << c.jday;
    EXPECT_EQ(t.FFT_WINDOW_INDEX, c.window) << c.jday;
  }
}

// ------------------------------------------------------------ turbidity

TEST(Turbidity, EveryActiveCellFollowsThePowerLawAndEmptyCellsStay) {
  struct Case {
    Real a, b, c, expected;
  };
  const Case cases[] = {
      {1.0, 0.0, 5.0, 5.0},           {1.0, std::log(2.0), 5.0, 10.0}, {2.0, 0.0, 3.0, 9.0},
      {0.5, std::log(3.0), 4.0, 6.0}, {1.0, std::log(2.0), 0.0, 0.0},  {2.0, 1.0, -1.0, -1.0},
  };
  for (const auto& c : cases) {
    Model model;
    testing::make_diagenesis_model(model);
    auto& t = model.teskvars;
    auto& kin = model.kinetic;
    t.TURBIDITY_CONSTITUENT_INDEX = 3;
    t.TURBIDITY_EXPONENT = c.a;
    t.TURBIDITY_OFFSET = c.b;
    for (int k = 1; k <= 6; ++k) {
      kin.CONCENTRATION_NEW(k, 8, 3) = kin.CONCENTRATION_NONNEGATIVE(k, 8, 3) = kin.CONCENTRATION(k, 8, 3) = c.c;
    }
    TESKCOMPUTETURBIDITY(model);
    for (int k = 2; k <= 4; ++k) {
      EXPECT_NEAR(kin.CONCENTRATION_NEW(k, 8, 3), c.expected, 1e-12) << c.a << " " << c.b << " " << c.c;
      EXPECT_NEAR(kin.CONCENTRATION_NONNEGATIVE(k, 8, 3), c.expected, 1e-12);
      EXPECT_DOUBLE_EQ(kin.CONCENTRATION(k, 8, 3), c.c);  // the previous level stays
    }
    EXPECT_DOUBLE_EQ(kin.CONCENTRATION_NEW(5, 8, 3), c.c);  // below the bed
  }
  // with b = ln 2 it doubles every step
  Model model;
  testing::make_diagenesis_model(model);
  model.teskvars.TURBIDITY_CONSTITUENT_INDEX = 3;
  model.teskvars.TURBIDITY_EXPONENT = 1.0;
  model.teskvars.TURBIDITY_OFFSET = std::log(2.0);
  model.kinetic.CONCENTRATION_NEW(3, 8, 3) = 1.0;
  for (int step = 0; step < 3; ++step) TESKCOMPUTETURBIDITY(model);
  EXPECT_NEAR(model.kinetic.CONCENTRATION_NEW(3, 8, 3), 8.0, 1e-12);
}

}  // namespace
}  // namespace q5
