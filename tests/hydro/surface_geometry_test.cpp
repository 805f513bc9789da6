// The surface-layer geometry after the water surface: a surface rising
// through two layers of other widths in one step walks its layer up one at a
// time and keeps the volume; the layer-2 warning is written once per run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hydro/second_pass_fixture.hpp"
#include "hydro/surface_geometry.hpp"
#include "io/units.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::Basin;
using testing::BasinShape;

TEST(SurfaceGeometry, ARiseThroughTwoLayersWalksTheSurfaceLayerUpAndKeepsTheVolume) {
  BasinShape shape;
  shape.segments = 1;  // one segment: the whole surface moves as one
  shape.layers = 8;
  shape.widths = {0, 40, 30, 20, 15, 10, 5, 0};  // layer tops 107, 106, 105, 104, ...
  shape.level = 104.1;                           // surface layer 4, the surface in layer 3
  Basin basin(shape);
  Model& m = basin.model();
  const int kt = basin.kt();
  ASSERT_EQ(kt, 4);
  m.global.DLT = 10.0;

  // Drain the surface below the top of layer 4, into the surface layer itself.
  m.structures.QOUT(kt, 1) = 100.0 * 30.0 * 0.2 / 10.0;  // 0.2 m over layer 3's width in one step
  ASSERT_EQ(basin.step(), StepVerdict::accept);
  for (int i = basin.iu(); i <= basin.id(); ++i) ASSERT_EQ(m.geomc.KTI(i), 4) << "segment " << i;

  EXPECT_NEAR(m.geomc.ELWS(2), 104.0 - 0.1 * 30.0 / 20.0, 1e-12);  // the excess below 104 m spread over 20 m

  // Then fill it in one step (shortened by the stability tests to DLT) by
  // QIN x DLT, a rise of r at the old surface width of 20 m: the r - 0.15 m
  // above 104 m spread over 30 m, and what of that lies above 105 m over 40 m.
  m.structures.QOUT(kt, 1) = 0.0;
  m.tvdc.QIN(1) = 500.0;
  const double volume = basin.volume();
  ASSERT_EQ(basin.step(), StepVerdict::accept);
  const double dlt = m.global.DLT;
  const double rise = m.tvdc.QIN(1) * dlt / (100.0 * 20.0);
  ASSERT_GT(rise, 1.65);  // enough to pass the top of layer 3
  EXPECT_NEAR(basin.volume() - volume, m.tvdc.QIN(1) * dlt, 1e-9 * volume);
  for (int i = basin.iu(); i <= basin.id(); ++i) {
    EXPECT_EQ(m.geomc.KTI(i), 2) << "segment " << i;
    EXPECT_DOUBLE_EQ(m.geomc.SURFACE_WIDTH(kt, i), 40.0);
    EXPECT_NEAR(m.geomc.ELWS(i), 105.0 + ((104.0 - 0.15 + rise - 104.0) * 20.0 / 30.0 - 1.0) * 30.0 / 40.0, 1e-12);
  }
}

// A segment of a sloping branch deepened by one layer below its original
// bed (at the top of the surface layer): with the water down to that bed the
// wet height of its surface layer is 0, and its mean width is that of the
// layer instead of a division by 0.
TEST(SurfaceGeometry, ADeepenedSegmentDrainedToItsOriginalBedKeepsAFiniteMeanWidth) {
  Basin basin(BasinShape{});
  Model& m = basin.model();
  auto& geomc = m.geomc;
  const int kt = basin.kt();
  const int i = 4;
  geomc.KB(i) = kt;
  geomc.SAVED_BOTTOM_LAYER(i) = kt - 1;
  geomc.Z(i) = 0.0;  // the surface at the top of layer kt, the original bed
  update_surface_geometry(m);
  EXPECT_EQ(geomc.SURFACE_LAYER_MEAN_WIDTH(i), geomc.LAYER_WIDTH(kt, i));
  for (int j = basin.iu(); j <= basin.id(); ++j) {
    EXPECT_TRUE(std::isfinite(geomc.SURFACE_LAYER_MEAN_WIDTH(j))) << "segment " << j;
    EXPECT_TRUE(std::isfinite(geomc.FACE_LAYER_THICKNESS(kt, j))) << "segment " << j;
  }
}

TEST(SurfaceGeometry, TheLayerTwoWarningIsWrittenOnceInARun) {
  testing::TempDir dir;
  BasinShape shape;
  shape.level = 104.5;  // above the top of layer 2 (104 m)
  Basin basin(shape);
  Model& m = basin.model();
  m.units.open_text(m.global.WARNING_FILE_UNIT, dir.file("q5.wrn"), io::Status::Replace);
  ASSERT_EQ(basin.kt(), 2);
  m.global.JDAY = 3.25;
  for (int n = 0; n < 3; ++n) ASSERT_EQ(basin.step(), StepVerdict::accept);
  m.units.close_all();
  EXPECT_EQ(testing::read_text_file(dir.file("q5.wrn")),
            "Water surface is above the top of layer 2 in segment 2 at day 3.250\n");
  EXPECT_TRUE(m.logicc.LAYER2_WARNING_WRITTEN);
}

}  // namespace
}  // namespace q5
