// Test support: a generated case of a river and a reservoir in two water
// bodies whose layer grids differ, built from the example case (its
// meteorology, series and cards #1-#118, rewritten) and the control-file
// writer's cards #119-#237.
//
// 16 segments of 500 m, 15 layers per water body. Water body 1 is the river:
// branch 1 over segments 2..7, layers of 0.5 m over a bed at 106.25 m (so its
// layer boundaries lie a quarter metre off the reservoir's), 40 m wide, taking
// the example's upstream inflow. Water body 2 is the reservoir: branch 2 over
// segments 10..15, layers of 1 m over a bed at 100 m, 100 m wide, draining
// through one outlet at its dam; its upstream end takes no inflow. Both
// surfaces start at 111.5 m. The river ends in a head at a reservoir segment:
// segment 12 (a side branch joining mid-reservoir) or, end to end, segment 10
// with the reservoir's upstream end continuing the river. Or the reservoir
// leaves the river: it begins at an internal head at river segment 5, and the
// river's downstream end is closed. Temperature and
// dissolved solids (10 C and 100 g/m3 at the start); days 121 to `end_day`.
#pragma once

#include <filesystem>

namespace q5::testing {

struct TwoWaterBodiesCase {
  bool end_to_end = false;
  bool reservoir_leaves_river = false;  // the reservoir's upstream end at a head at river segment 5
  double largest_step = 0.0;            // s, in place of the example's (0 keeps it)
  double step_fraction = 0.0;           // of the stable step, in place of the example's (0 keeps it)
  double end_day = 126.0;
  double outlet_flow = 11.0;  // m3/s through the dam outlet of the reservoir
  double river_slope = 0.0;   // bed slope of the river branch
  // The river's inflow at the 10 C and 100 g/m3 of dissolved solids that both
  // water bodies start with, and no evaporation and no heat exchange with the
  // air or the bed: temperature and concentration stay uniform.
  bool uniform_water = false;
  // The river's inflow at this temperature (deg C) in place of the example's
  // series; 0 keeps the series.
  double river_inflow_temperature = 0.0;
  // The river on the reservoir's layer grid (1 m layers over a bed at 100 m)
  // in place of its own, so that the link joins like layers.
  bool like_grids = false;
  // Water quality in both water bodies: phosphate, ammonium, nitrate, the
  // four organic-matter compartments at the water bodies' fixed P and N
  // contents (their pools off) and oxygen, which the river's inflow carries at
  // other concentrations; no evaporation, no sediment demand, no
  // denitrification; total phosphorus derived and the contours (with the
  // "massbal.opt" rows) every quarter day.
  bool nutrients = false;
  // Joined end to end with the water bodies numbered the other way: the
  // reservoir (segments 2..7) is water body 1, the river (10..15) water
  // body 2, so the receiving water body comes first. Needs end_to_end.
  bool receiver_first = false;
  // The reservoir's surface starts this far (m) above the river's, and
  // neither the river's inflow nor the dam outlet runs: the two water
  // bodies slosh through the join, its flow turning to and fro like a tide.
  double reservoir_surge = 0.0;
};

// Writes every input file of the case into the current directory, from the
// example case in `example_dir`.
void write_two_water_bodies_case(const std::filesystem::path& example_dir, const TwoWaterBodiesCase& c = {});

}  // namespace q5::testing
