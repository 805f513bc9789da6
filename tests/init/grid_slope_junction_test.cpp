// Sloping grids and junctions: the bed carried along and across branches by
// each connection case, layer spacing normal to the bed, junction widths
// between water bodies against hand calculations (the asymmetric cut-off
// included), and an unreachable branch reported rather than searched forever.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "init/grid_geometry.hpp"
#include "init/support/grid_fixture.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::GridBranch;
using testing::GridFixture;
using testing::GridWaterBody;

constexpr int KMX = 7;

// One water body, branch 1 = segments 2..5, branch 2 = segments 8..11, 7 layers
// of 1 m; lengths 100, 200, 150, 100 m on branch 1 and 120 m on branch 2.
std::unique_ptr<GridFixture> two_sloping_branches(int reference, const GridBranch& b1, const GridBranch& b2) {
  auto f = std::make_unique<GridFixture>(12, KMX, std::vector<GridWaterBody>{{1, 2, 100.0, reference}},
                                         std::vector<GridBranch>{b1, b2});
  f->widths(1, 12, {0, 20, 16, 12, 8, 4, 0});
  const double lengths[] = {100, 100, 200, 150, 100, 100, 120, 120, 120, 120, 120, 120};
  for (int i = 1; i <= 12; ++i) f->model.geomc.DLX(i) = lengths[i - 1];
  f->level(150.0);  // above every segment: the grid does not depend on it here
  return f;
}

double bed(const GridFixture& f, int i) { return f.model.geomc.LAYER_TOP_ELEVATION(KMX, i); }

TEST(GridGeometrySlope, BedRisesUpstreamBySineTimesCentreDistanceAndLayersSpanHCos) {
  auto f = two_sloping_branches(1, {2, 5, 0, 0, 0.01}, {8, 11, 3, 0, 0.02});
  f->build();
  const auto& EL = f->model.geomc.LAYER_TOP_ELEVATION;
  const auto& DLX = f->model.geomc.DLX;
  const double s = f->sine(1);
  EXPECT_DOUBLE_EQ(bed(*f, 5), 100.0);
  EXPECT_DOUBLE_EQ(bed(*f, 6), 100.0);  // no downstream head: level with DS
  for (int i = 2; i <= 4; ++i) EXPECT_NEAR(bed(*f, i) - bed(*f, i + 1), s * (DLX(i) + DLX(i + 1)) / 2, 1e-12);
  EXPECT_DOUBLE_EQ(bed(*f, 1), bed(*f, 2));  // no upstream head: level with US
  for (int i = 1; i <= 6; ++i)
    for (int k = 1; k < KMX; ++k) EXPECT_NEAR(EL(k, i) - EL(k + 1, i), f->cosine(1), 1e-12);
}

// Case D: branch 2 starts from segment 3 of the reference branch 1.
TEST(GridGeometrySlope, BranchStartingFromADoneBranchIsSweptDownstream) {
  auto f = two_sloping_branches(1, {2, 5, 0, 0, 0.01}, {8, 11, 3, 0, 0.02});
  f->build();
  const double s2 = f->sine(2);
  EXPECT_NEAR(bed(*f, 8), bed(*f, 3) - s2 * 120 * 0.5, 1e-12);
  EXPECT_NEAR(bed(*f, 9), bed(*f, 8) - s2 * 120, 1e-12);
  EXPECT_NEAR(bed(*f, 7), bed(*f, 8) + s2 * 120, 1e-12);  // upstream head boundary: a segment further up
  EXPECT_NEAR(bed(*f, 12), bed(*f, 11), 1e-12);
}

// Case A: branch 2 flows into segment 3 of the reference branch 1.
TEST(GridGeometrySlope, BranchFlowingIntoADoneBranchIsSweptUpstream) {
  auto f = two_sloping_branches(1, {2, 5, 0, 0, 0.01}, {8, 11, 0, 3, 0.02});
  f->build();
  const double s2 = f->sine(2);
  EXPECT_NEAR(bed(*f, 11), bed(*f, 3) + (120 + 200) * s2 * 0.5, 1e-12);
  EXPECT_NEAR(bed(*f, 10), bed(*f, 11) + 120 * s2, 1e-12);
  EXPECT_NEAR(bed(*f, 12), bed(*f, 11) - s2 * 120, 1e-12);  // downstream head boundary
}

// Case B: the reference branch 2 receives the outflow of branch 1 at its last segment.
TEST(GridGeometrySlope, BranchWhoseLastSegmentFeedsADoneBranch) {
  auto f = two_sloping_branches(2, {2, 5, 0, 0, 0.01}, {8, 11, -5, 0, 0.02});
  f->build();
  const double s1 = f->sine(1);
  const double s2 = f->sine(2);
  EXPECT_DOUBLE_EQ(bed(*f, 11), 100.0);
  EXPECT_NEAR(bed(*f, 8), 100.0 + 3 * 120 * s2, 1e-12);
  EXPECT_NEAR(bed(*f, 5), bed(*f, 8) + (s2 * 120 + s1 * 100) * 0.5, 1e-12);
  EXPECT_NEAR(bed(*f, 4), bed(*f, 5) + (150 + 100) * s1 * 0.5, 1e-12);
}

// Case C: the reference branch 2 starts from segment 3 of branch 1, which is
// swept both ways from there.
TEST(GridGeometrySlope, BranchHoldingTheStartOfADoneBranchIsSweptFromTheJunction) {
  auto f = two_sloping_branches(2, {2, 5, 0, 0, 0.01}, {8, 11, 3, 0, 0.02});
  f->build();
  const double s1 = f->sine(1);
  const double s2 = f->sine(2);
  EXPECT_NEAR(bed(*f, 3), bed(*f, 8) + s2 * 120 * 0.5, 1e-12);
  EXPECT_NEAR(bed(*f, 4), bed(*f, 3) - (150 + 200) * s1 * 0.5, 1e-12);
  EXPECT_NEAR(bed(*f, 5), bed(*f, 4) - (100 + 150) * s1 * 0.5, 1e-12);
  EXPECT_NEAR(bed(*f, 2), bed(*f, 3) + (100 + 200) * s1 * 0.5, 1e-12);
}

TEST(GridGeometrySlope, UnreachableBranchIsReportedNotSearchedForever) {
  auto f = two_sloping_branches(1, {2, 5, 0, 0, 0.01}, {8, 11, 0, 0, 0.02});
  try {
    f->build();
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().place, "branch connections of water body 1");
    EXPECT_EQ(e.info().field, "branch 2");
  }
}

TEST(GridGeometrySlope, HeadSegmentOutsideEveryBranchIsReported) {
  auto f = two_sloping_branches(1, {2, 5, 0, 0, 0.01}, {8, 11, 3, 0, 0.02});
  f->model.geomc.DOWNSTREAM_HEAD_SEGMENT(1) = 7;  // an end segment, in no branch's US..DS
  try {
    f->build();
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().place, "branch 1");
    EXPECT_EQ(e.info().found, "7");
  }
}

// Dry upstream segments of a sloping branch whose beds lie above the surface
// layer keep one placeholder layer of almost no width.
TEST(GridGeometrySlope, BedsAboveTheSurfaceLayerAreLoweredToIt) {
  auto f = two_sloping_branches(1, {2, 5, 0, 0, 0.01}, {8, 11, 3, 0, 0.02});
  f->widths(2, {0, 20, 16, 0, 0, 0, 0});  // bottom layer 3
  f->level(102.7);
  f->build();
  const auto& geomc = f->model.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
  ASSERT_GT(kt, 3);
  EXPECT_EQ(geomc.SAVED_BOTTOM_LAYER(2), 3);
  EXPECT_EQ(geomc.KB(2), kt);
  for (int k = 4; k <= kt; ++k) EXPECT_DOUBLE_EQ(geomc.SAVED_LAYER_WIDTH(k, 2), 1.0e-6);
  EXPECT_TRUE(geomc.ONE_LAYER_SEGMENT(2));
  EXPECT_EQ(geomc.FACE_BOTTOM_LAYER(2), kt);
}

// Two horizontal water bodies: branch 1 (segments 2..5) in water body 1 on a
// bottom at 100 m, branch 2 (segments 8..11) in water body 2 on `bottom2`.
// Branch 1 ends at an internal head on segment 9; branch 2 starts at one on
// segment 4.
std::unique_ptr<GridFixture> two_water_bodies(double bottom2) {
  auto f = std::make_unique<GridFixture>(
      12, KMX, std::vector<GridWaterBody>{{1, 1, 100.0, 1}, {2, 2, bottom2, 2}},
      std::vector<GridBranch>{{2, 5, 0, 9, 0.0}, {8, 11, 4, 0, 0.0}});
  f->widths(1, 6, {0, 20, 16, 12, 8, 4, 0});        // bottom layer 6
  f->widths(7, 12, {0, 30, 24, 18, 10, 0, 0});      // bottom layer 5
  f->level(104.5);
  return f;
}

TEST(GridGeometryJunction, LayersOffsetByHalfALayerTakeTheOverlapMean) {
  auto f = two_water_bodies(100.5);
  f->build();
  const auto& B = f->model.geomc.LAYER_WIDTH;
  const auto& KB = f->model.geomc.KB;
  // downstream end 6 of branch 1 against segment 9 (tops 0.5 m higher)
  EXPECT_DOUBLE_EQ(B(1, 6), 30.0);  // above the top of the connected layer 2
  EXPECT_DOUBLE_EQ(B(2, 6), 0.5 * 30 + 0.5 * 24);
  EXPECT_DOUBLE_EQ(B(3, 6), 0.5 * 24 + 0.5 * 18);
  EXPECT_DOUBLE_EQ(B(4, 6), 0.5 * 18 + 0.5 * 10);
  EXPECT_DOUBLE_EQ(B(5, 6), 0.5 * 10 + 0.5 * 10);  // the connected bottom layer and the width below it
  EXPECT_DOUBLE_EQ(B(6, 6), 4.0);                  // below the connected bed: the own width, cut off
  EXPECT_EQ(KB(6), 5);
  EXPECT_EQ(f->model.geomc.FACE_BOTTOM_LAYER(5), 5);
  // upstream end 7 of branch 2 against segment 4 (tops 0.5 m lower)
  EXPECT_DOUBLE_EQ(B(2, 7), 20.0);
  EXPECT_DOUBLE_EQ(B(3, 7), 0.5 * 20 + 0.5 * 16);
  EXPECT_DOUBLE_EQ(B(4, 7), 0.5 * 16 + 0.5 * 12);
  EXPECT_DOUBLE_EQ(B(5, 7), 0.5 * 12 + 0.5 * 8);
  EXPECT_EQ(KB(7), 5);
  EXPECT_EQ(f->model.geomc.UPSTREAM_HEAD_WATER_BODY(2), 1);
  EXPECT_EQ(f->model.geomc.DOWNSTREAM_HEAD_BRANCH(1), 2);
}

TEST(GridGeometryJunction, SameElevationsCutTheUpstreamEndOneLayerLower) {
  auto f = two_water_bodies(100.0);
  // make the upstream side the shallower one: segment 4 ends at layer 4
  f->widths(4, {0, 20, 16, 12, 0, 0, 0});
  f->build();
  const auto& B = f->model.geomc.LAYER_WIDTH;
  const auto& KB = f->model.geomc.KB;
  // downstream end 6 against segment 9 (bottom layer 5): layer by layer, cut below 5
  for (int k = 2; k <= 5; ++k) EXPECT_DOUBLE_EQ(B(k, 6), B(k, 9)) << k;
  EXPECT_EQ(KB(6), KB(9));
  // upstream end 7 against segment 4 (bottom layer 4): cut one layer lower,
  // the extra layer with the connected bottom width
  for (int k = 2; k <= 4; ++k) EXPECT_DOUBLE_EQ(B(k, 7), B(k, 4)) << k;
  EXPECT_EQ(KB(7), KB(4) + 1);
  EXPECT_DOUBLE_EQ(B(5, 7), 12.0);
}

// Water body 2 lies wholly above water body 1 (grid bottom 110 m against a grid
// top of 106 m): no connected layer brackets any layer of the downstream end
// segment 6, so each layer takes the own width and then, the connected grid
// bottom lying above it, the width of the layer above. Layer 1 has no layer
// above and keeps the own width of layer 1 (20 m), which the fallback then
// carries down; the upstream end 7 lies above the connected top and takes the
// connected width of layer 2 throughout.
TEST(GridGeometryJunction, ConnectedGridAboveTheEndSegmentCarriesTheTopWidthDown) {
  auto f = two_water_bodies(110.0);
  f->build();
  const auto& B = f->model.geomc.LAYER_WIDTH;
  for (int k = 1; k <= KMX - 1; ++k) {
    EXPECT_DOUBLE_EQ(B(k, 6), 20.0) << k;
    EXPECT_DOUBLE_EQ(B(k, 7), 20.0) << k;
  }
  // bottom of end segment 6: the first own layer from KT = 3 whose top lies at
  // or below the top of the connected bottom layer 5 (112 m)
  EXPECT_EQ(f->model.geomc.KB(6), 3);
}

// A connected bed above the top of layer 2 of the own segment leaves the
// junction end segment without a computational layer.
TEST(GridGeometryJunction, ConnectedBedAboveLayerTwoIsReported) {
  auto f = two_water_bodies(102.0);
  f->widths(7, 12, {0, 30, 24, 0, 0, 0, 0});  // connected bottom layer 3, its bed at 104 m
  try {
    f->build();
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().place, "end segment 6");
  }
}

TEST(GridGeometryJunction, DownstreamHeadInUseMovesToTheCurrentUpstreamSegment) {
  auto f = two_water_bodies(100.5);
  f->model.geomc.MINIMUM_ACTIVE_LAYERS(2) = 4;  // KT 3 .. KB 5 gives 3 layers: every segment of branch 2 too shallow
  f->build();
  EXPECT_EQ(f->model.geomc.CUS(2), 12);
  EXPECT_EQ(f->model.geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(1), 12);
  EXPECT_EQ(f->model.geomc.DOWNSTREAM_HEAD_SEGMENT(1), 9);
}

TEST(GridGeometryJunction, SecondBuildOverJunctionsChangesNothing) {
  auto f = two_water_bodies(100.5);
  f->build();
  std::vector<double> widths(f->model.geomc.LAYER_WIDTH.begin(), f->model.geomc.LAYER_WIDTH.end());
  std::vector<int> bottoms(f->model.geomc.KB.begin(), f->model.geomc.KB.end());
  std::vector<double> volumes(f->model.geomc.CELL_VOLUME.begin(), f->model.geomc.CELL_VOLUME.end());
  f->rebuild();
  EXPECT_EQ(widths, std::vector<double>(f->model.geomc.LAYER_WIDTH.begin(), f->model.geomc.LAYER_WIDTH.end()));
  EXPECT_EQ(bottoms, std::vector<int>(f->model.geomc.KB.begin(), f->model.geomc.KB.end()));
  EXPECT_EQ(volumes, std::vector<double>(f->model.geomc.CELL_VOLUME.begin(), f->model.geomc.CELL_VOLUME.end()));
}

}  // namespace
}  // namespace q5
