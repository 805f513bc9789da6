#include "structures/pipe_flow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "state/model.hpp"
#include "structures/open_channel_work.hpp"
#include "structures/pipe_flow_work.hpp"
#include "structures/pipe_geometry.hpp"

namespace q5 {
namespace {

// One lateral pipe from segment 3 to segment 5 of a branch that starts at
// segment 2; the levels at both ends are held fixed.
struct PipeFixture : ::testing::Test {
  Model m;
  void SetUp() override {
    auto& g = m.global;
    g.PIPE_COUNT = 1;
    g.DLT = 60.0;
    g.NIT = 0;
    m.geomc.ELWS.create(7);
    m.geomc.DLX.create(7);
    m.geomc.DLX.fill(500.0);
    m.geomc.US.create(1);
    m.geomc.US(1) = 2;
    auto& st = m.structures;
    for (auto* a : {&st.PIPE_DIAMETER, &st.PIPE_LENGTH, &st.PIPE_ROUGHNESS, &st.PIPE_MINOR_LOSS,
                    &st.PIPE_UPSTREAM_INVERT, &st.PIPE_DOWNSTREAM_INVERT, &st.PIPE_DISCHARGE,
                    &st.PIPE_DISCHARGE_PREVIOUS, &st.PIPE_SOLVER_TIME_STEP, &st.SAVED_PIPE_DISCHARGE_PREVIOUS,
                    &st.SAVED_PIPE_SOLVER_TIME_STEP})
      a->create(1);
    for (auto* a : {&st.PIPE_NODE_ELEVATION, &st.PIPE_NODE_VELOCITY, &st.PIPE_NODE_ELEVATION_START,
                    &st.PIPE_NODE_VELOCITY_START, &st.SAVED_PIPE_NODE_ELEVATION, &st.SAVED_PIPE_NODE_VELOCITY,
                    &st.SAVED_PIPE_NODE_ELEVATION_START, &st.SAVED_PIPE_NODE_VELOCITY_START})
      a->create(PIPE_NODE_DIM, 1);
    for (auto* a : {&st.PIPE_UPSTREAM_SEGMENT, &st.PIPE_DOWNSTREAM_SEGMENT, &st.PIPE_DOWNSTREAM_BRANCH}) a->create(1);
    st.PIPE_LATERAL.create(1);
    st.PIPE_LATERAL(1) = true;
    st.PIPE_UPSTREAM_SEGMENT(1) = 3;
    st.PIPE_DOWNSTREAM_SEGMENT(1) = 5;
    st.PIPE_DOWNSTREAM_BRANCH(1) = 1;
    OPEN_CHANNEL_INITIALIZE(m);
    PIPE_FLOW_INITIALIZE(m);
    // A fresh start: the set-up clears the solver's node state.
    st.PIPE_DISCHARGE_PREVIOUS(1) = 0.0;
  }
  void pipe(Real d, Real length, Real n, Real k, Real z_in, Real z_out) {
    auto& st = m.structures;
    st.PIPE_DIAMETER(1) = d;
    st.PIPE_LENGTH(1) = length;
    st.PIPE_ROUGHNESS(1) = n;
    st.PIPE_MINOR_LOSS(1) = k;
    st.PIPE_UPSTREAM_INVERT(1) = z_in;
    st.PIPE_DOWNSTREAM_INVERT(1) = z_out;
  }
  void levels(Real in, Real out) {
    m.geomc.ELWS.fill(0.0);
    m.geomc.ELWS(3) = in;
    m.geomc.ELWS(5) = out;
  }
  // Steps of DLT until the discharge settles; returns it.
  Real run_steps(int steps) {
    for (int n = 0; n < steps; ++n) {
      COMPUTE_PIPE_FLOWS(m);
      ++m.global.NIT;
    }
    return m.structures.PIPE_DISCHARGE(1);
  }
  std::vector<Real> snapshot() {
    std::vector<Real> s;
    auto& st = m.structures;
    for (auto* a : {&st.PIPE_NODE_ELEVATION, &st.PIPE_NODE_VELOCITY, &st.PIPE_NODE_ELEVATION_START,
                    &st.PIPE_NODE_VELOCITY_START})
      s.insert(s.end(), a->begin(), a->end());
    s.push_back(st.PIPE_DISCHARGE(1));
    s.push_back(st.PIPE_DISCHARGE_PREVIOUS(1));
    s.push_back(st.PIPE_SOLVER_TIME_STEP(1));
    s.push_back(m.pipe_flow_work.PIPE_MAX_NODE_VELOCITY(1));
    s.push_back(m.pipe_flow_work.PIPE_NO_FLOW(1));
    s.push_back(m.pipe_flow_work.PIPE_SOLVER_FIRST_CALL(1));
    return s;
  }
};

TEST_F(PipeFixture, FullPipeBetweenFixedHeadsSettlesOnItsLossFormula) {
  const Real d = 0.5, length = 30.0, n = 0.013, k = 0.5;
  pipe(d, length, n, k, 0.0, 0.0);
  levels(3.0, 2.5);
  const Real q = run_steps(300);
  // The head difference between the boundary points, L + dx apart (dx = L/3),
  // balances Manning friction with the minor loss spread over the length,
  // and the acceleration from rest at the entry (V^2/g: advection at the
  // first point sees still water upstream).
  const Real r = d / 4.0;
  const Real dx = length / 3.0;
  const Real friction = GRAVITY * n * n / std::pow(r, 4.0 / 3.0) + k / (2.0 * length);
  const Real v = std::sqrt(GRAVITY * 0.5 / (1.0 + (length + dx) * friction));
  EXPECT_NEAR(q, v * BAREA(d, d), 1e-3 * q);
  EXPECT_GT(q, 0.0);
}

TEST_F(PipeFixture, PartlyFullPipeSettlesBelowManningNormalFlow) {
  // Boundary depths at the Manning normal depth (half full) of a mild slope.
  // Friction alone would carry the normal flow; the acceleration from rest at
  // the entry takes a part of the head, so the flow settles partly full and
  // somewhat below it.
  const Real d = 1.0, length = 300.0, n = 0.013, z_in = 0.3, z_out = 0.0;
  pipe(d, length, n, 0.0, z_in, z_out);
  const Real slope = (z_in - z_out) / length;
  const Real cos_theta = std::cos(std::asin(slope));
  const Real dx = length / 3.0;
  const Real normal_depth = 0.5;
  levels(z_in + slope * dx / 2.0 + normal_depth / cos_theta, z_out - slope * dx / 2.0 + normal_depth / cos_theta);
  const Real q = run_steps(400);
  EXPECT_NEAR(run_steps(10), q, 1e-9 * q);  // steady
  const Real r = hydraulic_radius(normal_depth, d);
  const Real manning = BAREA(normal_depth, d) * std::pow(r, 2.0 / 3.0) * std::sqrt(slope) / n;
  EXPECT_NEAR(manning, 0.379, 0.001);
  EXPECT_GT(q, 0.7 * manning);
  EXPECT_LT(q, manning);
  for (int j = 2; j <= 6; j += 2) {
    EXPECT_GT(m.structures.PIPE_NODE_ELEVATION(j, 1), 0.4) << j;
    EXPECT_LT(m.structures.PIPE_NODE_ELEVATION(j, 1), d) << j;
  }
}

TEST_F(PipeFixture, PipesThatCannotFlowCarryNothing) {
  struct Case {
    const char* what;
    Real d, in, out;
  } cases[] = {{"closed", 0.0, 3.0, 1.0},
               {"both ends exactly 1 mm over the higher invert", 0.5, 0.001, 0.001},
               {"less than 2 cm over the invert at the high end", 0.5, 0.0199, -0.2}};
  for (const auto& c : cases) {
    pipe(c.d, 30.0, 0.013, 0.5, 0.0, -0.2);
    levels(c.in, c.out);
    m.pipe_flow_work.PIPE_NO_FLOW(1) = false;
    COMPUTE_PIPE_FLOWS(m);
    EXPECT_EQ(m.structures.PIPE_DISCHARGE(1), 0.0) << c.what;
    EXPECT_TRUE(m.pipe_flow_work.PIPE_NO_FLOW(1)) << c.what;
  }
  pipe(0.5, 30.0, 0.013, 0.5, 0.0, -0.2);
  levels(0.02, -0.2);  // exactly 2 cm: it flows
  COMPUTE_PIPE_FLOWS(m);
  EXPECT_GT(m.structures.PIPE_DISCHARGE(1), 0.0);
}

// What the time loop's restore of a rejected attempt puts back: the six arrays.
void restore_six(Model& m) {
  auto& st = m.structures;
  auto copy = [](auto& from, auto& to) { std::copy(from.begin(), from.end(), to.begin()); };
  copy(st.SAVED_PIPE_NODE_ELEVATION, st.PIPE_NODE_ELEVATION);
  copy(st.SAVED_PIPE_NODE_VELOCITY, st.PIPE_NODE_VELOCITY);
  copy(st.SAVED_PIPE_NODE_ELEVATION_START, st.PIPE_NODE_ELEVATION_START);
  copy(st.SAVED_PIPE_NODE_VELOCITY_START, st.PIPE_NODE_VELOCITY_START);
  copy(st.SAVED_PIPE_SOLVER_TIME_STEP, st.PIPE_SOLVER_TIME_STEP);
  copy(st.SAVED_PIPE_DISCHARGE_PREVIOUS, st.PIPE_DISCHARGE_PREVIOUS);
}

TEST_F(PipeFixture, ARepeatedAttemptStartsFromExactlyTheSavedState) {
  pipe(0.5, 30.0, 0.013, 0.5, 0.2, 0.0);
  levels(1.5, 0.3);  // free outfall at the outlet
  // Rejected and repeated on the very first step of a fresh run.
  begin_pipe_attempt(m);
  COMPUTE_PIPE_FLOWS(m);
  const std::vector<Real> straight = snapshot();
  restore_six(m);
  begin_pipe_attempt(m);
  COMPUTE_PIPE_FLOWS(m);
  EXPECT_EQ(snapshot(), straight);
  for (Real x : straight) EXPECT_TRUE(std::isfinite(x));
  // And later in the run: a shorter repeated step, then the step as first tried.
  for (int n = 0; n < 5; ++n) {
    ++m.global.NIT;
    begin_pipe_attempt(m);
    COMPUTE_PIPE_FLOWS(m);
  }
  const std::vector<Real> first_attempt = snapshot();
  restore_six(m);
  m.global.DLT = 30.0;
  begin_pipe_attempt(m);
  COMPUTE_PIPE_FLOWS(m);
  EXPECT_NE(snapshot(), first_attempt);
  restore_six(m);
  m.global.DLT = 60.0;
  begin_pipe_attempt(m);
  COMPUTE_PIPE_FLOWS(m);
  EXPECT_EQ(snapshot(), first_attempt);
  // save_pipe_state and restore_pipe_state alone do the same.
  save_pipe_state(m);
  COMPUTE_PIPE_FLOWS(m);
  const std::vector<Real> again = snapshot();
  restore_pipe_state(m);
  COMPUTE_PIPE_FLOWS(m);
  EXPECT_EQ(snapshot(), again);
}

TEST_F(PipeFixture, ANonFiniteDischargeIsAFatalErrorAndCarriesNothing) {
  pipe(0.5, 30.0, 0.013, 0.5, 0.0, 0.0);
  levels(std::numeric_limits<Real>::quiet_NaN(), 2.0);
  COMPUTE_PIPE_FLOWS(m);
  EXPECT_TRUE(m.global.FATAL_ERROR);
  EXPECT_EQ(m.structures.PIPE_DISCHARGE(1), 0.0);
}

}  // namespace
}  // namespace q5
