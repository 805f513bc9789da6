// Epiphyton in a filling basin: the surface rises from layer 3 into layer 2
// (and the surface cells from layer 4 to layer 2), and the colonised strip of every surface cell (the bed strip under the
// surface width and both sides of the water) changes with it. Epiphyton that
// neither grows, respires, excretes, dies nor is buried keeps its mass, and
// so its phosphorus and nitrogen, to round-off, however its strip changes:
// it spreads over the new strip instead of keeping its mass per m2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/example_case.hpp"
#include "kinetics/nutrient_totals.hpp"
#include "kinetics/wqconstituents.hpp"
#include "output/balances.hpp"
#include "state/model.hpp"
#include "support/control_file_writer.hpp"
#include "support/scaled_example_case.hpp"

namespace q5 {
namespace {

struct FillingEpiphyton {
  int steps = 0, first_surface_layer = 0, last_surface_layer = 0;
  unsigned surface_layers_seen = 0;  // bit k: a segment's water surface lay in layer k
  Real start_mass = 0.0, largest_departure = 0.0;  // g; per start mass
};

FillingEpiphyton fill_a_basin_with_inert_epiphyton() {
  testing::TempDir dir;
  // Segments 2-15 of 500 m, 1 m layers with their tops at 107, 106, ... m.
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 9, .oxygen_and_algae = true,
                                                         .algal_groups = 1, .inorganic_nutrients = true,
                                                         .epiphyton_groups = 1, .inert_epiphyton = true});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 122.000");
  // the surface starts in layer 3, 0.5 m below its top at 106 m
  std::string bathymetry = testing::read_text_file("bathymetry_1.npt");
  for (std::size_t at; (at = bathymetry.find(" 106.200")) != std::string::npos;) bathymetry.replace(at, 8, " 105.500");
  testing::write_text_file("bathymetry_1.npt", bathymetry);
  testing::write_text_file("inflow_branch_1.npt", "inflow\nday, flow\n\n 120.000   40.00\n 400.000   40.00\n");
  testing::write_text_file("outflow_branch_1.npt", "outflow\nday, flow\n\n 120.000    0.00\n 400.000    0.00\n");
  FillingEpiphyton r;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    const auto& geomc = m.geomc;
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
    Real mass = 0.0;
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      for (int k = kt; k <= geomc.KB(i); ++k) mass += m.kinetic.EPIPHYTON_CELL_MASS(k, i, 1);
    }
    if (r.steps == 0) {
      r.start_mass = mass;
      r.first_surface_layer = kt;
    }
    r.last_surface_layer = kt;
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) r.surface_layers_seen |= 1 << geomc.KTI(i);
    r.largest_departure = std::max(r.largest_departure, std::abs(mass - r.start_mass) / r.start_mass);
    ++r.steps;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  return r;
}

TEST(EpiphytonRun, InertEpiphytonKeepsItsMassWhenTheSurfaceRisesIntoANewLayer) {
  const FillingEpiphyton r = fill_a_basin_with_inert_epiphyton();
  EXPECT_GT(r.steps, 50);
  EXPECT_EQ(r.first_surface_layer, 4);
  EXPECT_EQ(r.last_surface_layer, 2) << "two surface layers were added";
  EXPECT_EQ(r.surface_layers_seen, (1u << 2) | (1u << 3)) << "the water surface rose from layer 3 into layer 2";
  EXPECT_GT(r.start_mass, 0.0);
  EXPECT_LT(r.largest_departure, 1e-12);
}

// Living epiphyton in the same filling basin, with algae, the inorganic
// nutrients and the organic matter with its phosphorus and nitrogen, nothing
// settling to or coming from the bed: what the epiphyton take up from the
// water and give back (respiration, excretion, mortality, its particulate
// share into LPOM with the epiphyton's own P and N) is what the water gives
// and takes in the same step, so after every step the phosphorus and
// nitrogen the cells hold, in the water and on the epiphyton, less what they
// held at the start, meet what the inflow brought, to round-off.
struct LivingEpiphytonBudget {
  int steps = 0;
  Real start_p = 0.0, start_n = 0.0;                  // g, water and epiphyton
  Real p_error = 0.0, n_error = 0.0;                  // largest, per content
  Real least_epiphyton = 1e30, most_epiphyton = 0.0;  // g of epiphyton P
};

LivingEpiphytonBudget fill_a_basin_with_living_epiphyton() {
  testing::TempDir dir;
  testing::write_scaled_example_case(
      std::string(Q5_SOURCE_DIR) + "/example", ".",
      testing::ScaledCase{.segments = 16, .layers = 9, .oxygen_and_algae = true, .algal_groups = 1,
                          .inorganic_nutrients = true, .organic_matter = true, .epiphyton_groups = 1,
                          .nutrients_kept_in_the_water = true});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 122.000");
  std::string bathymetry = testing::read_text_file("bathymetry_1.npt");
  for (std::size_t at; (at = bathymetry.find(" 106.200")) != std::string::npos;) bathymetry.replace(at, 8, " 105.500");
  testing::write_text_file("bathymetry_1.npt", bathymetry);
  testing::write_text_file("inflow_branch_1.npt", "inflow\nday, flow\n\n 120.000   40.00\n 400.000   40.00\n");
  testing::write_text_file("outflow_branch_1.npt", "outflow\nday, flow\n\n 120.000    0.00\n 400.000    0.00\n");
  LivingEpiphytonBudget r;
  Real load_p = 0.0, load_n = 0.0;  // g brought by the inflow
  StepCalls calls = landed_step_calls();
  calls.balances = [&](Model& m) {
    BALANCES(m);
    const auto& geomc = m.geomc;
    const auto& kn = m.kinetic;
    const NutrientTotals in = nutrient_totals(m, 1, [&](int jc) { return m.tvdc.CIN(jc, 1); });
    load_p += m.global.DLT * m.tvdc.QIN(1) * in.phosphorus;
    load_n += m.global.DLT * m.tvdc.QIN(1) * in.nitrogen;
    Real p = 0.0, n = 0.0, epiphyton_p = 0.0;
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      for (int k = geomc.WATER_BODY_SURFACE_LAYER(1); k <= geomc.KB(i); ++k) {
        const NutrientTotals t = nutrient_totals(m, 1, [&](int jc) { return kn.CONCENTRATION_NEW(k, i, jc); });
        const Real volume = geomc.LAYER_AREA_NEW(k, i) * geomc.DLX(i);
        p += t.phosphorus * volume;
        n += t.nitrogen * volume;
        epiphyton_p += kn.EPIPHYTON_CELL_MASS(k, i, 1) * kn.EPIPHYTON_P_FRACTION(1);
        n += kn.EPIPHYTON_CELL_MASS(k, i, 1) * kn.EPIPHYTON_N_FRACTION(1);
      }
    }
    p += epiphyton_p;
    if (r.steps++ == 0) {  // the first step's epiphyton still have no rates
      r.start_p = p, r.start_n = n;
      return;
    }
    r.p_error = std::max(r.p_error, std::abs(p - r.start_p - load_p) / p);
    r.n_error = std::max(r.n_error, std::abs(n - r.start_n - load_n) / n);
    r.least_epiphyton = std::min(r.least_epiphyton, epiphyton_p);
    r.most_epiphyton = std::max(r.most_epiphyton, epiphyton_p);
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  return r;
}

TEST(EpiphytonRun, LivingEpiphytonInAFillingBasinKeepPhosphorusAndNitrogenWithTheWater) {
  const LivingEpiphytonBudget r = fill_a_basin_with_living_epiphyton();
  EXPECT_GT(r.steps, 50);
  EXPECT_GT(r.start_p, 0.0);
  EXPECT_GT(r.most_epiphyton - r.least_epiphyton, 0.05 * r.most_epiphyton) << "the epiphyton grew or declined";
  EXPECT_LT(r.p_error, 1e-9);
  EXPECT_LT(r.n_error, 1e-9);
}

}  // namespace
}  // namespace q5
