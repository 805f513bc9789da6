// Rate and unit conversions and branch angles.
//
// The control file gives every kinetic rate and settling velocity per day;
// the kinetics work per second. The conversion is made once per run, in
// place, here and nowhere else.
#pragma once

namespace q5 {

class Model;

inline constexpr double SECONDS_PER_DAY = 86400.0;

// With water quality only: every rate coefficient and settling velocity
// divided by 86400 (1/day -> 1/s, m/day -> m/s), the sediment oxygen demand
// of each water body's segments (boundary segments included) scaled by its
// SOD_MULTIPLIER (g/m2/day -> g/m2/s), and EPIPHYTON_BURIAL_RATE of every cell
// set from the group's converted burial coefficient (1/s). Does nothing
// without water quality. Call once per run.
void convert_rates_to_per_second(Model& model);

// BRANCH_ANGLE = arctan(BRANCH_SLOPE) (rad), its sine and cosine, and the sine
// of the angle of BRANCH_HYDRAULIC_SLOPE, for every branch.
void set_branch_angles(Model& model);

}  // namespace q5
