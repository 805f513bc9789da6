// Heat of the head boundaries between two branches of one water body: the
// heat that leaves one branch in a step reaches the head segment's column in
// the next, so the branches' cumulative terms balance but for the transport
// of the last step.
#include <gtest/gtest.h>

#include "init/setup_fixture.hpp"
#include "transport/boundary_heat.hpp"
#include "transport/channel_fixture.hpp"
#include "transport/temperature.hpp"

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

// Every source and sink of a branch at once, in a flowing, stirred channel:
// the heat content changes by exactly the sum of the branch's heat terms, and
// each term has the sign of its water's direction.
TEST(BranchHeat, HeatContentChangeEqualsTheSumOfEveryBoundaryTerm) {
  testing::Channel c(10, 4, testing::Scheme::ultimate, 100.0, 1.0, 10.0, 2, 1);
  auto& model = c.model;
  auto& logicc = model.logicc;
  auto& st = model.structures;
  auto& tv = model.tvdc;
  auto& main = model.main;
  c.set_recirculation(2.0);
  c.set_through_flow(0.05, 18.0);
  c.fill_temperature(12.0);
  for (int i = 1; i <= c.n + 2; ++i)
    for (int k = 2; k <= 5; ++k) model.main.T2(k, i) = 10.0 + 0.3 * i - 0.5 * k;
  logicc.EVAPORATION_ON(1) = logicc.PRECIPITATION_ON(1) = true;
  logicc.DISTRIBUTED_TRIBUTARY_ON(1) = true;
  logicc.TRIBUTARIES_PRESENT = logicc.WITHDRAWALS_PRESENT = true;
  tv.PRECIPITATION_TEMPERATURE(1) = 6.0;
  tv.TDTR(1) = 15.0;
  for (int i = c.first(); i <= c.last(); ++i) {
    tv.SEGMENT_EVAPORATION_FLOW(i) = 1e-4;
    tv.SEGMENT_PRECIPITATION_FLOW(i) = 2e-4;
    tv.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW(i) = i % 2 == 0 ? 3e-3 : -1e-3;  // gaining and losing reaches
  }
  // A tributary into segment 4, layers 2-3; a slot drawing from segment 7; a withdrawal at segment 9.
  st.TRIBUTARY_COUNT_THIS_STEP = 2;
  const int segment[] = {4, 7};
  const Real flow[] = {0.3, -0.2};
  for (int jt = 1; jt <= 2; ++jt) {
    st.TRIBUTARY_BRANCH(jt) = 1;
    st.ITR(jt) = segment[jt - 1];
    st.QTR(jt) = flow[jt - 1];
    st.TTR(jt) = 25.0;
    st.TRIBUTARY_TOP_LAYER(jt) = 2;
    st.TRIBUTARY_BOTTOM_LAYER(jt) = 3;
    st.TRIBUTARY_LAYER_FRACTION(2, jt) = 0.6;
    st.TRIBUTARY_LAYER_FRACTION(3, jt) = 0.4;
  }
  st.WITHDRAWAL_COUNT_THIS_STEP = 1;
  st.QWD(1) = 0.25;
  st.WITHDRAWAL_BRANCH(1) = 1;
  st.WITHDRAWAL_SEGMENT(1) = 9;
  st.WITHDRAWAL_ZONE_TOP(1) = 3;
  st.WITHDRAWAL_ZONE_BOTTOM(1) = 5;
  for (int k = 3; k <= 5; ++k) st.QSW(k, 1) = 0.25 / 3.0;

  const auto terms = [&] {
    return main.EVAPORATION_HEAT(1) + main.PRECIPITATION_HEAT(1) + main.TRIBUTARY_HEAT(1) +
           main.DISTRIBUTED_TRIBUTARY_HEAT(1) + main.WITHDRAWAL_HEAT(1) + main.INFLOW_HEAT(1) + main.OUTFLOW_HEAT(1);
  };
  for (int step = 0; step < 10; ++step) {
    const Real before = c.heat_content_old();
    const Real terms_before = terms();
    TEMPERATURE(model);
    ASSERT_NEAR(c.heat_content_new() - before, terms() - terms_before, 1e-9 * before) << "step " << step;
    c.end_step();
  }
  EXPECT_LT(main.EVAPORATION_HEAT(1), 0.0);
  EXPECT_GT(main.PRECIPITATION_HEAT(1), 0.0);
  EXPECT_LT(main.WITHDRAWAL_HEAT(1), 0.0);
  // The tributary gives 0.3 m3/s at 25 deg C and the drawing slot takes 0.2 m3/s at the cells' temperatures.
  EXPECT_GT(main.TRIBUTARY_HEAT(1), 0.0);
  const Real dt = model.global.DLT * 10;
  EXPECT_NEAR(main.VOLTRB(1), (0.3 - 0.2) * dt, 1e-9);
  EXPECT_NEAR(main.VOLWD(1), -0.25 * dt, 1e-9);
  EXPECT_NEAR(main.VOLEV(1), -1e-4 * c.n * dt, 1e-9);
  EXPECT_NEAR(main.VOLPR(1), 2e-4 * c.n * dt, 1e-9);
}

}  // namespace
}  // namespace q5
