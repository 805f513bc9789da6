#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mixing/k_epsilon_wall.hpp"
#include "mixing/wall_column.hpp"
#include "mixing/wall_function.hpp"

namespace q5 {
namespace {

using testing::WallColumn;
constexpr int I = WallColumn::I;

void fill_turbulence(WallColumn& w, double k, double eps) {
  for (int i = 1; i <= 6; ++i) {
    for (int layer = 1; layer <= 7; ++layer) {
      w.k(layer, i) = k;
      w.eps(layer, i) = eps;
    }
  }
}

int occurrences(const std::string& text, const std::string& line) {
  int n = 0;
  for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

// In a uniform shear S with production equal to dissipation, and neither
// diffusion (zero interface widths) nor advection (equal columns, W = 0),
// k of the interior does not change over a step and epsilon takes
// (1 + DLT C1 epsilon / k) / (1 + DLT C2 epsilon / k) of its value.
TEST(WallKEpsilon, UniformShearAtLocalEquilibriumKeepsTurbulentEnergy) {
  WallColumn w;
  const double k0 = 1.0e-4, nu = 1.0e-3;
  const double eps0 = 0.09 * k0 * k0 / nu;
  const double shear = std::sqrt(eps0 / nu);
  fill_turbulence(w, k0, eps0);
  for (int layer = 1; layer <= 7; ++layer) {
    w.m.main.U(layer, I) = w.m.main.U(layer, I - 1) = -shear * layer;  // 1 m layers
    w.m.main.VERTICAL_EDDY_VISCOSITY(layer, I) = nu;
    w.m.geomc.LAYER_BOTTOM_WIDTH(layer, I) = 0.0;
    w.m.geomc.FACE_WIDTH(layer, I - 1) = w.m.geomc.FACE_WIDTH(layer, I);
  }
  CALCULATE_AZ_TKE1(w.m);
  const double dlt = w.m.global.DLT;
  const double eps1 = eps0 * (1.0 + dlt * 1.44 * eps0 / k0) / (1.0 + dlt * 1.92 * eps0 / k0);
  for (int layer = w.kt + 1; layer <= w.kb - 1; ++layer) {
    EXPECT_NEAR(w.k(layer), k0, 1e-18) << layer;
    EXPECT_NEAR(w.eps(layer), eps1, 1e-20) << layer;
  }
  const double nu1 = 0.09 * k0 * k0 / eps1;
  EXPECT_NEAR(w.m.main.VERTICAL_EDDY_VISCOSITY(w.kt + 1, I), nu1, 1e-15);
  EXPECT_NEAR(w.m.trans.CELL_VERTICAL_DIFFUSIVITY(w.kt + 1, I), 0.14 * nu1, 1e-15);
  EXPECT_EQ(w.m.main.VERTICAL_EDDY_VISCOSITY(w.kb, I), 1.4e-6);
}

// Upwind values at each face, picked independently: a face velocity of 0
// counts as downstream flow. Column I-1 holds what this step left there and
// column I+1 its old values; with no viscosity only advection and
// dissipation act on layer KT+1.
TEST(WallKEpsilon, AdvectionTakesTheUpwindValueAtEachFace) {
  struct Case {
    double u_up, u_down;
  };
  const double ka = 2.0e-3, kb = 1.0e-3, kc = 4.0e-3, ea = 3.0e-8, eb = 1.0e-8, ec = 5.0e-8;
  for (const Case& c : {Case{0.01, 0.02}, Case{0.01, -0.02}, Case{-0.01, 0.02}, Case{-0.01, -0.02}, Case{0.0, 0.0}}) {
    WallColumn w;
    fill_turbulence(w, kb, eb);
    w.m.main.VERTICAL_EDDY_VISCOSITY.fill(0.0);
    w.m.main.U.fill(0.0);
    const int k = w.kt + 1;
    w.k(k, I - 1) = ka, w.eps(k, I - 1) = ea;
    w.k(k, I + 1) = kc, w.eps(k, I + 1) = ec;
    w.m.main.U(k, I - 1) = c.u_up;
    w.m.main.U(k, I) = c.u_down;
    CALCULATE_AZ_TKE1(w.m);
    const auto& g = w.m.geomc;
    const double dlt = w.m.global.DLT;
    const double q = dlt / (g.DLX(I) * g.LAYER_AREA_NEW(k, I));
    const double down_face = c.u_down * g.FACE_WIDTH(k, I) * g.H2(k, I);
    const double up_face = c.u_up * g.FACE_WIDTH(k, I - 1) * g.H2(k, I - 1);
    const double k_down = c.u_down >= 0 ? kb : kc, k_up = c.u_up >= 0 ? ka : kb;
    const double e_down = c.u_down >= 0 ? eb : ec, e_up = c.u_up >= 0 ? ea : eb;
    // what advection leaves, over 1 + DLT times the sink rate of the old values
    EXPECT_NEAR(w.k(k), (kb - q * (down_face * k_down - up_face * k_up)) / (1.0 + dlt * eb / kb), 1e-18)
        << c.u_up << " " << c.u_down;
    EXPECT_NEAR(w.eps(k), (eb - q * (down_face * e_down - up_face * e_up)) / (1.0 + dlt * 1.92 * eb / kb), 1e-22)
        << c.u_up << " " << c.u_down;
  }
}

// The first segment of the range sees floor values upstream; the last one is
// copied downstream after its wall-function step and before it is advanced.
TEST(WallKEpsilon, GhostColumnsAtBothEndsOfTheRange) {
  WallColumn first(2);
  fill_turbulence(first, 1.0e-3, 1.0e-6);
  first.m.main.U.fill(0.1);
  CALCULATE_AZ_TKE1(first.m);
  for (int k = first.kt; k <= first.m.geomc.KB(2); ++k) {
    EXPECT_EQ(first.k(k, 1), 1.25e-7) << k;
    EXPECT_EQ(first.eps(k, 1), 1.0e-9) << k;
  }

  WallColumn last(4);
  fill_turbulence(last, 1.0e-3, 1.0e-6);
  last.m.main.U.fill(0.1);
  const int kb = last.m.geomc.KB(4);
  CALCULATE_AZ_TKE1(last.m);
  const double ustar = last.m.eddy.BOTTOM_SHEAR_VELOCITY(4);
  ASSERT_GT(ustar, 0.0);
  EXPECT_DOUBLE_EQ(last.k(kb, 5), 3.33 * ustar * ustar);
  for (int k = last.kt; k <= kb - 1; ++k) {
    EXPECT_EQ(last.k(k, 5), 1.0e-3) << k;
    EXPECT_EQ(last.eps(k, 5), 1.0e-6) << k;
  }
}

// A TKEBC outside 1..3 is warned about on its first call only and then
// behaves as condition 3.
TEST(WallKEpsilon, UnknownSurfaceConditionWarnsOnceAndActsAsThree) {
  for (int tkebc : {0, 4}) {
    WallColumn reference, w;
    for (WallColumn* c : {&reference, &w}) {
      fill_turbulence(*c, 1.0e-4, 1.0e-7);
      c->m.main.U.fill(0.1);
      c->m.surfhe.WIND_SPEED_10M(I) = 5.0;
      c->m.surfhe.WIND_DRAG_COEFFICIENT(I) = 0.0013;
    }
    w.m.eddy.TKEBC(1) = tkebc;
    CALCULATE_AZ_TKE1(reference.m);
    ::testing::internal::CaptureStderr();
    CALCULATE_AZ_TKE1(w.m);
    CALCULATE_AZ_TKE1(w.m);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(warnings, " UNKNOWN TKEBC OPTION CHECK Q5_CON.NPT\n"), 1) << warnings;
    EXPECT_EQ(occurrences(warnings, " Setting TKE calculation to TKEBC(JW)=3\n"), 1) << warnings;
    EXPECT_EQ(w.m.eddy.TKEBC(1), 3);
    EXPECT_TRUE(w.m.global.WARNING_WRITTEN);
    EXPECT_FALSE(reference.m.global.WARNING_WRITTEN);
    CALCULATE_AZ_TKE1(reference.m);
    for (int k = w.kt; k <= w.kb; ++k) {
      EXPECT_EQ(w.k(k), reference.k(k)) << tkebc << " " << k;
      EXPECT_EQ(w.eps(k), reference.eps(k)) << tkebc << " " << k;
    }
  }
}

// Mean depth of columns I and I+1 below the surface of condition 2 (m).
double condition_two_depth(const Model& m) {
  const auto& g = m.geomc;
  const double c = g.BRANCH_SLOPE_COSINE(1);
  double sum = 0.0;
  for (int j = I; j <= I + 1; ++j) {
    const int kb = g.KB(j);
    sum += (g.LAYER_TOP_ELEVATION(m.global.KT, j) - g.Z(j) * c - g.LAYER_TOP_ELEVATION(kb, j) + g.H2(kb, j) * c) / c;
  }
  return 0.5 * sum;
}

// Surface condition 2: calm wind keeps the zero-gradient k; a strong wind
// fixes k(KT) = 3.33333 us^2 a; epsilon(KT) from the mixing length.
TEST(WallKEpsilon, SurfaceConditionTwoInCalmAndStrongWind) {
  for (double wind : {0.0, 20.0}) {
    WallColumn w;
    fill_turbulence(w, 1.0e-4, 1.0e-7);
    w.m.eddy.TKEBC(1) = 2;
    w.m.main.U.fill(0.1);
    w.m.main.VERTICAL_EDDY_VISCOSITY.fill(1.0e-3);
    w.m.geomc.LAYER_AREA_NEW(w.kt, I) *= 0.8;  // the surface cell grew over the step
    w.m.surfhe.WIND_SPEED_10M(I) = wind;
    w.m.surfhe.WIND_DRAG_COEFFICIENT(I) = 0.0026;
    CALCULATE_AZ_TKE1(w.m);
    const double a = 1.0 / 0.8;
    const double us2 = 0.0026 * 1.25 * wind * wind / testing::FIXTURE_DENSITY;
    const double ks = w.k(w.kt);
    if (wind == 0.0) {
      EXPECT_DOUBLE_EQ(ks, w.k(w.kt + 1));
    } else {
      ASSERT_GT(us2, 0.3 * 1.0e-4);
      EXPECT_DOUBLE_EQ(ks, 3.33333 * us2 * a);
      EXPECT_NE(ks, w.k(w.kt + 1));
    }
    const double depth = condition_two_depth(w.m);
    const double expected = std::pow(0.3 * ks, 1.5) / ((0.5 * w.m.geomc.H2(w.kt, I) + 0.2 * depth * (1.0 - us2 / (0.3 * ks))) * 0.41) * a;
    EXPECT_DOUBLE_EQ(w.eps(w.kt), std::max(expected, 1.0e-9)) << wind;
  }
}

// Surface condition 1: zero-gradient k, epsilon from k^1.5 / (c_L Hm) with
// the depth below the water surface.
TEST(WallKEpsilon, SurfaceConditionOneFixesEpsilonFromTheSurfaceEnergy) {
  WallColumn w;
  fill_turbulence(w, 1.0e-4, 1.0e-7);
  w.m.eddy.TKEBC(1) = 1;
  w.m.main.U.fill(0.1);
  w.m.main.VERTICAL_EDDY_VISCOSITY.fill(1.0e-3);
  CALCULATE_AZ_TKE1(w.m);
  const auto& g = w.m.geomc;
  double depth = 0.0;
  for (int j = I; j <= I + 1; ++j) depth += 0.5 * (g.ELWS(j) - g.LAYER_TOP_ELEVATION(g.KB(j), j) + g.H2(g.KB(j), j));
  const double ks = w.k(w.kt);
  EXPECT_DOUBLE_EQ(ks, w.k(w.kt + 1));
  EXPECT_DOUBLE_EQ(w.eps(w.kt), std::pow(ks, 1.5) / (0.2 * depth) * g.LAYER_AREA(w.kt, I) / g.LAYER_AREA_NEW(w.kt, I));
}

// A step long against the time scale k/epsilon (an explicit step would
// leave k below zero): the surface epsilon of conditions 1 and 2 takes k at
// least at its floor, never a power of a negative number, and the column
// stays finite and at or above the floors.
TEST(WallKEpsilon, SurfaceConditionsOneAndTwoTakeANegativeSurfaceEnergyAtItsFloor) {
  for (int tkebc : {1, 2}) {
    WallColumn w;
    fill_turbulence(w, 1.0e-6, 1.0e-5);
    w.m.global.DLT = 100.0;  // k - DLT epsilon < 0
    w.m.eddy.TKEBC(1) = tkebc;
    w.m.main.U.fill(0.01);
    w.m.main.VERTICAL_EDDY_VISCOSITY.fill(1.0e-6);
    CALCULATE_AZ_TKE1(w.m);
    for (int k = w.kt; k <= w.kb; ++k) {
      EXPECT_TRUE(std::isfinite(w.k(k)) && w.k(k) >= 1.25e-7) << tkebc << " layer " << k << " k " << w.k(k);
      EXPECT_TRUE(std::isfinite(w.eps(k)) && w.eps(k) >= 1.0e-9) << tkebc << " layer " << k << " eps " << w.eps(k);
      EXPECT_TRUE(std::isfinite(w.m.main.VERTICAL_EDDY_VISCOSITY(k, I))) << tkebc << " layer " << k;
    }
  }
}

// With no vertical velocity the "     IMP" rows are the rows without it.
TEST(WallKEpsilon, ImplicitAdvectionWithoutVerticalVelocityChangesNothing) {
  WallColumn plain, implicit;
  for (WallColumn* c : {&plain, &implicit}) {
    fill_turbulence(*c, 1.0e-4, 1.0e-7);
    c->m.main.U.fill(0.1);
    c->m.main.VERTICAL_EDDY_VISCOSITY.fill(1.0e-2);
  }
  implicit.m.eddy.TKE_SOLUTION_OPTION(1) = "     IMP";
  CALCULATE_AZ_TKE1(plain.m);
  CALCULATE_AZ_TKE1(implicit.m);
  for (int k = plain.kt; k <= plain.kb; ++k) {
    EXPECT_NEAR(implicit.k(k), plain.k(k), 1e-14 * plain.k(k)) << k;
    EXPECT_NEAR(implicit.eps(k), plain.eps(k), 1e-14 * plain.eps(k)) << k;
  }
}

}  // namespace
}  // namespace q5
