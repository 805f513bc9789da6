// The kinetic-flux output of a water body, each time its flux schedule is
// due: per active flux a paged table of the mass (kg) it moved in every cell
// of the snapshot segments since the last flux output, and one row of the
// comma-separated "kflux_jw" file with the water body's average rate of each
// active flux (kg/day) over that interval. Then the next interval starts:
// the accumulated time, the cell sums and the water-body rates are cleared.
//
// With contour output on and derived constituents on, the interval's
// sediment phosphorus and nitrogen release is first added to the water
// body's running totals (kg) that the mass-balance file reports.
//
// Paging: the first table of the run and every table once the estimated
// line count of the page has passed 72 start with the title lines.
#pragma once

#include "state/model.hpp"

namespace q5 {

void write_kinetic_flux_output(Model& model, Int jw);

}  // namespace q5
