#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mixing/calculate_az.hpp"
#include "mixing/k_epsilon.hpp"
#include "mixing/wall_column.hpp"
#include "mixing/wall_function.hpp"

namespace q5 {
namespace {

using testing::WallColumn;
constexpr int I = WallColumn::I;

// Published kinematic viscosity of pure water (m2/s) against temperature.
TEST(WallFunction, WaterViscosityMatchesPublishedValuesAndIsContinuousAt30) {
  const double published[][2] = {{0, 1.787e-6}, {10, 1.307e-6}, {20, 1.004e-6}, {30, 0.801e-6}, {40, 0.658e-6}};
  for (const auto& [t, nu] : published) EXPECT_NEAR(wall_water_viscosity(t), nu, 0.03 * nu) << t;
  EXPECT_NEAR(wall_water_viscosity(30.0 + 1e-9), wall_water_viscosity(30.0), 1e-3 * wall_water_viscosity(30.0));
}

// Ub built from the log law Ub = u*/0.41 ln(E zh u*/nu) for known u*: the
// wall function must give u* back, and the bottom values that follow from it.
TEST(WallFunction, RecoversTheFrictionVelocityOfTheLogLaw) {
  struct Case {
    double ustar, hb, t, e;
  };
  for (const Case& c : {Case{0.01, 1.0, 20.0, 9.535}, Case{0.05, 1.0, 35.0, 9.535}, Case{0.002, 0.5, 10.0, 30.0},
                        Case{0.1, 2.0, 35.0, 2.0}, Case{0.03, 1.0, 4.0, 9.535}}) {
    WallColumn w;
    const double zh = 0.5 * c.hb;
    const double nu = wall_water_viscosity(c.t);
    w.m.geomc.LAYER_HEIGHT(w.kb, 1) = c.hb;
    w.m.main.T2(w.kb, I) = c.t;
    w.m.eddy.WALL_ROUGHNESS_PARAMETER(I) = c.e;
    w.bottom_speed(-c.ustar / 0.41 * std::log(c.e * zh * c.ustar / nu));  // the direction does not matter
    const double ustar = WALLFUNCTION(w.m);
    EXPECT_NEAR(ustar, c.ustar, 1e-12 * c.ustar) << c.ustar << " " << c.t;
    EXPECT_EQ(w.m.eddy.BOTTOM_SHEAR_VELOCITY(I), ustar);
    EXPECT_DOUBLE_EQ(w.k(w.kb), 3.33 * ustar * ustar);
    EXPECT_DOUBLE_EQ(w.eps(w.kb), ustar * ustar * ustar / (0.41 * zh));
    EXPECT_EQ(w.m.eddy.EDDY_VISCOSITY_OPTION(1), "    TKE1");
    EXPECT_FALSE(w.m.global.WARNING_WRITTEN);
  }
}

// A very slow bottom cell, where the residual at Ub is still positive, needs
// the search for the upper bracket (E zh u*/nu = 1.4).
TEST(WallFunction, SlowBottomWaterSearchesTheUpperBracket) {
  WallColumn w;
  const double nu = wall_water_viscosity(10.0);
  const double zh = 0.5 * w.m.geomc.LAYER_HEIGHT(w.kb, 1);
  const double ustar = 1.4 * nu / (9.535 * zh);
  const double ub = ustar / 0.41 * std::log(1.4);
  ASSERT_GT(SEMILOG(ub, ub, zh, nu, 9.535), 0.0);
  w.bottom_speed(ub);
  EXPECT_NEAR(WALLFUNCTION(w.m), ustar, 2e-15);  // the bisection stops at intervals below 1e-15 m/s
  EXPECT_FALSE(w.m.global.WARNING_WRITTEN);
}

// At rest, and at a speed below the zero of the logarithm (nu / (E zh),
// about 2e-7 m/s here), where the round-off of still water lies: the bed is
// in its viscous layer, with no friction velocity and no warning.
TEST(WallFunction, BedAtRestTakesTheFloorsAndKeepsRoughnessAndFriction) {
  for (const double speed : {0.0, 1.0e-17, 1.0e-12, 1.0e-7}) {
    SCOPED_TRACE(speed);
    WallColumn w;
    w.m.eddy.TKE1_COMPUTED_ROUGHNESS(1) = true;
    w.m.eddy.TKE1_ROUGHNESS_COEFFICIENT(1) = 1.0;
    w.m.main.QC.fill(5.0);
    w.bottom_speed(speed);
    w.m.eddy.BOTTOM_SHEAR_VELOCITY(I) = 0.3;
    EXPECT_EQ(WALLFUNCTION(w.m), 0.0);
    CALCFRIC(w.m);
    EXPECT_EQ(w.k(w.kb), 1.25e-7);
    EXPECT_EQ(w.eps(w.kb), 1.0e-9);
    EXPECT_EQ(w.m.eddy.BOTTOM_SHEAR_VELOCITY(I), 0.0);
    EXPECT_EQ(w.m.eddy.WALL_ROUGHNESS_PARAMETER(I), 9.535);
    EXPECT_EQ(w.m.geomc.BOTTOM_FRICTION(I), 70.0);
    EXPECT_FALSE(w.m.global.WARNING_WRITTEN);
    EXPECT_EQ(w.m.eddy.EDDY_VISCOSITY_OPTION(1), "    TKE1");
  }
}

// The roughness parameter of a sand roughness, the formula written out.
TEST(WallFunction, RoughnessParameterOfTheRoughnessReynoldsNumber) {
  const double nu = 1.0e-6;
  EXPECT_EQ(wall_roughness_parameter(0.5, 2.0, 1.0), 9.535);      // Re = 1
  EXPECT_EQ(wall_roughness_parameter(1.0e-5, 0.01, nu), 9.535);  // Re = 0.1
  EXPECT_NEAR(wall_roughness_parameter(1.0e-4 * (1 + 1e-9), 0.01, nu), 9.535, 1e-3);
  const double l = std::log(20.0), g = std::exp(-0.217 * l * l);
  EXPECT_DOUBLE_EQ(wall_roughness_parameter(2.0e-3, 0.01, nu), std::exp(0.41 * ((2.5 * l + 5.5) * g + 8.5 * (1 - g)) / 20.0));
}

// With a computed roughness, the bed friction is rewritten so that the
// section's mean velocity and u* agree: C = sqrt(g) Uq / u*, for a bottom
// layer slower than the section. Where the layers run against each other
// (the return flow under a wind: a mean of nearly 0 over a moving bed) the
// bed's own speed stands in for the mean, C = sqrt(g) Ub / u*, and the
// friction on the bed is that of the log law, not one without bound.
TEST(WallFunction, ChezyCoefficientFollowsTheFrictionVelocity) {
  struct Case {
    double downstream, upstream;  // face flows over the section area, m/s
    double speed;                 // m/s that C carries over to u*
  };
  for (const Case& c : {Case{0.3, 0.1, 0.2}, Case{-0.3, -0.1, 0.2}, Case{0.1002, -0.1, 0.15}, Case{-0.02, 0.0, 0.15}}) {
    SCOPED_TRACE(c.downstream);
    WallColumn w;
    w.m.eddy.TKE1_COMPUTED_ROUGHNESS(1) = true;
    w.m.eddy.TKE1_ROUGHNESS_COEFFICIENT(1) = 0.5;
    w.bottom_speed(0.15);
    double area = 0.0;
    for (int k = w.kt; k <= w.kb; ++k) area += w.m.geomc.LAYER_AREA_NEW(k, I);
    w.m.main.QC(I) = c.downstream * area;
    w.m.main.QC(I - 1) = c.upstream * area;
    const double ustar = WALLFUNCTION(w.m);
    ASSERT_GT(ustar, 0.0);
    EXPECT_GT(w.m.eddy.WALL_ROUGHNESS_PARAMETER(I), 0.0);
    CALCFRIC(w.m);
    EXPECT_NEAR(w.m.geomc.BOTTOM_FRICTION(I), std::sqrt(9.81) * c.speed / ustar, 1e-12 * w.m.geomc.BOTTOM_FRICTION(I));
  }
}

// A roughness parameter of 0 gives the log law no value: once the bottom
// water moves, the lower bracket is not found, the closure falls back with
// its two lines, and the bed keeps its friction coefficient.
TEST(WallFunction, ZeroRoughnessParameterFallsBackOnceTheBottomWaterMoves) {
  WallColumn w;
  w.m.eddy.WALL_ROUGHNESS_INPUT(1) = 0.0;
  w.m.eddy.WALL_ROUGHNESS_PARAMETER.fill(0.0);
  w.m.eddy.TKE1_COMPUTED_ROUGHNESS(1) = true;
  w.m.eddy.TKE1_ROUGHNESS_COEFFICIENT(1) = 24.0;
  w.m.main.QC.fill(20.0);
  w.bottom_speed(0.0);  // still: no search, no warning
  EXPECT_EQ(WALLFUNCTION(w.m), 0.0);
  EXPECT_FALSE(w.m.global.WARNING_WRITTEN);
  w.bottom_speed(0.2);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(WALLFUNCTION(w.m), 0.0);
  CALCFRIC(w.m);
  const std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(warnings, " WALLFUNCTION: LOWER BOUND NOT FOUND IN TKE1 ROUTINE ON JDAY: 150.5\n"
                      " Setting TKE calculation to TKE from TKE1\n");
  EXPECT_TRUE(w.m.global.WARNING_WRITTEN);
  EXPECT_EQ(w.m.eddy.EDDY_VISCOSITY_OPTION(1), "     TKE");
  EXPECT_EQ(w.m.eddy.BOTTOM_SHEAR_VELOCITY(I), 0.0);
  EXPECT_EQ(w.k(w.kb), 0.0);  // raised to the floors at the end of the column step
  EXPECT_EQ(w.eps(w.kb), 0.0);
  EXPECT_EQ(w.m.geomc.BOTTOM_FRICTION(I), 70.0);
}

// A bottom speed just above rest makes the residual negative at every lower
// bracket tried: the two lines are written, the water body switches to
// "     TKE" for its next segment, and the friction coefficient stays finite.
TEST(WallFunction, FailedBracketFallsBackToTheFirstClosureWithItsWarning) {
  WallColumn w;
  w.m.eddy.TKE1_COMPUTED_ROUGHNESS(1) = true;
  w.m.eddy.TKE1_ROUGHNESS_COEFFICIENT(1) = 0.5;
  w.m.main.QC.fill(20.0);
  w.bottom_speed(1.5e-20);
  ::testing::internal::CaptureStderr();
  CALCULATE_AZ(w.m);
  const std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find(" WALLFUNCTION: LOWER BOUND NOT FOUND IN TKE1 ROUTINE ON JDAY: 150.5\n"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("\n Setting TKE calculation to TKE from TKE1\n"), std::string::npos) << warnings;
  EXPECT_TRUE(w.m.global.WARNING_WRITTEN);
  EXPECT_EQ(w.m.eddy.EDDY_VISCOSITY_OPTION(1), "     TKE");
  EXPECT_EQ(w.m.eddy.BOTTOM_SHEAR_VELOCITY(I), 0.0);
  EXPECT_EQ(w.m.geomc.BOTTOM_FRICTION(I), 70.0);
  EXPECT_EQ(w.m.eddy.WALL_ROUGHNESS_PARAMETER(I), 9.535);
  EXPECT_EQ(w.k(w.kb), 1.25e-7);  // zero bottom values raised to the floors
  EXPECT_EQ(w.eps(w.kb), 1.0e-9);

  // the next segment takes the "     TKE" path
  WallColumn direct;
  direct.m.eddy.TKE1_COMPUTED_ROUGHNESS(1) = true;
  direct.m.eddy.TKE1_ROUGHNESS_COEFFICIENT(1) = 0.5;
  direct.m.main.QC.fill(20.0);
  direct.bottom_speed(1.5e-20);
  ::testing::internal::CaptureStderr();
  CALCULATE_AZ(direct.m);
  ::testing::internal::GetCapturedStderr();
  for (Model* m : {&w.m, &direct.m}) {
    m->global.SEGMENT_INDEX = I + 1;
    m->main.U.fill(0.2);
  }
  CALCULATE_AZ(w.m);
  CALCULATE_AZ_TKE(direct.m);
  for (int k = w.kt; k <= w.m.geomc.KB(I + 1); ++k) {
    EXPECT_EQ(w.k(k, I + 1), direct.k(k, I + 1)) << k;
    EXPECT_EQ(w.eps(k, I + 1), direct.eps(k, I + 1)) << k;
  }
}

}  // namespace
}  // namespace q5
