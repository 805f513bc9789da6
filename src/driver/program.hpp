// The top of the program: runs the model in the current directory and turns
// every way a run can end into its console line and exit status.
#pragma once

#include <functional>
#include <ostream>

#include "driver/step_calls.hpp"

namespace q5 {
class Model;

// Runs the program in the current working directory; returns the exit status
// (see driver/exit_status.hpp). Console lines go to `console`. The time loop
// makes the component calls of `calls`; a table with an entry missing ends
// the run after the set-up, saying that nothing was simulated. A boundary
// record met during the run that is malformed, out of order or missing is an
// input error: it is written to "q5.err", the run ends through the normal end
// sequence, the message follows the final console line and the status is
// EXIT_INPUT_ERROR.
int run_program(std::ostream& console, const StepCalls& calls = landed_step_calls());

// Runs `body` on `model` and turns an input error, an immediate stop or an
// internal failure into its orderly end: the message on the console and, when
// "q5.err" is open, in it; every file flushed and closed; a non-zero status.
// Returns the body's own status when it returns normally.
int run_guarded(Model& model, std::ostream& console, const std::function<int()>& body);

}  // namespace q5
