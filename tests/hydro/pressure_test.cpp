/*
 * Checks the pressure terms of one branch against sums worked by hand: the pressure down a column,
 * the force its difference across a face gives, and the area over density summed at each face. The
 * branch loop reads its layer and segment range from the model's globals, which Branch sets first.
 * Pressures must be computed before the gradient terms, which are built from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hydro/first_pass_fixture.hpp"
#include "hydro/pressure.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

struct Branch {
  std::unique_ptr<testing::GridFixture> f = testing::closed_basin();
  // Members are initialised in the order declared, so f must stay above m, which refers to the
  // model f owns.
  Model& m = f->model;
  int kt = 0;
  Branch() {
    auto& g = m.global;
    g.JW = 1;
    g.BRANCH_INDEX = 1;
    g.KT = kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
    g.BRANCH_LOOP_FIRST_SEGMENT = m.geomc.CUS(1);
    g.BRANCH_LOOP_LAST_SEGMENT = m.geomc.DS(1);
  }
};

TEST(HydrostaticPressure, KnownColumnIsTheSumOfDensityTimesGravityTimesNominalHeight) {
  Branch b;
  auto& RHO = b.m.main.WATER_DENSITY;
  const double densities[] = {998.0, 999.0, 1000.0, 1001.0, 1002.0, 1003.0, 1004.0};
  for (int k = 1; k <= 7; ++k) RHO(k, 3) = densities[k - 1];
  hydrostatic_pressure(b.m);
  double expected = 0.0;  // nothing above the surface layer
  for (int k = b.kt; k <= b.m.geomc.KB(3); ++k) {
    expected += densities[k - 1] * 9.81 * 1.0;  // 1 m layers, horizontal branch
    EXPECT_NEAR(b.m.main.HYDROSTATIC_PRESSURE(k, 3), expected, 1e-9) << "layer " << k;
  }
}

TEST(PressureGradient, UniformDensityGivesNoBaroclinicForceInAnyLayer) {
  Branch b;
  // A stale value in every cell, so a layer the routine skipped would show up as 123 instead of
  // zero.
  b.m.main.PRESSURE_GRADIENT_TERM_A.fill(123.0);
  hydrostatic_pressure(b.m);
  pressure_gradient_terms(b.m);
  for (int i = 2; i <= 4; ++i)
    for (int k = b.kt; k <= b.m.geomc.FACE_BOTTOM_LAYER(i); ++k) EXPECT_EQ(b.m.main.PRESSURE_GRADIENT_TERM_A(k, i), 0.0);
}

TEST(PressureGradient, DenserWaterDownstreamPushesUpstreamWithTheFaceMeanDifference) {
  Branch b;
  auto& RHO = b.m.main.WATER_DENSITY;
  for (int k = 1; k <= 7; ++k) RHO(k, 4) = testing::FIXTURE_DENSITY + 1.0;
  hydrostatic_pressure(b.m);
  pressure_gradient_terms(b.m);
  const auto& geomc = b.m.geomc;
  const int i = 3;  // face between segments 3 and 4
  const double f = 0.5 / (geomc.SEGMENT_CENTRE_DISTANCE(i) * 1000.0);
  const double dp = 9.81;  // Pa per 1 m layer of 1 kg/m3 more
  EXPECT_NEAR(b.m.main.PRESSURE_GRADIENT_TERM_A(b.kt, i),
              0.5 * (geomc.SURFACE_LAYER_MEAN_WIDTH(3) + geomc.SURFACE_LAYER_MEAN_WIDTH(4)) * f * 1.0 * dp, 1e-12);
  for (int k = b.kt + 1; k <= geomc.FACE_BOTTOM_LAYER(i); ++k) {
    // The pressure difference grows by dp per layer, and a layer takes the mean of its top and
    // bottom: one below the surface layer that is (9.81 + 19.62) / 2 = 14.715 Pa. The factor 2.0
    // below cancels the 0.5 in f.
    const double mean = 0.5 * ((k - b.kt) * dp + (k - b.kt + 1) * dp);
    EXPECT_NEAR(b.m.main.PRESSURE_GRADIENT_TERM_A(k, i), geomc.BHR2(k, i) * f * 2.0 * mean, 1e-10) << "layer " << k;
    EXPECT_GT(b.m.main.PRESSURE_GRADIENT_TERM_A(k, i), 0.0);
  }
}

TEST(AreaOverDensity, SumsBothCellsOfEveryInteriorFace) {
  Branch b;
  // The negative fill makes the zeros expected at the end faces proof that they were cleared.
  b.m.main.FACE_AREA_OVER_DENSITY_SUM.fill(-1.0);
  area_over_density_sums(b.m);
  const auto& geomc = b.m.geomc;
  const auto& SUM = b.m.main.FACE_AREA_OVER_DENSITY_SUM;
  for (int i = 2; i <= 4; ++i) {
    double expected = 0.0;
    for (int k = b.kt; k <= geomc.FACE_BOTTOM_LAYER(i); ++k)
      expected += (geomc.LAYER_AREA(k, i) + geomc.LAYER_AREA(k, i + 1)) / testing::FIXTURE_DENSITY;
    EXPECT_NEAR(SUM(i), expected, 1e-12);
  }
  EXPECT_EQ(SUM(1), 0.0);  // no head boundary: the end faces are only cleared
  EXPECT_EQ(SUM(5), 0.0);
  EXPECT_EQ(SUM(6), 0.0);
}

}  // namespace
}  // namespace q5
