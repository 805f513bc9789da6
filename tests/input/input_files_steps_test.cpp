// The smaller steps of the control input after the cards: standing biomass,
// output units, initial-value sources, the ancillary file and the gas slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/input_error.hpp"
#include "state/constituent_layout.hpp"
#include "input/file_units.hpp"
#include "input/input_files/ancillary_control.hpp"
#include "input/input_files/initial_value_sources.hpp"
#include "input/input_files/output_units.hpp"
#include "input/input_files/standing_biomass.hpp"
#include "input/input_files/total_dissolved_gas.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// Runs steps of the control input one at a time, each on a small model built in memory rather than
// from a whole control file. Each test builds its state with create_state, overwrites the few
// fields or writes the short file its step reads, calls the step and checks the model afterwards.
// The steps share the model's running unit number NEXT_FILE_UNIT, so the expected units depend on
// what create_state has already handed out. Words are compared as fields of eight characters,
// where the position of the text matters. Refused input is expected as an InputError that names
// the file, line and card.
struct Counts {
  // The ancillary tests depend on the six segments: the default locations 3 and 4 lie inside the
  // grid, 0 and 99 outside.
  int water_bodies = 1, branches = 1, segments = 6, layers = 5;
  int generics = 0, epiphyton = 0, macrophytes = 0, zooplankton = 0;
  // The capacity of 12 is a limit that tests probe: 10 dates fit and leave two elements over, 13
  // are refused.
  int withdrawals = 0, structures = 0, date_capacity = 12;
};

// Puts a model into the state the tested steps expect. The counts must be stored first, because
// the three calls at the end receive only the model and can take their sizes from nowhere else.
void create_state(Model& m, const Counts& c) {
  auto& g = m.global;
  g.WATER_BODY_COUNT = c.water_bodies;
  g.BRANCH_COUNT = c.branches;
  g.SEGMENT_COUNT = c.segments;
  g.LAYER_COUNT = c.layers;
  g.GENERIC_CONSTITUENT_COUNT = c.generics;
  g.EPIPHYTON_GROUP_COUNT = c.epiphyton;
  g.MACROPHYTE_GROUP_COUNT = c.macrophytes;
  g.ZOOPLANKTON_GROUP_COUNT = c.zooplankton;
  g.WITHDRAWAL_COUNT = c.withdrawals;
  g.STRUCTURE_COUNT = c.structures;
  g.DATE_LIST_CAPACITY = c.date_capacity;
  lay_out_constituents(m);
  create_shared_arrays(m);
  // Moves NEXT_FILE_UNIT on by three units for each water body and one for "graph.npt", starting
  // from 40: one water body leaves it at 44, two leave it at 47. The unit checks of the tests
  // start from these numbers.
  hand_out_water_body_units(m);
}

// --- standing biomass ---

TEST(StandingBiomassFile, AbsentFileLeavesTheStocksOff) {
  testing::TempDir dir;
  Model m;
  create_state(m, Counts{});
  read_standing_biomass_file(m);
  EXPECT_FALSE(m.kinetic.STANDING_BIOMASS_FILE_PRESENT);
  EXPECT_TRUE(m.kinetic.LABILE_BIOMASS_WORD(1).blank());
  EXPECT_EQ(m.kinetic.INITIAL_REFRACTORY_BIOMASS(1), 0.0);
  // 44 is where create_state left the counter with one water body, so looking for an absent file
  // uses up no unit.
  EXPECT_EQ(m.global.NEXT_FILE_UNIT, 44);
}

TEST(StandingBiomassFile, TwoWaterBodiesReadOnTheNextUnitWithoutTakingIt) {
  testing::TempDir dir;
  Model m;
  Counts c;
  c.water_bodies = 2;
  create_state(m, c);
  testing::CardText t;
  t.headings(1);
  // The four values differ between rows and between the two cards, so a value stored for the wrong
  // water body or the wrong kind of biomass fails a check below.
  t.line({"      ON", "      ON", "   -1.00", "    0.10"}, "LABILE");
  t.line({"ON      ", "     OFF", "    5.00", "    0.20"}, "LABILE");
  t.headings(2);
  t.line({"      ON", "     OFF", "   -2.00", "   0.010"}, "REFRACT");
  t.line({"     OFF", "      ON", "    7.50", "   0.020"}, "REFRACT");
  t.raw("anything after the last line is not read: x");
  testing::write_text_file("q5_turven.npt", t.str());
  read_standing_biomass_file(m);
  const auto& k = m.kinetic;
  EXPECT_TRUE(k.STANDING_BIOMASS_FILE_PRESENT);
  EXPECT_TRUE(k.LABILE_BIOMASS_WORD(1) == "      ON");
  EXPECT_TRUE(k.LABILE_BIOMASS_WORD(2) == "ON      ");  // left-justified: not on
  EXPECT_TRUE(k.LABILE_BIOMASS_OUTPUT_WORD(2) == "     OFF");
  // Negative initial values are stored as read; this step does not turn them into a profile
  // choice.
  EXPECT_EQ(k.INITIAL_LABILE_BIOMASS(1), -1.0);
  EXPECT_EQ(k.LABILE_STANDING_BIOMASS_DECAY_RATE(2), 0.2);
  EXPECT_TRUE(k.REFRACTORY_BIOMASS_OUTPUT_WORD(2) == "      ON");
  EXPECT_EQ(k.INITIAL_REFRACTORY_BIOMASS(1), -2.0);
  EXPECT_EQ(k.INITIAL_REFRACTORY_BIOMASS(2), 7.5);
  EXPECT_EQ(k.REFRACTORY_STANDING_BIOMASS_DECAY_RATE(1), 0.01);
  // The file is read on unit 47 and closed again without moving the counter, so the next step that
  // takes a unit also gets 47.
  EXPECT_EQ(m.global.NEXT_FILE_UNIT, 47);
  EXPECT_FALSE(m.units.is_open(47));
}

// --- output units ---

TEST(OutputUnits, WaterBodyColumnsComeFirstThenSeriesWithdrawalsAndAncillaryFiles) {
  struct Case {
    int water_bodies, series, withdrawal_segments, anc_locations;
    bool ancillary;
    int first_unit, next_after;
  };
  // One water body: "graph.npt" took 43, the output units start at 44.
  // Two: 40-45 and 46 for "graph.npt"; 47 and 48 in column 1 ... 59 and 60.
  const Case cases[] = {{1, 0, 0, 0, false, 44, 51},
                        {2, 0, 0, 0, false, 47, 61},
                        {2, 3, 2, 2, true, 47, 61 + 3 + 8 + 4},
                        {1, 2, 0, 5, false, 44, 53}};  // without the ancillary file its tables get nothing
  for (const auto& c : cases) {
    // Packs the case into one number for the failure message: two water bodies, three series, two
    // segments and two locations show as 2322.
    SCOPED_TRACE(c.water_bodies * 1000 + c.series * 100 + c.withdrawal_segments * 10 + c.anc_locations);
    testing::TempDir dir;
    Model m;
    Counts counts;
    counts.water_bodies = c.water_bodies;
    create_state(m, counts);
    auto& g = m.global;
    m.main.TIME_SERIES_LOCATION_COUNT = c.series;
    m.main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT = c.withdrawal_segments;
    // The array keeps one element even when no segment is listed; the count set above, not the
    // extent, says how many are in use.
    m.main.WITHDRAWAL_OUTPUT_SEGMENTS.create(std::max(c.withdrawal_segments, 1));
    g.ANCILLARY_CONTROL_FILE_EXISTS = c.ancillary;
    g.ANC_LOCATION_COUNT = c.anc_locations;
    // The ancillary read is not run in this test, so both unit arrays are sized here before the
    // call that fills them.
    g.ANC_LAYER_FILE_UNITS.create(c.anc_locations);
    g.ANC_CONSTITUENT_FILE_UNITS.create(c.anc_locations);
    hand_out_output_units(m);
    // Follows the expected hand-out order: each check takes the next number, so a skipped,
    // repeated or swapped unit fails from that point on.
    int unit = c.first_unit;
    // The kind is the outer loop because units run down the water bodies before the next kind
    // starts: with two, kind 1 gets 47 and 48, kind 2 gets 49 and 50.
    for (int kind = 1; kind <= 7; ++kind) {
      for (int jw = 1; jw <= c.water_bodies; ++jw) EXPECT_EQ(m.main.WATER_BODY_OUTPUT_UNITS(jw, kind), unit++);
    }
    for (int j = 1; j <= c.series; ++j) EXPECT_EQ(m.main.TIME_SERIES_OUTPUT_UNITS(j), unit++);
    for (int j = 1; j <= c.withdrawal_segments; ++j) {
      // Here the order is the other way round, all four units of one segment before the next. In
      // the third case the series take 61 to 63, then segment 1 gets 64 to 67 and segment 2 gets
      // 68 to 71.
      for (int f = 1; f <= 4; ++f) EXPECT_EQ(m.main.WITHDRAWAL_OUTPUT_UNITS(j, f), unit++);
    }
    if (c.ancillary) {
      // The layer files of all locations come before the first constituent file: 72 and 73, then
      // 74 and 75, which leaves 76 as the next unit.
      for (int j = 1; j <= c.anc_locations; ++j) EXPECT_EQ(g.ANC_LAYER_FILE_UNITS(j), unit++);
      for (int j = 1; j <= c.anc_locations; ++j) EXPECT_EQ(g.ANC_CONSTITUENT_FILE_UNITS(j), unit++);
    } else {
      // Zero marks a location without a unit. The counter must not move for these either: 44 + 7 +
      // 2 = 53 in spite of five locations.
      for (int j = 1; j <= c.anc_locations; ++j) EXPECT_EQ(g.ANC_LAYER_FILE_UNITS(j), 0);
    }
    EXPECT_EQ(g.NEXT_FILE_UNIT, c.next_after);
    EXPECT_EQ(m.main.TIME_SERIES_OUTPUT_UNITS.extent(1), c.series);
  }
}

// Two branches end at the listed segment with two and three outlet
// structures and a withdrawal draws from it: six outlet sets, more than the
// largest structure count of one branch plus the withdrawals (4).
TEST(OutputUnits, OutletTableHasARowForEveryOutletOfTheListedSegments) {
  testing::TempDir dir;
  Model m;
  Counts c;
  c.branches = 3;
  c.segments = 12;
  c.withdrawals = 2;
  c.structures = 3;
  create_state(m, c);
  auto& geo = m.geomc;
  auto& s = m.structures;
  geo.DS(1) = 5;
  geo.DS(2) = 5;
  // Branch 3 and the second withdrawal lie at other segments and must not be counted; taking every
  // outlet would give 8 instead of 2 + 3 + 1 = 6.
  geo.DS(3) = 10;
  s.BRANCH_OUTLET_COUNT(1) = 2;
  s.BRANCH_OUTLET_COUNT(2) = 3;
  s.BRANCH_OUTLET_COUNT(3) = 1;
  s.WITHDRAWAL_SEGMENT(1) = 5;
  s.WITHDRAWAL_SEGMENT(2) = 9;
  m.main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT = 1;
  m.main.WITHDRAWAL_OUTPUT_SEGMENTS.create(1);
  m.main.WITHDRAWAL_OUTPUT_SEGMENTS(1) = 5;
  EXPECT_EQ(count_withdrawal_outlets(m), 6);
  hand_out_output_units(m);
  EXPECT_EQ(m.main.OUTLET_OUTPUT_UNITS.extent(1), 6);
  EXPECT_EQ(m.main.OUTLET_OUTPUT_UNITS.extent(2), 4);
}

// --- initial-value sources ---

TEST(InitialValueSources, ClassificationOfValues) {
  struct Case {
    double value;
    bool uniform, vertical, longitudinal;
  };
  // The values sit on the borders of the rule: 0 and above is uniform, exactly -1 is vertical,
  // anything below -1 is longitudinal, and between -1 and 0 no source applies. The value
  // -1.0000001 shows that -1 is compared without a tolerance.
  for (const Case c : {Case{5.0, true, false, false}, Case{0.0, true, false, false}, Case{-0.5, false, false, false},
                       Case{-1.0, false, true, false}, Case{-2.0, false, false, true},
                       Case{-1.0000001, false, false, true}}) {
    SCOPED_TRACE(c.value);
    const auto on = initial_value_source(c.value, true);
    EXPECT_EQ(on.uniform, c.uniform);
    EXPECT_EQ(on.vertical, c.vertical);
    EXPECT_EQ(on.longitudinal, c.longitudinal);
    // An item that is switched off has no source at all, whatever its value.
    const auto off = initial_value_source(c.value, false);
    EXPECT_FALSE(off.uniform || off.vertical || off.longitudinal);
  }
}

TEST(InitialValueSources, TemperatureAloneWithWaterQualityOff) {
  testing::TempDir dir;
  Model m;
  Counts c;
  c.water_bodies = 3;
  c.macrophytes = 1;
  create_state(m, c);
  m.trans.INITIAL_TEMPERATURE(1) = 5.0;
  m.trans.INITIAL_TEMPERATURE(2) = -1.0;
  m.trans.INITIAL_TEMPERATURE(3) = -0.5;
  m.global.CONSTITUENTS_WORD = "     OFF";
  // The constituent and the macrophyte group are both switched on, so only the word OFF for water
  // quality can keep them out of the results.
  m.kinetic.INITIAL_CONCENTRATION(1, 1) = -1.0;
  m.namesc.CONSTITUENT_SWITCH(1) = "      ON";
  m.macrophytec.MACROPHYTE_CALCULATION_OPTION(1, 1) = "      ON";
  classify_initial_values(m);
  const auto& l = m.logicc;
  EXPECT_FALSE(m.global.CONSTITUENTS_ON);
  EXPECT_TRUE(l.INITIAL_TEMPERATURE_UNIFORM(1));
  EXPECT_TRUE(l.INITIAL_TEMPERATURE_VERTICAL(2));
  // A temperature of -0.5 falls in the gap between the sources: no flag is set and no error is
  // raised.
  EXPECT_FALSE(l.INITIAL_TEMPERATURE_UNIFORM(3) || l.INITIAL_TEMPERATURE_VERTICAL(3) ||
               l.INITIAL_TEMPERATURE_LONGITUDINAL(3));
  EXPECT_FALSE(l.VERTICAL_PROFILE_NEEDED(1));  // the constituent's -1 does not count
  EXPECT_TRUE(l.VERTICAL_PROFILE_NEEDED(2));
  EXPECT_FALSE(l.VERTICAL_PROFILE_NEEDED(3));
  EXPECT_FALSE(l.INITIAL_CONSTITUENT_VERTICAL(1, 1));
  EXPECT_FALSE(m.macrophytec.MACROPHYTE_ON(1, 1));
  EXPECT_FALSE(m.macrophytec.MACROPHYTES_ACTIVE);
}

TEST(InitialValueSources, ConstituentsAndGroupsWithWaterQualityOn) {
  testing::TempDir dir;
  Model m;
  Counts c;
  c.water_bodies = 2;
  c.epiphyton = 1;
  c.macrophytes = 2;
  create_state(m, c);
  auto& g = m.global;
  auto& k = m.kinetic;
  auto& mc = m.macrophytec;
  g.CONSTITUENTS_WORD = "      ON";
  m.trans.INITIAL_TEMPERATURE(1) = 10.0;
  m.trans.INITIAL_TEMPERATURE(2) = 10.0;
  // The positions come from the layout made in create_state, so they can be read only after that
  // call.
  const int tic = g.TIC_CONSTITUENT_INDEX, po4 = g.PO4_CONSTITUENT_INDEX, nh4 = g.NH4_CONSTITUENT_INDEX;
  m.namesc.CONSTITUENT_SWITCH(tic) = "      PH";  // inorganic carbon from pH: active
  m.namesc.CONSTITUENT_SWITCH(po4) = "      PH";  // any other constituent: inactive
  m.namesc.CONSTITUENT_SWITCH(nh4) = "     OFF";
  // The only -1 in water body 1, so its need for a vertical profile must come from this
  // constituent.
  k.INITIAL_CONCENTRATION(tic, 1) = -1.0;
  k.INITIAL_CONCENTRATION(po4, 2) = -1.0;
  k.INITIAL_CONCENTRATION(nh4, 2) = 5.0;
  k.SEDIMENT_COMPARTMENT_WORD(2) = "      ON";
  // The only value below -1 in the test; it alone makes water body 2 need a longitudinal profile.
  k.INITIAL_SEDIMENT(2) = -3.0;
  k.EPIPHYTON_GROUP_WORD(1, 1) = "      ON";
  k.INITIAL_EPIPHYTON(1, 1) = 2.0;
  mc.MACROPHYTE_CALCULATION_OPTION(2, 2) = "      ON";
  mc.MACROPHYTE_OUTPUT_OPTION(2, 2) = "      ON";
  mc.MACROPHYTE_OUTPUT_OPTION(1, 1) = "      ON";  // not calculated: no output either
  // With the -1 of the inactive constituent ignored, this group is the only vertical source left
  // in water body 2. The check of VERTICAL_PROFILE_NEEDED(2) therefore proves that macrophytes are
  // taken into account.
  mc.INITIAL_MACROPHYTE(2, 2) = -1.0;
  classify_initial_values(m);
  const auto& l = m.logicc;
  EXPECT_TRUE(g.CONSTITUENTS_ON);
  EXPECT_TRUE(l.INITIAL_CONSTITUENT_VERTICAL(tic, 1));
  EXPECT_FALSE(l.INITIAL_CONSTITUENT_VERTICAL(po4, 2));
  EXPECT_TRUE(l.INITIAL_CONSTITUENT_UNIFORM(nh4, 2));  // uniform whether on or not
  EXPECT_TRUE(l.INITIAL_SEDIMENT_LONGITUDINAL(2));
  EXPECT_TRUE(l.INITIAL_EPIPHYTON_UNIFORM(1, 1));
  EXPECT_TRUE(mc.INITIAL_MACROPHYTE_VERTICAL(2, 2));
  EXPECT_TRUE(l.VERTICAL_PROFILE_NEEDED(1));
  EXPECT_FALSE(l.LONGITUDINAL_PROFILE_NEEDED(1));
  EXPECT_TRUE(l.VERTICAL_PROFILE_NEEDED(2));
  EXPECT_TRUE(l.LONGITUDINAL_PROFILE_NEEDED(2));
  EXPECT_TRUE(mc.MACROPHYTE_ON(2, 2));
  EXPECT_TRUE(mc.MACROPHYTE_OUTPUT_ON(2, 2));
  EXPECT_FALSE(mc.MACROPHYTE_OUTPUT_ON(1, 1));
  EXPECT_TRUE(mc.MACROPHYTES_ACTIVE);
}

// --- ancillary control file ---

struct AncillaryInput {
  std::string word = "      ON";
  int dates = 2;
  int locations = 2;
  // When filled, it needs at least as many entries as there are locations, because entry n - 1 is
  // read for location n. Values outside the grid are allowed, so that tests can provoke the
  // refusal.
  std::vector<int> segments;  // empty: location n at segment n + 2
};

// Opens the file as the driver does: on ANC_FILE_UNIT, past its 16 lines.
void open_ancillary_file(Model& m, const AncillaryInput& in) {
  testing::CardText t;
  for (int n = 1; n <= 16; ++n) t.raw("free text line " + std::to_string(n));
  // Each call adds two lines, which fixes the line numbers in the error tests: headings on 17 and
  // 18, the data of card A on 19.
  t.headings(1);
  t.line({in.word, testing::int_field(in.dates), testing::int_field(in.locations)}, "ANC");
  std::vector<std::string> days, intervals, segments;
  for (int n = 1; n <= in.dates; ++n) {
    days.push_back(testing::real_field(100.0 + n, 2));
    // Both lists are computed from n so that a late element can be checked: element 10 is day
    // 110.0 with an interval of 5.0.
    intervals.push_back(testing::real_field(0.5 * n, 2));
  }
  for (int n = 1; n <= in.locations; ++n) {
    segments.push_back(testing::int_field(in.segments.empty() ? n + 2 : in.segments[static_cast<std::size_t>(n - 1)]));
  }
  t.headings(2);
  t.list(days);
  t.headings(3);
  t.list(intervals);
  t.headings(4);
  t.list(segments);
  t.headings(5);
  // Only the layer file is named in the input; the name "weight.opt" that the tests expect for the
  // constituent file does not come from here.
  t.line({"layer_profile.csv"}, "NAME");
  testing::write_text_file("Q5_con_anc.npt", t.str());
  auto& file = m.units.open_text(m.global.ANC_FILE_UNIT, "Q5_con_anc.npt", io::Status::Old);
  std::string line;
  // Leaves the file positioned at the headings of card A, where the tested read takes over. Line
  // numbers in its errors still count from the top of the file.
  for (int n = 1; n <= 16; ++n) file.read_line(line);
  m.global.ANCILLARY_CONTROL_FILE_EXISTS = true;
}

TEST(AncillaryControlFile, ReadsItsCardsAndNamesEveryZooplanktonColumn) {
  // The number of groups changes the width of the table: 5 leading and 4 trailing columns with the
  // groups between them, so 11, 9 and 12 names.
  for (const int zooplankton : {2, 0, 3}) {
    SCOPED_TRACE(zooplankton);
    testing::TempDir dir;
    Model m;
    Counts c;
    c.zooplankton = zooplankton;
    create_state(m, c);
    AncillaryInput in;
    in.dates = 10;  // two lines on cards B and C
    open_ancillary_file(m, in);
    read_ancillary_control_file(m);
    const auto& g = m.global;
    EXPECT_FALSE(m.units.is_open(g.ANC_FILE_UNIT));
    EXPECT_TRUE(g.ANC_OUTPUT_ON);
    // The list has the size of DATE_LIST_CAPACITY, not of the 10 dates read.
    EXPECT_EQ(g.ANC_OUTPUT_DATES.extent(1), 12);
    EXPECT_EQ(g.ANC_OUTPUT_DATES(10), 110.0);
    EXPECT_EQ(g.ANC_OUTPUT_FREQUENCY(10), 5.0);
    EXPECT_EQ(g.CSV_OUTPUT_SEGMENT(2), 4);
    EXPECT_EQ(g.ANC_LAYER_FILE_NAME.trimmed(), "layer_profile.csv");
    EXPECT_EQ(g.ANC_CONSTITUENT_FILE_NAME.trimmed(), "weight.opt");
    EXPECT_EQ(g.ANC_SEGMENT_MEAN_CONCENTRATION.extent(2), g.CONSTITUENT_COUNT + 2);
    std::vector<std::string> expected = {"Jday99", "Segmnt", "Dpth_m", "T_C", "gamma"};
    for (int j = 1; j <= zooplankton; ++j) expected.push_back("Zoo" + std::to_string(j));
    for (const char* name : {"K", "BH", "EL", "date"}) expected.push_back(name);
    // Stops the test on a wrong size, since the loop below would otherwise index past the end of
    // the names.
    ASSERT_EQ(g.ANC_LAYER_COLUMN_NAMES.extent(1), static_cast<int>(expected.size()));
    for (std::size_t n = 0; n < expected.size(); ++n) {
      EXPECT_EQ(g.ANC_LAYER_COLUMN_NAMES(static_cast<int>(n) + 1).view(), Word(expected[n]).view());
    }
  }
}

TEST(AncillaryControlFile, OffWordStillReadsEveryCardWithEmptyLists) {
  testing::TempDir dir;
  Model m;
  create_state(m, Counts{});
  AncillaryInput in;
  in.word = "     OFF";
  in.dates = 0;
  in.locations = 0;
  open_ancillary_file(m, in);
  read_ancillary_control_file(m);
  const auto& g = m.global;
  EXPECT_FALSE(g.ANC_OUTPUT_ON);
  EXPECT_EQ(g.CSV_OUTPUT_SEGMENT.extent(1), 0);
  EXPECT_EQ(g.ANC_LAYER_FILE_NAME.trimmed(), "layer_profile.csv");  // empty lists took one line each
  EXPECT_EQ(g.ANC_CONSTITUENT_FILE_NAME.trimmed(), "weight.opt");
  // With the output off the name array still has elements, but they are left blank.
  EXPECT_TRUE(g.ANC_LAYER_COLUMN_NAMES(1).blank());
}

TEST(AncillaryControlFile, MoreDatesThanTheListsHoldIsAnInputError) {
  testing::TempDir dir;
  Model m;
  create_state(m, Counts{});
  AncillaryInput in;
  in.dates = 13;  // DATE_LIST_CAPACITY is 12
  open_ancillary_file(m, in);
  try {
    read_ancillary_control_file(m);
    // Reached only if the read returns normally, so a missing refusal fails the test instead of
    // passing unnoticed.
    ADD_FAILURE() << "no input error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "Q5_con_anc.npt");
    EXPECT_EQ(e.info().line, 19);
    EXPECT_EQ(e.info().place, "card A");
  }
}

// A location segment outside the grid is refused, naming its value.
TEST(AncillaryControlFile, LocationSegmentOutsideTheGridIsAnInputError) {
  struct Case {
    std::vector<int> segments;
    std::string field;
  };
  // Value n stands in columns 8n + 1 to 8n + 8, after a label of eight columns: value 2 in 17 to
  // 24, value 1 in 9 to 16. The cases try one segment above the grid and one below it.
  const Case cases[] = {{{3, 99}, "value 2 of 2 (CSV_OUTPUT_SEGMENT), columns 17-24"},
                        {{0, 3}, "value 1 of 2 (CSV_OUTPUT_SEGMENT), columns 9-16"}};
  for (const Case& c : cases) {
    testing::TempDir dir;
    Model m;
    create_state(m, Counts{});
    AncillaryInput in;
    in.segments = c.segments;
    open_ancillary_file(m, in);
    try {
      read_ancillary_control_file(m);
      ADD_FAILURE() << "no input error for " << c.field;
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "Q5_con_anc.npt");
      EXPECT_EQ(e.info().line, 28);  // the data line of card D
      EXPECT_EQ(e.info().place, "card D");
      EXPECT_EQ(e.info().field, c.field);
      EXPECT_EQ(e.info().expected, "a segment number from 1 to SEGMENT_COUNT = " + std::to_string(m.global.SEGMENT_COUNT));
    }
  }
}

// --- total-dissolved-gas slot ---

TEST(TotalDissolvedGas, FirstMarkedGenericTakesTheSlot) {
  struct Case {
    std::vector<double> equilibrium;
    int number;
  };
  // The mark is exactly -1: -1.0000001 does not count, and with two marks the lower number wins.
  // Zero stands for no gas constituent.
  const Case cases[] = {{{}, 0}, {{5.0, -1.0000001}, 0}, {{8.0, -1.0}, 2}, {{-1.0, 3.0, -1.0}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.equilibrium.size());
    Model m;
    Counts counts;
    counts.water_bodies = 2;
    counts.generics = static_cast<int>(c.equilibrium.size());
    create_state(m, counts);
    auto& g = m.global;
    // The checks below use 24 as a fixed index for the last derived constituent, so the test stops
    // here if the list has another length.
    ASSERT_EQ(g.DERIVED_CONSTITUENT_COUNT, 24);
    for (std::size_t j = 0; j < c.equilibrium.size(); ++j) {
      m.kinetic.GENERIC_EQUILIBRIUM_CONCENTRATION(static_cast<int>(j) + 1) = c.equilibrium[j];
    }
    // Switched on beforehand in both water bodies, so an OFF found afterwards can only have been
    // set by the tested step.
    for (int jw = 1; jw <= 2; ++jw) m.logicc.DERIVED_OUTPUT_WORD(24, jw) = "      ON";
    settle_total_dissolved_gas(m);
    EXPECT_EQ(g.GAS_GENERIC_NUMBER, c.number);
    // Turns the number within the generics into a position among all constituents: number 1 is the
    // first generic itself, number 2 the one after it.
    EXPECT_EQ(g.GAS_GENERIC_INDEX, c.number == 0 ? 0 : g.GENERIC_CONSTITUENT_FIRST + c.number - 1);
    // Without a marked generic the last derived constituent drops out of the count, and its output
    // word is turned off as well; the word can still be read at index 24.
    EXPECT_EQ(g.DERIVED_CONSTITUENT_COUNT, c.number == 0 ? 23 : 24);
    for (int jw = 1; jw <= 2; ++jw) {
      EXPECT_TRUE(m.logicc.DERIVED_OUTPUT_WORD(24, jw) == (c.number == 0 ? "     OFF" : "      ON"));
    }
  }
}

}  // namespace
}  // namespace q5
