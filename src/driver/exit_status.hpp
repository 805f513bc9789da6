// Exit status of the program. A run that ends in any way other than
// "Normal termination at ..." reports failure to its caller.
#pragma once

#include "core/run_stop.hpp"

namespace q5 {

enum ExitStatus : int {
  EXIT_NORMAL = 0,               // "Normal termination at ..."
  EXIT_RUNTIME_ERROR = 1,        // "Runtime error - see q5.err": a fatal error ended the time loop
  EXIT_INPUT_ERROR = 2,          // a malformed, missing or short input file
  EXIT_NO_CONTROL_FILE = 3,      // "Could not open q5_con.npt"
  EXIT_STOPPED = 4,              // a component stopped the program at once, or memory ran out
  EXIT_INTERNAL_ERROR = 5,       // a programming error (an array index outside its bounds)
  EXIT_INCOMPLETE = 6,           // the input asks for what this build cannot do; nothing was simulated
  EXIT_OUTPUT_FAILURE = FILE_FAILURE_EXIT_STATUS,  // 7: a file could not be created, written or closed
  // A run stopped by a signal (SIGINT, SIGTERM) ends with 128 + the signal
  // number, as a shell reports a program that the signal killed.
  EXIT_SIGNAL_BASE = 128,
};

}  // namespace q5
