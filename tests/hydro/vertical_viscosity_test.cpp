// The implicit vertical viscosity of a face column against a dense solve of
// the flux form of vertical momentum diffusion, momentum conservation, and a
// column whose interface above the surface has neither thickness nor area.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hydro/second_pass_fixture.hpp"
#include "hydro/velocity_update.hpp"

namespace q5 {
namespace {

using testing::Basin;
using testing::BasinShape;

// Gaussian elimination with partial pivoting of a small dense system.
std::vector<double> dense_solve(std::vector<std::vector<double>> a, std::vector<double> b) {
  const int n = static_cast<int>(b.size());
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::abs(a[r][c]) > std::abs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    std::swap(b[c], b[p]);
    for (int r = c + 1; r < n; ++r) {
      const double f = a[r][c] / a[c][c];
      for (int j = c; j < n; ++j) a[r][j] -= f * a[c][j];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  for (int r = n - 1; r >= 0; --r) {
    double s = b[r];
    for (int j = r + 1; j < n; ++j) s -= a[r][j] * x[j];
    x[r] = s / a[r][r];
  }
  return x;
}

class ImplicitVerticalViscosity : public ::testing::Test {
 protected:
  void SetUp() override {
    Model& m = basin.model();
    auto& g = m.global;
    g.JW = 1;
    g.KT = basin.kt();
    g.BRANCH_INDEX = 1;
    g.UPSTREAM_SEGMENT = basin.iu();
    g.DOWNSTREAM_SEGMENT = basin.id();
    g.DLT = 60.0;
    m.logicc.IMPLICIT_VERTICAL_VISCOSITY(1) = true;
    refresh_surface_pressure(m);
    m.main.PRESSURE_GRADIENT_TERM_B.fill(0.0);  // a level surface: only the viscosity acts
    for (int k = 3; k <= 5; ++k) m.main.U(k, face) = start[k - 3];
    m.main.VERTICAL_EDDY_VISCOSITY(3, face) = 0.01;
    m.main.VERTICAL_EDDY_VISCOSITY(4, face) = 0.03;
  }

  // Coupling (m3/s x s) of the interface below layer j: viscosity x DLT x
  // the widths of the two layers at the face / summed centre distances.
  double coupling(int j) {
    const auto& geomc = basin.model().geomc;
    const double width = geomc.BHR1(j, face) / geomc.FACE_LAYER_THICKNESS(j, face) + geomc.FACE_WIDTH(j + 1, face);
    const double distance = geomc.CENTRE_DISTANCE_NEW(j, face) + geomc.CENTRE_DISTANCE_NEW(j, face + 1);
    return basin.model().main.VERTICAL_EDDY_VISCOSITY(j, face) * basin.model().global.DLT * width / distance;
  }

  Basin basin{BasinShape{}};
  const int face = 4;
  const std::vector<double> start = {0.3, 0.1, -0.05};  // m/s in layers 3, 4, 5
};

TEST_F(ImplicitVerticalViscosity, ColumnMatchesTheDenseSolveOfTheFluxFormAndKeepsItsMomentum) {
  Model& m = basin.model();
  const auto& BHR1 = m.geomc.BHR1;
  // rows: area x U_k + c_{k-1} (U_k - U_{k-1}) + c_k (U_k - U_{k+1}) = area x U*_k
  const double c3 = coupling(3), c4 = coupling(4);
  std::vector<std::vector<double>> a = {{BHR1(3, face) + c3, -c3, 0.0},
                                        {-c3, BHR1(4, face) + c3 + c4, -c4},
                                        {0.0, -c4, BHR1(5, face) + c4}};
  std::vector<double> b = {BHR1(3, face) * start[0], BHR1(4, face) * start[1], BHR1(5, face) * start[2]};
  const std::vector<double> expected = dense_solve(a, b);

  update_velocities(m);

  double momentum_before = 0.0, momentum_after = 0.0;
  for (int k = 3; k <= 5; ++k) {
    EXPECT_NEAR(m.main.U(k, face), expected[k - 3], 1e-14) << "layer " << k;
    momentum_before += BHR1(k, face) * start[k - 3];
    momentum_after += BHR1(k, face) * m.main.U(k, face);
  }
  EXPECT_NEAR(momentum_after, momentum_before, 1e-13);
  EXPECT_LT(m.main.U(3, face) - m.main.U(5, face), start[0] - start[2]);  // the shear is reduced
}

// Above the surface layer the face has no thickness and no area: the width
// there is 0/0. With viscosity at that interface the column stays finite.
TEST_F(ImplicitVerticalViscosity, AnInterfaceAboveTheSurfaceWithoutThicknessOrAreaLeavesNoNaN) {
  Model& m = basin.model();
  const int kt = basin.kt();
  m.geomc.FACE_LAYER_THICKNESS(kt - 1, face) = 0.0;
  m.geomc.BHR1(kt - 1, face) = 0.0;
  m.main.VERTICAL_EDDY_VISCOSITY(kt - 1, face) = 0.02;
  m.geomc.CENTRE_DISTANCE_NEW(kt - 1, face) = 0.0;
  m.geomc.CENTRE_DISTANCE_NEW(kt - 1, face + 1) = 0.0;
  update_velocities(m);
  for (int i = basin.iu(); i <= basin.id() - 1; ++i)
    for (int k = kt; k <= m.geomc.FACE_BOTTOM_LAYER(i); ++k)
      EXPECT_TRUE(std::isfinite(m.main.U(k, i))) << "layer " << k << " face " << i;
}

TEST_F(ImplicitVerticalViscosity, AnOutletLayerWithoutFaceAreaPassesNoFlow) {
  Model& m = basin.model();
  const int id = basin.id();
  m.structures.QOUT(3, 1) = 2.0;
  m.geomc.BHR1(5, id) = 0.0;
  update_velocities(m);
  EXPECT_DOUBLE_EQ(m.main.U(3, id), 2.0 / m.geomc.BHR1(3, id));
  EXPECT_EQ(m.main.U(5, id), 0.0);
}

}  // namespace
}  // namespace q5
