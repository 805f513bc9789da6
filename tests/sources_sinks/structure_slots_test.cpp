// The slot each spillway, pump, pipe and gate takes for its outflow in a
// step attempt, kept for the withdrawal output.
#include <gtest/gtest.h>

#include "sources_sinks/column_fixture.hpp"
#include "sources_sinks/hydroinout.hpp"

namespace q5 {
namespace {

// Three withdrawals at segments 3, 4 and 5 of branch 1; spillways drawing
// from segment 5 (the end of branch 1) and leaving the grid; a lateral pump
// at segment 4. The water surface lies at 105 m.
struct StructureSlots : ::testing::Test {
  testing::ColumnModel column{counts()};
  Model& m = column.model;

  static testing::SetupCounts counts() {
    testing::SetupCounts c;
    c.withdrawals = 3;
    c.spillways = 2;
    c.pumps = 1;
    return c;
  }
  void SetUp() override {
    auto& st = m.structures;
    m.global.JDAY = 5.0;
    m.logicc.SPILLWAYS_PRESENT = m.logicc.PUMPS_PRESENT = true;
    for (int i = 1; i <= 3; ++i) {
      st.WITHDRAWAL_SEGMENT(i) = 2 + i;
      st.WITHDRAWAL_BRANCH(i) = 1;
      st.WITHDRAWAL_ELEVATION(i) = 103.0;
      st.WITHDRAWAL_TOP_LAYER(i) = 2;
      st.WITHDRAWAL_BOTTOM_LAYER(i) = 5;
      st.QWD(i) = 0.5 * i;
    }
    for (int js = 1; js <= 2; ++js) {
      st.SPILLWAY_UPSTREAM_SEGMENT(js) = 5;
      st.SPILLWAY_DOWNSTREAM_SEGMENT(js) = 0;
      st.SPILLWAY_UPSTREAM_BRANCH(js) = st.SPILLWAY_DOWNSTREAM_BRANCH(js) = 1;
      st.SPILLWAY_UPSTREAM_WATER_BODY(js) = st.SPILLWAY_DOWNSTREAM_WATER_BODY(js) = 1;
      st.SPILLWAY_CREST_ELEVATION(js) = 104.0;
      st.SPILLWAY_FREE_FLOW_COEFFICIENT(js) = 1.0 + js;
      st.SPILLWAY_FREE_FLOW_EXPONENT(js) = 1.5;
      st.SPILLWAY_UPSTREAM_TOP_LAYER(js) = 2;
      st.SPILLWAY_UPSTREAM_BOTTOM_LAYER(js) = 5;
    }
    st.PUMP_LATERAL(1) = true;
    st.PUMP_UPSTREAM_SEGMENT(1) = 4;
    st.PUMP_UPSTREAM_BRANCH(1) = st.PUMP_DOWNSTREAM_BRANCH(1) = 1;
    st.PUMP_UPSTREAM_WATER_BODY(1) = 1;
    st.PUMP_START_DAY(1) = 1.0;
    st.PUMP_END_DAY(1) = 10.0;
    st.PUMP_ON_ELEVATION(1) = 104.5;
    st.PUMP_OFF_ELEVATION(1) = 103.0;
    st.PUMP_DISCHARGE(1) = 0.5;
    st.PUMP_ELEVATION(1) = 102.5;
    st.PUMP_TOP_LAYER(1) = 2;
    st.PUMP_BOTTOM_LAYER(1) = 5;
  }
};

// Withdrawals keep slots 1-3; a lateral spillway and the lateral pump take
// the next withdrawal slots, a spillway at the branch end an added outlet.
TEST_F(StructureSlots, LateralStructuresFollowTheWithdrawalsAndOutletStructuresTheBranchOutlets) {
  auto& st = m.structures;
  st.SPILLWAY_LATERAL(1) = true;
  st.SPILLWAY_LATERAL(2) = false;
  HYDROINOUT(m);
  EXPECT_EQ(st.SPILLWAY_WITHDRAWAL_SLOT(1), 4);
  EXPECT_EQ(st.SPILLWAY_BRANCH_OUTLET(1), 0);
  EXPECT_EQ(st.SPILLWAY_WITHDRAWAL_SLOT(2), 0);
  EXPECT_EQ(st.SPILLWAY_BRANCH_OUTLET(2), st.BRANCH_OUTLET_COUNT(1) + 1);
  EXPECT_EQ(st.PUMP_WITHDRAWAL_SLOT(1), 5);
  EXPECT_EQ(st.PUMP_BRANCH_OUTLET(1), 0);
  EXPECT_EQ(st.QWD(4), st.SPILLWAY_DISCHARGE(1));
  EXPECT_EQ(st.QWD(5), 0.5);
  EXPECT_EQ(st.QSTR(st.SPILLWAY_BRANCH_OUTLET(2), 1), st.SPILLWAY_DISCHARGE(2));
}

// Two lateral spillways, the first without flow (its crest above the water):
// both keep their slots, and the second's slot holds its own outflow. A pump
// that stops takes no slot, and the next structure's slot moves up.
TEST_F(StructureSlots, EachStructureKeepsTheSlotItsOutflowTookInTheAttempt) {
  auto& st = m.structures;
  st.SPILLWAY_LATERAL(1) = st.SPILLWAY_LATERAL(2) = true;
  st.SPILLWAY_CREST_ELEVATION(1) = 106.0;
  HYDROINOUT(m);
  EXPECT_EQ(st.SPILLWAY_DISCHARGE(1), 0.0);
  EXPECT_GT(st.SPILLWAY_DISCHARGE(2), 0.0);
  ASSERT_EQ(st.SPILLWAY_WITHDRAWAL_SLOT(1), 4);
  ASSERT_EQ(st.SPILLWAY_WITHDRAWAL_SLOT(2), 5);
  EXPECT_EQ(st.QWD(5), st.SPILLWAY_DISCHARGE(2));
  EXPECT_EQ(st.PUMP_WITHDRAWAL_SLOT(1), 6);

  // the pump stops: it takes no slot
  st.PUMP_END_DAY(1) = 4.0;
  HYDROINOUT(m);
  EXPECT_EQ(st.PUMP_WITHDRAWAL_SLOT(1), 0);
  EXPECT_EQ(st.PUMP_BRANCH_OUTLET(1), 0);
  EXPECT_EQ(st.WITHDRAWAL_COUNT_THIS_STEP, 5);
}

}  // namespace
}  // namespace q5
