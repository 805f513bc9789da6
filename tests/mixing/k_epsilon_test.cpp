#include <gtest/gtest.h>

#include <cmath>

#include "hydro/first_pass_fixture.hpp"
#include "mixing/k_epsilon.hpp"
#include "mixing/k_epsilon_wall.hpp"
#include "mixing/wall_column.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

// Column 3 of the closed basin: surface layer 3, bottom layer 6, interior layers 4..5.
constexpr int I = 3;

struct Column {
  std::unique_ptr<testing::GridFixture> f = testing::closed_basin();
  Model& m = f->model;
  int kt = 0, kb = 0;
  Column() {
    auto& g = m.global;
    g.JW = 1;
    g.BRANCH_INDEX = 1;
    g.KT = kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
    g.SEGMENT_INDEX = I;
    kb = m.geomc.KB(I);
    m.eddy.EDDY_VISCOSITY_OPTION(1) = "     TKE";
    m.geomc.BOTTOM_FRICTION.fill(0.0);  // no bed or side-wall friction
  }
  double& k(int layer) { return m.eddy.TURBULENCE_K_EPSILON(layer, I, 1); }
  double& eps(int layer) { return m.eddy.TURBULENCE_K_EPSILON(layer, I, 2); }
};

// In a uniform shear S with production equal to dissipation (the local
// equilibrium P = nu S^2 = epsilon), k does not change over a step and
// epsilon takes (1 + DLT C1 epsilon / k) / (1 + DLT C2 epsilon / k) of its
// value, its dissipation at the new level. Diffusion is switched off by zero
// interface widths.
TEST(KEpsilon, UniformShearAtLocalEquilibriumKeepsTurbulentEnergy) {
  Column c;
  const double k0 = 1.0e-4, nu = 1.0e-3;
  const double eps0 = 0.09 * k0 * k0 / nu;
  const double shear = std::sqrt(eps0 / nu);
  for (int layer = 1; layer <= 7; ++layer) {
    const double u = -shear * layer;  // 1 m layers: dU/dz = shear downward
    c.m.main.U(layer, I) = c.m.main.U(layer, I - 1) = u;
    c.m.main.VERTICAL_EDDY_VISCOSITY(layer, I) = nu;
    c.m.geomc.LAYER_BOTTOM_WIDTH(layer, I) = 0.0;
    c.k(layer) = k0;
    c.eps(layer) = eps0;
  }
  CALCULATE_AZ_TKE(c.m);
  const double dlt = c.m.global.DLT;
  const double eps1 = eps0 * (1.0 + dlt * 1.44 * eps0 / k0) / (1.0 + dlt * 1.92 * eps0 / k0);
  for (int layer = c.kt + 1; layer <= c.kb - 1; ++layer) {
    EXPECT_NEAR(c.k(layer), k0, 1e-18) << layer;
    EXPECT_NEAR(c.eps(layer), eps1, 1e-20) << layer;
  }
  const double nu1 = 0.09 * k0 * k0 / eps1;
  for (int layer = c.kt + 1; layer <= c.kb - 2; ++layer) {
    EXPECT_NEAR(c.m.main.VERTICAL_EDDY_VISCOSITY(layer, I), nu1, 1e-15) << layer;
    EXPECT_NEAR(c.m.trans.CELL_VERTICAL_DIFFUSIVITY(layer, I), 0.14 * nu1, 1e-15) << layer;
  }
  EXPECT_EQ(c.m.main.VERTICAL_EDDY_VISCOSITY(c.kb, I), 1.4e-6);
}

TEST(KEpsilon, CalmStillFrictionlessColumnFallsToTheFloors) {
  Column c;
  for (int layer = 1; layer <= 7; ++layer) {
    c.k(layer) = 1.25e-7;
    c.eps(layer) = 1.0e-9;
  }
  CALCULATE_AZ_TKE(c.m);
  const double floor_viscosity = std::max(1.4e-6, 0.09 * 1.25e-7 * 1.25e-7 / 1.0e-9);
  for (int layer = c.kt; layer <= c.kb; ++layer) {
    EXPECT_EQ(c.k(layer), 1.25e-7);
    EXPECT_EQ(c.eps(layer), 1.0e-9);
  }
  for (int layer = c.kt; layer <= c.kb - 1; ++layer) EXPECT_DOUBLE_EQ(c.m.main.VERTICAL_EDDY_VISCOSITY(layer, I), floor_viscosity);
}

TEST(KEpsilon, ViscosityAboveTheMaximumTakesTheMaximum) {
  Column c;
  c.m.eddy.MAXIMUM_EDDY_VISCOSITY(1) = 1.0e-3;
  c.m.surfhe.WIND_SPEED_10M(I) = 15.0;
  c.m.surfhe.WIND_DRAG_COEFFICIENT(I) = 0.0026;
  for (int layer = 1; layer <= 7; ++layer) {
    c.k(layer) = 1.0e-2;
    c.eps(layer) = 1.0e-7;  // 0.09 k^2 / eps = 90 m2/s
  }
  CALCULATE_AZ_TKE(c.m);
  for (int layer = c.kt; layer <= c.kb - 1; ++layer) {
    EXPECT_EQ(c.m.main.VERTICAL_EDDY_VISCOSITY(layer, I), 1.0e-3) << layer;
    EXPECT_DOUBLE_EQ(c.m.trans.CELL_VERTICAL_DIFFUSIVITY(layer, I), 0.14e-3) << layer;
  }
}

// A weir cell or a cell just wetted holds k = epsilon = 0; once it is an
// interior cell of a sheared column, both closures give it finite values and
// the column a finite viscosity (epsilon/k would be 0/0).
TEST(KEpsilon, AnInteriorCellWithoutTurbulenceStaysFiniteUnderBothClosures) {
  const auto shear_column = [](Model& m, int kt, int kb) {
    for (int layer = 1; layer <= 7; ++layer) {
      m.main.U(layer, I) = m.main.U(layer, I - 1) = -0.01 * layer;
      m.main.VERTICAL_EDDY_VISCOSITY(layer, I) = 1.0e-3;
      for (int i = 1; i <= 6; ++i) {
        m.eddy.TURBULENCE_K_EPSILON(layer, i, 1) = 1.0e-4;
        m.eddy.TURBULENCE_K_EPSILON(layer, i, 2) = 1.0e-6;
      }
    }
    ASSERT_LT(kt + 1, kb);
    m.eddy.TURBULENCE_K_EPSILON(kt + 1, I, 1) = 0.0;
    m.eddy.TURBULENCE_K_EPSILON(kt + 1, I, 2) = 0.0;
  };
  const auto expect_finite = [](Model& m, int kt, int kb) {
    for (int layer = kt; layer <= kb; ++layer) {
      EXPECT_TRUE(std::isfinite(m.eddy.TURBULENCE_K_EPSILON(layer, I, 1))) << layer;
      EXPECT_TRUE(std::isfinite(m.eddy.TURBULENCE_K_EPSILON(layer, I, 2))) << layer;
      EXPECT_GT(m.eddy.TURBULENCE_K_EPSILON(layer, I, 2), 0.0) << layer;
      EXPECT_TRUE(std::isfinite(m.main.VERTICAL_EDDY_VISCOSITY(layer, I))) << layer;
    }
  };
  {
    SCOPED_TRACE("     TKE");
    Column c;
    shear_column(c.m, c.kt, c.kb);
    CALCULATE_AZ_TKE(c.m);
    expect_finite(c.m, c.kt, c.kb);
  }
  {
    SCOPED_TRACE("    TKE1");
    testing::WallColumn w;
    shear_column(w.m, w.kt, w.kb);
    CALCULATE_AZ_TKE1(w.m);
    expect_finite(w.m, w.kt, w.kb);
  }
}

}  // namespace
}  // namespace q5
