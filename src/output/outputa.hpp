// The periodic output of an accepted step, called after the end-of-step
// update (JDAY is the day the step reached). Every kind whose switch is on
// is tested by the schedule rule (output_schedule.hpp) and, when due, its
// schedule is advanced and its records written, kinds in this order:
//   1 ancillary segment files, 2 time series with "wl.opt" first, then per
//   water body 3 snapshot, 4 profile, 5 spreadsheet, 6 contour, 7 kinetic
//   flux; 8 withdrawal files, 9 vector plot (water body 1), 10 restart file.
// A kind whose switch is off is skipped; its schedule does not move. Before
// a kind due is written, the values it writes are checked to be finite
// (finite_output.hpp: the columns of the locations for kinds 1 and 2, the
// grid for the others, and the sediment files' values for the snapshot and
// the restart file); when they are not, the run has a fatal error and
// nothing more is written.
#pragma once

#include "state/model.hpp"

namespace q5 {

void OUTPUTA(Model& model);

}  // namespace q5
