// The top of the program: runs the model in the current directory and turns
// every way a run can end into its console line and exit status.
#pragma once

#include <functional>
#include <ostream>

namespace q5 {
class Model;

// Runs the program in the current working directory; returns the exit status
// (see driver/exit_status.hpp). Console lines go to `console`.
int run_program(std::ostream& console);

// Runs `body` on `model` and turns an input error, an immediate stop or an
// internal failure into its orderly end: the message on the console and, when
// "q5.err" is open, in it; every file flushed and closed; a non-zero status.
// Returns the body's own status when it returns normally.
int run_guarded(Model& model, std::ostream& console, const std::function<int()>& body);

}  // namespace q5
