// The program on a generated shallow reservoir with one macrophyte group,
// Manning friction, oxygen, one algal group, the inorganic nutrients, the
// organic matter and the carbonate system, for the example's 31 days, with
// the default closure and with k-epsilon: the run ends normally, the plants
// stay finite and non-negative and feed the organic matter as they die, and
// every wet width stays narrowed within (0, the unnarrowed width], strictly
// narrower where plants grow. Then a dense stand narrowed at every step and a
// conservative tracer, a uniform tracer through the first step under a dense
// stand, and plants denser than their tissue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/example_case.hpp"
#include "kinetics/wqconstituents.hpp"
#include "output/balances.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"

namespace q5 {
namespace {

class MacrophyteRun : public ::testing::TestWithParam<const char*> {};

TEST_P(MacrophyteRun, PlantsNarrowAShallowReservoirWithManningFrictionToANormalEnd) {
  testing::TempDir dir;
  testing::write_scaled_example_case(
      std::string(Q5_SOURCE_DIR) + "/example", ".",
      testing::ScaledCase{.segments = 16, .layers = 6, .oxygen_and_algae = true, .algal_groups = 1,
                          .inorganic_nutrients = true, .carbonate_ph = true, .organic_matter = true, .macrophytes = true,
                          .manning_friction = true});
  // The vertical closure of card #22: the default, or k-epsilon, which
  // takes the plants' drag into its bed friction as well.
  testing::replace_once("q5_con.npt", "body 1               IMP", std::string("body 1  ") + GetParam() + "     IMP");
  int steps = 0;
  bool finite = true, widths_within = true, narrowed = false;
  Real lowest_plants = 1e30, highest_plants = 0.0, mortality_to_lpom = 0.0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    const auto& geomc = m.geomc;
    const auto& B = geomc.LAYER_WIDTH;
    const auto& B0 = m.porosityc.INITIAL_LAYER_WIDTH;
    const auto& plants = m.macrophytec.MACROPHYTE_CONCENTRATION;
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      for (int k = geomc.KTI(i); k <= geomc.KB(i); ++k) {
        widths_within = widths_within && B(k, i) > 0.0 && B(k, i) <= B0(k, i);
        narrowed = narrowed || B(k, i) < B0(k, i);
        if (k < kt) continue;
        finite = finite && std::isfinite(plants(k, i, 1)) && std::isfinite(B(k, i));
        lowest_plants = std::min(lowest_plants, plants(k, i, 1));
        mortality_to_lpom = std::max(mortality_to_lpom, m.kinetic.LPOM_MACROPHYTE_MORTALITY_FLUX(k, i));
        highest_plants = std::max(highest_plants, plants(k, i, 1));
      }
    }
    ++steps;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL);
  EXPECT_NE(console.str().find("Normal termination at "), std::string::npos) << console.str();
  EXPECT_TRUE(!std::filesystem::exists("q5.err") || std::filesystem::file_size("q5.err") == 0);
  EXPECT_GT(steps, 50);
  EXPECT_TRUE(finite);
  EXPECT_TRUE(widths_within);
  EXPECT_TRUE(narrowed);
  EXPECT_GE(lowest_plants, 0.0);
  EXPECT_GT(highest_plants, 0.0);
  EXPECT_GT(mortality_to_lpom, 0.0);  // dying plants feed the labile particulate matter
}

INSTANTIATE_TEST_SUITE_P(Closures, MacrophyteRun, ::testing::Values("        ", "     TKE"));

// A dense stand (about 4% of every cell) narrowed at every step leaves a
// conservative tracer where the water takes it: after two days its mean over
// the branch is that of the same run without plants, within the share of
// the water the plants displace, not lowered by the porosity at every step.
// The water the porosity takes or gives back at every step is no flow of
// the volume balance; over the two days its error stays within the 1 % at
// which a run is refused, with plants as without, since every step sees the
// one narrowed geometry.
// The shallow reservoir with the tracer, from day 121 to `end_day` (F8.3),
// with a dense stand of plants or none.
void write_tracer_case(bool plants, const char* end_day) {
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 6, .oxygen_and_algae = true,
                                                         .algal_groups = 1, .tracer_and_dissolved_gas = true,
                                                         .macrophytes = true});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", std::string("period   121.000 ") + end_day);
  testing::replace_once("q5_con.npt", "HEAD    #169 line 2 of 2\n           0.100",
                        std::string("HEAD    #169 line 2 of 2\n        ") + (plants ? "3000.000" : "   0.000"));
}

Real tracer_after_two_days(bool plants) {
  testing::TempDir dir;
  write_tracer_case(plants, "123.000");
  Real mean = 0.0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    const auto& geomc = m.geomc;
    Real mass = 0.0, volume = 0.0;
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      for (int k = geomc.WATER_BODY_SURFACE_LAYER(1); k <= geomc.KB(i); ++k) {
        mass += m.kinetic.CONCENTRATION_NEW(k, i, m.global.GENERIC_CONSTITUENT_FIRST) * geomc.CELL_VOLUME(k, i);
        volume += geomc.CELL_VOLUME(k, i);
      }
    }
    mean = mass / volume;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  return mean;
}

TEST(MacrophyteRun, NarrowingAtEveryStepLeavesAConservativeTracerAsTheWaterCarriesIt) {
  const Real without = tracer_after_two_days(false);
  const Real with = tracer_after_two_days(true);
  EXPECT_GT(without, 0.3);  // the inflow carries none
  EXPECT_NEAR(with / without, 1.0, 0.05) << with << " " << without;
}

// The dense stand over three days: the water each narrowing takes or gives
// back at an unchanged level reaches the surface geometry's volume change in
// the next step, and the balance books it with that step, so the temporal
// change meets the spatial one to round-off after every step, though the
// narrowing's water alone is many times that. The run ends normally.
TEST(MacrophyteRun, DensePlantsKeepTheVolumeBalanceClosedAtEveryStep) {
  testing::TempDir dir;
  write_tracer_case(true, "124.000");
  int steps = 0;
  Real worst = 0.0, largest_narrowing = 0.0, volume = 0.0;
  StepCalls calls = landed_step_calls();
  calls.balances = [&](Model& m) {
    BALANCES(m);
    ++steps;
    const auto& geomc = m.geomc;
    volume = 0.0;
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      for (int k = geomc.WATER_BODY_SURFACE_LAYER(1); k <= geomc.KB(i); ++k) volume += geomc.CELL_VOLUME(k, i);
    }
    worst = std::max(worst, std::abs(m.main.VOLTR(1) - m.main.VOLSR(1)) / volume);
    largest_narrowing = std::max(largest_narrowing, std::abs(m.porosityc.BRANCH_NARROWING_VOLUME(1)) / volume);
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_GT(steps, 50);
  EXPECT_LT(worst, 1e-12) << worst;
  EXPECT_GT(largest_narrowing, 1e-4) << largest_narrowing;
}

// A uniform tracer under a dense stand, with the water surface above the
// surface layer in part of the reservoir: the first step sees the grid the
// plants narrowed at start-up, so away from the inflow (which carries none)
// every cell keeps the tracer's 1 g/m3 to round-off, with plants as without.
// Evaporation is off: it would concentrate the surface cells.
Real first_step_departure(bool plants, bool& surface_above) {
  testing::TempDir dir;
  write_tracer_case(plants, "121.100");
  testing::replace_once("q5_con.npt", "body 1        ON      ON      ON     OFF      ON     OFF",
                        "body 1        ON      ON      ON     OFF     OFF     OFF");
  Real departure = -1.0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    if (departure >= 0.0) return;  // the first step only
    departure = 0.0;
    const auto& geomc = m.geomc;
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
    for (int i = geomc.CUS(1) + 3; i <= geomc.DS(1); ++i) {
      surface_above = surface_above || geomc.KTI(i) < kt;
      for (int k = kt; k <= geomc.KB(i); ++k) {
        departure = std::max(departure, std::abs(m.kinetic.CONCENTRATION_NEW(k, i, m.global.GENERIC_CONSTITUENT_FIRST) - 1.0));
      }
    }
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  return departure;
}

TEST(MacrophyteRun, AUniformTracerUnderADenseStandStaysUniformThroughTheFirstStep) {
  bool surface_above = false;
  EXPECT_LT(first_step_departure(false, surface_above), 1e-9);
  EXPECT_LT(first_step_departure(true, surface_above), 1e-9);
  EXPECT_TRUE(surface_above);
}

// Plants denser than their own tissue leave no water in the cells: the run
// ends before its first step as a runtime error naming the first such cell.
TEST(MacrophyteStart, PlantsDenserThanTheirTissueEndTheRunBeforeTheFirstStep) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 6, .oxygen_and_algae = true,
                                                         .algal_groups = 1, .macrophytes = true});
  testing::replace_once("q5_con.npt", "HEAD    #169 line 2 of 2\n           0.100",
                        "HEAD    #169 line 2 of 2\n        90000.00");
  int steps = 0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    ++steps;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_RUNTIME_ERROR);
  EXPECT_NE(console.str().find("Runtime error - see q5.err"), std::string::npos) << console.str();
  EXPECT_EQ(steps, 0);
  const std::string errors = testing::read_text_file("q5.err");
  EXPECT_NE(errors.find("Macrophytes leave no water in a cell on day 121.000 at iteration 0"), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Water body 1, segment 2, layer "), std::string::npos) << errors;
}

}  // namespace
}  // namespace q5
