// Placement of a branch inflow over the layers of its first face: by density
// (half a cell volume per layer, upward then downward, the rest to the
// surface) or by layer area; the face velocities carry the layer shares. A
// branch continuing another of its water body takes the feeding face's
// layer flows, those below its own bed in its bottom layer.
#include <gtest/gtest.h>

#include <vector>

#include "hydro/branch_inflow_placement.hpp"
#include "hydro/second_pass_fixture.hpp"
#include "state/density.hpp"

namespace q5 {
namespace {

using testing::Basin;
using testing::BasinShape;

// The default basin: surface layer 3 (cell volume 1500 m3 at the first
// segment, half a metre of layer 2 over layer 3), layers 4 and 5 of 1000 m3.
struct Placement {
  const char* name;
  bool by_density;
  double density_offset;  // kg/m3 of every layer against the inflow
  double inflow;          // m3/s, over DLT = 10 s
  std::vector<double> fractions;  // layers 3, 4, 5
  int top, bottom;
};

class BranchInflowPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(BranchInflowPlacement, LayerSharesRangeAndFaceVelocities) {
  const Placement& p = GetParam();
  Basin basin{BasinShape{}};
  Model& m = basin.model();
  auto& g = m.global;
  g.JW = 1;
  g.KT = basin.kt();
  g.BRANCH_INDEX = 1;
  g.UPSTREAM_SEGMENT = basin.iu();
  ASSERT_EQ(g.KT, 3);
  ASSERT_EQ(m.geomc.KB(2), 5);
  m.logicc.INFLOW_DENSITY_PLACEMENT_ON(1) = p.by_density;
  m.tvdc.TIN(1) = 12.0;
  const double inflow_density = DENSITY(m, 12.0, 0.0, 0.0);
  for (int k = 1; k <= 6; ++k) m.main.WATER_DENSITY(k, 2) = inflow_density + p.density_offset;
  m.tvdc.QIN(1) = p.inflow;
  m.tvdc.BRANCH_INFLOW_LAYER_FRACTION(1, 1) = 0.3;  // stale share of an earlier step

  place_branch_inflow(m);

  double sum = 0.0;
  for (int k = 3; k <= 5; ++k) {
    const double fraction = m.tvdc.BRANCH_INFLOW_LAYER_FRACTION(k, 1);
    EXPECT_NEAR(fraction, p.fractions[k - 3], 1e-12) << "layer " << k;
    EXPECT_NEAR(m.main.U(k, 1), p.fractions[k - 3] * p.inflow / m.geomc.BHR1(k, 1), 1e-12) << "layer " << k;
    sum += fraction;
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
  EXPECT_EQ(m.tvdc.BRANCH_INFLOW_LAYER_FRACTION(1, 1), 0.0);
  EXPECT_EQ(m.structures.BRANCH_INFLOW_TOP_LAYER(1), p.top);
  EXPECT_EQ(m.structures.BRANCH_INFLOW_BOTTOM_LAYER(1), p.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BranchInflowPlacement,
    ::testing::Values(
        // lighter than the surface water: half the surface cell, then down from layer 4
        Placement{"Lighter", true, 1.0, 100.0, {0.75, 0.25, 0.0}, 3, 4},
        // denser than every layer: from the bottom layer upward
        Placement{"Denser", true, -1.0, 100.0, {0.0, 0.5, 0.5}, 4, 5},
        // more than half of every cell: the rest stays in the surface layer
        Placement{"Larger", true, 1.0, 500.0, {0.8, 0.1, 0.1}, 3, 5},
        // no inflow: all of it (nothing) in the start layer
        Placement{"Zero", true, -1.0, 0.0, {0.0, 0.0, 1.0}, 5, 5},
        // spread by area: 15, 10 and 10 m2
        Placement{"ByArea", false, 0.0, 100.0, {15.0 / 35.0, 10.0 / 35.0, 10.0 / 35.0}, 3, 5}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// The basin's branch as the continuation of a branch of the same water body
// whose last face (at segment 9) reaches two layers deeper: each layer the
// two faces share carries the feeding layer's flow, and the bottom layer
// also that of the two deeper layers, so the whole of the feeding flow
// enters.
TEST(BranchInflowPlacement, AContinuingBranchTakesTheFeedingFlowsOfLayersBelowItsBedInItsBottomLayer) {
  Basin basin{BasinShape{.layers = 8, .level = 105.5}};
  Model& m = basin.model();
  auto& g = m.global;
  auto& geo = m.geomc;
  g.JW = 1;
  g.KT = basin.kt();
  g.BRANCH_INDEX = 1;
  g.UPSTREAM_SEGMENT = basin.iu();
  const int kt = g.KT, iu = basin.iu(), feeding = 9;
  m.logicc.UPSTREAM_JOINS_BRANCH_END(1) = true;
  geo.UPSTREAM_HEAD_BRANCH(1) = 1;
  geo.UPSTREAM_HEAD_SEGMENT(1) = feeding;
  geo.KB(iu) = 5;
  geo.KB(feeding) = 7;
  ASSERT_LT(kt, 5);
  double feeding_flow = 0.0;  // m3/s
  for (int k = kt; k <= 7; ++k) {
    m.main.U(k, feeding) = 0.01 * k;
    feeding_flow += m.main.U(k, feeding) * geo.BHR1(k, feeding);
  }

  place_branch_inflow(m);

  double entering = 0.0;
  for (int k = kt; k <= 5; ++k) {
    const double q = m.main.U(k, iu - 1) * geo.BHR1(k, iu - 1);
    double expected = m.main.U(k, feeding) * geo.BHR1(k, feeding);
    if (k == 5)
      for (int below = 6; below <= 7; ++below) expected += m.main.U(below, feeding) * geo.BHR1(below, feeding);
    EXPECT_NEAR(q, expected, 1e-12) << "layer " << k;
    entering += q;
  }
  EXPECT_NEAR(entering, feeding_flow, 1e-12);
  EXPECT_EQ(m.structures.BRANCH_INFLOW_TOP_LAYER(1), kt);
  EXPECT_EQ(m.structures.BRANCH_INFLOW_BOTTOM_LAYER(1), 5);
}

}  // namespace
}  // namespace q5
