// A generated river or reservoir on the example case's grid counts: one
// branch over segments 2..15 of 500 m, 15 layers, rectangular of one width
// from layer 2 down to a chosen bottom layer, on a bed that falls at the
// branch slope to the grid's bottom at the last segment; the upstream inflow
// and the outflow of its one outlet from series of this case. The
// meteorology, the inflow temperature and every other card are the
// example's, water quality off.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "driver/support/example_case.hpp"

namespace q5::testing {

struct RiverCase {
  std::vector<double> layer_heights = std::vector<double>(15, 1.0);  // m, top layer first
  double width = 50.0;     // m, of every wet layer
  int bottom_layer = 14;   // of every computational segment
  double level = 110.0;    // m, the bathymetry's water surface
  double slope = 0.0, hydraulic_slope = 0.0;
  bool initial_levels = false;  // card #5 field 6
  double end_day = 122.0;
  double largest_step = 600.0, fraction = 0.9;  // s; of the stable step
  std::vector<std::pair<double, double>> inflow = {{120.0, 10.0}, {400.0, 10.0}};  // day, m3/s
  std::vector<std::pair<double, double>> outflow;  // empty: as the inflow
  bool outflow_interpolated = false;
  double outlet_elevation = 105.0;  // m, centre line
  int outlet_top_layer = 2, outlet_bottom_layer = 14;
  double snapshot_interval = 7.0;  // days
};

inline std::string fixed8(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%8.*f", decimals, v);
  return text;
}

// Writes the case into the current folder.
inline void write_river_case(const RiverCase& c) {
  copy_example_case_the_program_runs();
  constexpr int SEGMENTS = 16;
  const int layers = static_cast<int>(c.layer_heights.size());
  std::string bathymetry = "River of a test\n";
  const auto block = [&](const std::vector<double>& values) {
    bathymetry += "heading\n\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      bathymetry += fixed8(values[n], 3);
      if ((n + 1) % 10 == 0 || n + 1 == values.size()) bathymetry += "\n";
    }
  };
  block(std::vector<double>(SEGMENTS, 500.0));
  block(std::vector<double>(SEGMENTS, c.level));
  block(std::vector<double>(SEGMENTS, 1.571));
  block(std::vector<double>(SEGMENTS, 70.0));  // Chezy coefficient
  block(c.layer_heights);
  for (int i = 1; i <= SEGMENTS; ++i) {
    std::vector<double> widths(static_cast<std::size_t>(layers), 0.0);
    if (i != 1 && i != SEGMENTS)
      for (int k = 2; k <= c.bottom_layer; ++k) widths[static_cast<std::size_t>(k - 1)] = c.width;
    block(widths);
  }
  std::ofstream("bathymetry_1.npt", std::ios::binary | std::ios::trunc) << bathymetry;

  replace_once("q5_con.npt", "options       10     OFF     OFF     OFF     OFF     OFF",
               std::string("options       10     OFF     OFF     OFF     OFF") + (c.initial_levels ? "      ON" : "     OFF"));
  replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000" + fixed8(c.end_day, 3));
  replace_once("q5_con.npt", "max step   600.0", "max step" + fixed8(c.largest_step, 1));
  replace_once("q5_con.npt", "fraction   0.900", "fraction" + fixed8(c.fraction, 3));
  replace_once("q5_con.npt", "branch 1       2      15       0       0       1       1       1  0.0000  0.0000",
               "branch 1       2      15       0       0       1       1       1" + fixed8(c.slope, 4) +
                   fixed8(c.hydraulic_slope, 4));
  replace_once("q5_con.npt", "one list per branch\n\nbranch 1     OFF\n",
               std::string("one list per branch\n\nbranch 1") + (c.outflow_interpolated ? "      ON" : "     OFF") + "\n");
  replace_once("q5_con.npt", "branch 1       2\n", "branch 1" + fixed8(c.outlet_top_layer, 0) + "\n");
  replace_once("q5_con.npt", "branch 1      14\n", "branch 1" + fixed8(c.outlet_bottom_layer, 0) + "\n");
  replace_once("q5_con.npt", "branch 1 105.000\n", "branch 1" + fixed8(c.outlet_elevation, 3) + "\n");
  replace_once("q5_con.npt", "body 1     7.000\n", "body 1" + fixed8(c.snapshot_interval, 3) + "\n");

  const auto series = [](const char* name, const std::vector<std::pair<double, double>>& rows) {
    std::string text = std::string(name) + " of a test\nDay (Julian), flow (m3/s)\n\n";
    for (const auto& [day, q] : rows) text += fixed8(day, 3) + fixed8(q, 2) + "\n";
    std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
  };
  series("inflow_branch_1.npt", c.inflow);
  series("outflow_branch_1.npt", c.outflow.empty() ? c.inflow : c.outflow);
}

}  // namespace q5::testing
