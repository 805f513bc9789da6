// The top of the program: runs the model in the current directory and turns
// every way a run can end into its console line and exit status.
#pragma once

#include <ostream>

namespace q5 {

// Runs the program in the current working directory; returns the exit status
// (see driver/exit_status.hpp). Console lines go to `console`.
int run_program(std::ostream& console);

}  // namespace q5
