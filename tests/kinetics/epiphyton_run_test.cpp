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
#include "kinetics/wqconstituents.hpp"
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

}  // namespace
}  // namespace q5
