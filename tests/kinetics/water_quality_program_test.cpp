// The water-quality step inside the whole program (the driver's run entry
// with the components of this build): a uniform field of dissolved solids
// fed at its own concentration stays uniform; kinetics updated every third
// step while a hand-set kinetic source acts on every step; a non-finite
// kinetic source ends the run as a runtime error with its message.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <regex>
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

constexpr int DISSOLVED_SOLIDS = 1;

// Visits the active cells of the one branch of a case.
template <class Visit>
void for_each_active_cell(const Model& m, Visit&& visit) {
  const auto& geomc = m.geomc;
  for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
    for (int k = geomc.WATER_BODY_SURFACE_LAYER(1); k <= geomc.KB(i); ++k) visit(k, i);
  }
}

// The example with no evaporation to concentrate the water and an inflow at
// the initial 120 g/m3: every cell stays at 120 g/m3, whatever the flow, the
// mixing and the moving surface do; a level or a geometry taken from the
// wrong time shows at 1e-4 and more. The first step is uniform to round-off
// (1e-12). Once the water overturns, the convective diffusivity of 1000 m2/s
// puts some 1e6 on the diagonal of the vertical system, whose solve then
// keeps about ten digits: the month is held to 1e-8.
TEST(WaterQualityProgram, DissolvedSolidsFedAtTheirOwnConcentrationStayUniform) {
  testing::TempDir dir;
  testing::copy_example_case();
  testing::replace_once("q5_con.npt", "body 1        ON      ON      ON     OFF      ON     OFF",
                        "body 1        ON      ON      ON     OFF     OFF     OFF");
  std::string inflow = testing::read_text_file("inflow_concentration_branch_1.npt");
  inflow = std::regex_replace(inflow, std::regex("(\\n +[0-9]+\\.[0-9]+) +[0-9]+\\.[0-9]+"), "$1   120.0");
  std::ofstream("inflow_concentration_branch_1.npt", std::ios::binary | std::ios::trunc) << inflow;
  ASSERT_EQ(inflow.find("159.8"), std::string::npos);

  Real first_step = 0.0, largest = 0.0;
  int steps = 0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    ++steps;
    for_each_active_cell(m, [&](int k, int i) {
      largest = std::max(largest, std::abs(m.kinetic.CONCENTRATION_NEW(k, i, DISSOLVED_SOLIDS) - 120.0));
    });
    if (steps == 1) first_step = largest;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_GT(steps, 1000);
  EXPECT_LE(first_step, 1e-12 * 120.0);
  EXPECT_LE(largest, 1e-8 * 120.0);
}

// A generated reservoir with dissolved oxygen, so that the rates have work,
// and kinetics every third step; a kinetic source of dissolved solids set by
// hand before the first step stays and acts on every step: the solids'
// mass changes by exactly the external sources and that source over the new
// volume.
TEST(WaterQualityProgram, RatesEveryThirdStepAndAKineticSourceOnEveryStep) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 8, .oxygen_and_algae = true,
                                                         .algal_groups = 0, .wq_update_interval = 3});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 121.500");
  constexpr Real SOURCE = 1e-5;      // g/m3/s of dissolved solids
  constexpr Real UNTOUCHED = -7.0;   // a temperature factor no update leaves
  std::string rate_steps;
  int step = 0;
  Real worst_budget = 0.0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    auto& kn = m.kinetic;
    const auto& geomc = m.geomc;
    const Real dlt = m.global.DLT;
    ++step;
    if (step == 1) {
      for_each_active_cell(m, [&](int k, int i) { kn.KINETIC_SOURCE_SINK(k, i, DISSOLVED_SOLIDS) = SOURCE; });
    }
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(1), i0 = geomc.CUS(1);
    auto& factor = m.kinetics_work.ORGANIC_MATTER_TEMPERATURE_FACTOR(kt, i0);
    factor = UNTOUCHED;
    Real before = 0.0;
    for_each_active_cell(m, [&](int k, int i) {
      before += kn.CONCENTRATION(k, i, DISSOLVED_SOLIDS) * geomc.LAYER_AREA(k, i) * geomc.DLX(i);
      EXPECT_EQ(kn.KINETIC_SOURCE_SINK(k, i, DISSOLVED_SOLIDS), SOURCE) << "step " << step;
    });
    WQCONSTITUENTS(m);
    if (step <= 9) rate_steps += factor != UNTOUCHED ? "R" : ".";
    Real after = 0.0, expected = before;
    for_each_active_cell(m, [&](int k, int i) {
      after += kn.CONCENTRATION_NEW(k, i, DISSOLVED_SOLIDS) * geomc.LAYER_AREA_NEW(k, i) * geomc.DLX(i);
      expected += dlt * kn.CONSTITUENT_SOURCE_SINK(k, i, DISSOLVED_SOLIDS) +
                  dlt * SOURCE * geomc.LAYER_AREA_NEW(k, i) * geomc.DLX(i);
    });
    worst_budget = std::max(worst_budget, std::abs(after - expected) / expected);
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_EQ(rate_steps, "R..R..R..");
  EXPECT_GT(step, 9);
  // A step without the source would miss a share of 1/step of the mass; the
  // vertical solve under convective mixing keeps about ten digits.
  EXPECT_LT(worst_budget, 1e-9);
}

TEST(WaterQualityProgram, ANonFiniteKineticSourceEndsTheRunAsARuntimeError) {
  testing::TempDir dir;
  testing::copy_example_case();
  int step = 0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    if (++step == 5) m.kinetic.KINETIC_SOURCE_SINK(6, 9, DISSOLVED_SOLIDS) = std::numeric_limits<Real>::quiet_NaN();
    WQCONSTITUENTS(m);
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_RUNTIME_ERROR);
  EXPECT_EQ(step, 5);
  EXPECT_NE(console.str().find("Runtime error - see q5.err"), std::string::npos) << console.str();
  const std::string errors = testing::read_text_file("q5.err");
  EXPECT_EQ(errors.find(" Non-finite concentration of constituent Total dissolved sol"), 0u) << errors;
  EXPECT_NE(errors.find(" in layer 6 of segment 9 of water body 1 on day 121.02"), std::string::npos) << errors;
  EXPECT_NE(errors.find(" kinetic source NaN external source 0.0"), std::string::npos) << errors;
}

}  // namespace
}  // namespace q5
