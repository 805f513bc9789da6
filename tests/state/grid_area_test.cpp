// Areas between water levels in trapezoidal layers: full layers, additivity,
// partial layers against a numerical integral of the width profile, the bed,
// the upper half of layer 1, and the root of the sloping-side correction.
#include <gtest/gtest.h>

#include <cmath>

#include "state/grid_area.hpp"
#include "init/support/grid_fixture.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::horizontal_branch;

// The trapezoidal grid of the horizontal branch, positioned at segment 2 (widths 20 16 12 8 4, bottom layer 6).
std::unique_ptr<testing::GridFixture> trapezoidal_segment() {
  auto f = horizontal_branch(true);
  f->build();
  f->model.global.JW = 1;
  f->model.global.SEGMENT_INDEX = 2;
  return f;
}

Real area_between(const Model& model, Real e1, Real e2) {
  Real area = 0.0;
  Real width = 0.0;
  GRID_AREA1(model, e1, e2, area, width);
  return area;
}

// The width profile written out from the grid arrays: linear from the bottom
// width through the mid width to the top width of each layer.
Real width_at(const Model& model, int i, Real e) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  int p = 1;
  while (p < model.geomc.KB(i) && e < EL(p + 1, i)) ++p;
  const Real h = e - EL(p + 1, i);
  const Real c = model.geomc.LAYER_HEIGHT(p, 1) / 2;
  const Real wb = model.geomc.LAYER_BOTTOM_WIDTH(p, i);
  const Real wm = model.geomc.LAYER_WIDTH(p, i);
  const Real wt = p > 1 ? model.geomc.LAYER_BOTTOM_WIDTH(p - 1, i) : wm;
  return h <= c ? wb + (wm - wb) * h / c : wm + (wt - wm) * (h - c) / c;
}

// Simpson's rule on a fine grid of the width profile between e2 and e1.
Real integral(const Model& model, int i, Real e1, Real e2) {
  const int n = 20000;
  const Real dh = (e1 - e2) / n;
  Real sum = width_at(model, i, e2) + width_at(model, i, e1);
  for (int j = 1; j < n; ++j) sum += (j % 2 == 1 ? 4.0 : 2.0) * width_at(model, i, e2 + j * dh);
  return sum * dh / 3.0;
}

TEST(GridArea1, AreaOfEachLayerBetweenItsTopAndBottomIsItsFullArea) {
  auto f = trapezoidal_segment();
  const auto& EL = f->model.geomc.LAYER_TOP_ELEVATION;
  for (int k = 2; k <= 6; ++k) {
    EXPECT_NEAR(area_between(f->model, EL(k, 2), EL(k + 1, 2)), f->model.geomc.LAYER_AREA_FULL(k, 2), 1e-12) << k;
    // the same area through the partial-layer formulas, from just inside the layer
    const Real inside = EL(k, 2) - 1e-9;
    EXPECT_NEAR(area_between(f->model, inside, EL(k + 1, 2)), f->model.geomc.LAYER_AREA_FULL(k, 2), 1e-7) << k;
  }
}

TEST(GridArea1, PartialAreasMatchTheIntegralOfTheWidthProfileAndAdd) {
  auto f = trapezoidal_segment();
  const Real levels[][3] = {{104.8, 103.3, 101.1}, {105.9, 104.5, 100.2}, {102.75, 102.5, 102.25}};
  for (const auto& e : levels) {
    const Real a12 = area_between(f->model, e[0], e[1]);
    const Real a23 = area_between(f->model, e[1], e[2]);
    EXPECT_NEAR(a12, integral(f->model, 2, e[0], e[1]), 1e-9) << e[0];
    EXPECT_NEAR(a12 + a23, area_between(f->model, e[0], e[2]), 1e-12) << e[0];
  }
  Real area = 0.0;
  Real width = 0.0;
  // layer 3 spans 103 .. 104 m; its width runs from 14 at the bottom to 16 at mid-height
  GRID_AREA1(f->model, 103.25, 103.0, area, width);  // a quarter into the layer
  EXPECT_NEAR(width, 15.0, 1e-12);
  EXPECT_NEAR(area, 0.25 * (14.0 + 15.0) / 2, 1e-12);
  GRID_AREA1(f->model, 103.5, 103.0, area, width);  // exactly at mid-height: the mid width
  EXPECT_NEAR(width, 16.0, 1e-12);
}

TEST(GridArea1, BedAndBottomLayerAndTheUpperHalfOfLayerOne) {
  auto f = trapezoidal_segment();
  const auto& EL = f->model.geomc.LAYER_TOP_ELEVATION;
  const Real bed = EL(7, 2);
  EXPECT_EQ(area_between(f->model, bed, bed), 0.0);
  // surface layer that is also the bottom layer: the water from the bed up,
  // the width rising from 2 m at the bed to 4 m at mid-height of layer 6
  EXPECT_NEAR(area_between(f->model, bed + 0.3, bed), 0.3 * (2.0 + (2.0 + 2.0 * 0.3 / 0.5)) / 2, 1e-12);
  EXPECT_EQ(area_between(f->model, bed, bed - 0.5), 0.0);  // nothing below the bed
  // above mid-height of layer 1 the width stays that of layer 1 (20 m)
  Real area = 0.0;
  Real width = 0.0;
  GRID_AREA1(f->model, EL(1, 2) - 0.1, EL(2, 2), area, width);
  EXPECT_DOUBLE_EQ(width, 20.0);
  EXPECT_NEAR(area, 0.9 * 20.0, 1e-12);
}

struct SurfaceCase {
  Real start_deviation;  // SZ, m
  Real solved;           // Z of the vertical-sided solution, m
};

TEST(GridArea2, CorrectedDeviationSatisfiesTheSlopingSideBalance) {
  auto f = trapezoidal_segment();
  auto& geomc = f->model.geomc;
  f->model.global.KT = 3;
  const int i = 2;
  const Real w0 = geomc.LAYER_WIDTH(3, i);
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  // from the upper half of layer 3, across its mid-height, and up into layer 2
  const SurfaceCase cases[] = {{0.0, 0.0}, {0.1, 0.15}, {-0.4, -0.2}, {0.2, 0.05}, {0.0, 0.3}, {0.3, 0.75}};
  for (const auto& c : cases) {
    geomc.SURFACE_WIDTH(3, i) = w0;
    geomc.SZ(i) = c.start_deviation;
    geomc.Z(i) = c.solved;
    const Real start_area = area_between(f->model, EL(3, i) - c.start_deviation, EL(4, i));
    geomc.LAYER_AREA(3, i) = start_area;
    GRID_AREA2(f->model);
    // the surface cell holds what it held less the water the solution moved
    // out, on the width profile itself, bends included
    EXPECT_NEAR(area_between(f->model, EL(3, i) - geomc.Z(i), EL(4, i)),
                start_area - w0 * (c.solved - c.start_deviation), 1e-12 * start_area)
        << c.solved;
    if (c.solved == c.start_deviation) {
      EXPECT_EQ(geomc.Z(i), c.start_deviation);
    }
  }
  EXPECT_FALSE(f->model.global.WARNING_WRITTEN);
}

TEST(GridArea2, LayerHoldingTheNewSurface) {
  auto f = trapezoidal_segment();
  auto& geomc = f->model.geomc;
  f->model.global.KT = 3;
  const int i = 2;
  geomc.SURFACE_WIDTH(3, i) = geomc.LAYER_WIDTH(3, i);
  const struct {
    Real z;
    int kti;
  } cases[] = {{-1.5, 1}, {-1.0, 1}, {-0.5, 2}, {0.2, 3}};
  for (const auto& c : cases) {
    geomc.SZ(i) = c.z;
    geomc.Z(i) = c.z;  // no change: the surface stays at EL(3) - z
    geomc.LAYER_AREA(3, i) = area_between(f->model, geomc.LAYER_TOP_ELEVATION(3, i) - c.z, geomc.LAYER_TOP_ELEVATION(4, i));
    GRID_AREA2(f->model);
    EXPECT_EQ(geomc.KTI(i), c.kti) << c.z;
  }
}

TEST(GridArea2, NoRootKeepsTheVerticalSidedDeviationWithAWarning) {
  auto f = trapezoidal_segment();
  auto& geomc = f->model.geomc;
  f->model.global.KT = 3;
  const int i = 2;
  geomc.SURFACE_WIDTH(3, i) = geomc.LAYER_WIDTH(3, i);
  geomc.SZ(i) = 0.0;
  geomc.Z(i) = 50.0;  // far deeper than the narrowing sides can hold
  GRID_AREA2(f->model);
  EXPECT_EQ(geomc.Z(i), 50.0);
  EXPECT_TRUE(f->model.global.WARNING_WRITTEN);
}

}  // namespace
}  // namespace q5
