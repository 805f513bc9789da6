// The program on a generated reservoir with dissolved oxygen and two algal
// groups for 30 days: the run ends normally with nothing in "q5.err", and
// after every water-quality step oxygen and algae are finite, oxygen stays
// below twice its saturation and neither goes below 0 by more than a bottom
// cell running out of oxygen overshoots in one step under the explicit
// sediment demand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/example_case.hpp"
#include "kinetics/wqconstituents.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"

namespace q5 {
namespace {

struct Extremes {
  Real lowest = 1e30, highest = -1e30;
  bool finite = true;
  int steps = 0;
  void take(Real value) {
    finite = finite && std::isfinite(value);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
};

TEST(ReservoirRun, OxygenAndTwoAlgalGroupsRunThirtyDaysToNormalTermination) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 15, .oxygen_and_algae = true,
                                                         .algal_groups = 2});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 151.000");
  Extremes oxygen, algae;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    const auto& g = m.global;
    const auto& C = m.kinetic.CONCENTRATION_NEW;
    for (int i = m.geomc.CUS(1); i <= m.geomc.DS(1); ++i) {
      for (int k = m.geomc.WATER_BODY_SURFACE_LAYER(1); k <= m.geomc.KB(i); ++k) {
        oxygen.take(C(k, i, g.DO_CONSTITUENT_INDEX));
        for (int jc = g.ALGAE_CONSTITUENT_FIRST; jc <= g.ALGAE_CONSTITUENT_LAST; ++jc) algae.take(C(k, i, jc));
      }
    }
    ++oxygen.steps;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL);
  EXPECT_NE(console.str().find("JDAY =    151.000"), std::string::npos) << console.str();
  EXPECT_NE(console.str().find("Normal termination at "), std::string::npos) << console.str();
  EXPECT_TRUE(!std::filesystem::exists("q5.err") || std::filesystem::file_size("q5.err") == 0);
  EXPECT_GT(oxygen.steps, 100);
  EXPECT_TRUE(oxygen.finite);
  EXPECT_TRUE(algae.finite);
  // Sediment oxygen demand acts at its full rate until oxygen is gone, so a
  // nearly anoxic bottom cell may overshoot below 0 by a little in one step.
  EXPECT_GT(oxygen.lowest, -0.01);
  EXPECT_LT(oxygen.highest, 2.0 * 11.3);  // twice the saturation of the coldest water the case sees
  EXPECT_GT(algae.lowest, -1e-6);
  EXPECT_GT(algae.highest, 0.0);
}

}  // namespace
}  // namespace q5
