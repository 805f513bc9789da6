// Branch boundary types: every (upstream, downstream) head-segment case, the
// end-to-end join, the reception of another branch's outflow, and the two
// per-water-body summaries.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "init/branch_boundary_types.hpp"
#include "init/setup_fixture.hpp"
#include "init/state_reset.hpp"

namespace q5 {
namespace {

// Flags of one branch after the step, in the order of the table below.
struct Ends {
  // The order of the fields is part of the contract: ends_of and the table fill them by position,
  // and since they are all bool a swap would compile without an error.
  bool inflow, structure_outflow, up_head, up_internal, up_external, joins, internal_flow, receives;
  bool down_internal, down_head, down_external;
};

// Reads the eleven flags of branch jb in the order of the fields of Ends.
Ends ends_of(const Model& model, int jb) {
  const auto& l = model.logicc;
  return {l.UPSTREAM_INFLOW(jb),        l.STRUCTURE_OUTFLOW_ON(jb),      l.UPSTREAM_HEAD_BOUNDARY(jb),
          l.UPSTREAM_INTERNAL_HEAD(jb), l.UPSTREAM_EXTERNAL_HEAD(jb),   l.UPSTREAM_JOINS_BRANCH_END(jb),
          l.UPSTREAM_INTERNAL_FLOW(jb), l.UPSTREAM_RECEIVES_BRANCH_OUTFLOW(jb), l.DOWNSTREAM_INTERNAL_HEAD(jb),
          l.DOWNSTREAM_HEAD_BOUNDARY(jb), l.DOWNSTREAM_EXTERNAL_HEAD(jb)};
}

// EXPECT_EQ compares through this operator, so a field added to Ends must be added here too, or a
// difference in it passes unnoticed.
bool operator==(const Ends& a, const Ends& b) {
  return a.inflow == b.inflow && a.structure_outflow == b.structure_outflow && a.up_head == b.up_head &&
         a.up_internal == b.up_internal && a.up_external == b.up_external && a.joins == b.joins &&
         a.internal_flow == b.internal_flow && a.receives == b.receives && a.down_internal == b.down_internal &&
         a.down_head == b.down_head && a.down_external == b.down_external;
}

// Lets a failed comparison print the flags as digits in table order, upstream before the blank and
// downstream after it: a branch without heads reads "11000000 000".
std::ostream& operator<<(std::ostream& out, const Ends& e) {
  return out << e.inflow << e.structure_outflow << e.up_head << e.up_internal << e.up_external << e.joins
             << e.internal_flow << e.receives << " " << e.down_internal << e.down_head << e.down_external;
}

// Runs the step on a model of three branches and two water bodies. Branches 1 and 2 belong to
// water body 1 and branch 3 to water body 2, as the summaries below rely on.
class BranchBoundaryTypes : public ::testing::Test {
 protected:
  void SetUp() override { testing::make_setup_model(model); }
  // Branch 2 (segments 7..9) gets the case; branch 1 (2..5) and 3 (12..14) are plain.
  void run(int u, int d, int d_of_branch1 = 0) {
    auto& geomc = model.geomc;
    // The step may rewrite a head segment, so the heads are cleared before each case. A 5 left
    // over from -5 would otherwise be taken for an internal head at segment 5.
    geomc.UPSTREAM_HEAD_SEGMENT.fill(0);
    geomc.DOWNSTREAM_HEAD_SEGMENT.fill(0);
    geomc.UPSTREAM_HEAD_SEGMENT(2) = u;
    geomc.DOWNSTREAM_HEAD_SEGMENT(2) = d;
    geomc.DOWNSTREAM_HEAD_SEGMENT(1) = d_of_branch1;
    reset_state(model);
    set_branch_boundary_types(model);
  }
  Model model;
};

// Segment 5 ends branch 1 and segment 7 starts branch 2. An upstream head of 5 is a join only if
// branch 1 names 7 in return; otherwise it is an internal head. -5 receives the outflow of branch
// 1, -1 is an external head, and -3, where no branch ends, stays a head boundary that is neither
// internal nor external. Downstream, any nonzero head turns structure outflow off.
TEST_F(BranchBoundaryTypes, EveryUpstreamAndDownstreamCase) {
  struct Case {
    const char* what;
    int u, d, d_of_branch1;
    Ends expected;
  };
  //                                      inflow strOut upHead upInt upExt joins intFlow recv | dnInt dnHead dnExt
  const Case cases[] = {
      {"no heads", 0, 0, 0, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"external heads", -1, -1, 0, {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1}},
      {"side branch on a main stem", 3, 13, 0, {0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0}},
      {"upstream at a last segment, no join", 5, 0, 0, {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"end-to-end join", 5, 0, 7, {1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0}},
      {"outflow of branch 1", -5, 0, 0, {1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0}},
      {"join and outflow of branch 1", -5, 0, 7, {1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0}},
      {"negative upstream naming no last segment", -3, 0, 0, {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"negative downstream other than -1", 0, -4, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"upstream head in no branch", 11, 0, 0, {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    run(c.u, c.d, c.d_of_branch1);
    EXPECT_EQ(ends_of(model, 2), c.expected) << c.what;
  }
}

// The sign is consumed by the step: -5 becomes plain 5 and the link is stored on the giving side,
// so branch 1 points at branch 2 while branches 2 and 3 point at none.
TEST_F(BranchBoundaryTypes, ReceivingAnOutflowRewritesTheHeadSegmentAndLinksTheBranches) {
  run(-5, 0);
  EXPECT_EQ(model.geomc.UPSTREAM_HEAD_SEGMENT(2), 5);
  EXPECT_TRUE(model.logicc.DOWNSTREAM_FLOWS_INTO_BRANCH(1));
  EXPECT_EQ(model.geomc.RECEIVING_BRANCH(1), 2);
  EXPECT_EQ(model.geomc.RECEIVING_BRANCH(2), 0);
  EXPECT_EQ(model.geomc.RECEIVING_BRANCH(3), 0);
}

// The join is known from the two head segments naming each other. Only a negative upstream head
// links the giving branch, so 5 with 7 sets no receiving branch.
TEST_F(BranchBoundaryTypes, AnEndToEndJoinLeavesTheReceivingBranchUntouched) {
  run(5, 0, 7);
  EXPECT_EQ(model.geomc.RECEIVING_BRANCH(1), 0);
  EXPECT_FALSE(model.logicc.DOWNSTREAM_FLOWS_INTO_BRANCH(1));
  EXPECT_EQ(model.geomc.UPSTREAM_HEAD_SEGMENT(2), 5);
}

// No branch ends at segment 3, so the sign stays and the value can still be told from an internal
// head at 3.
TEST_F(BranchBoundaryTypes, NegativeHeadNamingNoLastSegmentKeepsItsValue) {
  run(-3, 0);
  EXPECT_EQ(model.geomc.UPSTREAM_HEAD_SEGMENT(2), -3);
}

// Both a set head and the zero of a branch without one must be carried over.
TEST_F(BranchBoundaryTypes, CurrentDownstreamHeadIsACopy) {
  run(0, 13);
  EXPECT_EQ(model.geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(2), 13);
  EXPECT_EQ(model.geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(1), 0);
}

// An external head on one branch marks its whole water body, and one sloping branch makes its
// water body not horizontal. Branch 2 supplies the head for body 1 and branch 3 the slope for body
// 2, so each summary differs between the bodies.
TEST_F(BranchBoundaryTypes, WaterBodySummaries) {
  model.geomc.BRANCH_SLOPE(3) = 0.001;
  run(0, -1);
  EXPECT_TRUE(model.logicc.EXTERNAL_HEAD_PRESENT(1));
  EXPECT_FALSE(model.logicc.EXTERNAL_HEAD_PRESENT(2));
  EXPECT_TRUE(model.geomc.WATER_BODY_HORIZONTAL(1));
  EXPECT_FALSE(model.geomc.WATER_BODY_HORIZONTAL(2));
  // NaN fails ordered comparisons, so a check such as slope > 0 would call this water body
  // horizontal; the rule must accept nothing but a slope known to be zero.
  model.geomc.BRANCH_SLOPE(1) = std::numeric_limits<double>::quiet_NaN();
  run(0, 0);
  EXPECT_FALSE(model.geomc.WATER_BODY_HORIZONTAL(1));
}

}  // namespace
}  // namespace q5
