// The sources-and-sinks step as a whole: the branch outflow mix and the
// internal inflow it feeds, the withdrawals, the exchange at internal heads,
// and the water balance of one call.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "init/clock.hpp"
#include "init/init.hpp"
#include "input/input.hpp"
#include "sources_sinks/column_fixture.hpp"
#include "sources_sinks/hydroinout.hpp"
#include "state/density.hpp"

namespace q5 {
namespace {

// Net flow (m3/s) into the active cells of every branch, and the outflow
// through the branch outlets.
double cell_sources(const Model& m) {
  double sum = 0.0;
  const auto& geomc = m.geomc;
  for (int jw = 1; jw <= m.global.WATER_BODY_COUNT; ++jw)
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i)
        for (int k = geomc.WATER_BODY_SURFACE_LAYER(jw); k <= geomc.KB(i); ++k) sum += m.main.CELL_SOURCE_FLOW(k, i);
  return sum;
}
double outlet_outflow(const Model& m) {
  double sum = 0.0;
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb)
    for (int k = 1; k <= m.global.LAYER_COUNT; ++k) sum += m.structures.QOUT(k, jb);
  return sum;
}

void one_outlet(Model& m, int jb, double flow) {
  auto& st = m.structures;
  st.BRANCH_OUTLET_COUNT(jb) = 1;
  st.QSTR(1, jb) = flow;
  st.STRUCTURE_ELEVATION(1, jb) = 103.0;
  st.STRUCTURE_TOP_LAYER(1, jb) = 2;
  st.STRUCTURE_BOTTOM_LAYER(1, jb) = 5;
  st.STRUCTURE_POINT_SINK(1, jb) = true;
}

TEST(Hydroinout, DensitiesOfTheBranchesAndTheirBoundaryColumns) {
  testing::ColumnModel column;
  Model& m = column.model;
  m.main.T2.fill(12.0);
  for (int i = 1; i <= 15; ++i)
    for (int k = 1; k <= 6; ++k) m.kinetic.CONCENTRATION_NONNEGATIVE(k, i, 1) = 50.0 + i;
  m.main.WATER_DENSITY.fill(0.0);
  HYDROINOUT(m);
  for (int i : {1, 2, 5, 6, 7, 10, 11, 14, 15}) {
    m.global.JW = i <= 10 ? 1 : 2;  // the density of the cell's own water body
    for (int k = 2; k <= 5; ++k) EXPECT_DOUBLE_EQ(m.main.WATER_DENSITY(k, i), DENSITY(m, 12.0, 50.0 + i, 0.0)) << i;
    EXPECT_EQ(m.main.WATER_DENSITY(1, i), 0.0) << "above the surface layer";
  }
}

class BranchOutflows : public ::testing::Test {
 protected:
  void SetUp() override {
    m.kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
    m.kinetic.ACTIVE_CONSTITUENT_LIST(1) = 1;
    for (int i = 1; i <= 15; ++i) {
      const double t = i <= 6 ? 20.0 : i <= 10 ? 15.0 : 10.0;  // branch 1 warm, branch 3 cold
      const double c = i <= 6 ? 100.0 : i <= 10 ? 0.0 : 200.0;
      for (int k = 1; k <= 6; ++k) {
        m.main.T2(k, i) = t;
        m.kinetic.CONCENTRATION_NONNEGATIVE(k, i, 1) = c;
      }
    }
    // branches 1 and 3 both release into the upstream end of branch 2
    for (int jb : {1, 3}) {
      m.logicc.DOWNSTREAM_FLOWS_INTO_BRANCH(jb) = true;
      m.geomc.RECEIVING_BRANCH(jb) = 2;
    }
    one_outlet(m, 1, 2.0);
    one_outlet(m, 2, 0.0);
    one_outlet(m, 3, 3.0);
  }
  testing::ColumnModel column;
  Model& m = column.model;
};

TEST_F(BranchOutflows, TwoBranchesFeedingOneMixByFlow) {
  m.tvdc.INTERNAL_INFLOW(2) = 9.0;  // left over from an earlier attempt
  HYDROINOUT(m);
  const auto& st = m.structures;
  EXPECT_NEAR(st.BRANCH_TOTAL_OUTFLOW(1), 2.0, 1e-12);
  EXPECT_NEAR(st.OUTFLOW_TEMPERATURE(1), 20.0, 1e-12);
  EXPECT_NEAR(st.OUTFLOW_CONCENTRATION(1, 3), 200.0, 1e-12);
  // the branch whose outlet carries nothing: zero totals, nothing passed on
  EXPECT_EQ(st.BRANCH_TOTAL_OUTFLOW(2), 0.0);
  EXPECT_EQ(st.OUTFLOW_TEMPERATURE(2), 0.0);
  EXPECT_NEAR(m.tvdc.INTERNAL_INFLOW(2), 5.0, 1e-12);
  EXPECT_NEAR(m.tvdc.INTERNAL_INFLOW_TEMPERATURE(2), (2.0 * 20.0 + 3.0 * 10.0) / 5.0, 1e-12);
  EXPECT_NEAR(m.tvdc.INTERNAL_INFLOW_CONCENTRATION(1, 2), (2.0 * 100.0 + 3.0 * 200.0) / 5.0, 1e-12);
  EXPECT_EQ(m.tvdc.INTERNAL_INFLOW(1), 0.0);
  // outlets are drawn at the branch end: nothing enters the cell sources
  EXPECT_EQ(cell_sources(m), 0.0);
  EXPECT_NEAR(outlet_outflow(m), 5.0, 1e-12);
}

// An added flow that cancels the internal inflow held leaves its temperature
// and concentrations as they were, never a NaN.
TEST_F(BranchOutflows, InflowThatCancelsKeepsTheLastQuality) {
  m.structures.OUTFLOW_MASS_SUM(1) = 2.0 * 100.0;
  mix_into_internal_inflow(m, 2, 2.0, 2.0 * 20.0);
  m.structures.OUTFLOW_MASS_SUM(1) = -2.0 * 50.0;
  mix_into_internal_inflow(m, 2, -2.0, -2.0 * 5.0);
  EXPECT_EQ(m.tvdc.INTERNAL_INFLOW(2), 0.0);
  EXPECT_EQ(m.tvdc.INTERNAL_INFLOW_TEMPERATURE(2), 20.0);
  EXPECT_EQ(m.tvdc.INTERNAL_INFLOW_CONCENTRATION(1, 2), 100.0);
  mix_into_internal_inflow(m, 2, 0.0, 0.0);  // no flow: nothing happens
  EXPECT_EQ(m.tvdc.INTERNAL_INFLOW_TEMPERATURE(2), 20.0);
}

TEST(Hydroinout, WithdrawalUpstreamOfTheActiveBranchDrawsFromItsFirstSegment) {
  testing::SetupCounts counts;
  counts.withdrawals = 1;
  testing::ColumnModel column(counts);
  Model& m = column.model;
  auto& st = m.structures;
  m.geomc.CUS(1) = 4;
  st.WITHDRAWAL_SEGMENT(1) = 2;
  st.WITHDRAWAL_BRANCH(1) = 1;
  st.QWD(1) = 1.4;
  st.WITHDRAWAL_ELEVATION(1) = 103.5;
  st.WITHDRAWAL_TOP_LAYER(1) = 2;
  st.WITHDRAWAL_BOTTOM_LAYER(1) = 5;
  HYDROINOUT(m);
  EXPECT_TRUE(m.logicc.WITHDRAWALS_PRESENT);
  EXPECT_EQ(st.WITHDRAWAL_COUNT_THIS_STEP, 1);
  for (int k = 2; k <= 5; ++k) {
    EXPECT_EQ(m.main.CELL_SOURCE_FLOW(k, 2), 0.0);
    EXPECT_NEAR(m.main.CELL_SOURCE_FLOW(k, 4), -1.4 * testing::COLUMN_WIDTH[k] / 28.0, 1e-12) << k;
  }
}

TEST(Hydroinout, InternalHeadsMoveWaterBetweenBranchesOfOneWaterBody) {
  testing::ColumnModel column;
  Model& m = column.model;
  auto& l = m.logicc;
  auto& geomc = m.geomc;
  // branch 2 starts at segment 3 of branch 1 and ends in segment 4 of branch 1
  l.UPSTREAM_INTERNAL_HEAD(2) = true;
  geomc.UPSTREAM_HEAD_SEGMENT(2) = 3;
  geomc.UPSTREAM_HEAD_BRANCH(2) = 1;
  l.DOWNSTREAM_INTERNAL_HEAD(2) = true;
  geomc.DOWNSTREAM_HEAD_SEGMENT(2) = 4;
  geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(2) = 4;
  geomc.DOWNSTREAM_HEAD_BRANCH(2) = 1;
  for (int k = 1; k <= 6; ++k) {
    m.tvdc.UPSTREAM_HEAD_LAYER_VOLUME(k, 2) = 100.0 * k;
    m.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME(k, 2) = 50.0 * k;
  }
  HYDROINOUT(m);
  for (int k = 2; k <= 5; ++k) {
    EXPECT_DOUBLE_EQ(m.main.CELL_SOURCE_FLOW(k, 3), -1.0 * k) << k;  // 100 k m3 over 100 s leave segment 3
    EXPECT_DOUBLE_EQ(m.main.CELL_SOURCE_FLOW(k, 4), 0.5 * k) << k;
  }
  EXPECT_EQ(m.main.CELL_SOURCE_FLOW(1, 3), 0.0);
  EXPECT_EQ(m.main.CELL_SOURCE_FLOW(6, 4), 0.0);
}

TEST(Hydroinout, BranchesJoinedEndToEndExchangeNothingHere) {
  testing::ColumnModel column;
  Model& m = column.model;
  m.logicc.DOWNSTREAM_INTERNAL_HEAD(1) = true;
  m.geomc.DOWNSTREAM_HEAD_SEGMENT(1) = 7;
  m.geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(1) = 7;
  m.geomc.DOWNSTREAM_HEAD_BRANCH(1) = 2;
  m.logicc.UPSTREAM_INTERNAL_HEAD(2) = true;
  m.geomc.UPSTREAM_HEAD_SEGMENT(2) = 5;
  m.geomc.UPSTREAM_HEAD_BRANCH(2) = 1;
  m.tvdc.UPSTREAM_HEAD_LAYER_VOLUME.fill(100.0);
  m.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME.fill(100.0);
  HYDROINOUT(m);
  for (double q : m.main.CELL_SOURCE_FLOW) EXPECT_EQ(q, 0.0);
}

// Every source and sink of one call: what the cells gain plus what the
// outlets draw equals the inflows minus the outflows named in the input.
TEST(Hydroinout, WaterVolumeOfOneCallBalances) {
  testing::SetupCounts counts;
  counts.tributaries = 3;
  counts.withdrawals = 2;
  testing::ColumnModel column(counts);
  Model& m = column.model;
  auto& st = m.structures;
  auto& l = m.logicc;
  for (int i = 1; i <= 15; ++i)
    for (int k = 2; k <= 5; ++k) {
      m.main.T2(k, i) = 24.0 - 3.0 * k;
      m.kinetic.CONCENTRATION_NONNEGATIVE(k, i, 1) = 10.0 * k;
    }
  const int segment[] = {3, 8, 13};
  const double flow[] = {4.0, 0.7, 12.0};
  for (int jt = 1; jt <= 3; ++jt) {
    st.ITR(jt) = segment[jt - 1];
    st.TRIBUTARY_BRANCH(jt) = jt;
    st.QTR(jt) = flow[jt - 1];
    st.TTR(jt) = 8.0 * jt;
  }
  st.TRIBUTARY_PLACEMENT_BY_DENSITY(1) = true;
  st.TRIBUTARY_PLACEMENT_SPECIFIED(2) = true;
  st.TRIBUTARY_TOP_ELEVATION(2) = 104.0;
  st.TRIBUTARY_BOTTOM_ELEVATION(2) = 102.0;
  const double withdrawn[] = {1.5, 0.25};
  for (int jwd = 1; jwd <= 2; ++jwd) {
    st.WITHDRAWAL_SEGMENT(jwd) = 4 + 9 * (jwd - 1);
    st.WITHDRAWAL_BRANCH(jwd) = jwd == 1 ? 1 : 3;
    st.QWD(jwd) = withdrawn[jwd - 1];
    st.WITHDRAWAL_ELEVATION(jwd) = 102.5;
    st.WITHDRAWAL_TOP_LAYER(jwd) = 2;
    st.WITHDRAWAL_BOTTOM_LAYER(jwd) = 5;
  }
  l.DISTRIBUTED_TRIBUTARY_ON(2) = true;
  m.tvdc.QDTR(2) = 0.9;
  l.EVAPORATION_ON.fill(true);
  l.PRECIPITATION_ON(2) = true;
  m.tvdc.PR.fill(2.0e-6);
  m.surfhe.WIND_FUNCTION_CONSTANT.fill(9.2);
  m.surfhe.WIND_SPEED_2M.fill(2.0);
  m.surfhe.TDEW.fill(4.0);
  one_outlet(m, 1, 6.0);
  one_outlet(m, 3, 2.5);

  HYDROINOUT(m);

  EXPECT_TRUE(l.TRIBUTARIES_PRESENT);
  EXPECT_EQ(st.TRIBUTARY_COUNT_THIS_STEP, 3);
  double evaporation = 0.0;
  for (int jb = 1; jb <= 3; ++jb) evaporation += m.tvdc.EV(jb);
  EXPECT_GT(evaporation, 0.0);
  const double precipitation = 2.0e-6 * 10.0 * 100.0 * 3;  // three surface cells of branch 2
  const double inflows = 4.0 + 0.7 + 12.0 + 0.9 + precipitation;
  const double outflows = 1.5 + 0.25 + evaporation + 6.0 + 2.5;
  EXPECT_NEAR(cell_sources(m) - outlet_outflow(m), inflows - outflows, 1e-12);
  EXPECT_NEAR(outlet_outflow(m), 8.5, 1e-12);
  // momentum of every slot over its face layers: |QTR| in all
  double momentum = 0.0;
  for (double q : m.main.LATERAL_INFLOW_MOMENTUM) momentum += q;
  EXPECT_NEAR(momentum, 4.0 + 0.7 + 12.0, 1e-12);

  // a repeated attempt of the same step computes the same again
  const std::vector<double> first(m.main.CELL_SOURCE_FLOW.begin(), m.main.CELL_SOURCE_FLOW.end());
  m.main.CELL_SOURCE_FLOW.fill(0.0);
  HYDROINOUT(m);
  EXPECT_EQ(std::vector<double>(m.main.CELL_SOURCE_FLOW.begin(), m.main.CELL_SOURCE_FLOW.end()), first);
}

TEST(Hydroinout, WithoutTributariesNeitherPlacementNorMomentumRuns) {
  testing::ColumnModel column;
  Model& m = column.model;
  m.logicc.TRIBUTARIES_PRESENT = true;  // stale from the set-up
  m.main.LATERAL_INFLOW_MOMENTUM.fill(3.0);
  HYDROINOUT(m);
  EXPECT_FALSE(m.logicc.TRIBUTARIES_PRESENT);
  EXPECT_FALSE(m.logicc.WITHDRAWALS_PRESENT);
  for (double q : m.main.LATERAL_INFLOW_MOMENTUM) EXPECT_EQ(q, 0.0);
}

// The example case after the control input and the set-up: the outlet at the
// dam draws the day's outflow, evaporation is the only cell source.
TEST(HydroinoutExample, FirstCallOnTheExampleCase) {
  testing::TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(Q5_SOURCE_DIR) + "/example"))
    std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  Model m;
  auto& g = m.global;
  m.units.open_text(g.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(m);
  g.JDAY = g.START_DAY;
  INIT(m, FixedWallClock(ClockReading{.year = 2026, .month = 1, .day = 2}));
  ASSERT_FALSE(g.FATAL_ERROR);
  HYDROINOUT(m);
  EXPECT_NEAR(outlet_outflow(m), m.structures.QSTR(1, 1), 1e-12);
  EXPECT_NEAR(m.structures.QSTR(1, 1), 12.0, 1e-12);
  EXPECT_GT(m.tvdc.EV(1), 0.0);
  EXPECT_NEAR(cell_sources(m), -m.tvdc.EV(1), 1e-15);
  EXPECT_NEAR(m.structures.OUTFLOW_TEMPERATURE(1), 10.0, 1e-12);
  const int i = m.geomc.DS(1);
  g.JW = 1;
  EXPECT_DOUBLE_EQ(m.main.WATER_DENSITY(5, i), DENSITY(m, m.main.T2(5, i), m.kinetic.TDS_CONCENTRATION(5, i), 0.0));
}

}  // namespace
}  // namespace q5
