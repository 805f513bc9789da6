#include "sources_sinks/structure_flows.hpp"

#include <gtest/gtest.h>

#include "sources_sinks/column_fixture.hpp"
#include "sources_sinks/hydroinout.hpp"
#include "structures/open_channel_work.hpp"
#include "structures/pipe_flow_work.hpp"

namespace q5 {
namespace {

// Water body 1: branch 1 = segments 2..5, branch 2 = 7..9; water body 2:
// branch 3 = 12..14. A spillway at the end of branch 1 feeds the first
// segment of branch 2; a gate, a pump and a pipe draw from the side of
// branch 1 into branch 2 and branch 3.
struct StructureFlows : ::testing::Test {
  testing::ColumnModel column{counts()};
  Model& m = column.model;

  static testing::SetupCounts counts() {
    testing::SetupCounts c;
    c.spillways = 1;
    c.gates = 1;
    c.pumps = 1;
    c.pipes = 1;
    return c;
  }
  void SetUp() override {
    auto& st = m.structures;
    auto& l = m.logicc;
    m.kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
    m.kinetic.ACTIVE_CONSTITUENT_LIST(1) = 1;
    for (int i = 1; i <= 15; ++i)
      for (int k = 1; k <= 6; ++k) {
        m.main.T2(k, i) = 10.0 + k + 0.1 * i;  // warmer toward the bed and downstream
        m.kinetic.CONCENTRATION_NONNEGATIVE(k, i, 1) = 100.0 - 3.0 * k + i;
      }
    m.global.JDAY = 5.0;
    l.SPILLWAYS_PRESENT = l.GATES_PRESENT = l.PUMPS_PRESENT = l.PIPES_PRESENT = true;
    // Spillway: outlet of branch 1 into the first segment of branch 2, 2 m3/s free flow.
    st.SPILLWAY_LATERAL(1) = false;
    st.SPILLWAY_UPSTREAM_SEGMENT(1) = 5;
    st.SPILLWAY_DOWNSTREAM_SEGMENT(1) = 7;
    st.SPILLWAY_UPSTREAM_BRANCH(1) = 1;
    st.SPILLWAY_DOWNSTREAM_BRANCH(1) = 2;
    st.SPILLWAY_UPSTREAM_WATER_BODY(1) = st.SPILLWAY_DOWNSTREAM_WATER_BODY(1) = 1;
    st.SPILLWAY_CREST_ELEVATION(1) = 104.0;
    st.SPILLWAY_FREE_FLOW_COEFFICIENT(1) = 2.0;
    st.SPILLWAY_FREE_FLOW_EXPONENT(1) = 1.5;
    st.SPILLWAY_UPSTREAM_TOP_LAYER(1) = 2;
    st.SPILLWAY_UPSTREAM_BOTTOM_LAYER(1) = 5;
    // Gate: lateral at segment 3 into segment 8, a scheduled flow of 1.5 m3/s.
    st.GATE_LATERAL(1) = true;
    st.GATE_UPSTREAM_SEGMENT(1) = 3;
    st.GATE_DOWNSTREAM_SEGMENT(1) = 8;
    st.GATE_UPSTREAM_BRANCH(1) = 1;
    st.GATE_DOWNSTREAM_BRANCH(1) = 2;
    st.GATE_UPSTREAM_WATER_BODY(1) = st.GATE_DOWNSTREAM_WATER_BODY(1) = 1;
    st.GATE_SCHEDULE_TYPE(1) = "    FLOW";
    st.GATE_OPENING(1) = 1.5;
    st.GATE_CREST_ELEVATION(1) = 102.0;
    st.GATE_UPSTREAM_TOP_LAYER(1) = st.GATE_DOWNSTREAM_TOP_LAYER(1) = 2;
    st.GATE_UPSTREAM_BOTTOM_LAYER(1) = st.GATE_DOWNSTREAM_BOTTOM_LAYER(1) = 5;
    st.GATE_DOWNSTREAM_INFLOW_PLACEMENT(1) = " DENSITY";
    st.GATE_UPSTREAM_INFLOW_PLACEMENT(1) = " DENSITY";
    // Pump: lateral at segment 4 into segment 13 of the other water body, 0.5 m3/s.
    st.PUMP_LATERAL(1) = true;
    st.PUMP_UPSTREAM_SEGMENT(1) = 4;
    st.PUMP_DOWNSTREAM_SEGMENT(1) = 13;
    st.PUMP_UPSTREAM_BRANCH(1) = 1;
    st.PUMP_DOWNSTREAM_BRANCH(1) = 3;
    st.PUMP_UPSTREAM_WATER_BODY(1) = 1;
    st.PUMP_DOWNSTREAM_WATER_BODY(1) = 2;
    st.PUMP_START_DAY(1) = 1.0;
    st.PUMP_END_DAY(1) = 10.0;
    st.PUMP_ON_ELEVATION(1) = 104.5;
    st.PUMP_OFF_ELEVATION(1) = 103.0;
    st.PUMP_DISCHARGE(1) = 0.5;
    st.PUMP_ELEVATION(1) = 102.5;
    st.PUMP_TOP_LAYER(1) = 2;
    st.PUMP_BOTTOM_LAYER(1) = 5;
    // Pipe: lateral from segment 2 to segment 9, half a metre of head.
    st.PIPE_LATERAL(1) = true;
    st.PIPE_UPSTREAM_SEGMENT(1) = 2;
    st.PIPE_DOWNSTREAM_SEGMENT(1) = 9;
    st.PIPE_UPSTREAM_BRANCH(1) = 1;
    st.PIPE_DOWNSTREAM_BRANCH(1) = 2;
    st.PIPE_UPSTREAM_WATER_BODY(1) = st.PIPE_DOWNSTREAM_WATER_BODY(1) = 1;
    st.PIPE_DIAMETER(1) = 0.5;
    st.PIPE_LENGTH(1) = 100.0;
    st.PIPE_ROUGHNESS(1) = 0.013;
    st.PIPE_MINOR_LOSS(1) = 0.5;
    st.PIPE_UPSTREAM_INVERT(1) = st.PIPE_DOWNSTREAM_INVERT(1) = 102.0;
    st.PIPE_UPSTREAM_TOP_LAYER(1) = st.PIPE_DOWNSTREAM_TOP_LAYER(1) = 2;
    st.PIPE_UPSTREAM_BOTTOM_LAYER(1) = st.PIPE_DOWNSTREAM_BOTTOM_LAYER(1) = 5;
    m.geomc.ELWS(9) = 104.5;
    if (!m.open_channel_work.PIPE_SOLVER_MATRIX.created()) OPEN_CHANNEL_INITIALIZE(m);
    if (!m.pipe_flow_work.PIPE_NO_FLOW.created()) PIPE_FLOW_INITIALIZE(m);
  }

  // Net lateral source over every active cell, with the internal inflow and
  // less the branch outlets: what the step adds to the grid.
  double net_water() {
    double sum = 0.0;
    const auto& geomc = m.geomc;
    for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb) {
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i)
        for (int k = 2; k <= geomc.KB(i); ++k) sum += m.main.CELL_SOURCE_FLOW(k, i);
      sum += m.tvdc.INTERNAL_INFLOW(jb);
      for (int k = 1; k <= m.global.LAYER_COUNT; ++k) sum -= m.structures.QOUT(k, jb);
    }
    return sum;
  }
};

TEST_F(StructureFlows, WaterAndTracerPassEveryKindOfStructureWithoutLoss) {
  HYDROINOUT(m);
  const auto& st = m.structures;
  EXPECT_NEAR(st.SPILLWAY_DISCHARGE(1), 2.0, 1e-12);
  EXPECT_EQ(st.GATE_DISCHARGE(1), 1.5);
  EXPECT_TRUE(st.PUMP_RUNNING(1));
  EXPECT_GT(st.PIPE_DISCHARGE(1), 0.0);
  // Gate, pump and pipe each took a withdrawal slot and a tributary slot; the spillway an outlet.
  EXPECT_EQ(st.WITHDRAWAL_COUNT_THIS_STEP, 3);
  EXPECT_EQ(st.TRIBUTARY_COUNT_THIS_STEP, 3);
  EXPECT_EQ(st.BRANCH_OUTLET_COUNT_THIS_STEP(1), 1);
  EXPECT_NEAR(m.tvdc.INTERNAL_INFLOW(2), 2.0, 1e-12);
  EXPECT_NEAR(net_water(), 0.0, 1e-12);

  // Heat and tracer: what the slots and the internal inflow carry is what left the cells.
  double heat_out = 0.0, mass_out = 0.0, heat_in = 0.0, mass_in = 0.0;
  for (int n = 1; n <= st.WITHDRAWAL_COUNT_THIS_STEP; ++n) {
    const int i = st.WITHDRAWAL_SEGMENT(n);
    for (int k = st.WITHDRAWAL_ZONE_TOP(n); k <= st.WITHDRAWAL_ZONE_BOTTOM(n); ++k) {
      heat_out += st.QSW(k, n) * m.main.T2(k, i);
      mass_out += st.QSW(k, n) * m.kinetic.CONCENTRATION_NONNEGATIVE(k, i, 1);
    }
    heat_in += st.QTR(n) * st.TTR(n);
    mass_in += st.QTR(n) * st.CTR(1, n);
  }
  for (int k = 2; k <= 5; ++k) {
    heat_out += st.QOUT(k, 1) * m.main.T2(k, 5);
    mass_out += st.QOUT(k, 1) * m.kinetic.CONCENTRATION_NONNEGATIVE(k, 5, 1);
  }
  heat_in += m.tvdc.INTERNAL_INFLOW(2) * m.tvdc.INTERNAL_INFLOW_TEMPERATURE(2);
  mass_in += m.tvdc.INTERNAL_INFLOW(2) * m.tvdc.INTERNAL_INFLOW_CONCENTRATION(1, 2);
  EXPECT_GT(heat_out, 0.0);
  EXPECT_NEAR(heat_in, heat_out, 1e-10 * heat_out);
  EXPECT_NEAR(mass_in, mass_out, 1e-10 * mass_out);
}

// A head boundary or a continued branch end reads no internal inflow: the
// outlet spillway's water enters the first segment as a tributary slot with
// the outflow mix of branch 1.
TEST_F(StructureFlows, AnOutletIntoAFirstSegmentThatReadsNoInternalInflowEntersAsATributary) {
  m.logicc.GATES_PRESENT = m.logicc.PUMPS_PRESENT = m.logicc.PIPES_PRESENT = false;
  for (const bool head : {true, false}) {
    SCOPED_TRACE(head ? "head boundary" : "continued branch end");
    m.logicc.UPSTREAM_HEAD_BOUNDARY(2) = head;
    m.logicc.UPSTREAM_JOINS_BRANCH_END(2) = !head;
    HYDROINOUT(m);
    const auto& st = m.structures;
    EXPECT_EQ(m.tvdc.INTERNAL_INFLOW(2), 0.0);
    ASSERT_EQ(st.TRIBUTARY_COUNT_THIS_STEP, 1);
    EXPECT_EQ(st.ITR(1), 7);
    EXPECT_EQ(st.TRIBUTARY_BRANCH(1), 2);
    EXPECT_NEAR(st.QTR(1), 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(st.TTR(1), st.OUTFLOW_TEMPERATURE(1));  // its own water: the only outlet
    EXPECT_GT(st.TTR(1), 10.0);
  }
}

TEST_F(StructureFlows, ReverseFlowSwapsTheEndsAndWithoutAReceiverIsNoFlowWithOneWarning) {
  column.open_message_files();
  m.logicc.SPILLWAYS_PRESENT = m.logicc.PUMPS_PRESENT = m.logicc.PIPES_PRESENT = false;
  auto& st = m.structures;
  st.GATE_OPENING(1) = -1.25;
  HYDROINOUT(m);
  // Drawn at segment 8 of branch 2, entering segment 3 of branch 1.
  EXPECT_EQ(st.WITHDRAWAL_SEGMENT(1), 8);
  EXPECT_EQ(st.QWD(1), 1.25);
  EXPECT_EQ(st.ITR(1), 3);
  EXPECT_EQ(st.QTR(1), 1.25);
  EXPECT_NEAR(net_water(), 0.0, 1e-12);

  st.GATE_DOWNSTREAM_SEGMENT(1) = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    HYDROINOUT(m);
    EXPECT_EQ(st.GATE_DISCHARGE(1), 0.0);
    EXPECT_EQ(st.QWD(1), 0.0);
  }
  EXPECT_NEAR(net_water(), 0.0, 1e-12);
  const std::string warnings = column.warnings();
  EXPECT_NE(warnings.find("Gate 1: reverse flow of -1.25 m3/s"), std::string::npos) << warnings;
  EXPECT_EQ(warnings.find("Gate 1", 1), std::string::npos) << warnings;  // once
}

}  // namespace
}  // namespace q5
