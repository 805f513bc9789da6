// The macrophyte balance through a whole run: a generated reservoir with one
// macrophyte group in every column, its plants dying back over four days.
// At every step the mass the strips hold equals the initial mass plus the
// net growth integrated over the strips, branch by branch.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/step_calls.hpp"
#include "driver/support/example_case.hpp"
#include "output/balances.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

TEST(PlantBalanceRun, TheStripsHoldTheirInitialMassPlusTheirIntegratedGrowthAtEveryStep) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 15, .oxygen_and_algae = true,
                                                         .algal_groups = 1, .macrophytes = true});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 125.000");
  int steps = 0;
  Real first = 0.0, last = 0.0;
  StepCalls calls = landed_step_calls();
  calls.balances = [&](Model& m) {
    BALANCES(m);
    const auto& mac = m.macrophytec;
    ASSERT_TRUE(mac.MACROPHYTE_ON(1, 1));
    const Real held = mac.MACMBRS(1, 1);
    ASSERT_NEAR(held, mac.MACMBRT(1, 1), 1e-9 * held) << m.global.JDAY;
    if (steps++ == 0) first = held;
    last = held;
  };
  std::ostringstream console;
  ASSERT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_GT(steps, 100);
  EXPECT_GT(std::abs(last - first), 0.1 * first);  // the plants changed: the balance had something to hold
}

}  // namespace
}  // namespace q5
