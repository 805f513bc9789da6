// The restore list of a rejected attempt puts back what the last accepted
// step saved and clears the attempt's own sources and friction.
#include <gtest/gtest.h>

#include <vector>

#include "hydro/second_pass_fixture.hpp"

namespace q5 {
namespace {

using testing::Basin;
using testing::BasinShape;

// Takes three accepted steps, copies the state they leave, then runs both passes of a longer
// attempt by hand and restores. Snapshot arrays must return exactly, derived geometry must agree
// with them, and the attempt's sources and friction must be zero.
TEST(SavedState, ARestoreUndoesAnAttemptAndClearsItsSources) {
  BasinShape shape;
  shape.layers = 7;
  shape.widths = {0, 30, 20, 16, 12, 8, 0};
  shape.level = 104.02;
  Basin basin(shape);
  Model& m = basin.model();
  const int kt = basin.kt();
  m.structures.QOUT(kt, 1) = 2.0;
  for (int n = 0; n < 3; ++n) ASSERT_EQ(basin.step(), StepVerdict::accept);
  const std::vector<double> z(m.geomc.Z.begin(), m.geomc.Z.end());
  const std::vector<double> u(m.main.U.begin(), m.main.U.end());
  const std::vector<int> kti(m.geomc.KTI.begin(), m.geomc.KTI.end());
  const std::vector<double> mean_width(m.geomc.SURFACE_LAYER_MEAN_WIDTH.begin(),
                                       m.geomc.SURFACE_LAYER_MEAN_WIDTH.end());

  // An attempt long enough to move the surface into the layer below.
  m.global.DLT = 2000.0;
  // Set before the first pass, which subtracts it from the outflow: a net 1 m3/s for 2000 s over
  // 30000 m2 lowers the surface about 0.07 m, past the 2 cm left above layer 3.
  m.main.CELL_SOURCE_FLOW(kt, 3) = 1.0;
  m.main.BOTTOM_SHEAR_STRESS(kt, 3) = 0.5;
  // Not basin.step(), which would itself restore or save after the stability tests.
  basin.barotropic_first_pass();
  hydro_second_pass(m);
  // Without this layer change the KTI comparison below would prove nothing.
  ASSERT_NE(m.geomc.KTI(basin.id()), kti[basin.id() - 1]);

  restore_saved_state(m);
  EXPECT_EQ(std::vector<double>(m.geomc.Z.begin(), m.geomc.Z.end()), z);
  EXPECT_EQ(std::vector<int>(m.geomc.KTI.begin(), m.geomc.KTI.end()), kti);
  EXPECT_EQ(std::vector<double>(m.geomc.SURFACE_LAYER_MEAN_WIDTH.begin(), m.geomc.SURFACE_LAYER_MEAN_WIDTH.end()),
            mean_width);
  for (int i = basin.iu(); i <= basin.id(); ++i) {
    // The copy is flat and zero-based, seven layers per segment: k=2, i=3 is element 15.
    for (int k = kt; k <= m.geomc.KB(i); ++k) EXPECT_EQ(m.main.U(k, i), u[(i - 1) * 7 + k - 1]) << k << "," << i;
    EXPECT_DOUBLE_EQ(m.geomc.CELL_VOLUME(kt, i), m.geomc.LAYER_AREA(kt, i) * m.geomc.DLX(i));
    EXPECT_DOUBLE_EQ(m.geomc.SURFACE_WIDTH(kt, i), m.geomc.LAYER_WIDTH(m.geomc.KTI(i), i));
  }
  EXPECT_EQ(m.main.CELL_SOURCE_FLOW(kt, 3), 0.0);
  EXPECT_EQ(m.main.BOTTOM_SHEAR_STRESS(kt, 3), 0.0);
  EXPECT_DOUBLE_EQ(m.global.LAST_DLT, 2000.0);
  EXPECT_DOUBLE_EQ(m.global.STABLE_DLT, m.global.MAXIMUM_DLT / m.global.TIMESTEP_FRACTION);
}

}  // namespace
}  // namespace q5
