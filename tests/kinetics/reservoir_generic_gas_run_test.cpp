// The program on a generated reservoir with oxygen, one algal group, the
// carbonate system with pH, a conservative generic tracer and total dissolved
// gas for 30 days: the run ends normally, pH stays between 4 and 11, the
// tracer has no kinetic source, and the dissolved gas and
// its saturation percentage "TDG(%)" stay finite and, at the dam's surface,
// near saturation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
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
  void take(Real value) {
    finite = finite && std::isfinite(value);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
};

TEST(ReservoirRun, CarbonateSystemTracerAndTotalDissolvedGasRunThirtyDaysToNormalTermination) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 15, .oxygen_and_algae = true,
                                                         .algal_groups = 1,
                                                         .tracer_and_dissolved_gas = true, .carbonate_ph = true});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 151.000");
  Extremes tracer, gas, saturation, ph, carbon;
  int steps = 0;
  Real tracer_source = 0.0, dam_surface_saturation = 0.0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    const auto& g = m.global;
    const auto& C = m.kinetic.CONCENTRATION_NEW;
    for (int i = m.geomc.CUS(1); i <= m.geomc.DS(1); ++i) {
      for (int k = m.geomc.WATER_BODY_SURFACE_LAYER(1); k <= m.geomc.KB(i); ++k) {
        tracer.take(C(k, i, g.GENERIC_CONSTITUENT_FIRST));
        gas.take(C(k, i, g.GENERIC_CONSTITUENT_FIRST + 1));
        if (steps > 0) saturation.take(m.kinetic.TDG_PERCENT(k, i));
        ph.take(m.kinetic.PH_VALUE(k, i));
        carbon.take(C(k, i, g.TIC_CONSTITUENT_INDEX));
        tracer_source = std::max(tracer_source, std::abs(m.kinetic.GENERIC_KINETIC_SOURCE(k, i, 1)));
      }
    }
    const int dam = m.geomc.DS(1), kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
    dam_surface_saturation = m.kinetic.TDG_PERCENT(kt, dam);
    ++steps;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL);
  EXPECT_NE(console.str().find("Normal termination at "), std::string::npos) << console.str();
  EXPECT_TRUE(!std::filesystem::exists("q5.err") || std::filesystem::file_size("q5.err") == 0);
  // The saturation percentage is written with the derived constituents.
  std::ifstream snapshot("snapshot_1.opt");
  std::stringstream snapshot_text;
  snapshot_text << snapshot.rdbuf();
  EXPECT_NE(snapshot_text.str().find("TDG(%)"), std::string::npos);
  EXPECT_GT(steps, 100);
  EXPECT_TRUE(tracer.finite && gas.finite && saturation.finite);
  // The tracer has no kinetics: only transport moves it, and the inflow
  // brings none (the transport scheme may overshoot by a little).
  EXPECT_EQ(tracer_source, 0.0);
  EXPECT_GT(tracer.lowest, -0.05);
  EXPECT_LT(tracer.highest, 1.05);
  EXPECT_GT(tracer.highest, 0.5);
  // Gas that starts near the nitrogen saturation stays near it at the dam's
  // surface, where it exchanges with the air; the gas-free inflow lowers the
  // saturation upstream.
  EXPECT_GE(gas.lowest, -0.05);
  EXPECT_LT(gas.highest, 30.0);
  EXPECT_GE(saturation.lowest, -1.0);
  EXPECT_LT(saturation.highest, 160.0);
  EXPECT_TRUE(ph.finite && carbon.finite);
  EXPECT_GT(ph.lowest, 4.0);
  EXPECT_LT(ph.highest, 11.0);
  // Algal growth is not limited by inorganic carbon, so a long bloom in still
  // water may draw it below 0; it stays finite and is drawn down.
  EXPECT_LT(carbon.lowest, 30.0);
  EXPECT_GT(dam_surface_saturation, 70.0);
  EXPECT_LT(dam_surface_saturation, 130.0);
}

}  // namespace
}  // namespace q5
