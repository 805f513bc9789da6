// The withdrawal output: file names, headings and rows of the combined and
// outlet sets, against golden files and by reading the rows back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "input/input_files/output_units.hpp"
#include "output/outputinit.hpp"
#include "output/withdrawal_files.hpp"
#include "output/withdrawal_records.hpp"
#include "sources_sinks/hydroinout.hpp"
#include "sources_sinks/column_fixture.hpp"
#include "state/outlet_walk.hpp"
#include "state/segment_outflow_temperature.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;

// The column model with withdrawal output of segment 5 (the end of branch 1),
// one constituent (TDS) and one derived constituent (TP) of water body 1;
// the combined set on units 60-63, the outlet sets from unit 70.
struct WithdrawalOutput {
  testing::ColumnModel column;
  Model& m = column.model;

  explicit WithdrawalOutput(testing::SetupCounts counts, std::vector<int> segments = {5}) : column(counts) {
    auto& main = m.main;
    auto& names = m.namesc;
    m.logicc.WITHDRAWAL_OUTPUT_ON = true;
    m.global.CONSTITUENTS_ON = true;
    m.logicc.DERIVED_CONSTITUENTS_ON = true;
    m.global.JDAY = 150.5;
    main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT = static_cast<Int>(segments.size());
    main.WITHDRAWAL_OUTPUT_SEGMENTS.create(static_cast<Int>(segments.size()));
    main.WITHDRAWAL_OUTPUT_UNITS.create(static_cast<Int>(segments.size()), 4);
    for (std::size_t n = 0; n < segments.size(); ++n) {
      main.WITHDRAWAL_OUTPUT_SEGMENTS(static_cast<Int>(n) + 1) = segments[n];
      for (Int role = 1; role <= 4; ++role)
        main.WITHDRAWAL_OUTPUT_UNITS(static_cast<Int>(n) + 1, role) = 60 + 4 * static_cast<Int>(n) + role - 1;
    }
    m.selwc.WITHDRAWAL_SEGMENT_CONCENTRATIONS.create(m.global.CONSTITUENT_COUNT, main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT);
    m.selwc.WITHDRAWAL_SEGMENT_DERIVED.create(m.global.DERIVED_CONSTITUENT_COUNT,
                                              main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT);
    m.global.NEXT_FILE_UNIT = 70;
    m.kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
    m.kinetic.ACTIVE_CONSTITUENT_LIST(1) = 1;
    names.CONSTITUENT_CONTROL_NAME(1) = "     TDS";
    main.DERIVED_OUTPUT_COUNT(1) = 1;
    names.DERIVED_OUTPUT_LIST(1, 1) = 12;
    names.DERIVED_CONSTITUENT_LABELS(12) = "      TP";
  }

  void size_outlet_units() { m.main.OUTLET_OUTPUT_UNITS.create(count_withdrawal_outlets(m), 4); }

  // Declared structure js of branch jb: flow, centre line and outflow values.
  void structure(Int js, Int jb, Real q, Real elevation, Real t, Real c, Real d) {
    auto& st = m.structures;
    st.QSTR(js, jb) = q;
    st.STRUCTURE_ELEVATION(js, jb) = elevation;
    st.STRUCTURE_OUTFLOW_TEMPERATURE(js, jb) = t;
    st.STRUCTURE_OUTFLOW_CONCENTRATION(js, jb, 1) = c;
    st.STRUCTURE_OUTFLOW_DERIVED(js, jb, 12) = d;
  }
  // Withdrawal slot n's outflow values.
  void lateral_slot(Int n, Real t, Real c, Real d) {
    auto& st = m.structures;
    st.WITHDRAWAL_OUTFLOW_TEMPERATURE(n) = t;
    st.LATERAL_OUTFLOW_CONCENTRATION(n, 1) = c;
    st.LATERAL_OUTFLOW_DERIVED(n, 12) = d;
  }

  void write_once() {
    size_outlet_units();
    open_withdrawal_files(m);
    write_withdrawal_rows(m);
    m.units.close_all();
  }
};

std::vector<std::string> withdrawal_files_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.substr(1, 3) == "wo_") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every golden file of the case is written byte for byte, and nothing else.
void expect_golden(const std::string& case_name) {
  const fs::path golden = fs::path(Q5_TEST_DATA_DIR) / "withdrawal_output" / case_name;
  const auto expected = withdrawal_files_in(golden);
  EXPECT_EQ(withdrawal_files_in(fs::current_path()), expected);
  for (const auto& name : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(testing::read_text_file(name), testing::read_text_file((golden / name).string()));
  }
}

TEST(WithdrawalOutput, TwoStructuresGiveTheirSumAndFlowWeightedMeans) {
  testing::TempDir dir;
  testing::SetupCounts counts;
  counts.structures = 2;
  WithdrawalOutput w(counts);
  w.m.structures.BRANCH_OUTLET_COUNT(1) = 2;
  w.m.structures.BRANCH_OUTLET_COUNT_THIS_STEP(1) = 2;
  w.structure(1, 1, 10.0, 215.3, 10.0, 100.0, 0.5);
  w.structure(2, 1, 30.0, -3.6, 20.0, 200.0, 1.5);
  w.write_once();
  expect_golden("two_structures");
  EXPECT_EQ(w.m.selwc.WITHDRAWAL_SEGMENT_FLOW(1), 40.0);
  EXPECT_EQ(w.m.selwc.SEGMENT_OUTFLOW_TEMPERATURE(1), 17.5);
  EXPECT_EQ(segment_outflow_temperature(w.m, 5), 17.5);
  EXPECT_FALSE(segment_outflow_temperature(w.m, 4).has_value());
}

// A zero-flow structure, a lateral withdrawal and a pump that is not running
// (it took no slot): only the withdrawal enters the sums; the others show -99.
TEST(WithdrawalOutput, QuietOutletsShowTheirMarksAndStayOutOfTheMeans) {
  testing::TempDir dir;
  testing::SetupCounts counts;
  counts.structures = 1;
  counts.withdrawals = 1;
  counts.pumps = 1;
  WithdrawalOutput w(counts);
  auto& st = w.m.structures;
  st.BRANCH_OUTLET_COUNT(1) = 1;
  st.BRANCH_OUTLET_COUNT_THIS_STEP(1) = 1;
  w.structure(1, 1, 0.0, 215.3, 7.0, 70.0, 0.7);  // values of an earlier step
  st.WITHDRAWAL_SEGMENT(1) = 5;
  st.QWD(1) = 4.0;
  st.WITHDRAWAL_ELEVATION(1) = 103.4;
  w.lateral_slot(1, 12.0, 80.0, 0.25);
  st.PUMP_UPSTREAM_SEGMENT(1) = 5;
  st.PUMP_LATERAL(1) = true;
  st.PUMP_ELEVATION(1) = 101.0;
  st.PUMP_DISCHARGE(1) = 0.75;
  st.PUMP_RUNNING(1) = false;
  w.write_once();
  expect_golden("quiet_outlets");
  // the zero-flow structure's slot keeps its marks
  EXPECT_EQ(st.STRUCTURE_OUTFLOW_TEMPERATURE(1, 1), -99.0);
  EXPECT_EQ(st.STRUCTURE_OUTFLOW_CONCENTRATION(1, 1, 1), -99.0);
}

TEST(WithdrawalOutput, HeadingsAreAHundredCharactersWithTheElevationRoundedWithoutItsPoint) {
  WithdrawalOutput w(testing::SetupCounts{});
  w.m.structures.STRUCTURE_ELEVATION(1, 1) = 215.3;
  const WithdrawalOutlet str{1, 1, 34, OutletKind::structure, 1, 1};
  struct Case {
    Real elevation;
    const char* ending;
  };
  for (const Case c : {Case{215.3, "      215"}, Case{-3.6, "       -4"}, Case{105.25, "      105"},
                       Case{1.0e12, "*********"}}) {
    SCOPED_TRACE(c.elevation);
    w.m.structures.STRUCTURE_ELEVATION(1, 1) = c.elevation;
    const std::string heading = outlet_heading(w.m, str);
    ASSERT_EQ(heading.size(), 100u);
    EXPECT_EQ(heading.substr(0, 25), " STR WITHDRAWAL AT SEG34 ");
    EXPECT_EQ(heading.substr(60, 31), " ELEV OF WITHDRAWAL CENTERLINE:");
    EXPECT_EQ(heading.substr(91), c.ending);
  }
  EXPECT_EQ(withdrawal_outlet_file_name(str, WITHDRAWAL_FLOW_FILE), "qwo_str1_seg34.opt");
  const WithdrawalOutlet gate{5, 2, 20, OutletKind::gate, 3, 0};
  EXPECT_EQ(withdrawal_outlet_file_name(gate, WITHDRAWAL_DERIVED_FILE), "dwo_gate3_seg20.opt");
  EXPECT_EQ(withdrawal_segment_file_name(15, WITHDRAWAL_TEMPERATURE_FILE), "two_15.opt");
}

// More than 100 names go on in the same form on the next line, "JDAY" counted.
TEST(WithdrawalOutput, NameListsHoldAHundredFieldsALine) {
  testing::TempDir dir;
  testing::SetupCounts counts;
  counts.generic = 120;
  WithdrawalOutput w(counts);
  auto& kinetic = w.m.kinetic;
  kinetic.ACTIVE_CONSTITUENT_COUNT = 105;
  for (Int i = 1; i <= 105; ++i) {
    kinetic.ACTIVE_CONSTITUENT_LIST(i) = i;
    w.m.namesc.CONSTITUENT_CONTROL_NAME(i) = "      C" + std::to_string(i % 10);
  }
  w.size_outlet_units();
  open_withdrawal_files(w.m);
  w.m.units.close_all();
  std::istringstream lines(testing::read_text_file("cwo_5.opt"));
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[1], "");
  EXPECT_EQ(all[2].size(), 5u + 99u * 9u);
  EXPECT_EQ(all[2].substr(0, 14), "JDAY,      C1,");
  EXPECT_EQ(all[3].size(), 6u * 9u);  // names 100 to 105
  EXPECT_EQ(all[3].substr(0, 9), "      C0,");
}

// Branches 1 and 2 end at the listed segments 5 and 9 with two structures
// each; a withdrawal at each, a gate and a pipe (in reverse flow) at 5: the
// count, the opening and the rows meet the same outlets in the same order,
// and each combined row is the sum and the flow-weighted mean of its outlet
// rows, read back from the files.
TEST(WithdrawalOutput, CountOpenAndWriteMeetTheSameOutletsAndTheCombinedRowsAddUp) {
  testing::TempDir dir;
  testing::SetupCounts counts;
  counts.structures = 2;
  counts.withdrawals = 2;
  counts.gates = 1;
  counts.pipes = 1;
  WithdrawalOutput w(counts, {5, 9});
  auto& st = w.m.structures;
  for (Int jb = 1; jb <= 2; ++jb) {
    st.BRANCH_OUTLET_COUNT(jb) = 2;
    st.BRANCH_OUTLET_COUNT_THIS_STEP(jb) = 2;
  }
  w.structure(1, 1, 3.0, 104.0, 11.0, 90.0, 0.1);
  w.structure(2, 1, 5.0, 103.0, 13.0, 110.0, 0.2);
  w.structure(1, 2, 2.0, 102.0, 9.0, 70.0, 0.3);
  w.structure(2, 2, 0.0, 101.0, 8.0, 60.0, 0.4);
  st.WITHDRAWAL_SEGMENT(1) = 9;
  st.WITHDRAWAL_SEGMENT(2) = 5;
  st.QWD(1) = 1.5;
  st.QWD(2) = 2.5;
  w.lateral_slot(1, 14.0, 95.0, 0.5);
  w.lateral_slot(2, 16.0, 85.0, 0.6);
  st.GATE_UPSTREAM_SEGMENT(1) = 5;
  st.GATE_DISCHARGE(1) = 4.0;
  st.GATE_WITHDRAWAL_SLOT(1) = 4;  // lateral, behind the pipe's slot
  w.lateral_slot(4, 18.0, 75.0, 0.7);
  st.PIPE_UPSTREAM_SEGMENT(1) = 5;
  st.PIPE_DISCHARGE(1) = -1.0;  // reverse flow, drawn at its downstream end
  st.PIPE_WITHDRAWAL_SLOT(1) = 3;
  w.lateral_slot(3, 6.0, 50.0, 0.8);

  const std::vector<std::string> order = {"str1_seg5", "str2_seg5", "wd2_seg5",  "pipe1_seg5",
                                          "gate1_seg5", "str1_seg9", "str2_seg9", "wd1_seg9"};
  std::vector<std::string> walked;
  for_each_withdrawal_outlet(w.m, [&](const WithdrawalOutlet& o) {
    walked.push_back(withdrawal_outlet_file_name(o, WITHDRAWAL_FLOW_FILE).substr(4));
  });
  for (auto& name : walked) name = name.substr(0, name.size() - 4);
  EXPECT_EQ(walked, order);
  ASSERT_EQ(count_withdrawal_outlets(w.m), 8);
  w.size_outlet_units();
  open_withdrawal_files(w.m);
  for (Int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(w.m.units.name(w.m.main.OUTLET_OUTPUT_UNITS(k, WITHDRAWAL_FLOW_FILE)), "qwo_" + order[k - 1] + ".opt");
    EXPECT_EQ(w.m.units.name(w.m.main.OUTLET_OUTPUT_UNITS(k, WITHDRAWAL_DERIVED_FILE)), "dwo_" + order[k - 1] + ".opt");
    EXPECT_EQ(w.m.main.OUTLET_OUTPUT_UNITS(k, WITHDRAWAL_FLOW_FILE), 70 + 4 * (k - 1));
  }
  EXPECT_EQ(w.m.global.NEXT_FILE_UNIT, 70 + 8 * 4);
  write_withdrawal_rows(w.m);
  w.m.units.close_all();

  // The value after the day of the last row of a file.
  const auto last_value = [](const std::string& file) {
    const std::string text = testing::read_text_file(file);
    const std::string row = text.substr(text.rfind('\n', text.size() - 2) + 1);
    return std::stod(row.substr(row.find(',') + 1));
  };
  struct Expected {
    std::vector<std::string> outlets;
    std::string flow_row;
  };
  const Expected segments[] = {
      {{"str1_seg5", "str2_seg5", "wd2_seg5", "pipe1_seg5", "gate1_seg5"},
       "   150.500,   13.500,            3.000,    5.000,\n"},
      {{"str1_seg9", "str2_seg9", "wd1_seg9"}, "   150.500,    3.500,            2.000,    0.000,\n"},
  };
  for (const auto& [j, name] : {std::pair{1, std::string("5")}, std::pair{2, std::string("9")}}) {
    SCOPED_TRACE(name);
    Real q = 0.0, qt = 0.0;
    for (const auto& outlet : segments[j - 1].outlets) {
      const Real flow = last_value("qwo_" + outlet + ".opt");
      const Real t = last_value("two_" + outlet + ".opt");
      q += flow;
      qt += flow * t;
    }
    const std::string flows = testing::read_text_file("qwo_" + name + ".opt");
    EXPECT_EQ(flows.substr(flows.rfind('\n', flows.size() - 2) + 1), segments[j - 1].flow_row);
    EXPECT_NEAR(last_value("qwo_" + name + ".opt"), q, 5e-4);
    EXPECT_NEAR(last_value("two_" + name + ".opt"), qt / q, 5e-3);
    EXPECT_NEAR(w.m.selwc.SEGMENT_OUTFLOW_TEMPERATURE(j), qt / q, 1e-12);
  }
  // the reverse pipe shows its own slot's water, the gate its own
  EXPECT_EQ(last_value("qwo_pipe1_seg5.opt"), -1.0);
  EXPECT_EQ(last_value("two_pipe1_seg5.opt"), 6.0);
  EXPECT_EQ(last_value("two_gate1_seg5.opt"), 18.0);
  EXPECT_EQ(last_value("cwo_gate1_seg5.opt"), 75.0);
  EXPECT_EQ(last_value("two_str2_seg9.opt"), -99.0);
}

// A lateral pump and a lateral gate at segment 5, through the sources and
// sinks of two steps: in the second the pump has stopped and takes no slot,
// so the gate's outflow moves to the first structure slot. The gate's rows
// follow its own outflow; the pump's show a flow of 0 and -99.
TEST(WithdrawalOutput, EachOutletReadsTheSlotItTookInTheStep) {
  testing::TempDir dir;
  testing::SetupCounts counts;
  counts.pumps = 1;
  counts.gates = 1;
  WithdrawalOutput w(counts);
  Model& m = w.m;
  auto& st = m.structures;
  auto& T2 = m.main.T2;
  m.logicc.PUMPS_PRESENT = m.logicc.GATES_PRESENT = true;
  st.PUMP_LATERAL(1) = true;
  st.PUMP_UPSTREAM_SEGMENT(1) = 5;
  st.PUMP_UPSTREAM_BRANCH(1) = st.PUMP_DOWNSTREAM_BRANCH(1) = 1;
  st.PUMP_UPSTREAM_WATER_BODY(1) = 1;
  st.PUMP_START_DAY(1) = 100.0;
  st.PUMP_END_DAY(1) = 200.0;
  st.PUMP_ON_ELEVATION(1) = 104.5;
  st.PUMP_OFF_ELEVATION(1) = 103.0;
  st.PUMP_DISCHARGE(1) = 0.5;
  st.PUMP_ELEVATION(1) = 104.5;
  st.PUMP_TOP_LAYER(1) = 2;
  st.PUMP_BOTTOM_LAYER(1) = 2;
  st.GATE_LATERAL(1) = true;
  st.GATE_UPSTREAM_SEGMENT(1) = 5;
  st.GATE_UPSTREAM_BRANCH(1) = st.GATE_DOWNSTREAM_BRANCH(1) = 1;
  st.GATE_UPSTREAM_WATER_BODY(1) = st.GATE_DOWNSTREAM_WATER_BODY(1) = 1;
  st.GATE_SCHEDULE_TYPE(1) = "    FLOW";
  st.GATE_OPENING(1) = 1.5;
  st.GATE_CREST_ELEVATION(1) = 101.5;
  st.GATE_UPSTREAM_TOP_LAYER(1) = 5;
  st.GATE_UPSTREAM_BOTTOM_LAYER(1) = 5;
  for (Int k = 2; k <= 5; ++k) T2(k, 5) = 20.0 - k;  // 18 at the surface, 15 at the bed
  w.size_outlet_units();
  open_withdrawal_files(m);

  // the flow-weighted temperature of withdrawal slot n's zone at segment 5
  const auto zone_temperature = [&](Int n) {
    Real q = 0.0, qt = 0.0;
    for (Int k = st.WITHDRAWAL_ZONE_TOP(n); k <= st.WITHDRAWAL_ZONE_BOTTOM(n); ++k)
      q += st.QSW(k, n), qt += st.QSW(k, n) * T2(k, 5);
    return qt / q;
  };
  HYDROINOUT(m);
  ASSERT_EQ(st.PUMP_WITHDRAWAL_SLOT(1), 1);
  ASSERT_EQ(st.GATE_WITHDRAWAL_SLOT(1), 2);
  const Real pump_t = zone_temperature(1);
  const Real gate_t = zone_temperature(2);
  write_withdrawal_rows(m);
  st.PUMP_END_DAY(1) = 150.0;  // stopped
  T2(5, 5) = 11.0;
  HYDROINOUT(m);
  ASSERT_EQ(st.PUMP_WITHDRAWAL_SLOT(1), 0);
  ASSERT_EQ(st.GATE_WITHDRAWAL_SLOT(1), 1);
  const Real gate_t_later = zone_temperature(1);
  ASSERT_GT(std::abs(gate_t_later - gate_t), 0.5);  // the bed layer was cooled
  write_withdrawal_rows(m);
  m.units.close_all();

  // the values after the day of both rows of a file
  const auto values = [](const std::string& file) {
    std::istringstream text(testing::read_text_file(file));
    std::vector<Real> found;
    std::string line;
    while (std::getline(text, line))
      if (line.rfind("   150.500,", 0) == 0) found.push_back(std::stod(line.substr(11)));
    return found;
  };
  const auto near = [](const std::vector<Real>& found, const std::vector<Real>& expected, Real tolerance) {
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t n = 0; n < found.size(); ++n) EXPECT_NEAR(found[n], expected[n], tolerance) << n;
  };
  near(values("qwo_pmp1_seg5.opt"), {0.5, 0.0}, 0.0);
  near(values("two_pmp1_seg5.opt"), {pump_t, -99.0}, 0.005);
  near(values("qwo_gate1_seg5.opt"), {1.5, 1.5}, 0.0);
  near(values("two_gate1_seg5.opt"), {gate_t, gate_t_later}, 0.005);
  near(values("qwo_5.opt"), {2.0, 1.5}, 0.0);
  near(values("two_5.opt"), {(0.5 * pump_t + 1.5 * gate_t) / 2.0, gate_t_later}, 0.005);
  EXPECT_EQ(testing::read_text_file("qwo_pmp1_seg5.opt").substr(118), "   150.500,    0.5000\n   150.500,   0.000\n");
}

// Each outlet set takes two units and one more per switched-on role; a
// combined set none; with withdrawal output off the initialisation opens
// nothing and takes no unit.
TEST(WithdrawalOutput, OutletSetsTakeTwoUnitsAndOneMorePerRoleSwitchedOn) {
  struct Case {
    bool constituents, derived, on;
    Int units_per_set;
  };
  for (const Case c : {Case{false, false, true, 2}, Case{true, false, true, 3}, Case{false, true, true, 3},
                       Case{true, true, true, 4}, Case{true, true, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.constituents << c.derived << c.on);
    testing::TempDir dir;
    testing::SetupCounts counts;
    counts.withdrawals = 1;
    counts.pumps = 1;
    WithdrawalOutput w(counts);
    w.m.global.CONSTITUENTS_ON = c.constituents;
    w.m.logicc.DERIVED_CONSTITUENTS_ON = c.derived;
    w.m.logicc.WITHDRAWAL_OUTPUT_ON = c.on;
    w.m.structures.WITHDRAWAL_SEGMENT(1) = 5;
    w.m.structures.PUMP_UPSTREAM_SEGMENT(1) = 5;
    w.size_outlet_units();
    OUTPUTINIT(w.m);
    w.m.units.close_all();
    EXPECT_EQ(w.m.global.NEXT_FILE_UNIT, 70 + 2 * c.units_per_set);
    const std::size_t files = 3 * c.units_per_set;  // the combined set and two outlet sets
    EXPECT_EQ(withdrawal_files_in(fs::current_path()).size(), files);
  }
}

}  // namespace
}  // namespace q5
