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
#include "support/control_file_writer.hpp"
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

// The same uniform tracer under the dense stand over three days in which the
// plants grow by day and decline by night, so that every step narrows the
// cells anew, with the branch closed at both ends and with an inflow and an
// outflow of 2 m3/s that carry the tracer's 1 g/m3: after every step the content the cells hold (tracer over
// the cells the step leaves current) meets the content the program has
// integrated from the start, its flows and what the narrowing took, to
// round-off, as the water of the volume balance meets its flows and the
// narrowing's water; and every cell keeps the tracer's 1 g/m3 at every step,
// the last segment against the closed end (or the outlet) as every other: the
// narrowing's water reaching the next step's continuity as a flow through
// the faces would pile up in that segment, which no face lets it leave.
struct StandBudget {
  int steps = 0, first_off = -1, worst_step = 0, worst_layer = 0, worst_segment = 0;
  Real departure = 0.0, tracer_error = 0.0, volume_error = 0.0, least_plants = 1e30, most_plants = 0.0;
};

StandBudget run_growing_and_declining_stand(const char* flow) {
  testing::TempDir dir;
  write_tracer_case(true, "124.000");
  testing::replace_once("q5_con.npt", "body 1        ON      ON      ON     OFF      ON     OFF",
                        "body 1        ON      ON      ON     OFF     OFF     OFF");
  testing::write_text_file("inflow_branch_1.npt",
                           std::string("inflow\nday, flow\n\n 120.000    ") + flow + "\n 400.000    " + flow + "\n");
  testing::write_text_file("outflow_branch_1.npt",
                           std::string("outflow\nday, flow\n\n 120.000    ") + flow + "\n 400.000    " + flow + "\n");
  // the inflow carries the tracer at the reservoir's 1 g/m3
  testing::replace_once("q5_con.npt", "HEAD    #131 line 2 of 2\n             OFF\n             OFF\n",
                        "HEAD    #131 line 2 of 2\n             OFF\n              ON\n");
  testing::write_text_file("inflow_concentration_branch_1.npt", "tracer\nday, tracer\n\n 120.000     1.0\n 400.000     1.0\n");
  StandBudget r;
  Real earlier_miss = 0.0;  // g
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    const auto& geomc = m.geomc;
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      for (int k = kt; k <= geomc.KB(i); ++k) {
        const Real d = std::abs(m.kinetic.CONCENTRATION_NEW(k, i, m.global.GENERIC_CONSTITUENT_FIRST) - 1.0);
        if (d > 1e-9 && r.first_off < 0) r.first_off = r.steps;
        if (d > r.departure) r.departure = d, r.worst_step = r.steps, r.worst_layer = k, r.worst_segment = i;
      }
    }
    const Real plants = m.macrophytec.MACROPHYTE_CONCENTRATION(kt + 1, geomc.DS(1), 1);
    r.least_plants = std::min(r.least_plants, plants);
    r.most_plants = std::max(r.most_plants, plants);
    ++r.steps;
  };
  calls.balances = [&](Model& m) {
    BALANCES(m);
    const auto& geomc = m.geomc;
    Real volume = 0.0;
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      for (int k = geomc.WATER_BODY_SURFACE_LAYER(1); k <= geomc.KB(i); ++k) volume += geomc.CELL_VOLUME(k, i);
    }
    r.volume_error = std::max(r.volume_error, std::abs(m.main.VOLTR(1) - m.main.VOLSR(1)) / volume);
  };
  const auto periodic_output = calls.periodic_output;
  calls.periodic_output = [&](Model& m) {  // after the end of the step
    periodic_output(m);
    const auto& geomc = m.geomc;
    const int tracer = m.global.GENERIC_CONSTITUENT_FIRST;
    Real held = 0.0;
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      for (int k = geomc.WATER_BODY_SURFACE_LAYER(1); k <= geomc.KB(i); ++k)
        held += m.kinetic.CONCENTRATION(k, i, tracer) * geomc.LAYER_AREA(k, i) * geomc.DLX(i);
    }
    // the step's own miss, apart from the round-off the earlier steps left
    const Real miss = held - m.kinetic.CMBRT(tracer, 1);
    r.tracer_error = std::max(r.tracer_error, std::abs(miss - earlier_miss) / held);
    earlier_miss = miss;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  return r;
}

TEST(MacrophyteRun, AUniformTracerUnderAGrowingAndDecliningStandStaysUniformAndItsBudgetCloses) {
  for (const char* flow : {"   0.00", "   2.00"}) {
    SCOPED_TRACE(flow);
    const StandBudget r = run_growing_and_declining_stand(flow);
    EXPECT_GT(r.steps, 100);
    EXPECT_GT(r.most_plants - r.least_plants, 1.0) << "the stand grows and declines";
    EXPECT_LT(r.tracer_error, 1e-10);
    EXPECT_LT(r.volume_error, 1e-12);
    {
      EXPECT_LT(r.departure, 1e-9) << "first off at step " << r.first_off << "; largest at step " << r.worst_step
                                   << ", layer " << r.worst_layer << ", segment " << r.worst_segment;
    }
  }
}

// The dense stand growing by day and declining by night while a flood wave
// passes: 7 m3/s flows in over half a day and, a day later, out over half a
// day, equal volumes. Every narrowing of every cell, the surface cell and
// those below it, takes water, its heat and its content away at unchanged
// temperature and concentrations (or gives them back), so after every step
// the water the cells hold, less what they held at the start (the cells the
// start-up narrowing left), meets the temporal change of the volume balance
// (the flows and what the narrowing took), and the heat and every
// constituent the cells hold meet what the energy and mass balances
// integrated, to round-off; and the sums the balances leave for the printed
// tables, read after the end of the step, meet as well.
struct FloodBudget {
  int steps = 0, outputs = 0;
  bool balances_on = false;
  Real water = 0.0, heat = 0.0, mass = 0.0;  // largest errors per content after the balances
  Real printed_water = 0.0, printed_heat = 0.0, printed_mass = 0.0;  // and in the sums left for the tables
  Real through = 0.0, most_narrowing = 0.0, least_plants = 1e30, most_plants = 0.0;
};

FloodBudget run_flood_wave_through_a_growing_stand() {
  testing::TempDir dir;
  write_tracer_case(true, "124.000");
  testing::write_text_file("inflow_branch_1.npt",
                           "inflow\nday, flow\n\n 120.000    0.00\n 121.500    0.00\n 121.501    7.00\n"
                           " 122.000    7.00\n 122.001    0.00\n 400.000    0.00\n");
  testing::write_text_file("outflow_branch_1.npt",
                           "outflow\nday, flow\n\n 120.000    0.00\n 122.500    0.00\n 122.501    7.00\n"
                           " 123.000    7.00\n 123.001    0.00\n 400.000    0.00\n");
  FloodBudget r;
  Real start_water = -1.0;
  const auto relative = [](Real error, Real content) { return std::abs(error) / std::max(std::abs(content), 1.0); };
  const auto held_water = [](const Model& m, const Array<Real, 2>& area) {
    const auto& geomc = m.geomc;
    Real water = 0.0;
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      for (int k = geomc.WATER_BODY_SURFACE_LAYER(1); k <= geomc.KB(i); ++k) water += area(k, i) * geomc.DLX(i);
    }
    return water;
  };
  StepCalls calls = landed_step_calls();
  const auto interpolate = calls.interpolate_boundary_data;
  calls.interpolate_boundary_data = [&](Model& m) {  // before the first step: the cells the run starts with
    if (start_water < 0.0) start_water = held_water(m, m.geomc.LAYER_AREA);
    interpolate(m);
  };
  calls.balances = [&](Model& m) {
    BALANCES(m);
    ++r.steps;
    r.balances_on = m.logicc.VOLUME_BALANCE_ON(1) && m.logicc.ENERGY_BALANCE_ON(1) && m.logicc.MASS_BALANCE_ON(1);
    const Real water = held_water(m, m.geomc.LAYER_AREA_NEW);
    r.water = std::max(r.water, relative(water - start_water - m.main.VOLTR(1), water));
    r.water = std::max(r.water, relative(water - start_water - m.main.VOLSR(1), water));
    r.heat = std::max(r.heat, relative(m.surfhe.ESBR(1) - m.surfhe.ETBR(1), m.surfhe.ESBR(1)));
    for (int n = 1; n <= m.kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
      const int jc = m.kinetic.ACTIVE_CONSTITUENT_LIST(n);
      r.mass = std::max(r.mass, relative(m.kinetic.CMBRS(jc, 1) - m.kinetic.CMBRT(jc, 1), m.kinetic.CMBRS(jc, 1)));
    }
    r.through = std::max(r.through, m.main.VOLIN(1));
    r.most_narrowing = std::max(r.most_narrowing, std::abs(m.porosityc.BRANCH_NARROWING_VOLUME(1)));
    const Real plants = m.macrophytec.MACROPHYTE_CONCENTRATION(m.geomc.WATER_BODY_SURFACE_LAYER(1) + 1, m.geomc.DS(1), 1);
    r.least_plants = std::min(r.least_plants, plants);
    r.most_plants = std::max(r.most_plants, plants);
  };
  const auto periodic_output = calls.periodic_output;
  calls.periodic_output = [&](Model& m) {  // the sums the tables print
    periodic_output(m);
    ++r.outputs;
    r.printed_water = std::max(r.printed_water, relative(m.main.VOLTBR(1) - m.main.VOLSBR(1), held_water(m, m.geomc.LAYER_AREA)));
    r.printed_heat = std::max(r.printed_heat, relative(m.surfhe.ESBR(1) - m.surfhe.ETBR(1), m.surfhe.ESBR(1)));
    for (int n = 1; n <= m.kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
      const int jc = m.kinetic.ACTIVE_CONSTITUENT_LIST(n);
      r.printed_mass = std::max(r.printed_mass, relative(m.kinetic.CMBRS(jc, 1) - m.kinetic.CMBRT(jc, 1), m.kinetic.CMBRS(jc, 1)));
    }
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  return r;
}

TEST(MacrophyteRun, AFloodWaveThroughAGrowingAndDecliningStandKeepsWaterHeatAndEveryConstituent) {
  const FloodBudget r = run_flood_wave_through_a_growing_stand();
  EXPECT_GT(r.steps, 100);
  EXPECT_GT(r.outputs, 100);
  EXPECT_TRUE(r.balances_on);
  EXPECT_GT(r.through, 7.0 * 0.5 * 86400.0 * 0.99) << "the wave went in";
  EXPECT_GT(r.most_plants - r.least_plants, 1.0) << "the stand grows and declines";
  EXPECT_GT(r.most_narrowing, 1000.0) << "the narrowing moves water";
  EXPECT_LT(r.water, 1e-9);
  EXPECT_LT(r.heat, 1e-9);
  EXPECT_LT(r.mass, 1e-9);
  EXPECT_LT(r.printed_water, 1e-9);
  EXPECT_LT(r.printed_heat, 1e-9);
  EXPECT_LT(r.printed_mass, 1e-9);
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
