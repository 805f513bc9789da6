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

#include <string>
#include <vector>

#include "state/model.hpp"

namespace q5 {

void write_kinetic_flux_output(Model& model, Int jw);

// "kflux_jw" + JW + ".opt" and its column line of the water body's active
// flux names.
std::string flux_rates_file_name(Int jw);
std::vector<std::string> flux_rates_heading(const Model& model, Int jw);

// The estimated line count of the page after one flux table, from the count
// before it (0 at the start of each output), with KT the water body's
// surface layer when the table was written: a table with the page heading
// starts the count at (LAYER_COUNT - KT) + 14, and every table adds
// (LAYER_COUNT - KT) + 11. The next table starts a page once the count is
// past 72 (flux_page_full).
Int flux_page_line_count(Int lines_before, bool with_page_heading, Int layer_count, Int kt);
bool flux_page_full(Int lines);

}  // namespace q5
