// The advance of the series that change outlet structures and open ends:
// gate schedules by type, pipe flow factors, pump settings and the
// structure elevations of a "dynselev" file, then the external-head
// profiles (copied over layers 2..LAYER_COUNT-1, converted from pH layer by
// layer), and the kind words of the branch warnings written by the advance.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "boundary/boundary_fixture.hpp"
#include "boundary/deallocate_time_varying_data_files.hpp"
#include "boundary/interpolate_time_varying_data.hpp"
#include "boundary/tic_calc.hpp"
#include "boundary/time_varying_data.hpp"
#include "boundary/update_time_varying_data.hpp"

namespace q5 {
namespace {

using testing::BoundaryCase;
using testing::BoundaryCounts;
using testing::fixed_line;
using testing::read_text_file;
using testing::write_file;
using testing::write_series;

int line_count(const std::string& text) {
  int n = 0;
  for (char ch : text) n += ch == '\n';
  return n;
}

// Two gates (crest schedule and opening schedule), two pipes, two pumps and a
// branch with two outlets of three structure rows.
struct ScheduleCase : BoundaryCase {
  ScheduleCase() : BoundaryCase(BoundaryCounts{0, 0, 2, 2, 2, 3}) {
    auto& st = model.structures;
    auto& n = model.namesc;
    write_series("met.npt", {fixed_line({"1.0", "10", "5", "3", "1", "4"}), fixed_line({"50.0", "10", "5", "3", "1", "4"})});
    n.GATE_FILE_NAME = "gate.npt";
    st.GATE_SCHEDULE_TYPE(1) = "     ZGT";
    st.GATE_SCHEDULE_TYPE(2) = "    FLOW";
    st.GATE_INTERPOLATION_ON(1) = true;
    st.GATE_INTERPOLATION_ON(2) = true;
    write_file("gate.npt", {"gates", "header 2", "header 3", fixed_line({"1.0", "95.0", "0.5"}),
                            fixed_line({"3.0", "96.0", "1.5"}), fixed_line({"5.0", "98.0", "2.5"}),
                            fixed_line({"99.0", "98.0", "2.5"})});
    st.PIPE_DYNAMIC_OPTION(1) = "      ON";
    write_series("dynpipe.npt", {fixed_line({"1.0", "0.5", "0.6"}), fixed_line({"3.0", "0.7", "0.8"}),
                                 fixed_line({"99.0", "0.9", "0.9"})});
    st.PUMP_DYNAMIC_OPTION(2) = "      ON";
    write_series("dynpump2.npt", {fixed_line({"1.0", "90", "95", "91", "2.0"}), fixed_line({"3.0", "80", "85", "81", "3.0"}),
                                  fixed_line({"99.0", "80", "85", "81", "3.0"})});
    model.logicc.STRUCTURE_OUTFLOW_ON(1) = true;
    st.BRANCH_OUTLET_COUNT(1) = 2;
    n.OUTFLOW_FILE_NAME(1) = "qot.npt";
    write_series("qot.npt", {fixed_line({"1.0", "5", "6"}), fixed_line({"99.0", "5", "6"})});
    st.DYNAMIC_STRUCTURE_ELEVATION_OPTION(1) = "      ON";
    for (Int js = 1; js <= 3; ++js) st.STRUCTURE_ELEVATION(js, 1) = 100.0 + js;
    write_file("dynselev1.npt", {"elevations", "1", "3", "header", fixed_line({"1.0", "90.0"}),
                                 fixed_line({"3.0", "91.0"}), fixed_line({"99.0", "92.0"})});
  }
  void start() {
    model.global.JDAY = 1.0;
    TIME_VARYING_DATA(model);
    UPDATE_TIME_VARYING_DATA(model, model.global.NEXT_UPDATE_DAY);
  }
  void pass(Real jday) {
    auto& g = model.global;
    g.JDAY = jday;
    if (g.JDAY >= g.NEXT_UPDATE_DAY) UPDATE_TIME_VARYING_DATA(model, g.NEXT_UPDATE_DAY);
    INTERPOLATE_TIME_VARYING_DATA(model);
  }
};

TEST(UpdateStructureSchedules, GatesPipesPumpsAndStructureElevationsTakeTheirRecordOnItsDay) {
  ScheduleCase c;
  auto& st = c.model.structures;
  const auto& s = c.model.time_varying_data;
  c.start();
  EXPECT_DOUBLE_EQ(c.model.global.NEXT_UPDATE_DAY, 3.0);
  st.GATE_FREE_FLOW_OPENING_EXPONENT(1) = 0.4;  // as the gate-flow set-up may leave it

  c.pass(3.0);
  // Crest schedule: crest and its record from the file, the gate wide open.
  EXPECT_DOUBLE_EQ(st.GATE_CREST_ELEVATION(1), 96.0);
  EXPECT_DOUBLE_EQ(st.GATE_CREST_LAST_RECORD(1), 96.0);
  EXPECT_DOUBLE_EQ(st.GATE_OPENING(1), 1.0);
  EXPECT_DOUBLE_EQ(st.GATE_FREE_FLOW_OPENING_EXPONENT(1), 1.0);
  EXPECT_DOUBLE_EQ(st.GATE_SUBMERGED_FLOW_OPENING_EXPONENT(1), 1.0);
  EXPECT_DOUBLE_EQ(st.GATE_OPENING(2), 1.5);
  EXPECT_DOUBLE_EQ(st.GATE_OPENING_LAST_RECORD(2), 1.5);
  EXPECT_DOUBLE_EQ(s.GATE.LAST_DAY, 3.0);
  EXPECT_DOUBLE_EQ(s.GATE.NEXT_DAY, 5.0);
  // Pipes, pumps and structure elevations change in steps, and only where the file drives them.
  EXPECT_DOUBLE_EQ(st.PIPE_FLOW_FACTOR(1), 0.7);
  EXPECT_DOUBLE_EQ(st.PIPE_FLOW_FACTOR(2), 0.8);
  EXPECT_DOUBLE_EQ(st.PUMP_ELEVATION(2), 80.0);
  EXPECT_DOUBLE_EQ(st.PUMP_ON_ELEVATION(2), 85.0);
  EXPECT_DOUBLE_EQ(st.PUMP_OFF_ELEVATION(2), 81.0);
  EXPECT_DOUBLE_EQ(st.PUMP_DISCHARGE(2), 3.0);
  EXPECT_DOUBLE_EQ(st.PUMP_ELEVATION(1), 0.0);
  EXPECT_DOUBLE_EQ(st.STRUCTURE_ELEVATION(3, 1), 91.0);
  EXPECT_DOUBLE_EQ(st.STRUCTURE_ELEVATION(1, 1), 101.0);
  EXPECT_DOUBLE_EQ(c.model.global.NEXT_UPDATE_DAY, 5.0);

  c.pass(4.0);  // halfway to the next gate record; the stepwise series stay
  EXPECT_DOUBLE_EQ(st.GATE_CREST_ELEVATION(1), 97.0);
  EXPECT_DOUBLE_EQ(st.GATE_OPENING(2), 2.0);
  EXPECT_DOUBLE_EQ(st.PIPE_FLOW_FACTOR(1), 0.7);
  EXPECT_DOUBLE_EQ(st.STRUCTURE_ELEVATION(3, 1), 91.0);
}

// Upstream head of branch 1 whose head segment has bottom layer 4 (records
// of layers 2..4) in a grid of six layers, water quality with pH input.
struct HeadCase : BoundaryCase {
  HeadCase() {
    auto& g = model.global;
    auto& n = model.namesc;
    simulate_constituents({g.DISSOLVED_SOLIDS_CONSTITUENT_INDEX, g.TIC_CONSTITUENT_INDEX, g.ALK_CONSTITUENT_INDEX});
    n.CONSTITUENT_SWITCH(g.ALK_CONSTITUENT_INDEX) = "      ON";
    model.logicc.TIC_FROM_PH = true;
    model.geomc.KB(model.geomc.US(1)) = 4;
    model.logicc.UPSTREAM_EXTERNAL_HEAD(1) = true;
    n.UPSTREAM_HEAD_ELEVATION_FILE_NAME(1) = "ush.npt";
    n.UPSTREAM_HEAD_TEMPERATURE_FILE_NAME(1) = "ust.npt";
    n.UPSTREAM_HEAD_CONCENTRATION_FILE_NAME(1) = "usc.npt";
    write_series("met.npt", {fixed_line({"1.0", "10", "5", "3", "1", "4"}), fixed_line({"50.0", "10", "5", "3", "1", "4"})});
    write_series("ush.npt", {fixed_line({"1.0", "100"}), fixed_line({"2.0", "101"}), fixed_line({"99.0", "101"})});
    write_series("ust.npt", {fixed_line({"1.0", "10", "9", "8"}), fixed_line({"2.0", "20", "19", "18"}),
                             fixed_line({"99.0", "20", "19", "18"})});
    std::vector<std::string> blocks;
    for (const char* day : {"1.0", "2.0", "99.0"}) {
      blocks.push_back(fixed_line({day, "100", "100", "100"}));  // dissolved solids
      blocks.push_back(fixed_line({day, "7.0", "7.5", day == std::string("2.0") ? "0" : "8.0"}));  // pH
      blocks.push_back(fixed_line({day, "50", "60", "70"}));     // alkalinity
    }
    write_series("usc.npt", blocks);
  }
};

TEST(UpdateHeadSeries, ProfilesAreCopiedOverLayersTwoToLayerCountLessOneAndConvertedPerLayer) {
  HeadCase c;
  auto& g = c.model.global;
  auto& t = c.model.tvdc;
  const Int tic = g.TIC_CONSTITUENT_INDEX;
  const Int alk = g.ALK_CONSTITUENT_INDEX;
  c.model.units.open_text(g.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
  g.JDAY = 1.0;
  TIME_VARYING_DATA(c.model);
  // Mark the layers the records do not cover.
  for (const Int k : {1, 5, 6}) {
    t.UPSTREAM_HEAD_TEMPERATURE(k, 1) = 99.0;
    t.UPSTREAM_HEAD_CONCENTRATION(k, alk, 1) = 99.0;
  }
  g.JDAY = 2.0;
  UPDATE_TIME_VARYING_DATA(c.model, g.NEXT_UPDATE_DAY);

  EXPECT_DOUBLE_EQ(t.ELUH(1), 101.0);
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_TEMPERATURE(2, 1), 20.0);
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_TEMPERATURE(4, 1), 18.0);
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_CONCENTRATION(3, alk, 1), 60.0);
  // Layer 5 lies below the head segment's bed but inside 2..LAYER_COUNT-1:
  // it takes what the store holds there (nothing read, 0); layers 1 and 6 are not touched.
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_TEMPERATURE(5, 1), 0.0);
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_CONCENTRATION(5, alk, 1), 0.0);
  for (const Int k : {1, 6}) {
    EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_TEMPERATURE(k, 1), 99.0) << k;
    EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_CONCENTRATION(k, alk, 1), 99.0) << k;
  }
  // Each layer's pH is converted with that layer's temperature of the same record.
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_CONCENTRATION(3, tic, 1), TIC_CALC(c.model, 19.0, 100.0, 7.5, 60.0, 0, 0, 0, 0, 1));

  close_time_varying_data_files(c.model);
  c.model.units.close(g.WARNING_FILE_UNIT);
  // Header, then layers 2..4 of records 1 and 2 (set-up) and of record 3 (advance).
  EXPECT_EQ(line_count(read_text_file("usc_TICcheck.opt")), 3 + 3 * 3);
  const std::string warnings = read_text_file("q5.wrn");
  EXPECT_NE(warnings.find("Input pH value is missing or zero for US head  1  on JDAY"), std::string::npos) << warnings;
}

TEST(UpdateHeadSeries, AConcentrationFileWithoutABlockIsNeverDueAndTheAdvanceEnds) {
  HeadCase c;
  auto& g = c.model.global;
  // Water quality with AGE as the only active constituent: no block a record.
  const Int age = g.DO_CONSTITUENT_INDEX;
  c.simulate_constituents({age});
  c.model.namesc.CONSTITUENT_CONTROL_NAME(age) = "     AGE";
  c.model.logicc.TIC_FROM_PH = false;
  write_series("usc.npt", {});
  g.JDAY = 1.0;
  TIME_VARYING_DATA(c.model);
  const auto& s = c.model.time_varying_data;
  ASSERT_GT(s.UPSTREAM_HEAD_CONCENTRATION.NEXT_DAY(1), 1.0e9);  // else the advance below would never end
  g.JDAY = 2.0;
  UPDATE_TIME_VARYING_DATA(c.model, g.NEXT_UPDATE_DAY);
  EXPECT_DOUBLE_EQ(c.model.tvdc.ELUH(1), 101.0);
  EXPECT_DOUBLE_EQ(g.NEXT_UPDATE_DAY, 50.0);  // the meteorology; the heads' next records are on day 99
  INTERPOLATE_TIME_VARYING_DATA(c.model);
  EXPECT_DOUBLE_EQ(c.model.tvdc.UPSTREAM_HEAD_CONCENTRATION(3, age, 1), 0.0);
}

// Inflow, precipitation and distributed-tributary concentrations given as
// pH, with a record of pH 0 read by the advance.
TEST(UpdateBranchSeries, WarningsOfTheAdvanceNameTheKindAndTheBranch) {
  BoundaryCase c;
  auto& g = c.model.global;
  auto& f = c.model.logicc;
  auto& t = c.model.tvdc;
  auto& n = c.model.namesc;
  const Int tic = g.TIC_CONSTITUENT_INDEX;
  const Int alk = g.ALK_CONSTITUENT_INDEX;
  c.simulate_constituents({tic, alk});
  f.UPSTREAM_INFLOW(1) = true;
  f.PRECIPITATION_ON(1) = true;
  f.DISTRIBUTED_TRIBUTARY_ON(1) = true;
  t.INFLOW_CONSTITUENT_COUNT(1) = 2;
  t.PRECIPITATION_CONSTITUENT_COUNT(1) = 2;
  t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT(1) = 2;
  for (auto* list : {&t.INFLOW_CONSTITUENT_LIST, &t.PRECIPITATION_CONSTITUENT_LIST,
                     &t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST}) {
    (*list)(1, 1) = tic;
    (*list)(2, 1) = alk;
  }
  t.INFLOW_TIC_FROM_PH(1) = true;
  t.PRECIPITATION_TIC_FROM_PH(1) = true;
  t.DISTRIBUTED_TRIBUTARY_TIC_FROM_PH(1) = true;
  write_series("met.npt", {fixed_line({"1.0", "10", "5", "3", "1", "4"}), fixed_line({"50.0", "10", "5", "3", "1", "4"})});
  const char* stems[] = {"in", "pr", "dt"};
  n.INFLOW_FILE_NAME(1) = "inq.npt";
  n.INFLOW_TEMPERATURE_FILE_NAME(1) = "int.npt";
  n.INFLOW_CONCENTRATION_FILE_NAME(1) = "inc.npt";
  n.PRECIPITATION_FILE_NAME(1) = "prq.npt";
  n.PRECIPITATION_TEMPERATURE_FILE_NAME(1) = "prt.npt";
  n.PRECIPITATION_CONCENTRATION_FILE_NAME(1) = "prc.npt";
  n.DISTRIBUTED_TRIBUTARY_FILE_NAME(1) = "dtq.npt";
  n.DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME(1) = "dtt.npt";
  n.DISTRIBUTED_TRIBUTARY_CONCENTRATION_FILE_NAME(1) = "dtc.npt";
  for (const char* stem : stems) {
    const std::string s(stem);
    write_series(s + "q.npt", {fixed_line({"1.0", "1"}), fixed_line({"99.0", "1"})});
    write_series(s + "t.npt", {fixed_line({"1.0", "15"}), fixed_line({"99.0", "15"})});
    write_series(s + "c.npt", {fixed_line({"1.0", "7.0", "100"}), fixed_line({"2.0", "7.0", "100"}),
                               fixed_line({"3.0", "0", "100"}), fixed_line({"99.0", "7.0", "100"})});
  }
  c.model.units.open_text(g.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
  g.JDAY = 1.0;
  TIME_VARYING_DATA(c.model);
  UPDATE_TIME_VARYING_DATA(c.model, g.NEXT_UPDATE_DAY);
  EXPECT_FALSE(g.WARNING_WRITTEN);
  g.JDAY = 2.5;
  UPDATE_TIME_VARYING_DATA(c.model, g.NEXT_UPDATE_DAY);  // reads the pH-0 record of day 3
  EXPECT_TRUE(g.WARNING_WRITTEN);
  c.model.units.close(g.WARNING_FILE_UNIT);
  const std::string warnings = read_text_file("q5.wrn");
  for (const char* kind : {"inflow ", "precip ", "dist trib "}) {
    EXPECT_NE(warnings.find(std::string("Input pH value is missing or zero for ") + kind + " 1  on JDAY"),
              std::string::npos)
        << kind << "\n" << warnings;
  }
  // The alkalinity switches are not "      ON": no alkalinity warning.
  EXPECT_EQ(warnings.find("alkalinity"), std::string::npos);
}

}  // namespace
}  // namespace q5
