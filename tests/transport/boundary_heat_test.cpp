// Heat of the head boundaries between two branches of one water body: the
// heat that leaves one branch in a step reaches the head segment's column in
// the next, so the branches' cumulative terms balance but for the transport
// of the last step; a head in another water body stops the run.
#include <gtest/gtest.h>

#include "core/run_stop.hpp"
#include "init/setup_fixture.hpp"
#include "transport/boundary_heat.hpp"

namespace q5 {
namespace {

// Water body 1 of the set-up fixture: branch 1 = segments 2..5, branch 2 =
// segments 7..9. Branch 1 leaves through a head at segment 8 of branch 2;
// branch 2 takes water through a head at segment 3 of branch 1.
struct TwoBranches {
  Model model;
  TwoBranches() {
    testing::make_setup_model(model);
    auto& geomc = model.geomc;
    auto& logicc = model.logicc;
    for (int i = 1; i <= 15; ++i) {
      geomc.KB(i) = 4;
      for (int k = 1; k <= 6; ++k) model.main.T2(k, i) = 10.0 + i + 0.1 * k;
    }
    for (int jb = 1; jb <= 3; ++jb) geomc.CUS(jb) = geomc.US(jb);
    geomc.WATER_BODY_SURFACE_LAYER(1) = 2;
    logicc.DOWNSTREAM_HEAD_BOUNDARY(1) = logicc.DOWNSTREAM_INTERNAL_HEAD(1) = true;
    geomc.DOWNSTREAM_HEAD_BRANCH(1) = 2;
    geomc.DOWNSTREAM_HEAD_SEGMENT(1) = geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(1) = 8;
    logicc.UPSTREAM_HEAD_BOUNDARY(2) = logicc.UPSTREAM_INTERNAL_HEAD(2) = true;
    geomc.UPSTREAM_HEAD_BRANCH(2) = 1;
    geomc.UPSTREAM_HEAD_SEGMENT(2) = 3;
    for (int k = 2; k <= 4; ++k) {
      model.tvdc.DOWNSTREAM_HEAD_LAYER_FLOW(k, 1) = 2.0 + k;  // out of branch 1
      model.tvdc.UPSTREAM_HEAD_LAYER_FLOW(k, 2) = 1.0 + k;    // into branch 2
    }
    model.global.JW = 1;
    model.global.KT = 2;
  }
  void branch_heat(int jb) {
    model.global.BRANCH_INDEX = jb;
    boundary_heat(model);
  }
  void step(Real dlt) {
    model.global.DLT = dlt;
    model.trans.HEAT_SOURCE_SINK.fill(0.0);
    branch_heat(1);
    branch_heat(2);
  }
  // What the end-of-step update keeps of the step's head transports.
  void end_step() {
    auto& tv = model.tvdc;
    const Real dlt = model.global.DLT;
    for (int k = 1; k <= 6; ++k) {
      for (int jb = 1; jb <= 3; ++jb) {
        tv.UPSTREAM_HEAD_LAYER_VOLUME(k, jb) = tv.UPSTREAM_HEAD_LAYER_FLOW(k, jb) * dlt;
        tv.DOWNSTREAM_HEAD_LAYER_VOLUME(k, jb) = tv.DOWNSTREAM_HEAD_LAYER_FLOW(k, jb) * dlt;
        tv.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, jb) = tv.UPSTREAM_HEAD_HEAT_FLUX(k, jb) * dlt;
        tv.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, jb) = tv.DOWNSTREAM_HEAD_HEAT_FLUX(k, jb) * dlt;
      }
    }
  }
};

TEST(HeadBoundaryHeat, HeatCrossingAnInternalHeadReachesTheOtherBranchOneStepLate) {
  TwoBranches t;
  const auto& sources = t.model.trans.HEAT_SOURCE_SINK;
  const auto& main = t.model.main;
  const auto& T2 = t.model.main.T2;
  // Downstream end of branch 1 (segment 5) loses Q T; branch 2's first cell (7)
  // gains Q T of the boundary cell 6. Nothing stored yet reaches the heads.
  t.step(60.0);
  Real out_first = 0.0, in_first = 0.0;
  for (int k = 2; k <= 4; ++k) {
    EXPECT_DOUBLE_EQ(sources(k, 5), -(2.0 + k) * T2(k, 5));
    EXPECT_DOUBLE_EQ(sources(k, 7), (1.0 + k) * T2(k, 6));
    EXPECT_EQ(sources(k, 8), 0.0);
    EXPECT_EQ(sources(k, 3), 0.0);
    out_first += (2.0 + k) * T2(k, 5) * 60.0;
    in_first += (1.0 + k) * T2(k, 6) * 60.0;
  }
  t.end_step();
  // Next step, shorter: the head columns take the previous step's heat at the new step's rate.
  t.step(30.0);
  Real reached = 0.0, taken = 0.0;
  for (int k = 2; k <= 4; ++k) {
    reached += sources(k, 8) * 30.0;
    taken += sources(k, 3) * 30.0;
  }
  EXPECT_NEAR(reached, out_first, 1e-9);
  EXPECT_NEAR(taken, -in_first, 1e-9);
  // The cumulative terms of the two branches cancel but for this step's transport.
  Real out_second = 0.0, in_second = 0.0;
  for (int k = 2; k <= 4; ++k) {
    out_second += (2.0 + k) * T2(k, 5) * 30.0;
    in_second += (1.0 + k) * T2(k, 6) * 30.0;
  }
  EXPECT_NEAR(main.DOWNSTREAM_HEAD_HEAT(1) + main.DOWNSTREAM_HEAD_HEAT(2), -out_second, 1e-9);
  EXPECT_NEAR(main.UPSTREAM_HEAD_HEAT(2) + main.UPSTREAM_HEAD_HEAT(1), in_second, 1e-9);
  EXPECT_NEAR(main.DOWNSTREAM_HEAD_VOLUME(1) + main.DOWNSTREAM_HEAD_VOLUME(2), -(4.0 + 5.0 + 6.0) * 30.0, 1e-9);
}

TEST(HeadBoundaryHeat, AHeadInAnotherWaterBodyStopsTheRun) {
  TwoBranches t;
  t.model.geomc.DOWNSTREAM_HEAD_BRANCH(1) = 3;  // branch 3 lies in water body 2
  t.model.geomc.DOWNSTREAM_HEAD_SEGMENT(1) = 13;
  t.model.global.DLT = 60.0;
  EXPECT_THROW(t.branch_heat(1), RunStop);
}

}  // namespace
}  // namespace q5
