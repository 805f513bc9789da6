// Test support: the project's example case scaled to any grid, for the checks
// and benchmarks that need a realistic run of a chosen size.
//
// One water body, one branch over segments 2 .. segments - 1, `layers` layers of
// 1 m with the water surface in layer 2; the bottom slopes from a third of the
// depth upstream to the layer above the bottom boundary layer at the dam. The
// control file holds the example's cards #1-#118 with the grid counts, the
// branch and the group counts replaced, and cards #119-#237 from the test
// writer (typical coefficients for any counts). The bathymetry, shade and
// wind-sheltering files are written for the grid; the meteorology and branch
// series are the example's.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace q5::testing {

struct ScaledCase {
  int segments = 16;
  int layers = 15;
  // Every constituent group count 3 and water quality on, every constituent
  // switched on; otherwise temperature only (water quality off, no groups).
  bool every_group = false;
  // Without every_group: water quality on with dissolved solids, dissolved
  // oxygen (starting at 9 g/m3) and this many algal groups (at 0.5 g/m3).
  bool oxygen_and_algae = false;
  int algal_groups = 0;
  // With oxygen_and_algae: this many suspended-solids groups (at 5 g/m3,
  // settling 1 m/day, critical shear 0.1), resuspended by wind waves when
  // `resuspension`; `sediment` turns the first-order sediment on with its
  // decay-rate update.
  int suspended_solids_groups = 0;
  bool resuspension = false;
  bool sediment = false;
  // With oxygen_and_algae: phosphate, ammonium, nitrate, dissolved and
  // particulate silica and iron simulated as well (0.02, 0.05, 0.3, 3, 0.2
  // and 0.1 g/m3 at the start).
  bool inorganic_nutrients = false;
  bool limiting_factor_output = false;  // the snapshot's algal limiting-factor tables
  int wq_update_interval = 1;  // steps between kinetics updates
  // With oxygen_and_algae: two generic constituents, a conservative tracer
  // (starting at 1 g/m3) and total dissolved gas (equilibrium -1.0, exchanged
  // at the oxygen transfer velocity, starting at 14 g/m3).
  bool tracer_and_dissolved_gas = false;
  double tracer_settling = 0.0;  // m/day of the tracer, negative where it rises
  // With oxygen_and_algae: this many further conservative generic
  // constituents (after the tracer and the gas when those are on), starting
  // at 0 g/m3.
  int extra_generics = 0;
  // With oxygen_and_algae: inorganic carbon (30 g C/m3) and alkalinity
  // (120 g/m3), hard water, and the pH
  // derived output that turns on the carbonate system.
  bool carbonate_ph = false;
  // With oxygen_and_algae: the four organic-matter pools (LDOM 1, RDOM 2,
  // LPOM 0.5, RPOM 1 g/m3) and their eight phosphorus and nitrogen pools at
  // the fixed contents of the water body.
  bool organic_matter = false;
  // With organic_matter: false leaves the eight pools off, so that the
  // organic matter carries the water body's fixed P and N contents.
  bool organic_pools = true;
  // With oxygen_and_algae: the upstream inflow carries every simulated
  // constituent at 1.5 times its starting concentration (comma-separated
  // series), in place of the example's dissolved solids.
  bool inflow_constituents = false;
  // With oxygen_and_algae: this many CBOD groups with their P and N (2 g/m3,
  // 0.008 and 0.12), and this many zooplankton groups (0.1 g/m3).
  int cbod_groups = 0;
  int zooplankton_groups = 0;
  // With oxygen_and_algae: one macrophyte group simulated from 0.1 g/m3 in
  // every column (frontal-area factor 0.3); `manning_friction` gives the bed
  // a Manning n of 0.03 instead of the Chezy coefficient.
  bool macrophytes = false;
  // With oxygen_and_algae: this many epiphyton groups simulated, from the
  // writer's 0.1 g/m2 on every bed strip.
  int epiphyton_groups = 0;
  bool inert_epiphyton = false;  // growth, respiration, excretion, mortality and burial 0
  // Phosphorus and nitrogen neither leave for the bed nor come from it: no
  // settling of algae, organic matter or iron, no sediment release of
  // phosphate or ammonium, no denitrification or nitrate uptake by the bed,
  // no epiphyton burial.
  bool nutrients_kept_in_the_water = false;
  bool manning_friction = false;
  // Asked first for every field of cards #119-#237 (card, item, field): a
  // text in place of the case's own, or nothing to keep it.
  std::function<std::optional<std::string>(int card, int item, int field)> field = nullptr;
};

// "graph.npt" for any constituent count: every quantity in (F10.3) under a
// numbered name.
std::string output_description(int constituents);

// Writes every input file of the case into `dir`, from the example case in
// `example_dir` (the project's example/ folder).
void write_scaled_example_case(const std::filesystem::path& example_dir, const std::filesystem::path& dir,
                               const ScaledCase& scaled);

// Input files of the example written for a grid of `segments` segments: its
// shade record of segment 1 for every segment, and a wind-sheltering
// coefficient of 1 for every segment.
std::string shade_for_segments(const std::filesystem::path& example_dir, int segments);
std::string wind_sheltering_for_segments(int segments);

}  // namespace q5::testing
