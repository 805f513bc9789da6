// The advance of the boundary series through the run: the due test, several
// records passed in one call, the pH conversion of each record passed, the
// next update day, the hold-off switches, and the closing of the files.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "boundary/boundary_fixture.hpp"
#include "boundary/deallocate_time_varying_data_files.hpp"
#include "boundary/interpolate_time_varying_data.hpp"
#include "boundary/tic_calc.hpp"
#include "boundary/time_varying_data.hpp"
#include "boundary/update_time_varying_data.hpp"
#include "io/input_error.hpp"

namespace q5 {
namespace {

using testing::BoundaryCase;
using testing::BoundaryCounts;
using testing::fixed_line;
using testing::read_text_file;
using testing::write_series;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// Records (day, value) in the two-field fixed layout.
std::vector<std::string> two_field_records(const std::vector<std::pair<double, double>>& records) {
  std::vector<std::string> lines;
  for (const auto& [day, value] : records) lines.push_back(fixed_line({number(day), number(value)}));
  return lines;
}

// Meteorology records on the given days, air temperature 10 + day.
void write_meteorology(const std::vector<double>& days) {
  std::vector<std::string> lines;
  for (double d : days) lines.push_back(fixed_line({number(d), number(10.0 + d), "5.0", "3.0", "1.0", "4"}));
  write_series("met.npt", lines);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One tributary with flow and temperature files.
struct TributaryCase : BoundaryCase {
  TributaryCase() : BoundaryCase(BoundaryCounts{1, 0, 0, 0, 0, 1}) {
    model.namesc.TRIBUTARY_FILE_NAME(1) = "tq.npt";
    model.namesc.TRIBUTARY_TEMPERATURE_FILE_NAME(1) = "tt.npt";
    write_series("tt.npt", two_field_records({{1.0, 15.0}, {100.0, 15.0}}));
  }
  // Set-up and the first advance, as the set-up sequence does at JDAY.
  void start(Real jday) {
    model.global.JDAY = jday;
    TIME_VARYING_DATA(model);
    UPDATE_TIME_VARYING_DATA(model, model.global.NEXT_UPDATE_DAY);
  }
  // A pass of the time loop at JDAY: the advance only when due.
  void pass(Real jday) {
    auto& g = model.global;
    g.JDAY = jday;
    if (g.JDAY >= g.NEXT_UPDATE_DAY) UPDATE_TIME_VARYING_DATA(model, g.NEXT_UPDATE_DAY);
  }
};

TEST(UpdateTimeVaryingData, ARecordDatedExactlyJdayBecomesCurrentAndNotBefore) {
  TributaryCase c;
  write_meteorology({1.0, 50.0});
  write_series("tq.npt", two_field_records({{1.0, 4.0}, {2.0, 6.0}, {3.0, 8.0}, {60.0, 9.0}}));
  c.start(1.0);
  const auto& s = c.model.time_varying_data;
  const auto& QTR = c.model.structures.QTR;
  EXPECT_DOUBLE_EQ(c.model.global.NEXT_UPDATE_DAY, 2.0);

  c.pass(2.0 - 1.0e-9);
  EXPECT_DOUBLE_EQ(QTR(1), 4.0);
  c.pass(2.0);
  EXPECT_DOUBLE_EQ(QTR(1), 6.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.LAST(1), 6.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.LAST_DAY(1), 2.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.NEXT_DAY(1), 3.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.NEXT(1), 8.0);
  EXPECT_DOUBLE_EQ(c.model.global.NEXT_UPDATE_DAY, 3.0);
}

TEST(UpdateTimeVaryingData, AStepSpanningSeveralRecordsPassesThemAllAndTheLastDueStaysCurrent) {
  TributaryCase c;
  write_meteorology({1.0, 50.0});
  // Two records on day 3: both are passed, the second stays current.
  write_series("tq.npt", two_field_records({{1.0, 4.0}, {2.0, 6.0}, {3.0, 7.0}, {3.0, 8.0}, {5.0, 9.0}, {7.0, 1.0}}));
  c.start(1.0);
  c.pass(4.5);
  const auto& s = c.model.time_varying_data;
  EXPECT_DOUBLE_EQ(c.model.structures.QTR(1), 8.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.LAST_DAY(1), 3.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.NEXT_DAY(1), 5.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.NEXT(1), 9.0);
  EXPECT_DOUBLE_EQ(c.model.global.NEXT_UPDATE_DAY, 5.0);
}

TEST(UpdateTimeVaryingData, EveryPhRecordPassedIsConvertedAndListedInTheCheckFile) {
  TributaryCase c;
  auto& g = c.model.global;
  const Int tic = g.TIC_CONSTITUENT_INDEX;
  const Int alk = g.ALK_CONSTITUENT_INDEX;
  c.simulate_constituents({tic, alk});
  write_meteorology({1.0, 50.0});
  write_series("tq.npt", two_field_records({{1.0, 4.0}, {50.0, 4.0}}));
  c.model.namesc.TRIBUTARY_CONCENTRATION_FILE_NAME(1) = "tc.npt";
  write_series("tc.npt", {fixed_line({"1.0", "7.0", "100.0"}), fixed_line({"2.0", "7.2", "100.0"}),
                          fixed_line({"3.0", "7.4", "110.0"}), fixed_line({"4.0", "7.6", "120.0"}),
                          fixed_line({"5.0", "7.8", "130.0"})});
  auto& st = c.model.structures;
  st.TRIBUTARY_CONSTITUENT_COUNT(1) = 2;
  c.model.tvdc.TRIBUTARY_CONSTITUENT_LIST(1, 1) = tic;
  c.model.tvdc.TRIBUTARY_CONSTITUENT_LIST(2, 1) = alk;
  st.TRIBUTARY_TIC_FROM_PH(1) = true;
  c.model.tvdc.TRIBUTARY_CONSTITUENT_SWITCH(alk, 1) = "      ON";

  c.start(1.0);
  c.pass(4.5);  // records 2, 3 and 4 become current in turn; records 3, 4 and 5 are read
  EXPECT_DOUBLE_EQ(st.CTR(tic, 1), TIC_CALC(c.model, 15.0, 0.0, 7.6, 120.0, 0.0, 0.0, 0.0, 0.0, 1));
  EXPECT_DOUBLE_EQ(st.CTR(alk, 1), 120.0);
  EXPECT_DOUBLE_EQ(c.model.time_varying_data.TRIBUTARY_CONCENTRATION.NEXT(tic, 1),
                   TIC_CALC(c.model, 15.0, 0.0, 7.8, 130.0, 0.0, 0.0, 0.0, 0.0, 1));
  EXPECT_DOUBLE_EQ(g.NEXT_UPDATE_DAY, 5.0);

  close_time_varying_data_files(c.model);
  const auto lines = lines_of(read_text_file("tc_TICcheck.opt"));
  ASSERT_EQ(lines.size(), 3U + 2U + 3U);  // header, the two records of the set-up, the three of the advance
  const char* days[] = {"   1.000", "   2.000", "   3.000", "   4.000", "   5.000"};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(lines[3 + j].substr(0, 8), days[j]);
}

TEST(UpdateTimeVaryingData, WindShelteringAndLightExtinctionDoNotLimitTheNextUpdateDay) {
  TributaryCase c;
  auto& g = c.model.global;
  write_series("wind_sheltering.npt", {fixed_line({"1.0", "1", "1", "1", "1", "1"}), fixed_line({"1.5", "0.5", "0.5", "0.5", "0.5", "0.5"}),
                           fixed_line({"90.0", "0.4", "0.4", "0.4", "0.4", "0.4"})});
  c.model.logicc.EXTINCTION_FROM_FILE(1) = true;
  c.model.namesc.LIGHT_EXTINCTION_FILE_NAME(1) = "ext.npt";
  write_series("ext.npt", {"header line 4", fixed_line({"1.0", "0.45"}), fixed_line({"1.2", "0.30"}),
                           fixed_line({"90.0", "0.30"})});
  write_meteorology({1.0, 3.0, 50.0});
  write_series("tq.npt", two_field_records({{1.0, 4.0}, {2.5, 6.0}, {60.0, 9.0}}));
  c.start(1.0);
  EXPECT_DOUBLE_EQ(g.NEXT_UPDATE_DAY, 2.5);  // the tributary, not sheltering (1.5) nor extinction (1.2)
  EXPECT_DOUBLE_EQ(c.model.surfhe.WIND_SHELTERING(3), 1.0);

  c.pass(2.0);  // before the update day nothing is read
  EXPECT_DOUBLE_EQ(c.model.surfhe.WIND_SHELTERING(3), 1.0);
  EXPECT_DOUBLE_EQ(c.model.surfhe.WATER_EXTINCTION(1), 0.45);
  c.pass(2.5);  // the call made for the tributary brings both in
  EXPECT_DOUBLE_EQ(c.model.surfhe.WIND_SHELTERING(3), 0.5);
  EXPECT_DOUBLE_EQ(c.model.surfhe.WATER_EXTINCTION(1), 0.30);
  EXPECT_DOUBLE_EQ(g.NEXT_UPDATE_DAY, 3.0);  // now the meteorology
}

// Met during the run, an early end and a record out of time order are input
// errors that name the file, the line and the record after which they stand.
TEST(UpdateTimeVaryingData, ASeriesFileEndingBeforeTheRecordNeededIsAnInputError) {
  TributaryCase c;
  write_meteorology({1.0, 50.0});
  write_series("tq.npt", two_field_records({{1.0, 4.0}, {2.0, 6.0}}));
  c.start(1.0);
  try {
    c.pass(2.0);
    FAIL() << "the file ends before the record after day 2";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Input error in file \"tq.npt\", line 6, record after the one of day 2.000: expected a further line, "
              "found the end of the file");
  }
}

TEST(UpdateTimeVaryingData, ARecordDatedBeforeTheOneBeforeItIsAnInputError) {
  TributaryCase c;
  write_meteorology({1.0, 50.0});
  write_series("tq.npt", two_field_records({{1.0, 4.0}, {2.0, 6.0}, {3.0, 8.0}, {2.5, 9.0}, {9.0, 1.0}}));
  c.start(1.0);
  c.pass(2.0);
  try {
    c.pass(3.0);
    FAIL() << "day 2.5 after day 3 must be refused";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "tq.npt");
    EXPECT_EQ(e.info().line, 7);
    EXPECT_EQ(e.info().place, "record after the one of day 3.000");
    EXPECT_EQ(e.info().found, "2.500");
  }
}

// Two water bodies of one branch each; the second has its inflows held off.
// Every source the switches act on is present in the first water body.
struct SwitchCase {
  testing::TempDir dir;
  Model model;

  SwitchCase() {
    auto& g = model.global;
    g.WATER_BODY_COUNT = 2;
    g.BRANCH_COUNT = 2;
    g.SEGMENT_COUNT = 10;
    g.LAYER_COUNT = 6;
    g.TRIBUTARY_COUNT = 1;
    g.WITHDRAWAL_COUNT = 1;
    g.GATE_COUNT = 1;  // one more inflow and withdrawal slot each
    g.STRUCTURE_COUNT = 1;
    g.DATE_LIST_CAPACITY = 1;
    lay_out_constituents(model);
    create_shared_arrays(model);
    if (!model.structures.QSTR.created()) model.structures.QSTR.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
    if (!model.structures.STRUCTURE_ELEVATION.created()) {
      model.structures.STRUCTURE_ELEVATION.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
    }
    auto& geom = model.geomc;
    auto& flags = model.logicc;
    auto& n = model.namesc;
    for (Int jw = 1; jw <= 2; ++jw) {
      geom.WATER_BODY_FIRST_BRANCH(jw) = jw;
      geom.WATER_BODY_LAST_BRANCH(jw) = jw;
      geom.US(jw) = 5 * jw - 3;
      geom.DS(jw) = 5 * jw - 1;
      flags.FRESH_WATER(jw) = true;
      n.METEOROLOGY_FILE_NAME(jw) = "met" + std::to_string(jw) + ".npt";
      flags.METEOROLOGY_INTERPOLATION_ON(jw) = true;
    }
    for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) geom.KB(i) = 5;
    n.SHADE_FILE_NAME = "shade.npt";
    n.WIND_SHELTER_FILE_NAME = "wind_sheltering.npt";
    std::vector<std::string> shade;
    for (int i = 1; i <= 10; ++i) shade.push_back(fixed_line({"SEG", "0.9"}));
    write_series("shade.npt", shade);
    write_series("wind_sheltering.npt", {fixed_line({"1.0", "1", "1", "1", "1", "1", "1", "1", "1", "1"}), fixed_line({"1", "1"}),
                             fixed_line({"99.0", "1", "1", "1", "1", "1", "1", "1", "1", "1"}), fixed_line({"1", "1"})});
    // Both water bodies have the same meteorology, with solar radiation.
    for (const char* name : {"met1.npt", "met2.npt"}) {
      write_series(name, {fixed_line({"1.0", "10", "5", "3.0", "1.0", "4", "500"}),
                          fixed_line({"3.0", "12", "6", "4.0", "1.0", "5", "700"}),
                          fixed_line({"99.0", "12", "6", "4.0", "1.0", "5", "700"})});
    }

    // Water body 1, branch 1: inflow, outflow, distributed tributary, precipitation, tributary and withdrawal.
    flags.UPSTREAM_INFLOW(1) = true;
    n.INFLOW_FILE_NAME(1) = "qin.npt";
    n.INFLOW_TEMPERATURE_FILE_NAME(1) = "tin.npt";
    flags.STRUCTURE_OUTFLOW_ON(1) = true;
    model.structures.BRANCH_OUTLET_COUNT(1) = 1;
    n.OUTFLOW_FILE_NAME(1) = "qot.npt";
    flags.DISTRIBUTED_TRIBUTARY_ON(1) = true;
    n.DISTRIBUTED_TRIBUTARY_FILE_NAME(1) = "qdt.npt";
    n.DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME(1) = "tdt.npt";
    flags.PRECIPITATION_ON(1) = true;
    n.PRECIPITATION_FILE_NAME(1) = "pre.npt";
    n.PRECIPITATION_TEMPERATURE_FILE_NAME(1) = "tpr.npt";
    flags.TRIBUTARIES_PRESENT = true;
    model.structures.TRIBUTARY_BRANCH(1) = 1;
    n.TRIBUTARY_FILE_NAME(1) = "qtr.npt";
    n.TRIBUTARY_TEMPERATURE_FILE_NAME(1) = "ttr.npt";
    n.WITHDRAWAL_FILE_NAME = "withdrawal_flow.npt";
    for (const char* name : {"qin.npt", "qot.npt", "qdt.npt", "qtr.npt", "withdrawal_flow.npt"}) {
      write_series(name, two_field_records({{1.0, 2.0}, {3.0, 4.0}, {99.0, 4.0}}));
    }
    for (const char* name : {"tin.npt", "tdt.npt", "tpr.npt", "ttr.npt"}) {
      write_series(name, two_field_records({{1.0, 12.0}, {99.0, 12.0}}));
    }
    write_series("pre.npt", two_field_records({{1.0, 1.0e-4}, {3.0, 3.0e-4}, {99.0, 3.0e-4}}));
    flags.INFLOW_INTERPOLATION_ON(1) = true;
    flags.DISTRIBUTED_TRIBUTARY_INTERPOLATION_ON(1) = true;
    flags.TRIBUTARY_INTERPOLATION_ON(1) = true;
    flags.WITHDRAWAL_INTERPOLATION_ON(1) = true;
    flags.STRUCTURE_INTERPOLATION_ON(1, 1) = true;
    flags.SOLAR_RADIATION_FROM_FILE(1) = true;
    flags.SOLAR_RADIATION_FROM_FILE(2) = true;
  }

  void run_to(Real jday) {
    auto& g = model.global;
    g.JDAY = 1.0;
    TIME_VARYING_DATA(model);
    // Structure slots after the tributary and the withdrawal carry flows too.
    model.structures.QTR(2) = 0.7;
    model.structures.QWD(2) = 0.8;
    UPDATE_TIME_VARYING_DATA(model, g.NEXT_UPDATE_DAY);
    g.JDAY = jday;
    INTERPOLATE_TIME_VARYING_DATA(model);
  }
};

TEST(UpdateHoldOffSwitches, WithoutSwitchesTheSourcesFollowTheirFiles) {
  SwitchCase c;
  c.run_to(2.0);  // halfway between the records of days 1 and 3
  const auto& st = c.model.structures;
  const auto& t = c.model.tvdc;
  EXPECT_DOUBLE_EQ(t.INFLOW_FILE_FLOW(1), 3.0);
  EXPECT_DOUBLE_EQ(st.QSTR(1, 1), 3.0);
  EXPECT_DOUBLE_EQ(t.QDTR(1), 3.0);
  EXPECT_DOUBLE_EQ(st.QTR(1), 3.0);
  EXPECT_DOUBLE_EQ(st.QWD(1), 3.0);
  EXPECT_DOUBLE_EQ(st.QTR(2), 0.7);
  EXPECT_DOUBLE_EQ(c.model.surfhe.WIND_SPEED(1), 3.5);
  EXPECT_DOUBLE_EQ(c.model.surfhe.SRON(1), 0.94 * 600.0);
  EXPECT_DOUBLE_EQ(t.PR(1), 1.0e-4);  // precipitation changes in steps only
}

TEST(UpdateHoldOffSwitches, EachSwitchZeroesTheValueInForceTheSavedCopyAndTheNextRecord) {
  SwitchCase c;
  auto& flags = c.model.logicc;
  flags.NO_INFLOW(2) = true;  // in the other water body: still every tributary and withdrawal
  flags.NO_INFLOW(1) = false;
  flags.NO_OUTFLOW(1) = true;
  flags.NO_WIND(1) = true;
  flags.NO_HEAT_EXCHANGE(1) = true;
  c.run_to(2.0);
  const auto& s = c.model.time_varying_data;
  const auto& st = c.model.structures;
  const auto& t = c.model.tvdc;
  const auto& surface = c.model.surfhe;

  EXPECT_DOUBLE_EQ(st.QTR(1), 0.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.LAST(1), 0.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.NEXT(1), 0.0);
  EXPECT_DOUBLE_EQ(st.QTR(2), 0.0);  // the structure slot too
  EXPECT_DOUBLE_EQ(st.QWD(1), 0.0);
  EXPECT_DOUBLE_EQ(s.WITHDRAWAL.LAST(1), 0.0);
  EXPECT_DOUBLE_EQ(s.WITHDRAWAL.NEXT(1), 0.0);
  EXPECT_DOUBLE_EQ(st.QWD(2), 0.0);
  // The branch inflows of water body 1 are not held off by water body 2's switch.
  EXPECT_DOUBLE_EQ(t.INFLOW_FILE_FLOW(1), 3.0);
  EXPECT_DOUBLE_EQ(t.QDTR(1), 3.0);

  EXPECT_DOUBLE_EQ(st.QSTR(1, 1), 0.0);
  EXPECT_DOUBLE_EQ(s.OUTFLOW.LAST(1, 1), 0.0);
  EXPECT_DOUBLE_EQ(s.OUTFLOW.NEXT(1, 1), 0.0);
  EXPECT_DOUBLE_EQ(surface.WIND_SPEED(1), 0.0);
  EXPECT_DOUBLE_EQ(s.METEOROLOGY.LAST(Meteorology::WIND_SPEED, 1), 0.0);
  EXPECT_DOUBLE_EQ(s.METEOROLOGY.NEXT(Meteorology::WIND_SPEED, 1), 0.0);
  EXPECT_DOUBLE_EQ(surface.SRON(1), 0.0);
  EXPECT_DOUBLE_EQ(s.METEOROLOGY.LAST(Meteorology::SOLAR_RADIATION, 1), 0.0);
  EXPECT_DOUBLE_EQ(s.METEOROLOGY.NEXT(Meteorology::SOLAR_RADIATION, 1), 0.0);
  // Water body 2 keeps its wind and radiation.
  EXPECT_DOUBLE_EQ(surface.WIND_SPEED(2), 3.5);
  EXPECT_DOUBLE_EQ(surface.SRON(2), 0.94 * 600.0);
}

TEST(UpdateHoldOffSwitches, NoInflowZeroesTheBranchInflowsDistributedTributaryAndPrecipitation) {
  SwitchCase c;
  c.model.logicc.NO_INFLOW(1) = true;
  c.model.tvdc.QIN(1) = 5.0;
  c.run_to(2.0);
  const auto& s = c.model.time_varying_data;
  const auto& t = c.model.tvdc;
  for (Real value : {t.QIN(1), t.INFLOW_FILE_FLOW(1), s.INFLOW.LAST(1), s.INFLOW.NEXT(1), t.QDTR(1),
                     s.DISTRIBUTED_TRIBUTARY_FLOW.LAST(1), s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT(1), t.PR(1),
                     s.PRECIPITATION.NEXT(1), c.model.structures.QTR(1), c.model.structures.QWD(1)}) {
    EXPECT_DOUBLE_EQ(value, 0.0);
  }
  EXPECT_DOUBLE_EQ(t.INFLOW_FILE_TEMPERATURE(1), 12.0);  // temperatures are left alone
}

TEST(CloseTimeVaryingDataFiles, ClosesTheUnitsFrom40ToTheLastInputUnitOnly) {
  TributaryCase c;
  write_meteorology({1.0, 50.0});
  write_series("tq.npt", two_field_records({{1.0, 4.0}, {50.0, 4.0}}));
  c.start(1.0);
  const Int last = c.model.global.LAST_INPUT_FILE_UNIT;
  EXPECT_EQ(last, 44);  // shade, sheltering, meteorology, tributary flow and temperature
  c.model.units.open_text(last + 1, "later.opt", io::Status::Replace);  // an output file opened after the series
  DEALLOCATE_TIME_VARYING_DATA(c.model);
  close_time_varying_data_files(c.model);
  for (Int unit = 40; unit <= last; ++unit) EXPECT_FALSE(c.model.units.is_open(unit)) << unit;
  EXPECT_TRUE(c.model.units.is_open(last + 1));
}

}  // namespace
}  // namespace q5
