/*
 * Compares weir and gate discharges with values worked out by hand. Tables of named cases feed
 * levels and coefficients to weir_discharge and gate_discharge, with emphasis on the exact points
 * where one flow form gives way to another. Two further tests run GATE_FLOW on a Model and read
 * the result from GATE_DISCHARGE, after creating the gate arrays they need.
 */
#include "structures/weir_gate_discharge.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "state/model.hpp"

namespace q5 {
namespace {

// The defaults describe still water with a receiving segment, so a case names velocity head or
// receiver where it matters.
StructureLevels levels(Real up, Real down, Real velocity_head = 0.0, bool receives = true) {
  return {up, down, velocity_head, receives};
}

TEST(WeirDischarge, FreeSubmergedAndReverseAgainstHandCalculations) {
  const WeirCoefficients c{2.0, 1.5, 3.0, 0.5};
  struct Case {
    const char* what;
    StructureLevels h;
    Real crest;
    Real expected;
  } cases[] = {
      {"free, tail water below the crest", levels(12.0, 9.0), 10.0, 2.0 * std::pow(2.0, 1.5)},
      {"both levels below the crest", levels(9.5, 9.0), 10.0, 0.0},
      {"upstream exactly at the crest", levels(10.0, 5.0), 10.0, 0.0},
      // 67/100 is the double nearest 0.67: exactly the threshold, so free flow.
      {"submergence ratio exactly 0.67", levels(100.0, 67.0), 0.0, 2.0 * 1000.0},
      {"submerged", levels(100.0, 67.5), 0.0, 3.0 * std::sqrt(32.5)},
      {"submerged reverse", levels(67.5, 100.0), 0.0, -3.0 * std::sqrt(32.5)},
      {"velocity head keeps it free", levels(100.0, 68.0, 2.0), 0.0, 2000.0},
      {"without a receiving segment never submerged", levels(100.0, 90.0, 0.0, false), 0.0, 2000.0},
      {"outfall below a crest under -1 m: reverse", levels(-3.0, -1.0, 0.0, false), -2.0, -2.0},
  };
  // The velocity head counts in the submergence ratio but not in the free head: 68 / (100 + 2) is
  // about 0.667, below 0.67, and the flow stays 2 * 100^1.5 = 2000. Without it the ratio 0.68
  // would be submerged.
  for (const auto& k : cases) EXPECT_NEAR(weir_discharge(k.h, k.crest, c), k.expected, 1e-12) << k.what;
  const WeirCoefficients never_submerged{2.0, 1.5, 0.0, 0.5};
  EXPECT_NEAR(weir_discharge(levels(100.0, 90.0), 0.0, never_submerged), 2000.0, 1e-12);
}

TEST(GateDischarge, OrificeWeirAndLimitsAgainstHandCalculations) {
  const GateCoefficients c{1.5, 0.5, 1.0, 2.0, 0.5, 1.0, {3.0, 1.5, 4.0, 0.5}};
  struct Case {
    const char* what;
    StructureLevels h;
    Real opening;
    Real expected;
  } cases[] = {
      {"free orifice", levels(4.0, -1.0), 1.0, 1.5 * 2.0 * 1.0},
      {"submerged orifice", levels(4.0, 3.0), 2.0, 2.0 * 1.0 * 2.0},
      {"submerged orifice reverse", levels(3.0, 4.0), 2.0, -2.0 * 1.0 * 2.0},
      {"orifice at ratio exactly 0.67 is free", levels(100.0, 67.0), 1.0, 1.5 * 10.0},
      {"weir at an opening of exactly 0.8 H", levels(5.0, -1.0), 4.0, 3.0 * std::pow(5.0, 1.5)},
      {"just below 0.8 H: orifice", levels(5.0, -1.0), 3.999, 1.5 * std::sqrt(5.0) * 3.999},
      {"free weir over tail water above the sill", levels(5.0, 1.0), 4.0, 3.0 * 8.0},
      {"submerged weir", levels(5.0, 4.0), 4.0, 4.0 * 1.0},
      {"zero opening", levels(50.0, -1.0), 0.0, 0.0},
      {"both levels exactly at the sill", levels(0.0, 0.0), 1.0, 0.0},
  };
  // The switch to weir flow is at 0.8 H: for H = 5 an opening of 4.0 is a weir and 3.999 an
  // orifice. A free weir with tail water above the sill loses that depth from its head, (5 -
  // 1)^1.5 = 8.
  for (const auto& k : cases) EXPECT_NEAR(gate_discharge(k.h, 0.0, k.opening, c), k.expected, 1e-12) << k.what;

  // Without a submerged form, g3 is a reference elevation for the free head.
  GateCoefficients reference = c;
  reference.submerged_coefficient = 0.0;
  reference.weir.free_coefficient = 0.0;
  // The free head is 4.0 - 1.0 = 3.0, and the ratio 3.5 / 4.0 = 0.875 no longer makes the orifice
  // submerged.
  EXPECT_NEAR(gate_discharge(levels(4.0, 3.5), 0.0, 1.0, reference), 1.5 * std::sqrt(3.0), 1e-12);
}

TEST(GateDischarge, AFlowGateDeliversItsScheduledValueAsItStands) {
  Model m;
  m.global.GATE_COUNT = 2;
  auto& st = m.structures;
  st.GATE_SCHEDULE_TYPE.create(2);
  st.GATE_OPENING.create(2);
  st.GATE_DISCHARGE.create(2);
  st.GATE_SCHEDULE_TYPE(1) = Word("    FLOW");
  st.GATE_SCHEDULE_TYPE(2) = Word("    FLOW");
  st.GATE_OPENING(1) = 12.5;
  // A negative scheduled flow is valid and must keep its sign, unlike a negative opening.
  st.GATE_OPENING(2) = -3.25;
  GATE_FLOW(m);
  EXPECT_EQ(st.GATE_DISCHARGE(1), 12.5);
  EXPECT_EQ(st.GATE_DISCHARGE(2), -3.25);
}

TEST(GateDischarge, ANegativeScheduledOpeningIsAFatalErrorAndTheGateCarriesNothing) {
  Model m;
  m.global.GATE_COUNT = 1;
  auto& st = m.structures;
  st.GATE_SCHEDULE_TYPE.create(1);
  st.GATE_OPENING.create(1);
  st.GATE_DISCHARGE.create(1);
  st.GATE_SCHEDULE_TYPE(1) = "        ";
  st.GATE_OPENING(1) = -0.5;
  // A non-zero start value shows that GATE_FLOW itself sets the discharge to zero.
  st.GATE_DISCHARGE(1) = 7.0;
  GATE_FLOW(m);
  EXPECT_TRUE(m.global.FATAL_ERROR);
  EXPECT_EQ(st.GATE_DISCHARGE(1), 0.0);
}

}  // namespace
}  // namespace q5
