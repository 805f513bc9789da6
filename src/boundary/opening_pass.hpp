// The steps of the opening pass of the boundary series, in the order in which
// TIME_VARYING_DATA runs them (that order is also the order of the file
// units). Each step opens the files of its series that the run needs, on
// consecutive units from NEXT_FILE_UNIT, reads their first two records into
// the store and sets the values in force from the first.
#pragma once

#include <vector>

#include "core/array.hpp"

namespace q5 {
class Model;
}

namespace q5::boundary {

// Static shade file and wind sheltering (always).
void open_shade_file(Model& model);
void open_wind_shelter_series(Model& model);
// Meteorology of water body jw, followed by its light extinction when that comes from a file.
void open_meteorology_series(Model& model, Int jw);
void open_withdrawal_series(Model& model);
void open_tributary_series(Model& model);

// Series of branch jb of water body jw, in this order.
void open_branch_inflow_series(Model& model, Int jw, Int jb);
void open_structure_outflow_series(Model& model, Int jb);  // with the dynamic structure elevations
void open_precipitation_series(Model& model, Int jw, Int jb);
void open_distributed_tributary_series(Model& model, Int jw, Int jb);
void open_upstream_head_series(Model& model, Int jw, Int jb);
void open_downstream_head_series(Model& model, Int jw, Int jb);

void open_gate_series(Model& model);
void open_pipe_series(Model& model);
void open_pump_series(Model& model);

// The record targets of a concentration series: slot list(k, item) of the
// next-record array, k = 1 .. count.
template <class Next, class List>
std::vector<Real*> listed_targets(Next& next, const List& list, Int count, Int item) {
  std::vector<Real*> targets;
  targets.reserve(count > 0 ? static_cast<std::size_t>(count) : 0U);
  for (Int k = 1; k <= count; ++k) targets.push_back(&next(list(k, item), item));
  return targets;
}

}  // namespace q5::boundary
