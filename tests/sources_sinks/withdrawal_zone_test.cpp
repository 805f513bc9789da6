// The withdrawal zone of lateral withdrawals and outlet structures against
// hand calculations in a two-layer stratification: warm water (998 kg/m3,
// 20 C) in layers 2-3 over cold water (999.5 kg/m3, 10 C) in layers 4-5 of the
// fixture column (face areas 10, 8, 6, 4 m2; layer tops 105, 104, 103, 102 m,
// bed 101 m; surface 105 m).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sources_sinks/column_fixture.hpp"
#include "sources_sinks/withdrawal_zone.hpp"

namespace q5 {
namespace {

constexpr double WARM = 998.0;
constexpr double COLD = 999.5;
constexpr double AREA[] = {0.0, 0.0, 10.0, 8.0, 6.0, 4.0, 0.0};

// Buoyancy frequency from the outlet layer to a layer dz away across the step.
double frequency(double rho_outlet, double dz) { return std::sqrt(9.81 * (COLD - WARM) / (rho_outlet * dz + 1e-20)); }

class TwoLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 15; ++i) {
      for (int k = 2; k <= 5; ++k) {
        m.main.WATER_DENSITY(k, i) = k <= 3 ? WARM : COLD;
        m.main.T2(k, i) = k <= 3 ? 20.0 : 10.0;
      }
    }
    column.at_branch(1);
  }
  void withdrawal(double flow, double elevation, int top, int bottom) {
    auto& st = m.structures;
    st.QWD(1) = flow;
    st.WITHDRAWAL_ELEVATION(1) = elevation;
    st.WITHDRAWAL_TOP_LAYER(1) = top;
    st.WITHDRAWAL_BOTTOM_LAYER(1) = bottom;
    m.global.WITHDRAWAL_INDEX = 1;
    m.global.SEGMENT_INDEX = 3;
  }
  void outlet(double flow, double elevation, bool point, double width) {
    auto& st = m.structures;
    st.QSTR(1, 1) = flow;
    st.STRUCTURE_ELEVATION(1, 1) = elevation;
    st.STRUCTURE_TOP_LAYER(1, 1) = 2;
    st.STRUCTURE_BOTTOM_LAYER(1, 1) = 5;
    st.STRUCTURE_POINT_SINK(1, 1) = point;
    st.STRUCTURE_WIDTH(1, 1) = width;
  }
  static testing::SetupCounts counts() {
    testing::SetupCounts c;
    c.withdrawals = 1;
    return c;
  }
  testing::ColumnModel column{counts()};
  Model& m = column.model;
};

// A small flow from the warm layer: the zone's lower edge lies in the cold
// water, whose density difference is the full step, so the cold layers give
// nothing and the warm layers share the flow by their face areas.
TEST_F(TwoLayers, SmallFlowFromTheWarmLayerDrawsOnlyWarmWater) {
  withdrawal(0.1, 103.5, 2, 5);
  LATERAL_WITHDRAWAL_ZONE(m);
  const auto& st = m.structures;
  EXPECT_EQ(st.WITHDRAWAL_ZONE_TOP(1), 2);
  EXPECT_EQ(st.WITHDRAWAL_ZONE_BOTTOM(1), 5);
  EXPECT_NEAR(st.QSW(2, 1), 0.1 * 10.0 / 18.0, 1e-15);
  EXPECT_NEAR(st.QSW(3, 1), 0.1 * 8.0 / 18.0, 1e-15);
  EXPECT_EQ(st.QSW(4, 1), 0.0);
  EXPECT_EQ(st.QSW(5, 1), 0.0);
  EXPECT_NEAR(st.WITHDRAWAL_OUTFLOW_TEMPERATURE(1), 20.0, 1e-12);
}

// A large flow from the cold layer: no layer above stops the zone (its
// half-height h reaches beyond the surface), so the density difference at the
// upper edge is extrapolated, d_t = 1.5 h / 2.5, and each warm layer's weight is
// 1 - (2.5 / h)^2 of its face area; the cold layers are uniform and give their
// whole face areas.
TEST_F(TwoLayers, LargeFlowFromTheColdLayerReachesTheSurface) {
  const double q = 2.0;
  withdrawal(q, 102.5, 2, 5);
  // upward search: 1.5 m to the top of layer 3, 2.5 m to the top of layer 2
  ASSERT_GT(std::pow(q / frequency(COLD, 1.5), 0.333333), 1.5);
  const double h = std::pow(q / frequency(COLD, 2.5), 0.333333);
  ASSERT_GT(h, 2.5);
  const double warm_share = 1.0 - std::pow(2.5 / h, 2);
  const double w[] = {0.0, 0.0, warm_share * 10.0, warm_share * 8.0, 6.0, 4.0};
  const double total = w[2] + w[3] + w[4] + w[5];
  LATERAL_WITHDRAWAL_ZONE(m);
  const auto& st = m.structures;
  double t = 0.0;
  for (int k = 2; k <= 5; ++k) {
    EXPECT_NEAR(st.QSW(k, 1), q * w[k] / total, 1e-9) << k;
    t += q * w[k] / total * (k <= 3 ? 20.0 : 10.0) / q;
  }
  EXPECT_NEAR(st.WITHDRAWAL_OUTFLOW_TEMPERATURE(1), t, 1e-9);
  double estimate = 0.0;
  LATERAL_WITHDRAWAL_ZONE_ESTIMATE(m, 1, estimate, 102.5);
  EXPECT_NEAR(estimate, t, 1e-12);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(st.QSW(k, 1), 0.0) << "the estimate clears the layer flows";
}

// The same draw through a line-sink outlet 4 m wide at the dam: half-height
// sqrt(2 Q / (b N)).
TEST_F(TwoLayers, LineSinkOutletFromTheColdLayer) {
  const double q = 2.0;
  outlet(q, 102.5, false, 4.0);
  m.main.U.fill(1.0);
  const double h = std::sqrt(2.0 * q / (4.0 * frequency(COLD, 2.5)));
  ASSERT_GT(std::sqrt(2.0 * q / (4.0 * frequency(COLD, 1.5))), 1.5);
  ASSERT_GT(h, 2.5);
  const double warm_share = 1.0 - std::pow(2.5 / h, 2);
  const double w[] = {0.0, 0.0, warm_share * 10.0, warm_share * 8.0, 6.0, 4.0};
  const double total = w[2] + w[3] + w[4] + w[5];
  STRUCTURE_WITHDRAWAL_ZONE(m, 1);
  const auto& st = m.structures;
  double t = 0.0;
  for (int k = 2; k <= 5; ++k) {
    EXPECT_NEAR(st.OUTLET_LAYER_OUTFLOW(k), q * w[k] / total, 1e-9) << k;
    EXPECT_EQ(st.QOUT(k, 1), st.OUTLET_LAYER_OUTFLOW(k)) << k;
    t += w[k] / total * (k <= 3 ? 20.0 : 10.0);
  }
  EXPECT_NEAR(st.STRUCTURE_OUTFLOW_TEMPERATURE(1, 1), t, 1e-9);
  // the table's last outlet is done: faces without outflow carry no velocity
  EXPECT_EQ(m.main.U(1, 5), 0.0);
  EXPECT_EQ(m.main.U(6, 5), 0.0);
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(m.main.U(k, 5), 1.0);
  double estimate = 0.0;
  STRUCTURE_WITHDRAWAL_ZONE_ESTIMATE(m, 1, estimate, 102.5);
  EXPECT_NEAR(estimate, t, 1e-12);
  EXPECT_NEAR(st.QOUT(2, 1), q * w[2] / total, 1e-9) << "the estimate changes no flow";
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(st.OUTLET_LAYER_OUTFLOW(k), 0.0);
}

// An outlet below its own bottom-layer limit moves to the surface, out of its
// zone (layers 3-4); the zone's layers differ from the surface by the whole
// step, so no layer carries weight: the outlet layer clamped into the zone
// (layer 3) gives the whole flow, instead of a division by zero.
TEST_F(TwoLayers, ZoneWithoutWeightGivesTheFlowToTheClampedOutletLayer) {
  for (int k = 3; k <= 5; ++k) {
    m.main.WATER_DENSITY(k, 3) = COLD;
    m.main.T2(k, 3) = 10.0;
  }
  withdrawal(0.1, 101.5, 3, 4);
  LATERAL_WITHDRAWAL_ZONE(m);
  const auto& st = m.structures;
  EXPECT_EQ(st.WITHDRAWAL_ZONE_TOP(1), 3);
  EXPECT_EQ(st.WITHDRAWAL_ZONE_BOTTOM(1), 4);
  EXPECT_EQ(st.QSW(3, 1), 0.1);
  EXPECT_EQ(st.QSW(4, 1), 0.0);
  EXPECT_EQ(st.WITHDRAWAL_OUTFLOW_TEMPERATURE(1), 10.0);
}

TEST_F(TwoLayers, UniformColumnSharesByFaceArea) {
  for (int k = 2; k <= 5; ++k) m.main.WATER_DENSITY(k, 3) = WARM;
  withdrawal(2.8, 103.5, 2, 5);
  LATERAL_WITHDRAWAL_ZONE(m);
  for (int k = 2; k <= 5; ++k) EXPECT_NEAR(m.structures.QSW(k, 1), 2.8 * AREA[k] / 28.0, 1e-12) << k;
}

TEST_F(TwoLayers, OutletAboveTheSurfaceOrBelowTheBedStaysInTheColumn) {
  for (int k = 2; k <= 5; ++k) m.main.WATER_DENSITY(k, 3) = WARM;
  withdrawal(1.0, 120.0, 2, 5);
  LATERAL_WITHDRAWAL_ZONE(m);
  double sum = 0.0;
  for (int k = 2; k <= 5; ++k) sum += m.structures.QSW(k, 1);
  EXPECT_NEAR(sum, 1.0, 1e-12);
  withdrawal(1.0, 90.0, 2, 5);
  LATERAL_WITHDRAWAL_ZONE(m);
  sum = 0.0;
  for (int k = 2; k <= 5; ++k) sum += m.structures.QSW(k, 1);
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST_F(TwoLayers, NoFlowMarksTheOutflowAndTheEstimateIsZero) {
  withdrawal(0.0, 103.5, 2, 5);
  LATERAL_WITHDRAWAL_ZONE(m);
  const auto& st = m.structures;
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(st.QSW(k, 1), 0.0);
  EXPECT_EQ(st.WITHDRAWAL_OUTFLOW_TEMPERATURE(1), -99.0);
  EXPECT_EQ(st.WITHDRAWAL_ZONE_TOP(1), 2);
  double estimate = 1.0;
  LATERAL_WITHDRAWAL_ZONE_ESTIMATE(m, 1, estimate, 103.5);
  EXPECT_EQ(estimate, 0.0);
}

// A negative outflow is no outflow: one warning until the flow turns
// non-negative again, never a NaN.
TEST_F(TwoLayers, NegativeFlowIsNoOutflowWithOneWarning) {
  column.open_message_files();
  withdrawal(-0.5, 103.5, 2, 5);
  m.global.JDAY = 130.5;
  LATERAL_WITHDRAWAL_ZONE(m);
  const auto& st = m.structures;
  EXPECT_EQ(st.QWD(1), 0.0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(st.QSW(k, 1), 0.0);
  EXPECT_EQ(st.WITHDRAWAL_OUTFLOW_TEMPERATURE(1), -99.0);
  withdrawal(-0.5, 103.5, 2, 5);
  LATERAL_WITHDRAWAL_ZONE(m);  // still negative: no second warning
  withdrawal(0.2, 103.5, 2, 5);
  LATERAL_WITHDRAWAL_ZONE(m);
  withdrawal(-0.25, 103.5, 2, 5);
  LATERAL_WITHDRAWAL_ZONE(m);  // negative again: warned again
  outlet(-1.0, 103.0, true, 0.0);
  STRUCTURE_WITHDRAWAL_ZONE(m, 1);
  EXPECT_EQ(st.QSTR(1, 1), 0.0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(st.QOUT(k, 1), 0.0);
  EXPECT_TRUE(m.global.WARNING_WRITTEN);
  EXPECT_EQ(column.warnings(),
            " Withdrawal 1 at segment 3 has the negative outflow -0.5 m3/s at day 130.5 : taken as no outflow\n"
            " Withdrawal 1 at segment 3 has the negative outflow -0.25 m3/s at day 130.5 : taken as no outflow\n"
            " Outlet 1 of branch 1 has the negative outflow -1.0 m3/s at day 130.5 : taken as no outflow\n");
}

}  // namespace
}  // namespace q5
