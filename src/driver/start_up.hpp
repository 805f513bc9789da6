// The start-up of a run: everything the main program does before the time loop.
#pragma once

#include <string>

namespace q5 {
class Model;

// Runs the start-up steps in their fixed order, up to the time loop.
// Returns false when the control file could not be opened (END_MESSAGE then
// says so and nothing else has happened but the version file). A fatal error
// of the set-up returns at once with FATAL_ERROR set. A start day at or
// after the end day sets RUN_FINISHED. The refusal of the components the
// program lacks, the output set-up and the processor-time mark follow in
// run_program.
bool start_up(Model& model);

}  // namespace q5
