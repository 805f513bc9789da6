#include <gtest/gtest.h>

#include <cmath>

#include "hydro/first_pass_fixture.hpp"
#include "hydro/mixing_coefficients.hpp"
#include "mixing/calculate_az.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

// Branch 1 of the closed basin with a sheared, stratified column: faces 2..4,
// cells 2..5; segments 2 and 3 reach layer 6, segments 4 and 5 layer 5.
struct Branch {
  std::unique_ptr<testing::GridFixture> f = testing::closed_basin();
  Model& m = f->model;
  int kt = 0;
  explicit Branch(const char* closure) {
    auto& g = m.global;
    g.JW = 1;
    g.BRANCH_INDEX = 1;
    g.KT = kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
    g.BRANCH_LOOP_FIRST_SEGMENT = 2;
    g.BRANCH_LOOP_LAST_SEGMENT = 5;
    m.eddy.EDDY_VISCOSITY_OPTION(1) = closure;
    for (int i = 1; i <= 6; ++i)
      for (int k = 1; k <= 7; ++k) {
        m.main.U(k, i) = 0.3 - 0.04 * k + 0.01 * i;
        m.main.WATER_DENSITY(k, i) = 999.0 + 0.01 * k;
      }
  }
};

TEST(MixingCoefficients, AlgebraicCellDiffusivityIsTheMeanOfTheFacesEitherSide) {
  Branch b("     Q5N");
  branch_mixing_coefficients(b.m);
  const auto& DZ = b.m.eddy.VERTICAL_EDDY_DIFFUSIVITY;
  const auto& TDZ = b.m.trans.CELL_VERTICAL_DIFFUSIVITY;
  const auto& KB = b.m.geomc.KB;
  const auto& KBMIN = b.m.geomc.FACE_BOTTOM_LAYER;
  for (int k = b.kt; k < KBMIN(2); ++k) EXPECT_EQ(TDZ(k, 2), DZ(k, 2));  // the first face alone
  for (int i = 3; i <= 4; ++i)
    for (int k = b.kt; k < KBMIN(i); ++k) EXPECT_DOUBLE_EQ(TDZ(k, i), 0.5 * (DZ(k, i - 1) + DZ(k, i)));
  for (int k = b.kt; k < KB(5); ++k) EXPECT_EQ(TDZ(k, 5), DZ(k, 4));  // the last cell takes its upstream face
  // below the bottom of face 3 segment 3 is as deep as segment 2 and takes its value
  ASSERT_EQ(KBMIN(3), 5);
  EXPECT_EQ(TDZ(5, 3), TDZ(5, 2));
  EXPECT_EQ(b.m.eddy.EDDY_VISCOSITY_FIRST_SEGMENT(1), 2);
  EXPECT_EQ(b.m.eddy.EDDY_VISCOSITY_LAST_SEGMENT(1), 5);
}

TEST(MixingCoefficients, KEpsilonViscosityMovesFromTheCentresToTheFaces) {
  Branch cells("     TKE");
  for (int i = 2; i <= 4; ++i) {
    cells.m.global.SEGMENT_INDEX = i;
    CALCULATE_AZ(cells.m);
  }
  Branch faces("     TKE");
  branch_mixing_coefficients(faces.m);
  const auto& centre = cells.m.main.VERTICAL_EDDY_VISCOSITY;
  const auto& AZ = faces.m.main.VERTICAL_EDDY_VISCOSITY;
  const auto& KBMIN = faces.m.geomc.FACE_BOTTOM_LAYER;
  // the face bottom too takes the mean: the floor set there is replaced when the faces are copied back
  for (int i = 2; i <= 3; ++i)
    for (int k = faces.kt; k <= KBMIN(i); ++k) EXPECT_DOUBLE_EQ(AZ(k, i), 0.5 * (centre(k, i) + centre(k, i + 1))) << k << "," << i;
  for (int k = faces.kt; k <= 6; ++k) EXPECT_EQ(AZ(k, 4), centre(k, 4));  // the last face keeps its cell value
  // above the face bottom the cell diffusivity is the closure's own
  for (int k = faces.kt; k < KBMIN(3); ++k)
    EXPECT_EQ(faces.m.trans.CELL_VERTICAL_DIFFUSIVITY(k, 3), cells.m.trans.CELL_VERTICAL_DIFFUSIVITY(k, 3));
}

}  // namespace
}  // namespace q5
