// "wl.opt": the water-surface elevation of every computational segment, one
// comma-separated row per time-series output, branches in number order.
#pragma once

#include <string>
#include <vector>

#include "state/model.hpp"

namespace q5 {

inline constexpr Int WATER_LEVEL_UNIT = 9510;

// "JDAY," and "SEG" + number + "," per segment.
std::vector<std::string> water_level_heading(const Model& model);
// Opens "wl.opt" and writes its heading.
void write_water_level_heading(Model& model);
// One row: JDAY, then ELWS of every segment US..DS of every branch.
void write_water_level_row(Model& model);

}  // namespace q5
