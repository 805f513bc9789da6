// The set-up refuses tributaries, withdrawals and outlets that the sources and
// sinks could not place, naming each, and accepts a sound configuration.
#include <gtest/gtest.h>

#include <string>

#include "sources_sinks/column_fixture.hpp"
#include "sources_sinks/setup_checks.hpp"

namespace q5 {
namespace {

class SetupChecks : public ::testing::Test {
 protected:
  static testing::SetupCounts counts() {
    testing::SetupCounts c;
    c.tributaries = 3;
    c.withdrawals = 2;
    return c;
  }
  void SetUp() override {
    column.open_message_files();
    auto& st = m.structures;
    for (int jt = 1; jt <= 3; ++jt) {
      st.ITR(jt) = 3;
      st.TRIBUTARY_BRANCH(jt) = 1;
    }
    st.TRIBUTARY_PLACEMENT_WORD(1) = " DENSITY";
    st.TRIBUTARY_PLACEMENT_WORD(2) = " SPECIFY";
    st.TRIBUTARY_TOP_ELEVATION(2) = 104.0;
    st.TRIBUTARY_BOTTOM_ELEVATION(2) = 100.0;
    st.TRIBUTARY_PLACEMENT_WORD(3) = "        ";
    for (int jwd = 1; jwd <= 2; ++jwd) {
      st.WITHDRAWAL_SEGMENT(jwd) = 8;
      st.WITHDRAWAL_BRANCH(jwd) = 2;
      st.WITHDRAWAL_ELEVATION(jwd) = 103.0;
      st.WITHDRAWAL_TOP_LAYER(jwd) = 2;
      st.WITHDRAWAL_BOTTOM_LAYER(jwd) = 5;
    }
    st.BRANCH_OUTLET_COUNT(1) = 1;
    st.STRUCTURE_ELEVATION(1, 1) = 102.0;
    st.STRUCTURE_TOP_LAYER(1, 1) = 2;
    st.STRUCTURE_BOTTOM_LAYER(1, 1) = 5;
    st.STRUCTURE_POINT_SINK(1, 1) = false;
    st.STRUCTURE_WIDTH(1, 1) = 5.0;
  }
  testing::ColumnModel column{counts()};
  Model& m = column.model;
};

TEST_F(SetupChecks, SoundItemsPassAndTheWorkArraysLiveUntilTheirRelease) {
  set_up_sources_and_sinks(m);
  EXPECT_FALSE(m.global.FATAL_ERROR);
  EXPECT_EQ(column.errors(), "");
  auto& work = m.sources_sinks_work;
  EXPECT_EQ(work.NEGATIVE_WITHDRAWAL_REPORTED.size(), m.global.WITHDRAWAL_TOTAL_COUNT);
  EXPECT_EQ(work.NEGATIVE_OUTLET_REPORTED.size(), m.global.STRUCTURE_COUNT * m.global.BRANCH_COUNT);
  release_sources_sinks_work(m);
  work.for_each_array([](auto& array) { EXPECT_FALSE(array.created()) << array.name(); });
  release_sources_sinks_work(m);  // a second release skips what is gone
}

TEST_F(SetupChecks, EachFaultIsRefusedNamingItsItemAndCentreLinesOutsideTheColumnAreNoted) {
  auto& st = m.structures;
  st.TRIBUTARY_PLACEMENT_WORD(1) = "  DENSTY";  // misspelt: the whole water column, no fault
  st.TRIBUTARY_TOP_ELEVATION(2) = 99.0;         // the whole range below the bed at 101 m
  st.TRIBUTARY_BOTTOM_ELEVATION(2) = 95.0;
  st.TRIBUTARY_BRANCH(3) = 0;                   // a boundary segment
  st.ITR(3) = 6;
  st.WITHDRAWAL_ELEVATION(1) = 120.0;           // above the grid
  st.WITHDRAWAL_TOP_LAYER(2) = 5;               // limits that leave no layer
  st.WITHDRAWAL_BOTTOM_LAYER(2) = 3;
  st.STRUCTURE_ELEVATION(1, 1) = 100.5;         // below the bed
  st.STRUCTURE_WIDTH(1, 1) = 0.0;               // a line sink without width
  set_up_sources_and_sinks(m);
  EXPECT_TRUE(m.global.FATAL_ERROR);
  EXPECT_EQ(column.errors(),
            "Tributary 2: elevations 99.0 m to 95.0 m lie below the bed 101.0 m of segment 3\n"
            "Tributary 3: segment 6 is not a computational segment of any branch\n"
            "Withdrawal 2: no receiving layer: its top-layer limit 5 lies below its bottom-layer limit 3\n"
            "Branch 1 outlet 1: a line sink needs a positive width, not 0.0 m\n");
  // centre lines outside the column draw from its surface or bottom layer
  EXPECT_EQ(column.warnings(),
            "Withdrawal 1: centre line 120.0 m lies above the top 106.0 m of the grid at segment 8; it draws from "
            "the surface layer\n"
            "Branch 1 outlet 1: centre line 100.5 m lies at or below the bed 101.0 m of segment 5; it draws from "
            "the bottom layer\n");
}

// An outlet whose centre line lies on the bed draws from the bottom layer,
// with its warning; neither it nor a withdrawal on the grid's top is refused.
TEST_F(SetupChecks, CentreLinesOnTheBedOrTheGridTopAreNotRefused) {
  auto& st = m.structures;
  st.STRUCTURE_ELEVATION(1, 1) = 101.0;
  st.WITHDRAWAL_ELEVATION(1) = 106.0;
  set_up_sources_and_sinks(m);
  EXPECT_FALSE(m.global.FATAL_ERROR);
  EXPECT_EQ(column.errors(), "");
  EXPECT_EQ(column.warnings(),
            "Branch 1 outlet 1: centre line 101.0 m lies at or below the bed 101.0 m of segment 5; it draws from "
            "the bottom layer\n");
}

TEST_F(SetupChecks, SpecifyRangesUpsideDownOrAboveTheGridAndLimitsBelowTheBed) {
  auto& st = m.structures;
  st.TRIBUTARY_PLACEMENT_WORD(1) = " SPECIFY";
  st.TRIBUTARY_TOP_ELEVATION(1) = 102.0;
  st.TRIBUTARY_BOTTOM_ELEVATION(1) = 103.0;
  st.TRIBUTARY_TOP_ELEVATION(2) = 112.0;
  st.TRIBUTARY_BOTTOM_ELEVATION(2) = 110.0;
  st.WITHDRAWAL_TOP_LAYER(1) = 6;
  st.WITHDRAWAL_BOTTOM_LAYER(1) = 6;
  set_up_sources_and_sinks(m);
  EXPECT_EQ(column.errors(),
            "Tributary 1: top elevation 102.0 m lies below its bottom elevation 103.0 m\n"
            "Tributary 2: elevations 112.0 m to 110.0 m lie above the top 106.0 m of the grid at segment 3\n"
            "Withdrawal 1: no receiving layer: its top-layer limit 6 lies below the bottom layer 5 of segment 8\n");
}

TEST(SetupChecksStructures, StructureFaultsAndLinksBetweenWaterBodiesAreRefusedNamingTheItem) {
  testing::SetupCounts counts;
  counts.gates = 1;
  counts.pumps = 1;
  counts.pipes = 2;
  counts.spillways = 1;
  testing::ColumnModel column(counts);
  Model& m = column.model;
  column.open_message_files();
  auto& st = m.structures;
  auto limits = [](auto& top, auto& bottom, int n, int t, int b) {
    top(n) = t;
    bottom(n) = b;
  };
  // Sound structures first: nothing is refused.
  st.SPILLWAY_UPSTREAM_SEGMENT(1) = 3;
  st.SPILLWAY_DOWNSTREAM_SEGMENT(1) = 8;
  limits(st.SPILLWAY_UPSTREAM_TOP_LAYER, st.SPILLWAY_UPSTREAM_BOTTOM_LAYER, 1, 2, 5);
  limits(st.SPILLWAY_DOWNSTREAM_TOP_LAYER, st.SPILLWAY_DOWNSTREAM_BOTTOM_LAYER, 1, 2, 5);
  st.SPILLWAY_FREE_FLOW_EXPONENT(1) = 1.5;
  st.GATE_UPSTREAM_SEGMENT(1) = 4;
  limits(st.GATE_UPSTREAM_TOP_LAYER, st.GATE_UPSTREAM_BOTTOM_LAYER, 1, 2, 5);
  st.GATE_FREE_FLOW_HEAD_EXPONENT(1) = 0.5;
  st.PUMP_UPSTREAM_SEGMENT(1) = 3;
  limits(st.PUMP_TOP_LAYER, st.PUMP_BOTTOM_LAYER, 1, 2, 5);
  for (int jp = 1; jp <= 2; ++jp) {
    st.PIPE_UPSTREAM_SEGMENT(jp) = 3;
    limits(st.PIPE_UPSTREAM_TOP_LAYER, st.PIPE_UPSTREAM_BOTTOM_LAYER, jp, 2, 5);
    st.PIPE_LENGTH(jp) = 50.0;
    st.PIPE_DIAMETER(jp) = 1.0;
    st.PIPE_UPSTREAM_INVERT(jp) = 103.0;
    st.PIPE_DOWNSTREAM_INVERT(jp) = 102.0;
  }
  set_up_sources_and_sinks(m);
  EXPECT_FALSE(m.global.FATAL_ERROR);

  st.SPILLWAY_SUBMERGED_FLOW_COEFFICIENT(1) = 2.0;  // with a zero exponent
  limits(st.SPILLWAY_DOWNSTREAM_TOP_LAYER, st.SPILLWAY_DOWNSTREAM_BOTTOM_LAYER, 1, 5, 3);
  st.GATE_FREE_FLOW_HEAD_EXPONENT(1) = -0.5;
  limits(st.PUMP_TOP_LAYER, st.PUMP_BOTTOM_LAYER, 1, 6, 6);
  st.PIPE_DOWNSTREAM_INVERT(1) = 40.0;  // inverts 63 m apart over 50 m
  st.PIPE_LENGTH(2) = 0.0;
  st.PIPE_DIAMETER(2) = -1.0;
  // branch 2 (water body 1) takes its upstream head from segment 13 of branch 3
  // (water body 2): the link remaps it, accepted
  m.logicc.UPSTREAM_INTERNAL_HEAD(2) = true;
  m.geomc.UPSTREAM_HEAD_SEGMENT(2) = 13;
  m.geomc.UPSTREAM_HEAD_BRANCH(2) = 3;
  // branch 1 ends in the head of branch 2, which starts there: joined end to end, accepted
  m.logicc.DOWNSTREAM_INTERNAL_HEAD(1) = true;
  m.geomc.DOWNSTREAM_HEAD_SEGMENT(1) = 7;
  m.geomc.DOWNSTREAM_HEAD_BRANCH(1) = 2;
  set_up_sources_and_sinks(m);
  EXPECT_TRUE(m.global.FATAL_ERROR);
  EXPECT_EQ(column.errors(),
            "Spillway 1: no receiving layer: its top-layer limit 5 lies below its bottom-layer limit 3\n"
            "Spillway 1: its submerged-flow exponent 0.0 must be positive: a zero head would give flow or an "
            "infinite discharge\n"
            "Gate 1: its free-flow head exponent -0.5 must be positive: a zero head would give flow or an infinite "
            "discharge\n"
            "Pipe 1: its inverts differ by 63.0 m, not less than its length 50.0 m: the pipe has no slope angle\n"
            "Pipe 2: diameter -1.0 m is negative (0 closes the pipe)\n"
            "Pipe 2: length 0.0 m must be positive\n"
            "Pump 1: no receiving layer: its top-layer limit 6 lies below the bottom layer 5 of segment 3\n");
}

}  // namespace
}  // namespace q5
