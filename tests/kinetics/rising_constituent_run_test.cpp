// A constituent that rises (settling velocity -1 m/day) through a basin of
// one layer, fed at its own 1 g/m3 and drained at the inflow's rate: nothing
// rises into the one cell of a column from below and nothing leaves it
// through the water surface, so every cell keeps the 1 g/m3 of the inflow at
// every step, as a conservative tracer does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/example_case.hpp"
#include "kinetics/wqconstituents.hpp"
#include "state/model.hpp"
#include "support/control_file_writer.hpp"
#include "support/scaled_example_case.hpp"

namespace q5 {
namespace {

TEST(RisingConstituentRun, AOneLayerBasinKeepsARisingConstituentAtItsInflowValue) {
  testing::TempDir dir;
  // Three layers: the boundary layers and one wet layer in every column.
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 3, .oxygen_and_algae = true,
                                                         .algal_groups = 1, .tracer_and_dissolved_gas = true,
                                                         .tracer_settling = -1.0});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 123.000");
  // Evaporation off: it would concentrate the cells.
  testing::replace_once("q5_con.npt", "body 1        ON      ON      ON     OFF      ON     OFF",
                        "body 1        ON      ON      ON     OFF     OFF     OFF");
  testing::write_text_file("inflow_branch_1.npt", "inflow\nday, flow\n\n 120.000    2.00\n 400.000    2.00\n");
  testing::write_text_file("outflow_branch_1.npt", "outflow\nday, flow\n\n 120.000    2.00\n 400.000    2.00\n");
  testing::replace_once("q5_con.npt", "HEAD    #131 line 2 of 2\n             OFF\n             OFF\n",
                        "HEAD    #131 line 2 of 2\n             OFF\n              ON\n");
  testing::write_text_file("inflow_concentration_branch_1.npt", "tracer\nday, tracer\n\n 120.000     1.0\n 400.000     1.0\n");
  int steps = 0, deepest = 0;
  Real departure = 0.0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    const auto& geomc = m.geomc;
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      deepest = std::max(deepest, geomc.KB(i) - kt + 1);
      for (int k = kt; k <= geomc.KB(i); ++k) {
        departure = std::max(departure, std::abs(m.kinetic.CONCENTRATION_NEW(k, i, m.global.GENERIC_CONSTITUENT_FIRST) - 1.0));
      }
    }
    ++steps;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_GT(steps, 50);
  EXPECT_EQ(deepest, 1) << "every column holds one cell";
  EXPECT_LT(departure, 1e-9);
}

}  // namespace
}  // namespace q5
