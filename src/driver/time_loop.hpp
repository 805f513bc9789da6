// The time loop: each pass is one accepted time step. The loop head brings
// the boundary data to the current day and cuts the step at the next
// boundary update; the hydrodynamic attempt is repeated from the saved state
// until the stability tests accept it; then the accepted step is carried
// through the components, the end-of-step update and the console lines.
#pragma once

#include <ostream>

#include "driver/step_calls.hpp"
#include "init/clock.hpp"

namespace q5 {
class Model;

// Runs passes until RUN_FINISHED after a complete pass, FATAL_ERROR after the
// surface-layer adjustment or the periodic output, a fatal verdict of the stability tests, or a
// complete pass after a stop signal (stop_signals.hpp). Returns the signal
// that stopped the run, 0 when none did.
// Precondition: the start-up has run and RUN_FINISHED is false; every entry
// of `calls` is set.
int run_time_loop(Model& model, const StepCalls& calls, std::ostream& console,
                   const WallClock& clock = system_wall_clock());

// Loop-head step 2. With S = (NEXT_UPDATE_DAY - JDAY) x 86400 s: DLT :=
// min(DLT, S + 1) and STEP_START_DLT := DLT; LAST_DLT := DLT when DLT <= S +
// 0.999, otherwise (the step was cut, or ends within 0.001 s of the cut)
// KLOC = ILOC = 1 mark a step limited by the boundary data and LAST_DLT keeps
// its value.
void cut_step_at_boundary_update(Model& model);

// After acceptance: the depth (m) from the water surface to the bottom and to
// the centre of every layer of the segments CUS-1..DS, the surface layer
// measured from the bed where a sloping branch's segment carries placeholder
// layers below its bathymetric bottom.
void set_layer_depths(Model& model);

// The habitat, aeration and environmental-performance block on the
// time-series output dates; here it keeps OUTPUT_CALL_STATE (0 before the
// first block, 1 after). On a restarted run the first block runs at once.
void periodic_habitat_block(Model& model);

// One console line per water body whose screen date or interval has come,
// (A,F10.3,2(A,F6.0),A,I0): "JDAY = ", " DLT = ", " DLTAV = ", " NV = "; the
// screen schedule advances, and after a line the wall clock is read into
// RUN_DATE_TEXT and RUN_TIME_TEXT.
void write_screen_lines(Model& model, std::ostream& console, const WallClock& clock);

}  // namespace q5
