// The end of every run that got through the control input: entered from the
// time loop, from a start day at or after the end day, or from a fatal error
// of the set-up.
#pragma once

#include <ostream>

#include "init/clock.hpp"

namespace q5 {
class Model;

// E1 the final restart file (when RUN_FINISHED, or when a stop signal ended
// the time loop after a whole step: `stopped_after_step`); E2-E3 OUTPUT_CALL_STATE :=
// 3 for the final environmental-performance and habitat outputs; E4
// ENDSIMULATION, then the fish summary when "fish.npt" exists; E5 END_MESSAGE
// on the console, without trailing blanks. A fatal error flagged without a
// text gets "Runtime error - see q5.err", so the console never shows an empty
// last line. Returns the exit status:
// EXIT_NORMAL after "Normal termination", EXIT_RUNTIME_ERROR after a fatal
// error.
int end_run(Model& model, std::ostream& console, const WallClock& clock = system_wall_clock(),
            bool stopped_after_step = false);

}  // namespace q5
