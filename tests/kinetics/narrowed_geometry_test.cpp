// The geometry of a branch derived again from its widths: end-segment widths
// matched by elevation to a segment of another water body (the thickness-
// weighted mean of the layers straddled, the cut-off below the joined bed),
// trapezoidal areas with the halved bottom width, face values as means for
// equal segment lengths, and the rectangular surface cell.
#include <gtest/gtest.h>

#include "init/setup_fixture.hpp"
#include "kinetics/narrowed_geometry.hpp"

namespace q5 {
namespace {

// Branch 3 (water body 2, segments 12-14) joins at its upstream end segment 4
// of branch 1 (water body 1) through an internal head. Level branches, layers
// 1 m thick with tops at 10 - K; the tops of segment 4 lie 0.5 m lower. Every
// segment is 100 m long, its surface in layer 2 (Z = 0), layers 2-5 active.
class NarrowedGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_setup_model(model);
    auto& g = model.global;
    auto& geo = model.geomc;
    const int L = g.LAYER_COUNT;
    for (int jw = 1; jw <= 2; ++jw) {
      geo.WATER_BODY_SURFACE_LAYER(jw) = 2;
      for (int k = 1; k <= L; ++k) geo.LAYER_HEIGHT(k, jw) = 1.0;
    }
    for (int jb = 1; jb <= 3; ++jb) {
      geo.BRANCH_SLOPE_SINE(jb) = 0.0;
      geo.BRANCH_SLOPE_COSINE(jb) = 1.0;
    }
    for (int i = 1; i <= g.SEGMENT_COUNT; ++i) {
      geo.DLX(i) = 100.0;
      geo.KB(i) = 5;
      geo.KTI(i) = 2;
      geo.Z(i) = 0.0;
      geo.FACE_BOTTOM_LAYER(i) = 5;
      const Real drop = i == JOINED ? 0.5 : 0.0;
      for (int k = 1; k <= L; ++k) geo.LAYER_TOP_ELEVATION(k, i) = 10.0 - k - drop;
      for (int k = 1; k <= L; ++k) {
        geo.H2(k, i) = 1.0;
        geo.LAYER_WIDTH(k, i) = k <= 5 ? 40.0 - 4.0 * k + 0.5 * i : 0.0;
      }
    }
    geo.LAYER_WIDTH(2, JOINED) = 10.0;
    geo.LAYER_WIDTH(3, JOINED) = 20.0;
    model.logicc.UPSTREAM_INTERNAL_HEAD(3) = true;
    geo.UPSTREAM_HEAD_BRANCH(3) = 1;
    geo.UPSTREAM_HEAD_SEGMENT(3) = JOINED;
  }
  void derive(int jw, int jb) {
    model.global.JW = jw;
    model.global.KT = 2;
    model.global.BRANCH_INDEX = jb;
    narrowed_branch_geometry(model);
  }
  static constexpr int JOINED = 4;
  Model model;
};

TEST_F(NarrowedGeometry, AnEndLayerStraddlingTwoJoinedLayersTakesTheirThicknessWeightedMeanWidth) {
  derive(2, 3);
  const auto& B = model.geomc.LAYER_WIDTH;
  // Layer 3 (7 m to 6 m) straddles joined layers 2 (7.5-6.5 m, 10 m wide)
  // and 3 (6.5-5.5 m, 20 m wide).
  EXPECT_DOUBLE_EQ(B(3, 11), 15.0);
  // Layers whose top lies at or above the joined layer-2 top take its width.
  EXPECT_EQ(B(1, 11), 10.0);
  EXPECT_EQ(B(2, 11), 10.0);
  EXPECT_EQ(model.geomc.KB(11), 5);
  // The downstream end of a branch without a downstream internal head copies DS.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(B(k, 15), B(k, 14)) << k;
}

TEST_F(NarrowedGeometry, ALayerBelowTheJoinedBedCutsTheEndSegmentOff) {
  auto& geo = model.geomc;
  geo.KB(JOINED) = 3;
  geo.KB(12) = 5;
  const Real deep_width = geo.LAYER_WIDTH(5, 11) = 77.0;  // kept below the cut
  derive(2, 3);
  // Layer 5 (top at 5 m) lies in joined layer 4 (5.5-4.5 m), below KB = 3.
  EXPECT_EQ(geo.KB(11), 4);
  EXPECT_EQ(geo.FACE_BOTTOM_LAYER(11), 4);
  EXPECT_EQ(geo.LAYER_WIDTH(5, 11), geo.LAYER_WIDTH(5, 12));
  EXPECT_NE(geo.LAYER_WIDTH(5, 11), deep_width);
}

TEST_F(NarrowedGeometry, TrapezoidalLayersHalveTheBottomWidthOfTheBedLayer) {
  model.logicc.TRAPEZOIDAL_LAYERS(1) = true;
  derive(1, 1);
  const auto& geo = model.geomc;
  const auto& B = geo.LAYER_WIDTH;
  const auto& BB = geo.LAYER_BOTTOM_WIDTH;
  const int i = 3;
  EXPECT_EQ(BB(5, i), B(5, i) / 2.0);
  EXPECT_DOUBLE_EQ(BB(3, i), (B(3, i) + B(4, i)) / 2.0);
  for (int k = 2; k <= 5; ++k) {
    EXPECT_DOUBLE_EQ(geo.LAYER_AREA_FULL(k, i), 0.25 * (2.0 * B(k, i) + BB(k - 1, i) + BB(k, i))) << k;
  }
  EXPECT_DOUBLE_EQ(geo.LAYER_AREA_FULL(1, i), B(1, i));
  // The surface cell from the water surface to the bottom of layer 2.
  EXPECT_DOUBLE_EQ(geo.LAYER_AREA(2, i), geo.LAYER_AREA_FULL(2, i));
  EXPECT_DOUBLE_EQ(geo.SURFACE_WIDTH(2, i), BB(1, i));
  // Cell volumes stay width x thickness x length below the surface.
  EXPECT_DOUBLE_EQ(geo.CELL_VOLUME(3, i), B(3, i) * 100.0);
}

TEST_F(NarrowedGeometry, EqualSegmentLengthsGiveFaceMeansAndTheRectangularSurfaceCellItsWidthTimesThickness) {
  model.geomc.H2(2, 3) = 0.6;
  derive(1, 1);
  const auto& geo = model.geomc;
  const auto& B = geo.LAYER_WIDTH;
  for (int k = 1; k <= 5; ++k) {
    EXPECT_DOUBLE_EQ(geo.FACE_WIDTH(k, 3), (B(k, 3) + B(k, 4)) / 2.0) << k;
    EXPECT_DOUBLE_EQ(geo.FACE_AREA_FULL(k, 3), (geo.LAYER_AREA_FULL(k, 3) + geo.LAYER_AREA_FULL(k, 4)) / 2.0) << k;
    EXPECT_DOUBLE_EQ(geo.BHR2(k, 3), (geo.LAYER_AREA(k, 3) + geo.LAYER_AREA(k, 4)) / 2.0) << k;
  }
  EXPECT_DOUBLE_EQ(geo.FACE_LAYER_THICKNESS(2, 3), 0.8);
  EXPECT_DOUBLE_EQ(geo.LAYER_AREA(2, 3), 0.6 * B(2, 3));
  EXPECT_EQ(geo.SURFACE_WIDTH(2, 3), B(2, 3));
  EXPECT_DOUBLE_EQ(geo.SURFACE_LAYER_MEAN_WIDTH(3), B(2, 3));
  EXPECT_DOUBLE_EQ(geo.CELL_VOLUME(2, 3), 0.6 * B(2, 3) * 100.0);
  EXPECT_DOUBLE_EQ(geo.DEPTH_TO_LAYER_BOTTOM(3, 3), 1.6);
  EXPECT_DOUBLE_EQ(geo.DEPTH_TO_LAYER_CENTRE(3, 3), 0.3 + 0.8);
}

}  // namespace
}  // namespace q5
