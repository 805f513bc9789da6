// Opening of the branch series (inflow, outflows, structure elevations,
// precipitation, distributed tributary), the surface series of a water body
// and the structure schedules.
#include <gtest/gtest.h>

#include <string>

#include "boundary/time_varying_data.hpp"
#include "boundary/boundary_fixture.hpp"
#include "io/input_error.hpp"

namespace q5 {
namespace {

using testing::BoundaryCase;
using testing::BoundaryCounts;
using testing::fixed_line;
using testing::write_file;
using testing::write_series;

// A branch with an upstream inflow (with concentrations, carbon as pH), two
// outlets of three structure rows driven by "dynselev1.npt", precipitation
// and a distributed tributary.
struct BranchCase : BoundaryCase {
  // The last count gives three structure rows. The base constructor has already written the shade,
  // wind shelter and meteorology files, so only the branch's own files are added here.
  BranchCase() : BoundaryCase(BoundaryCounts{0, 0, 0, 0, 0, 3}) {
    auto& g = model.global;
    auto& n = model.namesc;
    auto& f = model.logicc;
    auto& t = model.tvdc;
    const Int tic = g.TIC_CONSTITUENT_INDEX;
    const Int alk = g.ALK_CONSTITUENT_INDEX;
    simulate_constituents({g.DISSOLVED_SOLIDS_CONSTITUENT_INDEX, tic, alk});
    f.UPSTREAM_INFLOW(1) = true;
    f.STRUCTURE_OUTFLOW_ON(1) = true;
    f.PRECIPITATION_ON(1) = true;
    f.DISTRIBUTED_TRIBUTARY_ON(1) = true;
    // One outlet fewer than there are structure rows, so that the tests can see what happens to
    // the row without an outflow column.
    model.structures.BRANCH_OUTLET_COUNT(1) = 2;
    model.structures.DYNAMIC_STRUCTURE_ELEVATION_OPTION(1) = "      ON";
    // Elevations 101, 102 and 103 differ from every value in the elevation file, so a structure
    // that was not overwritten can be recognised.
    for (Int js = 1; js <= 3; ++js) model.structures.STRUCTURE_ELEVATION(js, 1) = 100.0 + js;

    // The list order is the column order of "cin.npt": the first column after the day is carbon,
    // given as pH 7.0, and the second is alkalinity, 80.0.
    t.INFLOW_CONSTITUENT_COUNT(1) = 2;
    t.INFLOW_CONSTITUENT_LIST(1, 1) = tic;
    t.INFLOW_CONSTITUENT_LIST(2, 1) = alk;
    t.INFLOW_TIC_FROM_PH(1) = true;
    t.PRECIPITATION_CONSTITUENT_COUNT(1) = 1;
    t.PRECIPITATION_CONSTITUENT_LIST(1, 1) = g.DISSOLVED_SOLIDS_CONSTITUENT_INDEX;

    n.INFLOW_FILE_NAME(1) = "qin.npt";
    n.INFLOW_TEMPERATURE_FILE_NAME(1) = "tin.npt";
    n.INFLOW_CONCENTRATION_FILE_NAME(1) = "cin.npt";
    n.OUTFLOW_FILE_NAME(1) = "qot.npt";
    n.PRECIPITATION_FILE_NAME(1) = "pre.npt";
    n.PRECIPITATION_TEMPERATURE_FILE_NAME(1) = "tpr.npt";
    n.PRECIPITATION_CONCENTRATION_FILE_NAME(1) = "cpr.npt";
    n.DISTRIBUTED_TRIBUTARY_FILE_NAME(1) = "qdt.npt";
    n.DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME(1) = "tdt.npt";
    write_series("qin.npt", {fixed_line({"1.0", "12.0"}), fixed_line({"2.0", "14.0"})});
    // Written in the comma form, while the other branch series are fixed-column, so one set-up has
    // to handle both forms side by side.
    write_series("tin.npt", {"1.0,8.0", "2.0,9.0"}, true);
    write_series("cin.npt", {fixed_line({"1.0", "7.0", "80.0"}), fixed_line({"2.0", "7.2", "85.0"})});
    write_series("qot.npt", {fixed_line({"1.0", "5.0", "6.0"}), fixed_line({"2.0", "7.0", "8.0"})});
    // After the title come the number of listed structures, 2, and their numbers, 3 and 1, one to
    // a line. The record columns follow that list, so on day 1.0 the value 95.0 belongs to
    // structure 3 and 96.0 to structure 1.
    write_file("dynselev1.npt", {"dynamic elevations", "  2", "     3", "1", "header", fixed_line({"1.0", "95.0", "96.0"}),
                                 fixed_line({"4.0", "97.0", "98.0"})});
    write_series("pre.npt", {fixed_line({"1.0", "1e-8"}), fixed_line({"3.0", "2e-8"})});
    write_series("tpr.npt", {fixed_line({"1.0", "15.0"}), fixed_line({"3.0", "16.0"})});
    write_series("cpr.npt", {fixed_line({"1.0", "5.0"}), fixed_line({"3.0", "6.0"})});
    write_series("qdt.npt", {fixed_line({"1.0", "0.3"}), fixed_line({"3.0", "0.4"})});
    write_series("tdt.npt", {fixed_line({"1.0", "13.0"}), fixed_line({"3.0", "14.0"})});
  }
};

// Checks the order of opening through the unit numbers, then that each store holds the first
// record as the current value and the second as the next one.
TEST(BranchSeries, OpenInBranchOrderAndPrimeTheirStores) {
  BranchCase c;
  TIME_VARYING_DATA(c.model);
  // The order matters, as each name is compared with the unit at its position. The carbon check
  // file takes a unit of its own right after the inflow concentrations, although the fixture
  // writes no such file.
  const char* expected[] = {"shade.npt", "wind_sheltering.npt", "met.npt", "qin.npt", "tin.npt", "cin.npt", "cin_TICcheck.opt",
                            "qot.npt", "dynselev1.npt", "pre.npt", "tpr.npt", "cpr.npt", "qdt.npt", "tdt.npt"};
  Int unit = 40;
  for (const char* name : expected) EXPECT_EQ(c.model.units.name(unit++), name);
  // Fourteen names from unit 40 on end at 40 + 13 = 53, so no further file was opened after the
  // last one listed.
  EXPECT_EQ(c.model.global.LAST_INPUT_FILE_UNIT, 53);

  const auto& g = c.model.global;
  const auto& t = c.model.tvdc;
  const auto& s = c.model.time_varying_data;
  const auto& st = c.model.structures;
  EXPECT_DOUBLE_EQ(t.QIN(1), 12.0);
  EXPECT_DOUBLE_EQ(t.INFLOW_FILE_FLOW(1), 12.0);
  EXPECT_DOUBLE_EQ(t.TIN(1), 8.0);
  EXPECT_TRUE(s.INFLOW_TEMPERATURE.COMMA_FORM(1));
  EXPECT_DOUBLE_EQ(s.INFLOW_TEMPERATURE.NEXT(1), 9.0);
  // Carbon is derived from the pH and the alkalinity of the record, so only its sign is checked
  // here; alkalinity must come through as read.
  EXPECT_GT(t.CIN(g.TIC_CONSTITUENT_INDEX, 1), 0.0);
  EXPECT_DOUBLE_EQ(t.CIN(g.ALK_CONSTITUENT_INDEX, 1), 80.0);
  EXPECT_DOUBLE_EQ(s.INFLOW_CONCENTRATION.NEXT(g.ALK_CONSTITUENT_INDEX, 1), 85.0);
  // Two outlets; the third structure row carries no outflow.
  EXPECT_DOUBLE_EQ(st.QSTR(1, 1), 5.0);
  EXPECT_DOUBLE_EQ(st.QSTR(2, 1), 6.0);
  EXPECT_DOUBLE_EQ(st.QSTR(3, 1), 0.0);
  EXPECT_DOUBLE_EQ(s.OUTFLOW.NEXT(2, 1), 8.0);
  EXPECT_DOUBLE_EQ(s.OUTFLOW.NEXT_DAY(1), 2.0);
  // Structures 3 and 1 listed in that order; structure 2 keeps its elevation.
  EXPECT_EQ(s.DYNAMIC_ELEVATION_STRUCTURE_COUNT(1), 2);
  // The values are stored under the structure number and not under the column position: column 1
  // goes to row 3, column 2 to row 1, and row 2 still has 100 + 2 from the fixture.
  EXPECT_DOUBLE_EQ(st.STRUCTURE_ELEVATION(3, 1), 95.0);
  EXPECT_DOUBLE_EQ(st.STRUCTURE_ELEVATION(1, 1), 96.0);
  EXPECT_DOUBLE_EQ(st.STRUCTURE_ELEVATION(2, 1), 102.0);
  // The next record is stored by structure number as well, so 97.0 is found in row 3 and 98.0 in
  // row 1.
  EXPECT_DOUBLE_EQ(s.DYNAMIC_ELEVATION.NEXT(3, 1), 97.0);
  EXPECT_DOUBLE_EQ(s.DYNAMIC_ELEVATION.NEXT(1, 1), 98.0);
  EXPECT_DOUBLE_EQ(s.DYNAMIC_ELEVATION.NEXT_DAY(1), 4.0);
  // Precipitation and distributed tributary.
  EXPECT_DOUBLE_EQ(t.PR(1), 1e-8);
  EXPECT_DOUBLE_EQ(t.PRECIPITATION_TEMPERATURE(1), 15.0);
  EXPECT_DOUBLE_EQ(t.PRECIPITATION_CONCENTRATION(g.DISSOLVED_SOLIDS_CONSTITUENT_INDEX, 1), 5.0);
  EXPECT_DOUBLE_EQ(s.PRECIPITATION.NEXT(1), 2e-8);
  EXPECT_DOUBLE_EQ(t.QDTR(1), 0.3);
  EXPECT_DOUBLE_EQ(t.TDTR(1), 13.0);
  EXPECT_DOUBLE_EQ(s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT(1), 14.0);
  EXPECT_FALSE(s.DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON(1));  // empty list
}

// UPSTREAM_INFLOW stays on from the fixture, so this also shows that the internal flow flag takes
// precedence over it.
TEST(BranchSeries, BranchFedFromAnotherBranchReadsNoInflowAndStartsFromZero) {
  BranchCase c;
  c.model.logicc.UPSTREAM_INTERNAL_FLOW(1) = true;
  c.model.logicc.STRUCTURE_OUTFLOW_ON(1) = false;  // no outflow, hence no dynselev either
  TIME_VARYING_DATA(c.model);
  // Units 40 to 42 hold the shade, wind shelter and meteorology files. Precipitation at 43 means
  // that none of the inflow, outflow or elevation files was opened in between.
  EXPECT_EQ(c.model.units.name(43), "pre.npt");
  // The files in the directory hold 12.0 and 8.0, so zeros here show that they were not read.
  EXPECT_DOUBLE_EQ(c.model.tvdc.QIN(1), 0.0);
  EXPECT_DOUBLE_EQ(c.model.tvdc.TIN(1), 0.0);
  // Still 100 + 3 from the fixture, although the elevation option is on and "dynselev1.npt"
  // exists.
  EXPECT_DOUBLE_EQ(c.model.structures.STRUCTURE_ELEVATION(3, 1), 103.0);
}

// Each case breaks the list in one place and checks that the error names the file, the line and
// the text at fault.
TEST(BranchSeries, DynamicElevationListOutsideTheOutletTableIsAnInputError) {
  struct Case {
    std::vector<std::string> list;  // lines 2.. of the file before the header
    int line;
    std::string found;
  };
  for (const auto& k : {Case{{"4", "1", "2", "3", "1"}, 2, "4"}, Case{{"2", "1", "5"}, 4, "5"},
                        Case{{"1", "0"}, 3, "0"}}) {
    // A new case for each list, so that no state of a set-up that was stopped halfway reaches the
    // next one.
    BranchCase c;
    std::vector<std::string> lines = {"dynamic elevations"};
    lines.insert(lines.end(), k.list.begin(), k.list.end());
    lines.push_back("header");
    // Four values, enough for the longest list, so that a refusal cannot come from a record that
    // is too short.
    lines.push_back(fixed_line({"1.0", "95.0", "96.0", "97.0", "98.0"}));
    lines.push_back(fixed_line({"2.0", "95.0", "96.0", "97.0", "98.0"}));
    write_file("dynselev1.npt", lines);
    try {
      TIME_VARYING_DATA(c.model);
      // Reached only when nothing was thrown. FAIL also leaves the test function, so the remaining
      // lists are then not tried.
      FAIL() << "list " << k.list[0] << " must be refused";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "dynselev1.npt");
      EXPECT_EQ(e.info().line, k.line);
      EXPECT_EQ(e.info().found, k.found);
    }
  }
}

TEST(SurfaceSeries, SolarRadiationIsScaledAndLightExtinctionHasAFourthHeaderInFixedForm) {
  BoundaryCase c;
  c.model.logicc.SOLAR_RADIATION_FROM_FILE(1) = true;
  c.model.logicc.EXTINCTION_FROM_FILE(1) = true;
  c.model.namesc.LIGHT_EXTINCTION_FILE_NAME(1) = "ext.npt";
  // A starting value other than the 0.6 in the file, so that the later check proves the file
  // replaced it.
  c.model.surfhe.WATER_EXTINCTION(1) = 0.45;
  write_series("met.npt", {fixed_line({"1.0", "10.5", "5.2", "3.0", "1.57", "4", "500"}),
                           fixed_line({"2.0", "12.0", "6.0", "2.0", "3.14", "5", "100"})});
  write_series("ext.npt", {"header 4", fixed_line({"1.0", "0.6"}), fixed_line({"2.0", "0.7"})});
  TIME_VARYING_DATA(c.model);
  const auto& sf = c.model.surfhe;
  const auto& s = c.model.time_varying_data;
  EXPECT_DOUBLE_EQ(sf.SRON(1), 470.0);
  EXPECT_DOUBLE_EQ(s.METEOROLOGY.NEXT(Meteorology::SOLAR_RADIATION, 1), 94.0);
  EXPECT_DOUBLE_EQ(sf.TAIR(1), 10.5);
  EXPECT_DOUBLE_EQ(sf.TDEW(1), 5.2);
  EXPECT_DOUBLE_EQ(sf.WIND_SPEED(1), 3.0);
  EXPECT_DOUBLE_EQ(sf.PHI(1), 1.57);
  EXPECT_DOUBLE_EQ(sf.CLOUD(1), 4.0);
  EXPECT_DOUBLE_EQ(sf.WATER_EXTINCTION(1), 0.6);
  EXPECT_DOUBLE_EQ(s.LIGHT_EXTINCTION.NEXT(1), 0.7);
  EXPECT_EQ(c.model.units.name(43), "ext.npt");

  // Without the option a seventh field is not read and SRON is left alone.
  BoundaryCase plain;
  // A marker that the file cannot produce; it must survive the set-up.
  plain.model.surfhe.SRON(1) = -1.0;
  // The same seven fields as above, so the option alone makes the difference.
  write_series("met.npt", {fixed_line({"1.0", "10.5", "5.2", "3.0", "1.57", "4", "500"}),
                           fixed_line({"2.0", "12.0", "6.0", "2.0", "3.14", "5", "100"})});
  TIME_VARYING_DATA(plain.model);
  EXPECT_DOUBLE_EQ(plain.model.surfhe.SRON(1), -1.0);
  EXPECT_DOUBLE_EQ(plain.model.time_varying_data.METEOROLOGY.NEXT(Meteorology::SOLAR_RADIATION, 1), 0.0);
}

// The counterpart of the fixed form above: three header lines, then records at once. If a fourth
// line were skipped here, 0.6 would be lost and 0.7 would come first.
TEST(SurfaceSeries, CommaLightExtinctionStartsOnLineFour) {
  BoundaryCase c;
  c.model.logicc.EXTINCTION_FROM_FILE(1) = true;
  c.model.namesc.LIGHT_EXTINCTION_FILE_NAME(1) = "ext.npt";
  write_series("ext.npt", {"1.0,0.6", "2.0,0.7"}, true);
  TIME_VARYING_DATA(c.model);
  EXPECT_DOUBLE_EQ(c.model.surfhe.WATER_EXTINCTION(1), 0.6);
  EXPECT_DOUBLE_EQ(c.model.time_varying_data.LIGHT_EXTINCTION.NEXT_DAY(1), 2.0);
}

// Value j of segment i is 100 i + j, so each expected number tells which segment and which
// position it was read from; the shade value itself is value 1.
TEST(SurfaceSeries, CommaShadeFileGivesEachSegmentItsNumberThenTwentyNineValuesWithCrLfLines) {
  BoundaryCase c;
  std::vector<std::string> lines = {"$ shade\r", "header 2\r", "header 3\r"};
  for (int i = 1; i <= 5; ++i) {
    std::string record = std::to_string(i) + ", " + (i == 2 ? "-1" : "0.8");  // segment number, shade value
    // The line break comes before value 15, so values 1 to 14 stand on the first line and 15 to 29
    // on the second. The reader has to go on to the next line until the record is complete.
    for (int j = 2; j <= 29; ++j) record += (j == 15 ? ",\r\n" : ", ") + std::to_string(100 * i + j);  // over two lines
    // write_file adds the line feed in binary mode, so the carriage return given here makes the
    // ending CR LF on every platform.
    lines.push_back(record + "\r");
  }
  write_file("shade.npt", lines);
  TIME_VARYING_DATA(c.model);
  const auto& sh = c.model.shadec;
  EXPECT_DOUBLE_EQ(sh.SHADE(1), 0.8);
  // The -1 is kept as the file value and marks the segment as dynamically shaded.
  EXPECT_DOUBLE_EQ(sh.SHADE_FILE_VALUE(2), -1.0);
  EXPECT_TRUE(sh.DYNAMIC_SHADE(2));
  EXPECT_DOUBLE_EQ(sh.SHADE_LEFT_TOP_ELEVATION(3), 302.0);
  EXPECT_DOUBLE_EQ(sh.SHADE_RIGHT_DENSITY(4), 409.0);
  // The 18 angles are values 10 to 27: the first is 400 + 10 and the last 500 + 27, which lies on
  // the continuation line. The two season days follow as values 28 and 29.
  EXPECT_DOUBLE_EQ(sh.TOPOGRAPHIC_SHADE_ANGLE(4, 1), 410.0);
  EXPECT_DOUBLE_EQ(sh.TOPOGRAPHIC_SHADE_ANGLE(5, 18), 527.0);
  EXPECT_DOUBLE_EQ(sh.SHADE_SEASON_START_DAY(5), 528.0);
  EXPECT_DOUBLE_EQ(sh.SHADE_SEASON_END_DAY(5), 529.0);
  EXPECT_EQ(c.model.units.name(41), "wind_sheltering.npt");  // the shade file took unit 40
}

TEST(SurfaceSeries, BothFormsOfTheSameSeriesGiveEqualStores) {
  BoundaryCase fixed;
  // Read before the second case is built, since the file names are relative and each case works in
  // its own directory.
  TIME_VARYING_DATA(fixed.model);
  BoundaryCase comma;
  // The same numbers as the fixture's fixed-column file. The second record is split over two lines
  // and mixes blanks and commas as separators, all of which must read alike.
  write_series("met.npt", {"1.0, 10.5, 5.2, 3.0, 1.57, 4", "2.0 12.0 6.0", "2.0, 3.14, 5"}, true);
  // "5*1" is a repeat count: five values of 1, one for each segment.
  write_series("wind_sheltering.npt", {"1.0,5*1", "400.0, 5*0.8"}, true);
  TIME_VARYING_DATA(comma.model);
  const auto& a = fixed.model.time_varying_data;
  const auto& b = comma.model.time_varying_data;
  EXPECT_FALSE(a.METEOROLOGY.COMMA_FORM(1));
  EXPECT_TRUE(b.METEOROLOGY.COMMA_FORM(1));
  // Exact equality from here on, without a rounding tolerance, because both forms carry the same
  // decimal numbers.
  EXPECT_EQ(a.METEOROLOGY.LAST_DAY(1), b.METEOROLOGY.LAST_DAY(1));
  EXPECT_EQ(a.METEOROLOGY.NEXT_DAY(1), b.METEOROLOGY.NEXT_DAY(1));
  for (const Meteorology value : {Meteorology::AIR_TEMPERATURE, Meteorology::DEW_POINT, Meteorology::WIND_SPEED,
                                  Meteorology::WIND_DIRECTION, Meteorology::CLOUD_COVER}) {
    EXPECT_EQ(a.METEOROLOGY.NEXT(value, 1), b.METEOROLOGY.NEXT(value, 1));
  }
  for (const Meteorology value :
       {Meteorology::AIR_TEMPERATURE, Meteorology::WIND_DIRECTION, Meteorology::CLOUD_COVER}) {
    EXPECT_EQ(a.METEOROLOGY.LAST(value, 1), b.METEOROLOGY.LAST(value, 1));
  }
  for (Int i = 1; i <= 5; ++i) EXPECT_EQ(a.WIND_SHELTER.NEXT(i), b.WIND_SHELTER.NEXT(i));
  EXPECT_EQ(fixed.model.surfhe.TAIR(1), comma.model.surfhe.TAIR(1));
}

// One file drives two gates with different schedule types: the column of gate 1 is a crest
// elevation, that of gate 2 an opening.
TEST(StructureSeries, GateFileWithSecondElevationsAndACrestSchedule) {
  BoundaryCase c(BoundaryCounts{0, 0, 2, 0, 0, 1});
  auto& st = c.model.structures;
  c.model.namesc.GATE_FILE_NAME = "gate.npt";
  st.GATE_SCHEDULE_TYPE(1) = "     ZGT";
  st.GATE_SCHEDULE_TYPE(2) = "       B";
  // Set to 0.5 so that the later value of 1.0 shows that the crest schedule overrides the
  // exponent.
  st.GATE_FREE_FLOW_OPENING_EXPONENT(1) = 0.5;
  // The second line starts with the keyword in its first 8 columns, followed by one second
  // elevation per gate in fields of 8.
  write_file("gate.npt", {"gates", "EGT2ELEV   101.0   102.5", "header", fixed_line({"1.0", "95.5", "2.0"}),
                          fixed_line({"3.0", "96.0", "2.5"})});
  TIME_VARYING_DATA(c.model);
  EXPECT_EQ(st.GATE_FILE_KEYWORD, "EGT2ELEV");
  EXPECT_DOUBLE_EQ(st.GATE_SECOND_ELEVATION(1), 101.0);
  EXPECT_DOUBLE_EQ(st.GATE_SECOND_ELEVATION(2), 102.5);
  EXPECT_DOUBLE_EQ(st.GATE_CREST_ELEVATION(1), 95.5);
  EXPECT_DOUBLE_EQ(st.GATE_CREST_LAST_RECORD(1), 95.5);
  // The file gives no opening for a gate with a crest schedule, so it is set to 1.0, and both
  // opening exponents become 1.0 too.
  EXPECT_DOUBLE_EQ(st.GATE_OPENING(1), 1.0);
  EXPECT_DOUBLE_EQ(st.GATE_FREE_FLOW_OPENING_EXPONENT(1), 1.0);
  EXPECT_DOUBLE_EQ(st.GATE_SUBMERGED_FLOW_OPENING_EXPONENT(1), 1.0);
  EXPECT_DOUBLE_EQ(st.GATE_OPENING(2), 2.0);
  EXPECT_DOUBLE_EQ(st.GATE_OPENING_LAST_RECORD(2), 2.0);
  const auto& s = c.model.time_varying_data;
  // The days have no index, unlike those of the branch series, because one gate file serves all
  // gates.
  EXPECT_DOUBLE_EQ(s.GATE.LAST_DAY, 1.0);
  EXPECT_DOUBLE_EQ(s.GATE.NEXT_DAY, 3.0);
  EXPECT_DOUBLE_EQ(s.GATE.NEXT(2), 2.5);
}

TEST(StructureSeries, PipeFileOnlyWhenSomePipeAsksForIt) {
  BoundaryCase off(BoundaryCounts{0, 0, 0, 2, 0, 1});
  off.model.structures.PIPE_FLOW_FACTOR(1) = 1.0;
  TIME_VARYING_DATA(off.model);
  EXPECT_EQ(off.model.time_varying_data.DYNAMIC_PIPES_PRESENT, 0);
  // Unit 42 is the meteorology file, so no pipe file was opened; none exists in this directory
  // either.
  EXPECT_EQ(off.model.global.LAST_INPUT_FILE_UNIT, 42);

  BoundaryCase on(BoundaryCounts{0, 0, 0, 2, 0, 1});
  // Only pipe 2 asks for the file, yet it has a column for each pipe, and pipe 1 takes its factor
  // from it as well (0.5 below).
  on.model.structures.PIPE_DYNAMIC_OPTION(2) = "      ON";
  write_series("dynpipe.npt", {fixed_line({"1.0", "0.5", "0.25"}), fixed_line({"2.0", "1.0", "0.75"})});
  TIME_VARYING_DATA(on.model);
  EXPECT_EQ(on.model.time_varying_data.DYNAMIC_PIPES_PRESENT, 1);
  EXPECT_EQ(on.model.units.name(43), "dynpipe.npt");
  EXPECT_DOUBLE_EQ(on.model.structures.PIPE_FLOW_FACTOR(1), 0.5);
  EXPECT_DOUBLE_EQ(on.model.structures.PIPE_FLOW_FACTOR(2), 0.25);
  EXPECT_DOUBLE_EQ(on.model.time_varying_data.PIPE.NEXT(2), 0.75);
  EXPECT_DOUBLE_EQ(on.model.time_varying_data.PIPE.NEXT_DAY, 2.0);
}

TEST(SeriesFailures, MissingFileAndSingleRecordStopTheSetUpWithTheFileNamed) {
  {
    BoundaryCase c;
    // The fixture's "met.npt" is still there, but the model now points to a name that does not
    // exist.
    c.model.namesc.METEOROLOGY_FILE_NAME(1) = "absent.npt";
    EXPECT_THROW(TIME_VARYING_DATA(c.model), InputError);
  }
  BoundaryCase c;
  // Replaces the fixture's two records by one. Opening a series fills both the current and the
  // next record, so one alone is not enough.
  write_series("met.npt", {fixed_line({"1.0", "10.5", "5.2", "3.0", "1.57", "4"})});
  try {
    TIME_VARYING_DATA(c.model);
    FAIL() << "a single record must be refused";
  } catch (const InputError& e) {
    // Only the file name is checked, not the line at which the reader gave up.
    EXPECT_EQ(e.info().file, "met.npt");
  }
}

}  // namespace
}  // namespace q5
