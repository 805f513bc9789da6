// A sloping branch whose upstream bed lies above the surface keeps that
// segment computational on placeholder layers: the bottom rises and falls
// with the surface, with a warning line each time, and the face beside a
// moved bottom carries the flow of the water-surface solution again.
#include <gtest/gtest.h>

#include "layers/layeraddsub.hpp"
#include "layers/reservoir_fixture.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::Reservoir;

TEST(SlopingBranch, PlaceholderBottomsRiseAndFallWithTheSurface) {
  testing::TempDir dir;
  Reservoir r(3, 6);
  auto& geo = r.model.geomc;
  auto& g = r.model.global;
  geo.BRANCH_SLOPE(1) = 0.001;
  // Segment 2: bed at the bottom of layer 4, placeholders in layers 5 and 6.
  geo.SAVED_BOTTOM_LAYER(2) = 4;
  for (int k = 5; k <= 6; ++k) {
    geo.LAYER_WIDTH(k, 2) = 0.0;
    geo.SAVED_LAYER_WIDTH(k, 2) = 1e-6;
  }
  geo.KB(2) = 6;
  g.WARNING_FILE_UNIT = 62;
  r.model.units.open_text(g.WARNING_FILE_UNIT, dir.file("q5.wrn"), io::Status::Replace);
  r.place_surface(6, -0.9);
  for (int k = 1; k <= 8; ++k) r.model.main.U(k, 2) = 0.1;
  r.model.main.QC(2) = 5.0;  // m3/s through the face between segments 2 and 3

  LAYERADDSUB(r.model);
  ASSERT_EQ(r.kt(), 5);
  EXPECT_EQ(geo.KB(2), 5);
  EXPECT_EQ(geo.BOTTOM_RAISED(2), 1);
  EXPECT_EQ(geo.FACE_BOTTOM_LAYER(2), 5);
  EXPECT_EQ(r.model.main.U(6, 2), 0.0);
  Real flow = 0.0;
  for (int k = 5; k <= geo.FACE_BOTTOM_LAYER(2); ++k) flow += r.model.main.U(k, 2) * geo.BHR1(k, 2);
  EXPECT_NEAR(flow, 5.0, 1e-12);
  EXPECT_TRUE(g.WARNING_WRITTEN);

  r.move_surface(0.7);  // 0.8 m below the top of layer 5
  LAYERADDSUB(r.model);
  ASSERT_EQ(r.kt(), 6);
  EXPECT_EQ(geo.KB(2), 6);
  EXPECT_EQ(geo.SAVED_LAYER_WIDTH(6, 2), 1e-6);
  r.model.units.close(g.WARNING_FILE_UNIT);
  const std::string warnings = testing::read_text_file(dir.file("q5.wrn"));
  EXPECT_EQ(warnings.rfind("Raising bottom layer at segment        2 at iteration        7 at Julian day 120.500\n"
                           "Lowering bottom segment        2 at iteration        7 at Julian day 120.500 Z(I)=",
                           0),
            0u)
      << warnings;
}

}  // namespace
}  // namespace q5
