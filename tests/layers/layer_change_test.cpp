// Adding and removing surface layers: water, heat and every constituent's
// mass stay where they were, the new grid is the one the water level asks
// for, and the decision thresholds hold to the last digit.
#include <gtest/gtest.h>

#include <cmath>

#include "layers/layeraddsub.hpp"
#include "layers/reservoir_fixture.hpp"
#include "state/grid_area.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::Reservoir;

void expect_close(Real expected, Real actual, const char* what) {
  EXPECT_NEAR(expected, actual, 1e-12 * std::fabs(expected) + 1e-12) << what;
}

// The geometry of the computational cells and faces of `a` equals that of
// `b`, built directly for the same water level. A removal leaves the depths
// below the surface to the next hydrodynamic step.
void expect_same_grid(const Reservoir& a, const Reservoir& b, bool depths = true) {
  const auto& ga = a.model.geomc;
  const auto& gb = b.model.geomc;
  ASSERT_EQ(a.kt(), b.kt());
  ASSERT_EQ(ga.CUS(1), gb.CUS(1));
  const int kt = a.kt();
  for (int i = ga.CUS(1) - 1; i <= ga.DS(1); ++i) {
    EXPECT_DOUBLE_EQ(ga.Z(i), gb.Z(i)) << "Z at " << i;
    EXPECT_DOUBLE_EQ(ga.SURFACE_LAYER_MEAN_WIDTH(i), gb.SURFACE_LAYER_MEAN_WIDTH(i)) << i;
    for (int k = kt; k <= ga.KB(i); ++k) {
      EXPECT_DOUBLE_EQ(ga.H1(k, i), gb.H1(k, i)) << k << "," << i;
      EXPECT_DOUBLE_EQ(ga.LAYER_AREA_NEW(k, i), gb.LAYER_AREA_NEW(k, i)) << k << "," << i;
      EXPECT_DOUBLE_EQ(ga.CELL_VOLUME(k, i), gb.CELL_VOLUME(k, i)) << k << "," << i;
      EXPECT_DOUBLE_EQ(ga.BHR1(k, i), gb.BHR1(k, i)) << k << "," << i;
      EXPECT_DOUBLE_EQ(ga.FACE_LAYER_THICKNESS(k, i), gb.FACE_LAYER_THICKNESS(k, i)) << k << "," << i;
      if (depths) {
        EXPECT_DOUBLE_EQ(ga.DEPTH_TO_LAYER_BOTTOM(k, i), gb.DEPTH_TO_LAYER_BOTTOM(k, i)) << k << "," << i;
        EXPECT_DOUBLE_EQ(ga.DEPTH_TO_LAYER_CENTRE(k, i), gb.DEPTH_TO_LAYER_CENTRE(k, i)) << k << "," << i;
      }
      EXPECT_DOUBLE_EQ(ga.CENTRE_DISTANCE_NEW(k, i), gb.CENTRE_DISTANCE_NEW(k, i)) << k << "," << i;
      EXPECT_DOUBLE_EQ(ga.SURFACE_WIDTH(k, i), gb.SURFACE_WIDTH(k, i)) << k << "," << i;
    }
  }
}

struct Totals {
  Real volume, heat, mass1, mass2;
};
Totals totals(const Reservoir& r) { return {r.volume(), r.heat(), r.mass(1), r.mass(2)}; }
void expect_conserved(const Totals& before, const Reservoir& r) {
  expect_close(before.volume, r.volume(), "volume");
  expect_close(before.heat, r.heat(), "heat");
  expect_close(before.mass1, r.mass(1), "mass of constituent 1");
  expect_close(before.mass2, r.mass(2), "mass of constituent 2");
}

TEST(SurfaceLayerChange, AddingALayerConservesAndBuildsTheGridOfTheNewLevel) {
  Reservoir r(3, 6);
  r.place_surface(5, -0.9);
  r.stratify();
  const Totals before = totals(r);
  LAYERADDSUB(r.model);
  EXPECT_EQ(r.kt(), 4);
  EXPECT_TRUE(r.model.logicc.SURFACE_LAYER_CHANGED(1));
  expect_conserved(before, r);
  Reservoir fresh(3, 6);
  fresh.place_surface(4, 0.1);
  expect_same_grid(r, fresh);
  // The new surface cell carries the temperature of the cell below, unmixed.
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(r.model.trans.T1(4, i), r.model.trans.T1(5, i));
}

TEST(SurfaceLayerChange, RemovingALayerMixesByAreaAndConserves) {
  Reservoir r(3, 6);
  r.place_surface(4, 0.7);
  r.stratify();
  // Old surface cell 0.3 m at 20 deg C over a full cell at 10 deg C.
  for (int i = 1; i <= 5; ++i) {
    r.model.trans.T1(4, i) = 20.0;
    r.model.trans.T1(5, i) = 10.0;
  }
  const Totals before = totals(r);
  LAYERADDSUB(r.model);
  EXPECT_EQ(r.kt(), 5);
  expect_conserved(before, r);
  Reservoir fresh(3, 6);
  fresh.place_surface(5, -0.3);
  expect_same_grid(r, fresh, false);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_NEAR(r.model.trans.T1(5, i), (0.3 * 20.0 + 1.0 * 10.0) / 1.3, 1e-12);
    EXPECT_EQ(r.model.kinetic.CONCENTRATION_NEW(4, i, 1), 0.0);
    EXPECT_EQ(r.model.main.U(4, i), 0.0);
  }
}

TEST(SurfaceLayerChange, AnAddFollowedByARemoveRestoresTheGridAndTheField) {
  Reservoir r(3, 6);
  r.place_surface(5, -0.9);
  r.stratify();
  Reservoir original(3, 6);
  original.place_surface(5, -0.3);
  original.stratify();
  LAYERADDSUB(r.model);
  ASSERT_EQ(r.kt(), 4);
  r.move_surface(0.6);  // the water falls back to 0.3 m above layer 5
  const Totals before = totals(r);
  LAYERADDSUB(r.model);
  expect_conserved(before, r);
  expect_same_grid(r, original, false);
  for (int i = 2; i <= 4; ++i)
    for (int k = 5; k <= 7; ++k) {
      EXPECT_DOUBLE_EQ(r.model.trans.T1(k, i), original.model.trans.T1(k, i));
      EXPECT_DOUBLE_EQ(r.model.kinetic.CONCENTRATION_NEW(k, i, 2), original.model.kinetic.CONCENTRATION_NEW(k, i, 2));
    }
}

// Layers of 1 m: the surface layer after one call for a surface z below the
// top of the starting layer.
TEST(SurfaceLayerChange, DecisionThresholds) {
  struct Case {
    int kt;
    Real z;
    int expected_kt;
  };
  const Case cases[] = {
      {5, -0.85, 5},  // exactly at the add threshold: no layer
      {5, -0.86, 4},  //
      {6, -1.75, 5},  // after one add the surface is 0.75 m high: below the 0.8 repeat threshold
      {6, -1.85, 4},  // after one add 0.85 m high: a second add
      {2, -3.0, 2},   // the top layer of the grid is never topped
      {4, 0.6, 4},    // exactly at the removal threshold: no removal
      {4, 0.61, 5},   //
      {7, 0.9, 7},    // the surface layer is the deepest bottom layer
  };
  for (const Case& c : cases) {
    Reservoir r(3, 6);
    r.place_surface(c.kt, c.z);
    r.stratify();
    const Totals before = totals(r);
    LAYERADDSUB(r.model);
    EXPECT_EQ(r.kt(), c.expected_kt) << "kt " << c.kt << " z " << c.z;
    EXPECT_EQ(r.model.logicc.SURFACE_LAYER_CHANGED(1), c.expected_kt != c.kt) << c.z;
    expect_conserved(before, r);
  }
}

TEST(SurfaceLayerChange, TheDeepestSurfaceIsFoundFirstInBranchOrder) {
  Reservoir r(3, 6);
  r.place_surface(4, 0.7);
  r.model.geomc.Z(3) = r.model.geomc.Z(4) = 0.75;
  LAYERADDSUB(r.model);
  EXPECT_EQ(r.model.geomc.IZMIN(1), 3);
  // The largest deviation is that after the pass; IZMIN stays the scan's.
  EXPECT_NEAR(r.model.geomc.WATER_BODY_MAX_DEVIATION(1), 0.75 - 1.0, 1e-12);
}

TEST(SurfaceLayerChange, LayerNoticesInTheSnapshotFile) {
  testing::TempDir dir;
  Reservoir r(3, 6);
  r.model.logicc.SNAPSHOT_OUTPUT_ON(1) = true;
  const int unit = 60;
  r.model.main.SNAPSHOT_OUTPUT_UNIT(1) = unit;
  r.model.units.open_text(unit, dir.file("snapshot.opt"), io::Status::Replace);
  r.place_surface(5, -0.9);
  LAYERADDSUB(r.model);
  r.move_surface(0.6);
  LAYERADDSUB(r.model);
  r.model.units.close(unit);
  EXPECT_EQ(testing::read_text_file(dir.file("snapshot.opt")),
            "\n *************    Add layer 4 at Julian day = 120.500   NIT = 7  IZMIN =2*************\n"
            "\n ************* Subtract layer 4 at Julian day = 120.500 NIT = 7  IZMIN =2 *************\n");
}

}  // namespace
}  // namespace q5

namespace q5 {
namespace {

// Sides that slope: the layers narrow downward from 16 m to 10 m. The
// surface cell's area is the integral of the width profile between the
// water surface and its bottom, the full cells that of their layer; the
// surface width, from which the next step's water-surface solution works,
// is the width of the sides at the water level (1 m narrower for every
// metre of depth, 16 m at 98.5 m).
TEST(SurfaceLayerChange, TrapezoidalLayersKeepTheirWaterAcrossAnAddAndARemove) {
  Reservoir r(3, 6);
  auto& geo = r.model.geomc;
  r.model.logicc.TRAPEZOIDAL_LAYERS(1) = true;
  for (int i = 1; i <= 5; ++i)
    for (int k = 1; k <= 8; ++k) {
      const bool water = 2 <= k && k <= 7;
      geo.LAYER_WIDTH(k, i) = geo.SAVED_LAYER_WIDTH(k, i) = water ? 16.0 - (k - 2) : 0.0;
      geo.LAYER_BOTTOM_WIDTH(k, i) = 2 <= k && k < 7 ? 15.5 - (k - 2) : (k == 7 ? 10.5 : 0.0);
      if (k == 1) geo.LAYER_BOTTOM_WIDTH(k, i) = 16.5;
    }
  for (int i = 1; i <= 5; ++i)
    for (int k = 2; k <= 7; ++k)
      geo.LAYER_AREA_FULL(k, i) = 0.25 * (2.0 * geo.LAYER_WIDTH(k, i) + geo.LAYER_BOTTOM_WIDTH(k - 1, i) + geo.LAYER_BOTTOM_WIDTH(k, i));
  auto set_areas = [&](int kt) {
    auto& g = r.model.global;
    g.JW = 1;
    for (int i = 1; i <= 5; ++i) {
      g.SEGMENT_INDEX = i;
      for (int k = kt; k <= 7; ++k) {
        Real area = 0.0, width = 0.0;
        const Real top = k == kt ? geo.LAYER_TOP_ELEVATION(kt, i) - geo.Z(i) : geo.LAYER_TOP_ELEVATION(k, i);
        GRID_AREA1(r.model, top, geo.LAYER_TOP_ELEVATION(k + 1, i), area, width);
        geo.LAYER_AREA_NEW(k, i) = area;
      }
    }
  };
  r.place_surface(5, -0.9);
  set_areas(5);
  r.stratify();
  const Totals before = totals(r);
  auto expect_surface_widths = [&] {
    const int kt = r.kt();
    for (int i = 1; i <= 5; ++i) {
      const Real level = geo.LAYER_TOP_ELEVATION(kt, i) - geo.Z(i);
      EXPECT_NEAR(geo.SURFACE_WIDTH(kt, i), 16.0 + (level - 98.5), 1e-12) << "segment " << i;
    }
  };
  LAYERADDSUB(r.model);
  ASSERT_EQ(r.kt(), 4);
  {
    SCOPED_TRACE("add");
    expect_conserved(before, r);
    expect_surface_widths();
  }
  r.move_surface(0.0);  // nothing moves; the areas are those of the new level
  set_areas(4);
  const Real volume = r.volume();
  r.model.geomc.Z(2) = r.model.geomc.Z(3) = r.model.geomc.Z(4) = 0.7;
  r.model.geomc.Z(1) = r.model.geomc.Z(5) = 0.7;
  set_areas(4);
  const Totals lowered = totals(r);
  EXPECT_LT(lowered.volume, volume);
  LAYERADDSUB(r.model);
  ASSERT_EQ(r.kt(), 5);
  SCOPED_TRACE("remove");
  expect_conserved(lowered, r);
  expect_surface_widths();
}

}  // namespace
}  // namespace q5

namespace q5 {
namespace {

// A head boundary at both ends: the old surface layer's boundary flow, heat
// and constituent fluxes are shared between the two layers by face area on
// an add and join again on a remove; the boundary faces get turbulence.
TEST(SurfaceLayerChange, HeadBoundaryLayerFluxesDivideAndJoin) {
  Reservoir r(3, 6);
  r.model.logicc.UPSTREAM_HEAD_BOUNDARY(1) = true;
  r.model.logicc.DOWNSTREAM_HEAD_BOUNDARY(1) = true;
  auto& tv = r.model.tvdc;
  r.place_surface(5, -0.9);
  tv.UPSTREAM_HEAD_LAYER_FLOW(5, 1) = 3.0;
  tv.UPSTREAM_HEAD_HEAT_FLUX(5, 1) = 30.0;
  tv.UPSTREAM_HEAD_CONSTITUENT_FLUX(5, 2, 1) = 0.6;
  tv.DOWNSTREAM_HEAD_LAYER_FLOW(5, 1) = -2.0;
  LAYERADDSUB(r.model);
  ASSERT_EQ(r.kt(), 4);
  const auto& BHR1 = r.model.geomc.BHR1;
  const Real top = BHR1(4, 1) / (BHR1(4, 1) + BHR1(5, 1));  // 0.9 m of the 1.9 m face
  EXPECT_NEAR(top, 0.9 / 1.9, 1e-12);
  EXPECT_NEAR(tv.UPSTREAM_HEAD_LAYER_FLOW(4, 1), 3.0 * top, 1e-12);
  EXPECT_NEAR(tv.UPSTREAM_HEAD_LAYER_FLOW(5, 1), 3.0 * (1.0 - top), 1e-12);
  EXPECT_NEAR(tv.UPSTREAM_HEAD_HEAT_FLUX(4, 1) + tv.UPSTREAM_HEAD_HEAT_FLUX(5, 1), 30.0, 1e-12);
  EXPECT_NEAR(tv.UPSTREAM_HEAD_CONSTITUENT_FLUX(4, 2, 1) + tv.UPSTREAM_HEAD_CONSTITUENT_FLUX(5, 2, 1), 0.6, 1e-12);
  EXPECT_NEAR(tv.DOWNSTREAM_HEAD_LAYER_FLOW(4, 1), -2.0 * BHR1(4, 4) / (BHR1(4, 4) + BHR1(5, 4)), 1e-12);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.model.main.VERTICAL_EDDY_VISCOSITY(4, i), 1.4e-6) << i;

  r.move_surface(0.6);
  LAYERADDSUB(r.model);
  ASSERT_EQ(r.kt(), 5);
  EXPECT_NEAR(tv.UPSTREAM_HEAD_LAYER_FLOW(5, 1), 3.0, 1e-12);
  EXPECT_NEAR(tv.UPSTREAM_HEAD_HEAT_FLUX(5, 1), 30.0, 1e-12);
  EXPECT_NEAR(tv.DOWNSTREAM_HEAD_LAYER_FLOW(5, 1), -2.0, 1e-12);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(r.model.main.VERTICAL_EDDY_VISCOSITY(4, i), 0.0) << i;
}

}  // namespace
}  // namespace q5
