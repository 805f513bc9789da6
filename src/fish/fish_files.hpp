// The files of the fish model and its immediate stops.
//
// The fish model stops the run at once on inconsistent input or geometry: the
// message goes where the fish model writes it (the screen, or "DATADEBUG.OUT"
// when that file is open), then the run ends through the stop service
// without the normal end sequence.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace q5 {
class Model;

inline constexpr int FISH_DIAGNOSTICS_UNIT = 8001;  // "DIAGNOSTICS.OUT"
inline constexpr int FISH_DEBUG_UNIT = 8002;        // "DATADEBUG.OUT"
inline constexpr int FISH_BAR_CHART_X_UNIT = 8003;  // "BarChtX.dat"
inline constexpr int FISH_BAR_CHART_Z_UNIT = 8004;  // "BarChtZ.dat"
inline constexpr int FISH_FINAL_UNIT = 8007;        // "finalfish.dat"
inline constexpr int GRID_PLOT_UNIT_BASE = 20000;   // + branch: "Branch<n>.dat"
inline constexpr int FISH_PLOT_UNIT_BASE = 30000;   // + branch: "Fish<n>.dat"
inline constexpr int MAX_PLOT_BRANCHES = 64;

// The files the fish model may write when "fish.npt" is present (none
// otherwise): its diagnostics, debug, bar-chart, final-fish, gillnet and
// survey files and the grid and fish plot files of every branch, for the
// check of the output names at start-up.
std::vector<std::string> fish_output_file_names(const Model& model);

// The message on the screen, then the stop.
[[noreturn]] void stop_fish_on_screen(const std::string& message);
// The lines into "DATADEBUG.OUT", then the stop (the lines also reach the
// screen through the stop service).
[[noreturn]] void stop_fish_in_debug_file(Model& model, std::initializer_list<std::string> lines);
// One free-form debug line into "DATADEBUG.OUT".
void write_fish_debug_line(Model& model, const std::string& line);

}  // namespace q5
