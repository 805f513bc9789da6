/*
 * Checks the gas content of water released by spillways and gates against values worked out by
 * hand. The saturation functions are tested first, and the later tests use them to build their
 * expected values. The fixture prepares one structure of each kind, gate() loads the coefficients
 * and discharge, and below_gate() runs TOTAL_DISSOLVED_GAS, which replaces the incoming content
 * through its last argument.
 */
#include "structures/dissolved_gas.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "state/model.hpp"

namespace q5 {
namespace {

TEST(DissolvedGas, SaturationAtTwentyDegrees) {
  EXPECT_NEAR(oxygen_saturation(20.0, 1.0), 9.09, 0.02);
  // Saturation must be proportional to the pressure factor; the next test relies on this to obtain
  // exactly 9 g/m3.
  EXPECT_NEAR(oxygen_saturation(20.0, 0.9), 0.9 * oxygen_saturation(20.0, 1.0), 1e-12);
  EXPECT_NEAR(total_gas_saturation(20.0, 1.0, 10.0), 15.1, 0.1);
}

// One spillway and one gate, water body 1 with a dew point of 10 C.
struct GasFixture : ::testing::Test {
  Model m;
  void SetUp() override {
    m.global.JW = 1;
    m.surfhe.TDEW.create(1);
    m.surfhe.TDEW(1) = 10.0;
    auto& gas = m.tdgas;
    for (auto* a : {&gas.SPILLWAY_GAS_COEFFICIENT_A, &gas.SPILLWAY_GAS_COEFFICIENT_B, &gas.SPILLWAY_GAS_COEFFICIENT_C,
                    &gas.GATE_GAS_COEFFICIENT_A, &gas.GATE_GAS_COEFFICIENT_B, &gas.GATE_GAS_COEFFICIENT_C})
      a->create(1);
    gas.SPILLWAY_GAS_EQUATION.create(1);
    gas.GATE_GAS_EQUATION.create(1);
    m.structures.SPILLWAY_DISCHARGE.create(1);
    m.structures.GATE_DISCHARGE.create(1);
  }
  // All inputs of the gate are overwritten at once, so no case inherits a value from the one
  // before.
  void gate(int equation, Real a, Real b, Real c, Real q) {
    m.tdgas.GATE_GAS_EQUATION(1) = equation;
    m.tdgas.GATE_GAS_COEFFICIENT_A(1) = a;
    m.tdgas.GATE_GAS_COEFFICIENT_B(1) = b;
    m.tdgas.GATE_GAS_COEFFICIENT_C(1) = c;
    m.structures.GATE_DISCHARGE(1) = q;
  }
  // The content is passed by value here and then updated in place by the call, so the caller's
  // number stays unchanged.
  Real below_gate(Real t, Real pressure, Real incoming, int total_gas = 0) {
    TOTAL_DISSOLVED_GAS(m, total_gas, pressure, 1, 1, t, incoming);
    return incoming;
  }
};

TEST_F(GasFixture, GateExampleOfOneHundredAndThirtyPercent) {
  // A pressure factor that makes the oxygen saturation 9 g/m3 at 20 C.
  const Real pressure = 9.0 / oxygen_saturation(20.0, 1.0);
  gate(1, 0.0, 130.0, 0.0, 25.0);
  // B = 130 with A = 0 gives 130 percent, and 1.3 x 9 = 11.7 whatever the incoming 4.0.
  EXPECT_NEAR(below_gate(20.0, pressure, 4.0), 11.7, 1e-12);
}

TEST_F(GasFixture, LinearAndExponentialFormsAreCappedAndFloored) {
  const Real cs = oxygen_saturation(15.0, 1.0);
  struct Case {
    int equation;
    Real a, b, c, q, expected;
  } cases[] = {
      {1, 0.0, 120.0, 0.0, 500.0, 1.2 * cs},
      {1, 0.0, 90.0, 0.0, 500.0, cs},                      // never below saturation
      {1, 0.0, 200.0, 0.0, 500.0, 1.45 * cs},              // never above 145 %
      {1, 1.0, 100.0, 0.0, 1000.0 / 0.035313, 1.45 * cs},  // 100 + 1000 kcfs x 1 capped
      {1, 0.2, 100.0, 0.0, 100.0 / 0.035313, 1.2 * cs},    // 0.2 x 100 kcfs + 100
      {2, 125.0, 0.0, 3.0, 77.0, 1.25 * cs},               // B = 0: S = A
      {2, 10.0, 100.0, 0.0, 77.0, 1.1 * cs},               // B exp(0) + A
      {1, 1.0, 100.0, 0.0, -50.0, cs},                     // reverse flow lowers S; floor holds
  };
  // The factor 0.035313 turns the discharge into kcfs. In the last case, 100 - 50 x 0.035313 is
  // about 98.2 percent, which the floor raises to 100.
  for (const auto& k : cases) {
    gate(k.equation, k.a, k.b, k.c, k.q);
    EXPECT_NEAR(below_gate(15.0, 1.0, 3.0), k.expected, 1e-9) << k.equation << " " << k.a << " " << k.b;
  }
}

TEST_F(GasFixture, ReaerationMovesTheContentTowardSaturation) {
  const Real cs = oxygen_saturation(10.0, 1.0);
  gate(3, 0.0, 5.0, 1.0, 10.0);
  EXPECT_DOUBLE_EQ(below_gate(10.0, 1.0, 4.0), 4.0);  // A B C = 0: unchanged
  gate(0, 1.0, 2.0, 1.0, 10.0);
  EXPECT_DOUBLE_EQ(below_gate(10.0, 1.0, cs), cs);
  // With A B C = 2 the divisor r is about 1.99, so one passage roughly halves the distance to
  // saturation, from below or above.
  const Real r = 1.0 + 0.38 * 2.0 * (1.0 - 0.11) * (1.0 + 0.46);
  EXPECT_NEAR(below_gate(10.0, 1.0, 4.0), cs - (cs - 4.0) / r, 1e-12);
  EXPECT_NEAR(below_gate(10.0, 1.0, 2.0 * cs), cs + cs / r, 1e-12);  // supersaturation reduced alike
}

TEST_F(GasFixture, SpillwayAndTotalGasTakeTheirOwnCoefficientsAndSaturation) {
  m.tdgas.SPILLWAY_GAS_EQUATION(1) = 1;
  m.tdgas.SPILLWAY_GAS_COEFFICIENT_B(1) = 110.0;
  gate(1, 0.0, 140.0, 0.0, 1.0);
  Real c = 0.0;
  // The fourth argument is 0 for a spillway and 1 for a gate. The gate's 140 percent differs from
  // the spillway's 110, so using the wrong coefficients would show.
  TOTAL_DISSOLVED_GAS(m, 1, 1.0, 0, 1, 20.0, c);
  EXPECT_NEAR(c, 1.1 * total_gas_saturation(20.0, 1.0, 10.0), 1e-12);
}

}  // namespace
}  // namespace q5
