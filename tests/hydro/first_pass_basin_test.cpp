#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "hydro/first_pass.hpp"
#include "hydro/first_pass_fixture.hpp"
#include "state/density.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

// Every explicit term the second pass reads, over the whole grid.
template <class Check>
void each_term(Model& m, Check check) {
  for (auto* term : {&m.main.INTERNAL_SHEAR_STRESS, &m.main.BOTTOM_SHEAR_STRESS, &m.main.MOMENTUM_ADVECTION_TERM,
                     &m.main.MOMENTUM_DIFFUSION_TERM, &m.main.VERTICAL_MOMENTUM_ADVECTION_TERM,
                     &m.main.PRESSURE_GRADIENT_TERM_A, &m.main.CHANNEL_SLOPE_GRAVITY_TERM}) {
    for (int i = 1; i <= m.global.SEGMENT_COUNT; ++i)
      for (int k = 1; k <= m.global.LAYER_COUNT; ++k) check(term->name(), (*term)(k, i), k, i);
  }
}

TEST(FirstPass, ClosedBasinAtRestWithUniformDensityAndNoWindHasNoForceAnywhere) {
  auto f = testing::closed_basin();
  Model& m = f->model;
  // stale values of an earlier attempt or step, in every layer and segment
  each_term(m, [](const char*, double& v, int, int) { v = 7.5; });
  m.main.FACE_EXPLICIT_MOMENTUM_SUM.fill(3.0);
  m.main.SURFACE_SYSTEM_RHS.fill(3.0);
  hydro_first_pass(m);
  each_term(m, [](const char* name, double v, int k, int i) {
    EXPECT_EQ(v, 0.0) << name << " at layer " << k << ", segment " << i;
  });
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(m.main.FACE_EXPLICIT_MOMENTUM_SUM(i), 0.0) << "segment " << i;
    EXPECT_EQ(m.main.SURFACE_SYSTEM_RHS(i), 0.0) << "segment " << i;
    EXPECT_EQ(m.surfhe.WIND_SHEAR_ALONG_CHANNEL(i), 0.0);
  }
  EXPECT_EQ(m.tvdc.QIN(1), 0.0);
}

TEST(FirstPass, StillWaterMixesAtTheMolecularFloorAndNeverConvects) {
  auto f = testing::closed_basin();
  Model& m = f->model;
  hydro_first_pass(m);
  const int kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
  for (int i = 2; i <= 4; ++i) {
    for (int k = kt; k <= m.geomc.FACE_BOTTOM_LAYER(i) - 1; ++k) {
      EXPECT_NEAR(m.main.VERTICAL_EDDY_VISCOSITY(k, i), 1.4e-6, 1e-9) << k << "," << i;
      EXPECT_LT(m.trans.CELL_VERTICAL_DIFFUSIVITY(k, i), 1.0e-3);
      EXPECT_EQ(m.trans.QUICKEST_VERTICAL_DIFFUSIVITY(k, i), m.trans.CELL_VERTICAL_DIFFUSIVITY(k, i));
    }
  }
}

TEST(FirstPass, DenserWaterAboveIsMixedAtOnceWhileTheTransportCopyStaysCapped) {
  auto f = testing::closed_basin();
  Model& m = f->model;
  const int kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
  m.main.WATER_DENSITY(kt, 3) = testing::FIXTURE_DENSITY + 0.5;
  hydro_first_pass(m);
  EXPECT_EQ(m.trans.CELL_VERTICAL_DIFFUSIVITY(kt, 3), 1000.0);
  EXPECT_LE(m.trans.QUICKEST_VERTICAL_DIFFUSIVITY(kt, 3), 0.01);
  EXPECT_LT(m.trans.CELL_VERTICAL_DIFFUSIVITY(kt + 1, 3), 1.0);
}

TEST(FirstPass, WindDrivesTheSurfaceLayerAndItsStressBalancesAtTheFaceBottom) {
  auto f = testing::closed_basin();
  Model& m = f->model;
  m.surfhe.WIND_SPEED(1) = 10.0;
  m.surfhe.PHI(1) = 0.0;  // along the branch
  hydro_first_pass(m);
  const auto& geomc = m.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
  for (int i = 2; i <= 4; ++i) {
    const double tau = m.surfhe.WIND_SHEAR_ALONG_CHANNEL(i);
    EXPECT_GT(tau, 0.0);
    EXPECT_DOUBLE_EQ(m.main.INTERNAL_SHEAR_STRESS(kt, i), tau * geomc.FACE_WIDTH(geomc.KTI(i), i));
    // water at rest has no bed friction: what the wind puts in at the top of
    // each layer below the surface leaves at the bottom of the layer above
    for (int k = kt; k <= geomc.FACE_BOTTOM_LAYER(i) - 1; ++k)
      EXPECT_DOUBLE_EQ(m.main.BOTTOM_SHEAR_STRESS(k, i), m.main.INTERNAL_SHEAR_STRESS(k + 1, i));
    EXPECT_GT(m.main.FACE_EXPLICIT_MOMENTUM_SUM(i), 0.0);
  }
}

TEST(FirstPass, OneLayerSegmentTakesNoStaleStressFromBelow) {
  auto f = testing::horizontal_branch();
  f->widths(4, {0, 16, 12, 0, 0, 0, 0});  // segment 4 holds the surface layer (3) only
  f->build();
  testing::prepare_first_pass(*f);
  Model& m = f->model;
  const int kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
  ASSERT_TRUE(m.geomc.ONE_LAYER_SEGMENT(4));
  m.main.INTERNAL_SHEAR_STRESS(kt + 1, 4) = 50.0;  // left by an earlier step with more layers
  m.main.U.fill(0.1);
  hydro_first_pass(m);
  const auto& A = m.geomc.FACE_WIDTH;
  const double perimeter = A(m.geomc.KTI(4), 4) + 2.0 * m.geomc.FACE_LAYER_THICKNESS(kt, 4);
  EXPECT_DOUBLE_EQ(m.main.BOTTOM_SHEAR_STRESS(kt, 4), 9.81 / (70.0 * 70.0) * perimeter * 0.1 * 0.1);
}

// The branch of the closed basin between two external heads whose profiles
// hold the water of the branch: a channel at rest between two still reservoirs.
TEST(FirstPass, BranchBetweenHeadsOfItsOwnWaterStaysAtRestWithKEpsilon) {
  testing::GridFixture f(6, 7, {{1, 1, 100.0, 1, false}}, {{2, 5, -1, -1}});
  f.widths(1, 3, {0, 20, 16, 12, 8, 4, 0});
  f.widths(4, 6, {0, 16, 12, 8, 4, 0, 0});
  f.level(104.5);
  f.build();
  testing::prepare_first_pass(f);
  Model& m = f.model;
  ASSERT_TRUE(m.logicc.UPSTREAM_HEAD_BOUNDARY(1) && m.logicc.DOWNSTREAM_HEAD_BOUNDARY(1));
  m.eddy.EDDY_VISCOSITY_OPTION(1) = "     TKE";
  m.global.JW = 1;
  const double rho = DENSITY(m, 10.0, 0.0, 0.0);
  m.main.WATER_DENSITY.fill(rho);
  m.tvdc.UPSTREAM_HEAD_TEMPERATURE.fill(10.0);
  m.tvdc.DOWNSTREAM_HEAD_TEMPERATURE.fill(10.0);
  hydro_first_pass(m);
  EXPECT_EQ(m.global.BRANCH_LOOP_FIRST_SEGMENT, 1);
  EXPECT_EQ(m.global.BRANCH_LOOP_LAST_SEGMENT, 6);
  const int kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
  for (int k = kt; k <= m.geomc.KB(1); ++k) EXPECT_EQ(m.main.WATER_DENSITY(k, 1), rho);
  each_term(m, [](const char* name, double v, int k, int i) {
    EXPECT_EQ(v, 0.0) << name << " at layer " << k << ", segment " << i;
  });
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(m.main.FACE_EXPLICIT_MOMENTUM_SUM(i), 0.0) << "segment " << i;
    EXPECT_EQ(m.main.SURFACE_SYSTEM_RHS(i), 0.0) << "segment " << i;
  }
  EXPECT_GT(m.main.FACE_AREA_OVER_DENSITY_SUM(1), 0.0);  // the head faces couple into the surface equation
  EXPECT_GT(m.main.FACE_AREA_OVER_DENSITY_SUM(5), 0.0);
  for (int i = 1; i <= 5; ++i)
    for (int k = kt; k <= m.geomc.FACE_BOTTOM_LAYER(i) - 1; ++k) EXPECT_GE(m.main.VERTICAL_EDDY_VISCOSITY(k, i), 1.4e-6);
}

// Moving, stratified water under wind in a branch between two heads whose
// bed steps up (face bottoms above the segment bottoms): every term cell of
// an attempt is the same whether the arrays held zeros or stale values of an
// earlier attempt, the cells no term reaches included.
TEST(FirstPass, StaleTermsOfAnEarlierAttemptLeaveNoTraceOnMovingWater) {
  const auto attempt = [](double stale) {
    auto f = std::make_unique<testing::GridFixture>(6, 7, std::vector<testing::GridWaterBody>{{1, 1, 100.0, 1, false}},
                                                    std::vector<testing::GridBranch>{{2, 5, -1, -1}});
    f->widths(1, 3, {0, 20, 16, 12, 8, 4, 0});
    f->widths(4, 6, {0, 16, 12, 8, 4, 0, 0});
    f->level(104.5);
    f->build();
    testing::prepare_first_pass(*f);
    Model& m = f->model;
    m.global.JW = 1;
    m.surfhe.WIND_SPEED(1) = 6.0;
    m.surfhe.PHI(1) = 0.4;
    for (int i = 1; i <= m.global.SEGMENT_COUNT; ++i) {
      for (int k = 1; k <= m.global.LAYER_COUNT; ++k) {
        m.main.U(k, i) = 0.05 * std::sin(0.7 * k + 1.3 * i);
        m.main.WATER_DENSITY(k, i) = testing::FIXTURE_DENSITY + 0.01 * k;
      }
    }
    each_term(m, [stale](const char*, double& v, int, int) { v = stale; });
    hydro_first_pass(m);
    return f;
  };
  const auto fresh = attempt(0.0);
  const auto repeated = attempt(7.5);
  Model& a = fresh->model;
  Model& b = repeated->model;
  ASSERT_LT(a.geomc.FACE_BOTTOM_LAYER(3), a.geomc.KB(3));
  std::vector<double> expected;
  each_term(a, [&](const char*, double v, int, int) { expected.push_back(v); });
  std::size_t n = 0;
  int moved = 0;
  each_term(b, [&](const char* name, double v, int k, int i) {
    EXPECT_EQ(v, expected[n]) << name << " at layer " << k << ", segment " << i;
    moved += expected[n] != 0.0;
    ++n;
  });
  EXPECT_GT(moved, 0);
}

TEST(FirstPass, IceWaterBalanceEntersTheSurfaceCellsOnce) {
  auto f = testing::closed_basin();
  Model& m = f->model;
  const int kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
  m.surfhe.ICE_OPTION_WORD(1) = "    ONWB";
  for (int i = 1; i <= 6; ++i) m.surfhe.ICE_MELT_FLOW(i) = 0.01 * i;
  hydro_first_pass(m);
  for (int i = 2; i <= 5; ++i) {
    EXPECT_DOUBLE_EQ(m.main.CELL_SOURCE_FLOW(kt, i), 0.01 * i);
    EXPECT_EQ(m.surfhe.ICE_MELT_FLOW(i), 0.0);
  }
  EXPECT_EQ(m.main.CELL_SOURCE_FLOW(kt, 1), 0.0);  // end segments take none
  hydro_first_pass(m);  // a repeated attempt adds nothing more
  EXPECT_DOUBLE_EQ(m.main.CELL_SOURCE_FLOW(kt, 3), 0.03);
}

}  // namespace
}  // namespace q5
