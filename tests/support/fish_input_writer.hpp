// Test support: "fish.npt" written from plain values, card by card in the
// file's layout (three heading lines and the master card on line 4, then two
// heading lines before every card; 10-column fields; integer lists nine a line
// from column 11; switches right-justified in their field).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace q5::testing {

struct FishInput {
  std::string master_switch = "YES";  // 3 characters: "OFF" switches the model off
  int fish_per_cell = 1;
  int release_groups = 1;
  double delay_date = 400.0;
  bool particle_only = false, spread_release = false;
  // particle vertical velocity (m/s, down), horizontal and vertical dispersion multipliers
  std::array<double, 3> particle = {0.0, 1.0, 1.0};
  std::vector<int> release_segments = {2}, release_top_layers = {2}, release_bottom_layers = {2};
  // card E: FXLOC, FZLOC, FSIZE, FAGE (years), three swimming velocities
  std::array<double, 7> initial = {1.0, 0.5, 0.2, 1.0, 0.0, 0.0, 0.0};
  int ndt = 1;
  std::array<double, 9> misc = {20.0, 15.0, 2.0, 1.0, 5.0, 0.5, 0.5, 0.5, 0.5};  // card S
  int gillnet_count = 0;
  bool gillnets_on = false;
  double gillnet_depth_bin = 1.0;
  std::vector<std::array<double, 10>> gillnets;
  int survey_count = 0;
  bool surveys_on = false;
  double survey_depth_bin = 1.0;
  std::vector<std::array<double, 12>> surveys;
  std::array<double, 12> plot_intervals = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  bool null_wq = false, null_wq_linear = true;
  int null_temperature_mode = 0, null_do_mode = 0;
  std::array<double, 5> null_t_vertical = {0, 0, 0, 0, 0};  // top, mid, mid layer, bottom, bottom layer
  std::array<double, 4> null_t_longitudinal = {0, 0, 0, 0};  // up, mid, mid segment, down
  std::array<double, 4> null_do_vertical = {0, 0, 0, 0};
  std::array<double, 4> null_do_longitudinal = {0, 0, 0, 0};
  double vertical_velocity_plot_limit = 0.1;
  bool null_hydro = false, null_hydro_linear = true;
  int null_u_mode = 0, null_w_mode = 0;
  std::array<double, 5> null_u_vertical = {0, 0, 0, 0, 0};
  std::array<double, 4> null_u_longitudinal = {0, 0, 0, 0};
  std::array<double, 4> null_w_vertical = {0, 0, 0, 0};
  std::array<double, 4> null_w_longitudinal = {0, 0, 0, 0};
  std::array<bool, 7> rule_switches = {false, false, false, false, false, false, false};
  bool debug_output = false, plot_one_water_body = false;
  int plot_water_body = 1;
  bool node_velocity_alternative = false, simple_junctions = false;
  double vertical_velocity_plot_scale = 0.01;
  bool sky_colour = false;
  // DUSK_END_HOUR, DAWN_START_HOUR, DAWN_END_HOUR, DUSK_START_HOUR, in the card's order
  std::array<double, 4> hours = {20.0, 6.0, 8.0, 18.0};
  int upstream_branch = 1, downstream_branch = 1;
  std::string removal_switch = "OFF";
  int removal_cells = 1;
  std::vector<int> removal_segments = {0}, removal_top_layers = {0}, removal_bottom_layers = {0};
  std::string depth_velocity_switch = "OFF";
  std::array<double, 3> depth_velocity = {0, 0, 0};
};

// The text of the file, line by line.
std::vector<std::string> fish_input_lines(const FishInput& input);
// Writes "fish.npt" (or `path`).
void write_fish_input(const FishInput& input, const std::string& path = "fish.npt");
void write_lines(const std::vector<std::string>& lines, const std::string& path);

}  // namespace q5::testing
