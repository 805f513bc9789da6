// The outflow records of the withdrawal zone carry the gas change of the
// spillway or gate that the water leaves through: dissolved oxygen and total
// dissolved gas against the structure's formula at the outflow temperature,
// their saturation percentages, and records left as drawn when the structure
// has no gas transfer or the outlet draws nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "sources_sinks/column_fixture.hpp"
#include "sources_sinks/withdrawal_zone.hpp"
#include "structures/dissolved_gas.hpp"

namespace q5 {
namespace {

constexpr double PRESSURE = 0.95;  // altitude pressure factor (atm)
constexpr double DEW_POINT = 8.0;  // deg C

class OutflowGas : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& g = m.global;
    oxygen = g.DO_CONSTITUENT_INDEX;
    gas = 1;  // the generic constituent that is the total dissolved gas
    ASSERT_NE(oxygen, gas);
    g.GAS_GENERIC_NUMBER = 1;
    g.GAS_GENERIC_INDEX = gas;
    g.CONSTITUENTS_ON = true;
    m.logicc.DERIVED_CONSTITUENTS_ON = true;
    m.main.DERIVED_OUTPUT_COUNT.fill(0);  // the percentage slots are written unlisted
    m.kinetic.ACTIVE_CONSTITUENT_COUNT = 2;
    m.kinetic.ACTIVE_CONSTITUENT_LIST(1) = gas;
    m.kinetic.ACTIVE_CONSTITUENT_LIST(2) = oxygen;
    m.kinetic.PRESSURE_FACTOR.fill(PRESSURE);
    m.surfhe.TDEW.fill(DEW_POINT);
    // a uniform column at 12 C (the zone takes the layers by face area)
    // holding 6 g/m3 of oxygen and 14 g/m3 of gas in every layer
    m.main.T2.fill(12.0);
    for (int i = 1; i <= m.global.SEGMENT_COUNT; ++i)
      for (int k = 1; k <= m.global.LAYER_COUNT; ++k) {
        m.kinetic.CONCENTRATION_NONNEGATIVE(k, i, oxygen) = 6.0;
        m.kinetic.CONCENTRATION_NONNEGATIVE(k, i, gas) = 14.0;
      }
    column.at_branch(1);
    auto& tg = m.tdgas;
    tg.SPILLWAY_GAS_EQUATION(1) = 1;  // 120 % of saturation whatever the flow
    tg.SPILLWAY_GAS_COEFFICIENT_A(1) = 0.0;
    tg.SPILLWAY_GAS_COEFFICIENT_B(1) = 120.0;
    tg.GATE_GAS_EQUATION(1) = 3;  // re-aeration toward saturation
    tg.GATE_GAS_COEFFICIENT_A(1) = 1.5;
    tg.GATE_GAS_COEFFICIENT_B(1) = 0.8;
    tg.GATE_GAS_COEFFICIENT_C(1) = 2.0;
    m.structures.SPILLWAY_DISCHARGE(1) = 3.0;
    m.structures.GATE_DISCHARGE(1) = 3.0;
  }
  // The sources-and-sinks step's mark of the structure the outflow leaves through.
  void through(bool transfer, int kind) {
    m.structures.STRUCTURE_GAS_TRANSFER_ON = transfer;
    m.structures.STRUCTURE_GAS_KIND = kind;
    m.structures.STRUCTURE_GAS_NUMBER = 1;
  }
  void lateral(double flow) {
    auto& st = m.structures;
    st.QWD(1) = flow;
    st.WITHDRAWAL_ELEVATION(1) = 103.5;
    st.WITHDRAWAL_TOP_LAYER(1) = 2;
    st.WITHDRAWAL_BOTTOM_LAYER(1) = 5;
    m.global.WITHDRAWAL_INDEX = 1;
    m.global.SEGMENT_INDEX = 3;
    LATERAL_WITHDRAWAL_ZONE(m);
  }
  void outlet(double flow) {
    auto& st = m.structures;
    st.QSTR(1, 1) = flow;
    st.STRUCTURE_ELEVATION(1, 1) = 103.5;
    st.STRUCTURE_TOP_LAYER(1, 1) = 2;
    st.STRUCTURE_BOTTOM_LAYER(1, 1) = 5;
    st.STRUCTURE_POINT_SINK(1, 1) = true;
    STRUCTURE_WITHDRAWAL_ZONE(m, 1);
  }
  static testing::SetupCounts counts() {
    testing::SetupCounts c;
    c.withdrawals = 1;
    c.spillways = 1;
    c.gates = 1;
    return c;
  }
  testing::ColumnModel column{counts()};
  Model& m = column.model;
  int oxygen = 0, gas = 0;
};

TEST_F(OutflowGas, ASpillwayOfOneHundredAndTwentyPercentSetsBothRecords) {
  const double o2_saturation = std::exp(7.7117 - 1.31403 * std::log(12.0 + 45.93)) * PRESSURE;
  const double vapour = 0.001316 * std::exp(2.3026 * (7.5 * DEW_POINT / (DEW_POINT + 237.3) + 0.6609));
  const double gas_saturation = (PRESSURE - vapour) * 1229872.0 * (1.8816e-5 - 4.116e-7 * 12.0 + 4.6e-9 * 144.0);
  const int last = m.global.DERIVED_CONSTITUENT_COUNT;
  const auto& st = m.structures;

  through(true, 0);
  lateral(2.0);
  EXPECT_NEAR(st.WITHDRAWAL_OUTFLOW_TEMPERATURE(1), 12.0, 1e-12);
  EXPECT_NEAR(st.LATERAL_OUTFLOW_CONCENTRATION(1, oxygen), 1.2 * o2_saturation, 1e-12);
  EXPECT_NEAR(st.LATERAL_OUTFLOW_CONCENTRATION(1, gas), 1.2 * gas_saturation, 1e-10);
  EXPECT_NEAR(st.LATERAL_OUTFLOW_DERIVED(1, 16), 120.0, 1e-10);
  EXPECT_NEAR(st.LATERAL_OUTFLOW_DERIVED(1, last), 120.0, 1e-10);
  EXPECT_NEAR(st.AIR_VAPOR_PRESSURE, vapour, 1e-15);

  outlet(2.0);
  EXPECT_NEAR(st.STRUCTURE_OUTFLOW_CONCENTRATION(1, 1, oxygen), 1.2 * o2_saturation, 1e-12);
  EXPECT_NEAR(st.STRUCTURE_OUTFLOW_CONCENTRATION(1, 1, gas), 1.2 * gas_saturation, 1e-10);
  EXPECT_NEAR(st.STRUCTURE_OUTFLOW_DERIVED(1, 1, 16), 120.0, 1e-10);
  EXPECT_NEAR(st.STRUCTURE_OUTFLOW_DERIVED(1, 1, last), 120.0, 1e-10);
}

// A gate's re-aeration form moves the drawn concentration toward saturation
// by the deficit ratio r = 1 + 0.38 A B C (1 - 0.11 C)(1 + 0.046 T).
TEST_F(OutflowGas, AGateReaeratesTheDrawnWater) {
  const double o2_saturation = std::exp(7.7117 - 1.31403 * std::log(12.0 + 45.93)) * PRESSURE;
  const double r = 1.0 + 0.38 * 1.5 * 0.8 * 2.0 * (1.0 - 0.11 * 2.0) * (1.0 + 0.046 * 12.0);
  through(true, 1);
  lateral(2.0);
  const auto& st = m.structures;
  EXPECT_NEAR(st.LATERAL_OUTFLOW_CONCENTRATION(1, oxygen), o2_saturation - (o2_saturation - 6.0) / r, 1e-12);
  EXPECT_NEAR(st.LATERAL_OUTFLOW_DERIVED(1, 16),
              100.0 * st.LATERAL_OUTFLOW_CONCENTRATION(1, oxygen) / o2_saturation, 1e-10);
}

TEST_F(OutflowGas, WithoutTransferOrWithoutOutflowTheRecordsStayAsDrawn) {
  const auto& st = m.structures;
  through(false, 0);
  lateral(2.0);
  outlet(2.0);
  EXPECT_NEAR(st.LATERAL_OUTFLOW_CONCENTRATION(1, oxygen), 6.0, 1e-12);
  EXPECT_NEAR(st.LATERAL_OUTFLOW_CONCENTRATION(1, gas), 14.0, 1e-12);
  EXPECT_NEAR(st.STRUCTURE_OUTFLOW_CONCENTRATION(1, 1, oxygen), 6.0, 1e-12);
  EXPECT_NEAR(st.STRUCTURE_OUTFLOW_CONCENTRATION(1, 1, gas), 14.0, 1e-12);

  through(true, 0);
  lateral(0.0);
  outlet(0.0);
  EXPECT_EQ(st.LATERAL_OUTFLOW_CONCENTRATION(1, oxygen), -99.0);
  EXPECT_EQ(st.LATERAL_OUTFLOW_CONCENTRATION(1, gas), -99.0);
  EXPECT_EQ(st.STRUCTURE_OUTFLOW_CONCENTRATION(1, 1, oxygen), -99.0);
  EXPECT_EQ(st.STRUCTURE_OUTFLOW_CONCENTRATION(1, 1, gas), -99.0);
}

}  // namespace
}  // namespace q5
