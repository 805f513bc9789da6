// Surface gas transfer: the lake, river and estuary formulas at the points
// where their forms change, the floor of 0.6 m/day and what takes it (no
// formula, a dry downstream face, an undefined power), the temperature
// factor, the segment's own face and surface read from the model, and the
// start-up warning for a reaeration card that selects no formula.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kinetics/gas_transfer.hpp"
#include "kinetics/kinetics_branch_fixture.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr Real PER_DAY = 1.0 / 86400.0;  // m/day in m/s
constexpr Real FLOOR = 0.6 * PER_DAY;

SurfaceExchange lake(int equation, Real wind) {
  SurfaceExchange s;
  s.family = ReaerationFamily::lake;
  s.equation = equation;
  s.wind = wind;
  return s;
}

// A river face of unit width: depth = area.
SurfaceExchange river(int equation, Real depth, Real flow, Real slope = 0.001) {
  SurfaceExchange s;
  s.family = ReaerationFamily::river;
  s.equation = equation;
  s.face_area = depth;
  s.face_width = 1.0;
  s.face_flow = flow;
  s.slope = slope;
  s.surface_width = 1.0;
  return s;
}

TEST(GasTransfer, LakeFormulasAtTheirBreakPointsAndTheFloor) {
  EXPECT_NEAR(surface_transfer_velocity(lake(1, 10.0)), 8.64 * PER_DAY, 1e-18);
  // Calm water: 0.5 and 0.398 m/day are raised to the floor, 0.64 passes it.
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(lake(6, 0.0)), FLOOR);
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(lake(13, 0.0)), FLOOR);
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(lake(8, 0.0)), 0.64 * PER_DAY);
  // Equation 5 stops growing at 11 m/s.
  EXPECT_EQ(surface_transfer_velocity(lake(5, 20.0)), surface_transfer_velocity(lake(5, 11.0)));
  EXPECT_NEAR(surface_transfer_velocity(lake(5, 11.0)),
              0.000176256 / ((200.0 - 60.0 * std::sqrt(11.0)) * 1e-6) * PER_DAY, 1e-15);
  // The two forms of equation 2 meet at 3.5 m/s; the user form.
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(lake(2, 5.0)), 0.057 * 25.0 * PER_DAY);
  SurfaceExchange user = lake(14, 4.0);
  user.c1 = 0.3, user.c2 = 0.5, user.c3 = 1.5;
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(user), (0.5 * 8.0 + 0.3) * PER_DAY);
}

TEST(GasTransfer, RiverAutomaticChoiceByDepthThenVelocity) {
  const Real feet = 3.2808;
  const auto owens = [&](Real h, Real u) { return 21.64 * std::pow(feet * u, 0.67) / std::pow(feet * h, 1.85) * h; };
  const auto oconnor = [&](Real h, Real u) {
    return 12.96 * std::sqrt(feet * u) / (std::sqrt(feet * h) * feet * h) * h;
  };
  const auto churchill = [&](Real h, Real u) { return 11.57 * std::pow(feet * u, 0.969) / std::pow(feet * h, 1.673) * h; };
  // 2 ft deep takes the shallow-stream form whatever the velocity; deeper, a
  // fast stream the Churchill form.
  const Real two_feet = 2.0 / feet;
  ASSERT_EQ(feet * two_feet, 2.0);
  EXPECT_NEAR(surface_transfer_velocity(river(0, two_feet, two_feet * 1.0)), owens(two_feet, 1.0) * PER_DAY, 1e-15);
  const Real deeper = 2.01 / feet;
  EXPECT_NEAR(surface_transfer_velocity(river(0, deeper, deeper * 1.0)), churchill(deeper, 1.0) * PER_DAY, 1e-15);
  // 1.8 ft/s exactly is slow (O'Connor-Dobbins); just above, a 1 m deep
  // stream is deeper than 23.375 - 11.875 U' ft and takes the Churchill form.
  const Real slow = 1.8 / feet;
  ASSERT_EQ(feet * slow, 1.8);
  EXPECT_NEAR(surface_transfer_velocity(river(0, 1.0, slow)), oconnor(1.0, slow) * PER_DAY, 1e-15);
  const Real faster = 1.81 / feet;
  EXPECT_NEAR(surface_transfer_velocity(river(0, 1.0, faster)), churchill(1.0, faster) * PER_DAY, 1e-15);
  // The estuary's equation 0 is the same choice.
  SurfaceExchange estuary = river(0, 1.0, slow);
  estuary.family = ReaerationFamily::estuary;
  EXPECT_EQ(surface_transfer_velocity(estuary), surface_transfer_velocity(river(0, 1.0, slow)));
}

TEST(GasTransfer, SmallStreamFormsBelowTheirFlowOnlyAndNoFlowTakesTheFloor) {
  const Real S = 0.001;
  // Pool and riffle (equation 7) on a face of 1 m2: U = Q.
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(river(7, 1.0, 0.0)), FLOOR);
  const Real q = 0.556;
  EXPECT_NEAR(surface_transfer_velocity(river(7, 1.0, q)),
              596.0 * std::pow(q * S, 0.528) * std::pow(q, -0.136) * PER_DAY, 1e-15);
  const Real below = 0.5;
  EXPECT_NEAR(surface_transfer_velocity(river(7, 1.0, -below)),
              517.0 * std::pow(below * S, 0.524) * std::pow(below, -0.242) * PER_DAY, 1e-15);
  // Channel control (equation 8) at the same flow takes its second form, with the surface width.
  // A face of 2 m2 under 2 m of width: 1 m deep, U = Q / 2.
  SurfaceExchange wide = river(8, 2.0, q);
  wide.face_width = 2.0;
  wide.surface_width = 30.0;
  EXPECT_NEAR(surface_transfer_velocity(wide), 142.0 * std::pow(0.5 * q * S, 0.333) * std::pow(30.0, -0.243) * PER_DAY,
              1e-15);
}

TEST(GasTransfer, WhatSelectsNoFormulaOrHasNoDefinedValueTakesTheFloor) {
  // Equations outside their tables, and a type word typed at the left.
  for (const SurfaceExchange& s : {lake(0, 10.0), lake(15, 10.0), river(11, 1.0, 1.0), river(-1, 1.0, 1.0)}) {
    EXPECT_DOUBLE_EQ(surface_transfer_velocity(s), FLOOR) << s.equation;
  }
  SurfaceExchange estuary = river(3, 1.0, 1.0);
  estuary.family = ReaerationFamily::estuary;
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(estuary), FLOOR);
  EXPECT_EQ(reaeration_family("RIVER   "), ReaerationFamily::unknown);
  EXPECT_EQ(reaeration_family("   RIVER"), ReaerationFamily::river);
  EXPECT_EQ(reaeration_family(" ESTUARY"), ReaerationFamily::estuary);
  SurfaceExchange unknown = lake(1, 10.0);
  unknown.family = reaeration_family("LAKE    ");
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(unknown), FLOOR);
  // A dry downstream face: no flow area, or no width at the surface.
  SurfaceExchange dry = river(1, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(dry), FLOOR);
  dry = river(1, 1.0, 1.0);
  dry.face_width = 0.0;
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(dry), FLOOR);
  // A slope against the flow under a square root (Thackston-Krenkel) and
  // under a fractional power (Melching-Flores).
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(river(5, 1.0, 1.0, -0.001)), FLOOR);
  EXPECT_DOUBLE_EQ(surface_transfer_velocity(river(7, 1.0, 1.0, -0.001)), FLOOR);
}

TEST(GasTransfer, TemperatureFactorAboutTwentyDegrees) {
  SurfaceExchange s = lake(1, 10.0);
  const Real at_20 = surface_transfer_velocity(s);
  s.temperature = 30.0;
  EXPECT_NEAR(surface_transfer_velocity(s) / at_20, 1.2676506, 1e-7);
  s = lake(6, 0.0);
  s.temperature = 30.0;
  EXPECT_NEAR(surface_transfer_velocity(s), FLOOR * std::pow(1.024, 10.0), 1e-18);
}

// The segment's own values: the surface temperature, the flow area of the
// downstream face from the surface layer to its bottom layer, the face width
// in the layer that holds the surface, the face flow and the branch slope.
TEST(GasTransfer, ReadsTheSegmentsSurfaceAndDownstreamFace) {
  Model model;
  testing::make_kinetics_branch(model);
  auto& g = model.global;
  model.kinetic.WATER_BODY_TYPE(1) = "   RIVER";
  model.kinetic.REAERATION_EQUATION(1) = 1;
  model.main.QC(2) = 12.0;
  model.trans.T1(2, 2) = 25.0;
  model.trans.T1(3, 2) = 5.0;
  g.SEGMENT_INDEX = 2;
  GAS_TRANSFER(model);
  // Face of segment 2: 10 + 8 + 6 m2 under a surface 10 m wide.
  const Real h = 24.0 / 10.0, u = 12.0 / 24.0;
  const Real rate = 12.96 * std::sqrt(3.2808 * u) / (std::sqrt(3.2808 * h) * 3.2808 * h);
  EXPECT_NEAR(model.kinetic.REAERATION_COEFFICIENT(2), rate * h * std::pow(1.024, 5.0) * PER_DAY, 1e-15);
  // The dry segment's face takes the floor.
  g.SEGMENT_INDEX = testing::DRY_SEGMENT;
  GAS_TRANSFER(model);
  EXPECT_DOUBLE_EQ(model.kinetic.REAERATION_COEFFICIENT(testing::DRY_SEGMENT), FLOOR);
}

TEST(GasTransfer, ACardThatSelectsNoFormulaIsNamedInTheWarningFile) {
  testing::TempDir dir;
  Model model;
  testing::make_kinetics_branch(model);
  auto& g = model.global;
  model.units.open_text(g.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
  auto& kn = model.kinetic;
  kn.WATER_BODY_TYPE(1) = "RIVER   ";
  kn.REAERATION_EQUATION(1) = 1;
  kn.WATER_BODY_TYPE(2) = "    LAKE";
  kn.REAERATION_EQUATION(2) = 0;
  warn_unknown_reaeration_formulas(model);
  EXPECT_TRUE(g.WARNING_WRITTEN);
  // A valid card, or a run without water quality, says nothing.
  kn.REAERATION_EQUATION(2) = 14;
  kn.WATER_BODY_TYPE(1) = " ESTUARY";
  kn.REAERATION_EQUATION(1) = 2;
  warn_unknown_reaeration_formulas(model);
  kn.WATER_BODY_TYPE(1) = "ESTUARY ";
  g.CONSTITUENTS_ON = false;
  warn_unknown_reaeration_formulas(model);
  model.units.close_all();
  EXPECT_EQ(testing::read_text_file("q5.wrn"),
            "Reaeration of water body 1: type \"RIVER   \" with equation 1 selects no formula; its surface transfer "
            "velocity is 0.6 m/day at 20 C\n"
            "Reaeration of water body 2: type \"    LAKE\" with equation 0 selects no formula; its surface transfer "
            "velocity is 0.6 m/day at 20 C\n");
}

}  // namespace
}  // namespace q5
