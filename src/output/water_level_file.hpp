// "wl.opt": the water-surface elevation of every computational segment, one
// comma-separated row per time-series output, branches in number order.
#pragma once

#include "state/model.hpp"

namespace q5 {

inline constexpr Int WATER_LEVEL_UNIT = 9510;

// Opens "wl.opt" and writes "JDAY," and "SEG" + number + "," per segment.
void write_water_level_heading(Model& model);
// One row: JDAY, then ELWS of every segment US..DS of every branch.
void write_water_level_row(Model& model);

}  // namespace q5
