// The start-up of a run: everything the main program does before the time loop.
#pragma once

#include <string>

namespace q5 {
class Model;

// Runs the start-up steps in their fixed order. Returns false when the
// control file could not be opened (END_MESSAGE then says so and nothing
// else has happened but the version file).
bool start_up(Model& model);

}  // namespace q5
