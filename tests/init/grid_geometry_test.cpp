// The grid of one water body: layer tops, surface and bottom layers, cell
// areas and volumes against hand calculations, the pinned restatement of the
// surface deviation, bathymetry errors, and a second build that changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "init/grid_geometry.hpp"
#include "init/support/grid_fixture.hpp"
#include "io/input_error.hpp"
#include "io/units.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::GridFixture;
using testing::horizontal_branch;

TEST(GridGeometryHorizontal, LayerTopsStackOnTheBottomElevationInEverySegment) {
  auto f = horizontal_branch();
  f->build();
  const auto& EL = f->model.geomc.LAYER_TOP_ELEVATION;
  for (int i = 1; i <= 6; ++i)
    for (int k = 1; k <= 7; ++k) EXPECT_DOUBLE_EQ(EL(k, i), 100.0 + (7 - k)) << "layer " << k << " segment " << i;
}

TEST(GridGeometryHorizontal, SurfaceAndBottomLayersOfALevelInsideLayerTwo) {
  auto f = horizontal_branch();
  f->model.logicc.SNAPSHOT_SEGMENT_COUNT(1) = 2;
  f->model.main.SNAPSHOT_SEGMENTS(1, 1) = 4;
  f->model.main.SNAPSHOT_SEGMENTS(2, 1) = 3;
  f->build();
  const auto& geomc = f->model.geomc;
  // 104.5 m lies in layer 2 (104 .. 105): the first top at or below it is that of layer 3
  EXPECT_EQ(geomc.WATER_BODY_SURFACE_LAYER(1), 3);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(geomc.KTI(i), 2);
    EXPECT_DOUBLE_EQ(geomc.Z(i), -0.5);
    EXPECT_DOUBLE_EQ(geomc.H2(3, i), 1.5);
  }
  const int expected_kb[] = {6, 6, 6, 5, 5, 5};  // end segments take their neighbour's bottom
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(geomc.KB(i), expected_kb[i - 1]) << "segment " << i;
  EXPECT_EQ(geomc.WATER_BODY_MAX_BOTTOM_LAYER(1), 6);
  EXPECT_EQ(f->model.main.SNAPSHOT_MAX_BOTTOM_LAYER(1), 6);  // the deeper of segments 4 (5) and 3 (6)
  EXPECT_DOUBLE_EQ(geomc.ELKT(1), 104.5);
  EXPECT_EQ(geomc.CUS(1), 2);
  EXPECT_EQ(geomc.FACE_BOTTOM_LAYER(3), 5);  // between segments 3 (KB 6) and 4 (KB 5)
  EXPECT_EQ(geomc.FACE_BOTTOM_LAYER(6), geomc.FACE_BOTTOM_LAYER(5));
  // active cells KT..KB: 4 + 4 + 3 + 3
  EXPECT_EQ(geomc.ACTIVE_CELL_COUNT, 14);
  EXPECT_EQ(geomc.MINIMUM_ACTIVE_CELLS, 14);
  EXPECT_EQ(geomc.MAXIMUM_ACTIVE_CELLS, 14);
  EXPECT_DOUBLE_EQ(geomc.MAX_LAYER_HEIGHT_SQUARED, 1.0);
  EXPECT_DOUBLE_EQ(geomc.MIN_SEGMENT_LENGTH, 100.0);
  EXPECT_DOUBLE_EQ(geomc.MAX_SEGMENT_LENGTH, 200.0);
}

TEST(GridGeometryHorizontal, VolumeUnderTheSurfaceEqualsTheHandVolume) {
  auto f = horizontal_branch();
  f->build();
  const auto& geomc = f->model.geomc;
  double volume = 0.0;
  for (int i = 2; i <= 5; ++i)
    for (int k = 3; k <= geomc.KB(i); ++k) volume += geomc.CELL_VOLUME(k, i);
  // half a metre of layer 2 and the full layers below, times the segment lengths
  const double by_hand = (20 * 0.5 + 16 + 12 + 8 + 4) * 100 + (18 * 0.5 + 14 + 10 + 6 + 2) * 200 +
                         (16 * 0.5 + 12 + 8 + 4) * 150 + (14 * 0.5 + 10 + 6 + 2) * 100;
  EXPECT_NEAR(volume, by_hand, 1e-9);
  EXPECT_DOUBLE_EQ(geomc.SURFACE_WIDTH(3, 2), 20.0);
  EXPECT_DOUBLE_EQ(geomc.SURFACE_LAYER_MEAN_WIDTH(2), (20 * 0.5 + 16) / 1.5);
  EXPECT_DOUBLE_EQ(geomc.DEPTH_TO_LAYER_BOTTOM(6, 2), 1.5 + 3.0);
  EXPECT_DOUBLE_EQ(geomc.DEPTH_TO_LAYER_CENTRE(4, 2), 0.75 + 1.25);
}

TEST(GridGeometryHorizontal, WidthsAreCompletedAndFacesInterpolatedTowardTheNeighbour) {
  auto f = horizontal_branch();
  f->build();
  const auto& geomc = f->model.geomc;
  EXPECT_DOUBLE_EQ(geomc.LAYER_WIDTH(1, 3), 18.0);  // layer 1 takes layer 2
  EXPECT_DOUBLE_EQ(geomc.LAYER_WIDTH(7, 3), 2.0);   // below the bed the bottom width
  EXPECT_DOUBLE_EQ(geomc.LAYER_WIDTH(3, 1), 16.0);  // end segments copy their neighbours
  EXPECT_DOUBLE_EQ(geomc.LAYER_WIDTH(4, 6), 6.0);
  // the face of segment 3 lies 100 m downstream of its centre, 175 m between centres
  EXPECT_DOUBLE_EQ(geomc.FACE_WIDTH(4, 3), 10.0 + (8.0 - 10.0) * 100.0 / 175.0);
  EXPECT_DOUBLE_EQ(geomc.FACE_AREA_FULL(4, 3), 10.0 + (8.0 - 10.0) * 100.0 / 175.0);
  EXPECT_DOUBLE_EQ(geomc.SEGMENT_CENTRE_DISTANCE(3), 175.0);
  EXPECT_DOUBLE_EQ(geomc.LAYER_BOTTOM_WIDTH(4, 3), 8.0);  // midway between the centre widths 10 and 6
  EXPECT_DOUBLE_EQ(geomc.DISTANCE_FROM_UPSTREAM(4, 1), 100 + 200 + 150.0);
  EXPECT_DOUBLE_EQ(geomc.DISTANCE_FROM_DOWNSTREAM(4, 1), 150 + 100.0);
  // the new level starts equal to the start-of-step level
  EXPECT_DOUBLE_EQ(geomc.H1(3, 4), geomc.H2(3, 4));
  EXPECT_DOUBLE_EQ(geomc.LAYER_AREA_NEW(3, 4), geomc.LAYER_AREA(3, 4));
  EXPECT_DOUBLE_EQ(geomc.BHR1(3, 4), geomc.BHR2(3, 4));
}

TEST(GridGeometryHorizontal, BedWidthsOfAColumnAddUpToItsTopWidth) {
  for (const bool trapezoidal : {false, true}) {
    auto f = horizontal_branch(trapezoidal);
    f->build();
    const auto& BED = f->model.macrophytec.MACROPHYTE_COLUMN_WIDTH;
    for (int i = 2; i <= 5; ++i) {
      double sum = 0.0;
      for (int k = 2; k <= f->model.geomc.KB(i); ++k) sum += BED(k, i);
      EXPECT_DOUBLE_EQ(sum, f->model.geomc.LAYER_WIDTH(2, i)) << "segment " << i << " trapezoidal " << trapezoidal;
      EXPECT_DOUBLE_EQ(BED(3, i), f->model.geomc.LAYER_WIDTH(3, i) - f->model.geomc.LAYER_WIDTH(4, i));
    }
  }
}

TEST(GridGeometryHorizontal, LevelExactlyOnALayerTopAndLevelAboveLayerTwo) {
  struct Case {
    double level;
    int surface_layer;  // K*
    int kti;
    double z;
  };
  const Case cases[] = {
      {103.0, 4, 3, 0.0},    // on the top of layer 4
      {101.0, 6, 5, 0.0},    // on the top of layer KMX-1
      {105.75, 2, 2, -0.75}, // above the top of layer 2
  };
  for (const auto& c : cases) {
    auto f = horizontal_branch();
    f->widths(2, 5, {0, 20, 16, 12, 8, 4, 0});
    f->level(c.level);
    f->build();
    const auto& geomc = f->model.geomc;
    EXPECT_EQ(geomc.WATER_BODY_SURFACE_LAYER(1), c.surface_layer) << c.level;
    EXPECT_EQ(geomc.KTI(3), c.kti) << c.level;
    EXPECT_DOUBLE_EQ(geomc.Z(3), c.z) << c.level;
    EXPECT_DOUBLE_EQ(geomc.ELWS(3), c.level);
  }
}

// Pinned behaviour: a level below the top of layer KMX-1 is taken as the top
// of layer 2, and at K* = 2 the restatement to a deeper surface layer leaves
// out the thickness of layer 2.
TEST(GridGeometryHorizontal, PinnedSurfaceRulesAtTheEdgesOfTheSearch) {
  auto f = horizontal_branch();
  f->widths(2, 5, {0, 20, 16, 12, 8, 4, 0});
  f->model.geomc.ELWS(3) = 100.5;  // inside layer 6, below the top of layer KMX-1 = 6
  f->model.geomc.ELWS(4) = 105.5;  // above the top of layer 2
  f->model.geomc.ELWS(5) = 102.0;  // on the top of layer 5: the surface layer becomes 5
  f->build();
  const auto& geomc = f->model.geomc;
  ASSERT_EQ(geomc.WATER_BODY_SURFACE_LAYER(1), 5);
  EXPECT_DOUBLE_EQ(geomc.ELWS(3), 105.0);
  EXPECT_EQ(geomc.KTI(3), 2);
  // segment 3: Z = 0 at the top of layer 2, then H(3) + H(4) subtracted but not H(2)
  EXPECT_DOUBLE_EQ(geomc.Z(3), -2.0);
  EXPECT_DOUBLE_EQ(geomc.H2(5, 3), 3.0);
  EXPECT_DOUBLE_EQ(geomc.Z(4), -0.5 - 2.0);
  EXPECT_DOUBLE_EQ(geomc.Z(5), 0.0);
  EXPECT_EQ(geomc.KTI(5), 4);
  // a level at K* = KT-2 spans those layers in the surface-layer thickness
  EXPECT_DOUBLE_EQ(geomc.Z(2), -0.5 - 1.0 - 1.0);  // 104.5: K* = 3, then H(3) and H(4)
  EXPECT_DOUBLE_EQ(geomc.H2(5, 2), 3.5);
  EXPECT_EQ(geomc.IZMIN(1), 3);  // the largest deviation (0) first found at segment 3
}

// A level below the top of the deepest layer (layer 6, at 101 m) starts the
// segment full, at the top of layer 2 (105 m): one "q5.wrn" line for the
// water body names the segments, the level given and the level used.
TEST(GridGeometryHorizontal, ALevelBelowTheDeepestLayerIsRaisedWithOneWarningLine) {
  struct Case {
    const char* name;
    std::vector<int> low_segments;  // at 100.5 m; the others at 104.5 m
    const char* warning;
  };
  const Case cases[] = {
      {"every segment", {1, 2, 3, 4, 5, 6},
       "Initial water level of water body 1 in segments 1-6, 100.500 m, is below the top of the deepest layer "
       "(layer 6); the top of layer 2, 105.000 m, is used instead\n"},
      {"two segments apart", {2, 4, 5},
       "Initial water level of water body 1 in segments 2, 4-5, 100.500 m, is below the top of the deepest layer "
       "(layer 6); the top of layer 2, 105.000 m, is used instead\n"},
      {"none", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    auto f = horizontal_branch();
    auto& m = f->model;
    m.units.open_text(m.global.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
    for (int i = 1; i <= 6; ++i) m.geomc.ELWS(i) = 104.5;
    for (const int i : c.low_segments) m.geomc.ELWS(i) = 100.5;
    f->build();
    m.units.close(m.global.WARNING_FILE_UNIT);
    EXPECT_EQ(testing::read_text_file("q5.wrn"), c.warning);
    for (const int i : c.low_segments) EXPECT_DOUBLE_EQ(m.geomc.ELWS(i), 105.0);
  }
}

TEST(GridGeometryHorizontal, SecondBuildWithTheSameLevelsChangesNothing) {
  for (const bool trapezoidal : {false, true}) {
    auto f = horizontal_branch(trapezoidal);
    f->widths(1, {0, 20, 16, 12, 8, 4, 0});
    f->model.geomc.ELWS(4) = 103.0;
    f->model.geomc.MINIMUM_ACTIVE_LAYERS(1) = 3;  // segments 4 and 5 are too shallow: CUS passes the last one
    f->build();
    std::vector<double> first;
    auto take = [&first](auto& array) {
      using Element = typename std::decay_t<decltype(array)>::value_type;
      if constexpr (std::is_arithmetic_v<Element>)
        for (const auto& value : array) first.push_back(static_cast<double>(value));
    };
    f->model.geomc.for_each_array(take);
    take(f->model.macrophytec.MACROPHYTE_COLUMN_WIDTH);
    take(f->model.main.SNAPSHOT_MAX_BOTTOM_LAYER);
    const int cells = f->model.geomc.ACTIVE_CELL_COUNT;
    EXPECT_EQ(f->model.geomc.CUS(1), 6);

    f->rebuild();
    std::vector<double> second;
    second.swap(first);
    f->model.geomc.for_each_array(take);
    take(f->model.macrophytec.MACROPHYTE_COLUMN_WIDTH);
    take(f->model.main.SNAPSHOT_MAX_BOTTOM_LAYER);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t n = 0; n < first.size(); ++n) ASSERT_EQ(first[n], second[n]) << "element " << n;
    EXPECT_EQ(f->model.geomc.ACTIVE_CELL_COUNT, cells);
  }
}

TEST(GridGeometryHorizontal, RestartKeepsTheRestoredSurface) {
  auto f = horizontal_branch();
  f->prepare();
  auto& geomc = f->model.geomc;
  f->model.global.RESTART_IN = true;
  geomc.WATER_BODY_SURFACE_LAYER(1) = 4;
  for (int i = 1; i <= 6; ++i) {
    geomc.KTI(i) = 4;
    geomc.Z(i) = 0.25;
    geomc.H2(4, i) = 0.75;
  }
  INITGEOM(f->model);
  EXPECT_EQ(geomc.WATER_BODY_SURFACE_LAYER(1), 4);
  EXPECT_DOUBLE_EQ(geomc.Z(3), 0.25);
  EXPECT_DOUBLE_EQ(geomc.ELWS(3), 104.5);  // not searched again
  EXPECT_DOUBLE_EQ(geomc.LAYER_AREA(4, 3), 0.75 * 10.0);
  EXPECT_DOUBLE_EQ(geomc.ELKT(1), 103.0 - 0.25);
}

TEST(GridGeometryErrors, BathymetryWithoutABedAboveTheBoundaryLayerIsReported) {
  auto f = horizontal_branch();
  f->widths(4, {0, 16, 12, 8, 4, 2, 1});
  try {
    f->build();
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "bathymetry.npt");
    EXPECT_EQ(e.info().place, "segment 4");
  }
}

TEST(GridGeometryErrors, ComputationalSegmentWithoutAWetLayerIsReported) {
  auto f = horizontal_branch();
  f->widths(3, {0, 0, 14, 10, 6, 2, 0});
  try {
    f->build();
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().place, "segment 3");
  }
}

TEST(GridGeometryTrapezoidal, FullAreasIntegrateTheWidthProfileAndTheBedNarrows) {
  auto f = horizontal_branch(true);
  f->build();
  const auto& geomc = f->model.geomc;
  const int i = 2;  // widths 20 16 12 8 4, bottom layer 6
  EXPECT_DOUBLE_EQ(geomc.LAYER_BOTTOM_WIDTH(6, i), 2.0);
  EXPECT_DOUBLE_EQ(geomc.LAYER_BOTTOM_WIDTH(4, i), 10.0);
  // widths linear through the layer: the trapezoid area equals the mid width times H
  EXPECT_DOUBLE_EQ(geomc.LAYER_AREA_FULL(4, i), 12.0);
  // bottom layer: from 2 at the bed through 4 at mid-height to 6 at its top
  EXPECT_DOUBLE_EQ(geomc.LAYER_AREA_FULL(6, i), 0.5 * (2 + 4) * 0.5 + 0.5 * (4 + 6) * 0.5);
  // surface layer 3 holds layer 3 and the lower half metre of layer 2 (widths 18 to 20)
  EXPECT_DOUBLE_EQ(geomc.LAYER_AREA(3, i), 16.0 + 0.5 * (18.0 + 20.0) * 0.5);
  EXPECT_DOUBLE_EQ(geomc.SURFACE_WIDTH(3, i), 20.0);
}

}  // namespace
}  // namespace q5
