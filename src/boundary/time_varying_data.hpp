// The boundary series of a run: opened and primed once at set-up, released
// at the end of the run.
//
// TIME_VARYING_DATA creates the series store, opens every series file the
// run needs on consecutive units from NEXT_FILE_UNIT (shade, wind
// sheltering, per water body meteorology and light extinction, withdrawals,
// tributaries, per branch inflow, outflows, structure elevations,
// precipitation, distributed tributary and both heads, then gates, pipes and
// pumps), reads the first two records of each into the store, sets the
// values in force (QIN, TIN, QTR, QWD, QSTR, TAIR, ..., ELUH, ELDH) from the
// first records, marks the segments with computed shade and leaves
// NEXT_FILE_UNIT at the first free unit and LAST_INPUT_FILE_UNIT at the last
// unit taken. Every file stays open for the run; the end of the run closes
// the units 40 .. LAST_INPUT_FILE_UNIT.
// Preconditions: the control input, the option and branch flags, the
// constituent lists and pH flags, the structure outlets and the grid (KB)
// are set. A missing file, a bad number or an early end of a file raises
// q5::InputError naming the file and line.
//
// DEALLOCATE_TIME_VARYING_DATA releases the store's arrays; it closes no file.
#pragma once

#include "boundary/time_varying_store.hpp"

namespace q5 {

class Model;

void TIME_VARYING_DATA(Model& model);
void DEALLOCATE_TIME_VARYING_DATA(Model& model);

}  // namespace q5
