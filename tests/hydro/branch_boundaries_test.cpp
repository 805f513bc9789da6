/*
 * Checks the water that enters and leaves a branch at its ends, and the momentum a side branch
 * brings to the segment it joins. The functions under test find their branch through JW,
 * BRANCH_INDEX and KT in the shared model, so each test sets these before any call.
 * set_branch_boundaries combines the inflows and fills the columns outside the branch;
 * add_junction_momentum is called after it and adds to the receiving segment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hydro/branch_boundaries.hpp"
#include "hydro/first_pass_fixture.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

struct InflowBranch {
  std::unique_ptr<testing::GridFixture> f = testing::closed_basin();
  // Refers into the fixture, so f must stay declared before it.
  Model& m = f->model;
  int kt = 0;
  InflowBranch() {
    auto& g = m.global;
    g.JW = 1;
    g.BRANCH_INDEX = 1;
    g.KT = kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
    m.kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
    m.kinetic.ACTIVE_CONSTITUENT_LIST(1) = 1;
    auto& tv = m.tvdc;
    tv.INFLOW_FILE_TEMPERATURE(1) = 10.0;
    tv.INTERNAL_INFLOW_TEMPERATURE(1) = 16.0;
    tv.INFLOW_FILE_CONCENTRATION(1, 1) = 100.0;
    tv.INTERNAL_INFLOW_CONCENTRATION(1, 1) = 400.0;
    tv.CIN(1, 1) = -1.0;  // the value before this attempt
  }
};

TEST(BranchInflow, FileAndInternalInflowMixFlowWeightedIntoTheUpstreamColumn) {
  InflowBranch b;
  b.m.tvdc.INFLOW_FILE_FLOW(1) = 2.0;
  b.m.tvdc.INTERNAL_INFLOW(1) = 1.0;
  set_branch_boundaries(b.m);
  // Weighted by flow, (2 x 10 + 1 x 16) / 3 = 12 degrees and (2 x 100 + 1 x 400) / 3 = 200.
  EXPECT_DOUBLE_EQ(b.m.tvdc.QIN(1), 3.0);
  EXPECT_DOUBLE_EQ(b.m.tvdc.TIN(1), 12.0);
  EXPECT_DOUBLE_EQ(b.m.tvdc.CIN(1, 1), 200.0);
  for (int k = b.kt; k <= b.m.geomc.KB(2); ++k) {
    EXPECT_DOUBLE_EQ(b.m.trans.T1(k, 1), 12.0);
    EXPECT_DOUBLE_EQ(b.m.main.T2(k, 1), 12.0);
    EXPECT_DOUBLE_EQ(b.m.kinetic.CONCENTRATION(k, 1, 1), 200.0);
  }
  EXPECT_EQ(b.m.global.BRANCH_LOOP_FIRST_SEGMENT, 2);
  EXPECT_EQ(b.m.global.BRANCH_LOOP_LAST_SEGMENT, 5);
}

TEST(BranchInflow, NegativeCombinedInflowEntersNothingAndTheColumnTakesTheFileWater) {
  InflowBranch b;
  b.m.tvdc.INFLOW_FILE_FLOW(1) = -5.0;
  b.m.tvdc.INTERNAL_INFLOW(1) = 1.0;
  // The sum is -5 + 1 = -4, so the flow is held at 0. CIN then keeps its old value while the
  // column takes the file's 100, so the two may differ.
  set_branch_boundaries(b.m);
  EXPECT_EQ(b.m.tvdc.QIN(1), 0.0);
  EXPECT_DOUBLE_EQ(b.m.tvdc.TIN(1), 10.0);
  EXPECT_EQ(b.m.tvdc.CIN(1, 1), -1.0);  // unchanged
  EXPECT_DOUBLE_EQ(b.m.main.T2(b.kt, 1), 10.0);
  EXPECT_DOUBLE_EQ(b.m.kinetic.CONCENTRATION(b.kt, 1, 1), 100.0);
}

TEST(BranchOutflow, DownstreamColumnRepeatsTheLastSegment) {
  InflowBranch b;
  // A different value in each layer shows that layers are copied one to one.
  for (int k = 1; k <= 7; ++k) {
    b.m.main.T2(k, 5) = 20.0 + k;
    b.m.kinetic.CONCENTRATION(k, 5, 1) = 30.0 + k;
  }
  set_branch_boundaries(b.m);
  for (int k = b.kt; k <= b.m.geomc.KB(5); ++k) {
    EXPECT_EQ(b.m.main.T2(k, 6), 20.0 + k);
    EXPECT_EQ(b.m.trans.T1(k, 6), 20.0 + k);
    EXPECT_EQ(b.m.kinetic.CONCENTRATION(k, 6, 1), 30.0 + k);
  }
}

// Branch 2 (segments 8..11) flows into segment 3 of branch 1 from the side,
// at 60 degrees to it.
TEST(JunctionMomentum, SideBranchBringsTheMomentumOfWaterLeavingIt) {
  testing::GridFixture f(12, 7, {{1, 2, 100.0, 1}}, {{2, 5, 0, 0}, {8, 11, 0, 3}});
  f.widths(1, 12, {0, 20, 16, 12, 8, 4, 0});
  f.level(104.5);
  f.build();
  testing::prepare_first_pass(f);
  Model& m = f.model;
  auto& g = m.global;
  g.JW = 1;
  g.BRANCH_INDEX = 1;
  g.KT = m.geomc.WATER_BODY_SURFACE_LAYER(1);
  const int kt = g.KT;
  // The angle splits the momentum: cos 60 = 0.5 goes along segment 3, sin 60 = sqrt(3)/2 across
  // it.
  m.geomc.SEGMENT_ORIENTATION(11) = -PI / 3.0;
  m.main.LATERAL_INFLOW_SHEAR_COEFFICIENT(1) = 2.0;
  for (int k = 1; k <= 7; ++k) {
    m.main.U(k, 11) = 0.2;
    m.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME(k, 2) = 50.0;
  }
  m.main.U(kt + 1, 11) = -0.1;  // flowing back into the side branch: no momentum from this layer
  set_branch_boundaries(m);
  add_junction_momentum(m);
  const auto& BIM = m.main.BRANCH_INFLOW_MOMENTUM;
  const auto& LIM = m.main.LATERAL_INFLOW_MOMENTUM;
  const double dlx = m.geomc.DLX(3), dlt = g.DLT;
  EXPECT_NEAR(BIM(kt, 3), 0.2 * 0.5 * 50.0 / (dlx * dlt), 1e-15);
  EXPECT_NEAR(LIM(kt, 3), 50.0 * std::sqrt(3.0) / 2.0 / dlt, 1e-12);
  EXPECT_EQ(BIM(kt + 1, 3), 0.0);
  EXPECT_EQ(LIM(kt + 1, 3), 0.0);
  // The lateral inflow over the side area H2 x DLX is a velocity, and the shear grows with its
  // square.
  const double rate = LIM(kt, 3) / (m.geomc.H2(kt, 3) * dlx);
  EXPECT_NEAR(m.main.LATERAL_INFLOW_SHEAR(kt, 3), testing::FIXTURE_DENSITY * 2.0 * 0.125 * rate * rate, 1e-15);
  // The segments on either side of the junction receive nothing.
  for (int i : {2, 4}) EXPECT_EQ(BIM(kt, i), 0.0);
}

}  // namespace
}  // namespace q5
