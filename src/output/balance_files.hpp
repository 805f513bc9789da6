// "flowbal.opt" and "massbal.opt": the cumulative volumes of each water body
// with its percent volume error, and its phosphorus and nitrogen inventory and
// loads (kg), one row per water body at the moments of its contour output.
#pragma once

#include <string>
#include <vector>

#include "output/balances.hpp"
#include "state/model.hpp"

namespace q5 {

inline constexpr Int FLOW_BALANCE_UNIT = 9500;
inline constexpr Int MASS_BALANCE_UNIT = 9501;

// A water body's rows go to "flowbal.opt" when its volume balance and its
// contour output are on, to "massbal.opt" when its mass balance and contour
// output and the derived constituents are on; a file exists when some water
// body qualifies.
bool flow_balance_wanted(const Model& model, Int jw);
bool mass_balance_wanted(const Model& model, Int jw);
bool flow_balance_file_wanted(const Model& model);
bool mass_balance_file_wanted(const Model& model);

// The one heading line of each file.
std::vector<std::string> flow_balance_heading();
std::vector<std::string> mass_balance_heading();

// Opens each file with its header when some water body qualifies.
void write_balance_file_headings(Model& model);

// A row is due when the day the step ends on, JDAY + DLT/86400, reaches the
// water body's next contour day or its next contour date; the schedule is not
// moved here.
bool balance_row_due(const Model& model, Int jw);

// The same for a step ending on `step_end_day`.
bool balance_row_due_by(const Model& model, Int jw, Real step_end_day);

// The rows of water body jw, each written only when its file qualifies and it
// is due.
void write_flow_balance_row(Model& model, Int jw, const FlowBalanceSums& sums);
void write_mass_balance_row(Model& model, Int jw, const NutrientInventory& inventory);

}  // namespace q5
