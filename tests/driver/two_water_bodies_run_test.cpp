// Whole runs of a river of 0.5 m layers entering a reservoir of 1 m layers,
// in two water bodies whose layer boundaries lie a quarter metre apart: the
// water that leaves the river in one step enters the reservoir's layers in
// the next (end to end: in the same step), so over every step each water
// body's volume changes by its own flows, and over the run the water of both
// plus the last step's water in transit equals the start plus the inflows
// less the outflows, to round-off;
// the dissolved solids follow the water. Joined mid-reservoir (a side branch)
// and end to end (the reservoir's upstream end continues the river).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "boundary/interpolate_time_varying_data.hpp"
#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "driver/program.hpp"
#include "output/balances.hpp"
#include "output/outputa.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"
#include "support/two_water_bodies_case.hpp"

namespace q5 {
namespace {

constexpr int RIVER = 1, RESERVOIR = 2;  // water body = branch

// The water of water body jw's computational cells (m3) and, in g, the
// dissolved solids they hold.
double water(const Model& m, int jw) {
  const auto& geomc = m.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  double v = 0.0;
  for (int i = geomc.CUS(jw); i <= geomc.DS(jw); ++i)
    for (int k = kt; k <= geomc.KB(i); ++k) v += geomc.LAYER_AREA(k, i) * geomc.DLX(i);
  return v;
}
double solids(const Model& m, int jw) {
  const auto& geomc = m.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  double mass = 0.0;
  for (int i = geomc.CUS(jw); i <= geomc.DS(jw); ++i)
    for (int k = kt; k <= geomc.KB(i); ++k)
      mass += geomc.LAYER_AREA(k, i) * geomc.DLX(i) * m.kinetic.CONCENTRATION(k, i, 1);
  return mass;
}

// Flows of water body jw in the accepted step (m3/s): the upstream inflow, the
// cells' sources and sinks (the link flows into the reservoir's head segment
// among them), the outlets, and the water leaving through a downstream head.
struct Flows {
  double external = 0.0;  // upstream file inflow, evaporation and outlets
  double link = 0.0;      // across the link: + into the water body
};
Flows flows(const Model& m, int jw, bool end_to_end) {
  const auto& geomc = m.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  Flows f;
  const double qin = m.tvdc.QIN(jw);
  (jw == RESERVOIR && end_to_end ? f.link : f.external) += qin;
  for (int i = geomc.CUS(jw); i <= geomc.DS(jw); ++i) {
    for (int k = kt; k <= geomc.KB(i); ++k) {
      const bool link_cell = jw == RESERVOIR && !end_to_end && i == geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(RIVER);
      const double q = m.main.CELL_SOURCE_FLOW(k, i);
      // the head segment's sources are the link flow and its evaporation
      if (link_cell) {
        f.link += m.waterbody_work.DOWNSTREAM_LINK_LAYER_FLOW(k, i);
        f.external += q - m.waterbody_work.DOWNSTREAM_LINK_LAYER_FLOW(k, i);
      } else {
        f.external += q;
      }
    }
  }
  for (int k = 1; k <= m.global.LAYER_COUNT; ++k) f.external -= m.structures.QOUT(k, jw);
  if (jw == RIVER)
    for (int k = kt; k <= geomc.KB(geomc.DS(jw) + 1); ++k) f.link -= m.tvdc.DOWNSTREAM_HEAD_LAYER_FLOW(k, jw);
  return f;
}

struct Step {
  double dlt = 0.0;
  double before[3] = {}, after[3] = {};
  Flows flows[3];
  double solids_before = 0.0, solids_after = 0.0;
};

struct RunRecord {
  std::vector<Step> steps;
  double in_transit = 0.0;  // the volume that left the river in the last step (m3)
  std::string console;
  int status = -1;
};

RunRecord run(const testing::TwoWaterBodiesCase& c, int steps) {
  RunRecord r;
  Step current;
  StepCalls calls = landed_step_calls();
  calls.interpolate_boundary_data = [&](Model& m) {
    INTERPOLATE_TIME_VARYING_DATA(m);
    current = Step{};
    for (int jw : {RIVER, RESERVOIR}) current.before[jw] = water(m, jw);
    current.solids_before = solids(m, RIVER) + solids(m, RESERVOIR);
  };
  calls.balances = [&](Model& m) {
    current.dlt = m.global.DLT;
    for (int jw : {RIVER, RESERVOIR}) current.flows[jw] = flows(m, jw, c.end_to_end);
    BALANCES(m);
  };
  calls.periodic_output = [&](Model& m) {
    OUTPUTA(m);
    for (int jw : {RIVER, RESERVOIR}) current.after[jw] = water(m, jw);
    current.solids_after = solids(m, RIVER) + solids(m, RESERVOIR);
    r.steps.push_back(current);
    r.in_transit = 0.0;
    for (int k = 1; k <= m.global.LAYER_COUNT; ++k) r.in_transit += m.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME(k, RIVER);
    if (static_cast<int>(r.steps.size()) == steps) m.global.RUN_FINISHED = true;
  };
  std::ostringstream console;
  r.status = run_program(console, calls);
  r.console = console.str();
  return r;
}

void expect_balanced(const RunRecord& r, int steps, bool end_to_end) {
  ASSERT_EQ(r.status, EXIT_NORMAL) << r.console;
  ASSERT_EQ(static_cast<int>(r.steps.size()), steps);
  double start = r.steps.front().before[RIVER] + r.steps.front().before[RESERVOIR];
  double external = 0.0, river_inflow = 0.0, link_out = 0.0, link_in = 0.0;
  for (std::size_t n = 0; n < r.steps.size(); ++n) {
    const Step& s = r.steps[n];
    for (int jw : {RIVER, RESERVOIR}) {
      const double change = s.after[jw] - s.before[jw];
      const double by_flows = (s.flows[jw].external + s.flows[jw].link) * s.dlt;
      EXPECT_NEAR(change, by_flows, 1e-11 * s.before[jw]) << "water body " << jw << ", step " << n;
    }
    external += (s.flows[RIVER].external + s.flows[RESERVOIR].external) * s.dlt;
    river_inflow += s.flows[RIVER].external * s.dlt;
    link_out -= s.flows[RIVER].link * s.dlt;
    link_in += s.flows[RESERVOIR].link * s.dlt;
    if (end_to_end) {
      // the reservoir takes the river's last face flow in the same step
      EXPECT_NEAR(-s.flows[RIVER].link - s.flows[RESERVOIR].link, 0.0, 1e-11 * s.before[RIVER]) << "step " << n;
    }
  }
  EXPECT_GT(link_out, 0.5 * river_inflow) << "the river's water reaches the reservoir";
  const double end = r.steps.back().after[RIVER] + r.steps.back().after[RESERVOIR];
  if (end_to_end) {
    EXPECT_NEAR(end, start + external, 1e-11 * start);
  } else {
    // the reservoir takes the river's water one step late
    EXPECT_NEAR(link_out - link_in, r.in_transit, 1e-11 * start);
    EXPECT_NEAR(end + r.in_transit, start + external, 1e-11 * start);
  }
}

TEST(TwoWaterBodiesRun, ARiverJoiningMidReservoirBalancesEachWaterBodyAndTheWhole) {
  testing::TempDir dir;
  testing::write_two_water_bodies_case(std::string(Q5_SOURCE_DIR) + "/example");
  expect_balanced(run({}, 200), 200, false);
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
}

TEST(TwoWaterBodiesRun, ASlopingRiverJoiningMidReservoirBalances) {
  testing::TempDir dir;
  testing::TwoWaterBodiesCase c;
  c.river_slope = 0.0005;
  testing::write_two_water_bodies_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  expect_balanced(run(c, 200), 200, false);
}

// Water entering at the temperature and concentration both water bodies hold,
// with no heat exchanged with air or bed, stays at them in every cell: the
// link carries heat and mass with the water it places.
TEST(TwoWaterBodiesRun, UniformWaterStaysUniformAcrossTheLink) {
  testing::TempDir dir;
  testing::TwoWaterBodiesCase c;
  c.uniform_water = true;
  testing::write_two_water_bodies_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  double temperature[3] = {}, solids[3] = {};  // largest departures in each water body (C, g/m3)
  StepCalls calls = landed_step_calls();
  int steps = 0;
  calls.periodic_output = [&](Model& m) {
    OUTPUTA(m);
    for (int jw : {RIVER, RESERVOIR}) {
      const int kt = m.geomc.WATER_BODY_SURFACE_LAYER(jw);
      for (int i = m.geomc.CUS(jw); i <= m.geomc.DS(jw); ++i) {
        for (int k = kt; k <= m.geomc.KB(i); ++k) {
          temperature[jw] = std::max(temperature[jw], std::fabs(m.main.T2(k, i) - 10.0));
          solids[jw] = std::max(solids[jw], std::fabs(m.kinetic.CONCENTRATION(k, i, 1) - 100.0));
        }
      }
    }
    if (++steps == 200) m.global.RUN_FINISHED = true;
  };
  std::ostringstream console;
  ASSERT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  // Round-off only: a link that lost or invented heat or mass would show at
  // once (one step of the link's inflow without its solids moves the head
  // segment by some 0.1 g/m3).
  for (int jw : {RIVER, RESERVOIR}) {
    EXPECT_LT(temperature[jw], 1e-10) << "water body " << jw;
    EXPECT_LT(solids[jw], 1e-9) << "water body " << jw;
  }
}

TEST(TwoWaterBodiesRun, ARiverContinuedEndToEndByTheReservoirBalances) {
  testing::TempDir dir;
  testing::TwoWaterBodiesCase c;
  c.end_to_end = true;
  testing::write_two_water_bodies_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  expect_balanced(run(c, 200), 200, true);
}

// The program itself, as a modeller starts it, on the mid-reservoir case for
// a day: it ends normally, with an empty error file.
TEST(TwoWaterBodiesRun, TheProgramRunsTheCaseToItsEnd) {
  testing::TempDir dir;
  testing::TwoWaterBodiesCase c;
  c.end_day = 122.0;
  testing::write_two_water_bodies_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  const std::string console = testing::read_text_file("console.txt");
  EXPECT_NE(console.find("Normal termination at "), std::string::npos) << console;
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
}

}  // namespace
}  // namespace q5
