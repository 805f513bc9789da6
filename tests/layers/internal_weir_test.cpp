// An internal weir follows the surface: its top is the new surface layer,
// its bottom the first layer below a given depth, and the new surface cell
// it blocks gets no dispersion and no turbulence.
#include <gtest/gtest.h>

#include "layers/layeraddsub.hpp"
#include "layers/reservoir_fixture.hpp"

namespace q5 {
namespace {

TEST(InternalWeir, BlocksTheNewSurfaceCellDownToItsDepth) {
  testing::Reservoir r(3, 6, 100.0, 1.0, 10.0, 1);
  auto& s = r.model.structures;
  r.model.logicc.INTERNAL_WEIRS_PRESENT = true;
  s.INTERNAL_WEIR_SEGMENT(1) = 3;
  s.INTERNAL_WEIR_TOP_INPUT(1) = 0.0;      // from the surface
  s.INTERNAL_WEIR_BOTTOM_INPUT(1) = -1.5;  // to 1.5 m below it
  r.place_surface(5, -0.9);                // 1.9 m to the bottom of layer 5
  LAYERADDSUB(r.model);
  ASSERT_EQ(r.kt(), 4);
  EXPECT_EQ(s.INTERNAL_WEIR_TOP_LAYER(1), 4);
  EXPECT_EQ(s.INTERNAL_WEIR_BOTTOM_LAYER(1), 5);
  for (int k = 2; k <= 7; ++k) EXPECT_EQ(static_cast<bool>(s.INTERNAL_WEIR_CELL(k, 3)), k == 4 || k == 5) << k;
  EXPECT_EQ(r.model.trans.LONGITUDINAL_DISPERSION(4, 3), 0.0);
  EXPECT_EQ(r.model.trans.LONGITUDINAL_DISPERSION(4, 2), 1.0);
  EXPECT_EQ(r.model.main.VERTICAL_EDDY_VISCOSITY(4, 3), 0.0);
  EXPECT_EQ(r.model.main.VERTICAL_EDDY_VISCOSITY(4, 2), 1.4e-6);
  EXPECT_EQ(r.model.eddy.TURBULENCE_K_EPSILON(4, 2, 1), 1.25e-7);
}

}  // namespace
}  // namespace q5
