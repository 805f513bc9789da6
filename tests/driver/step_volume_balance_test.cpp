// Whole time steps of the program, through its own time loop: the change of
// the water a branch holds over each step equals the step times its inflows
// less its outflows (upstream inflow, every cell source and sink, outlets),
// and equals the change of the flow terms the heat budget accumulates, to
// round-off, also over a step repeated after a rejected attempt; on the
// example case and on a case with tributaries, a distributed tributary, a
// withdrawal and precipitation.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "boundary/interpolate_time_varying_data.hpp"
#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/branch_water.hpp"
#include "driver/support/example_case.hpp"
#include "output/balances.hpp"
#include "output/outputa.hpp"
#include "state/model.hpp"
#include "support/sources_sinks_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::branch_net_inflow;
using testing::branch_volume;

// The sum of the branch's cumulative flow terms of the heat budget (m3).
double budget_volume(const Model& m, int jb) {
  const auto& main = m.main;
  return main.VOLEV(jb) + main.VOLPR(jb) + main.VOLTRB(jb) + main.VOLDT(jb) + main.VOLWD(jb) +
         main.UPSTREAM_HEAD_VOLUME(jb) + main.DOWNSTREAM_HEAD_VOLUME(jb) + main.VOLIN(jb) + main.VOLOUT(jb) +
         main.VOLICE(jb);
}

struct StepRecord {
  double volume_before = 0.0, volume_after = 0.0;
  double budget_before = 0.0, budget_after = 0.0;
  double net_inflow = 0.0, dlt = 0.0;
  int nv = 0;  // rejected attempts of the run so far
};

// Runs the program in the current directory for `steps` accepted steps with
// the components' own entry points, recording each step of branch 1.
std::vector<StepRecord> run_steps(int steps) {
  std::vector<StepRecord> records;
  StepRecord current;
  StepCalls calls = landed_step_calls();
  calls.interpolate_boundary_data = [&](Model& m) {  // once per pass, at its head
    INTERPOLATE_TIME_VARYING_DATA(m);
    current = StepRecord{};
    current.volume_before = branch_volume(m, 1);
    current.budget_before = budget_volume(m, 1);
    // the eleventh step is attempted far too long and repeated shorter
    if (records.size() == 10) m.global.DLT = 1.0e5;
  };
  calls.balances = [&](Model& m) {  // after the accepted step's components, before the update
    current.net_inflow = branch_net_inflow(m, 1);
    current.dlt = m.global.DLT;
    BALANCES(m);
  };
  calls.periodic_output = [&](Model& m) {  // after the update
    OUTPUTA(m);
    current.volume_after = branch_volume(m, 1);
    current.budget_after = budget_volume(m, 1);
    current.nv = m.global.NV;
    records.push_back(current);
    if (static_cast<int>(records.size()) == steps) m.global.RUN_FINISHED = true;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  return records;
}

void expect_balanced_steps(const std::vector<StepRecord>& records, int steps) {
  ASSERT_EQ(static_cast<int>(records.size()), steps);
  EXPECT_EQ(records[9].nv, 0);
  EXPECT_GE(records[10].nv, 1) << "the long step is rejected";
  for (std::size_t n = 0; n < records.size(); ++n) {
    const StepRecord& r = records[n];
    const double change = r.volume_after - r.volume_before;
    const double flows = r.net_inflow * r.dlt;
    const double round_off = 1e-12 * r.volume_before;
    EXPECT_NE(flows, 0.0) << "step " << n;
    EXPECT_NEAR(change, flows, round_off) << "step " << n << " DLT " << r.dlt;
    EXPECT_NEAR(r.budget_after - r.budget_before, flows, round_off) << "step " << n;
  }
}

TEST(StepVolumeBalance, TheExampleCaseBalancesEveryStep) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  expect_balanced_steps(run_steps(200), 200);
}

TEST(StepVolumeBalance, TributariesDistributedTributaryWithdrawalAndPrecipitationBalanceEveryStep) {
  testing::TempDir dir;
  testing::write_sources_sinks_case(std::string(Q5_SOURCE_DIR) + "/example");
  expect_balanced_steps(run_steps(200), 200);
}

}  // namespace
}  // namespace q5
