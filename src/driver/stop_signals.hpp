// SIGINT and SIGTERM during a run.
//
// The handler only notes the signal; the time loop looks at the note after
// each accepted step, whose writes are then complete, and the run ends
// through the end sequence: every file closed on a whole line, one line in
// "q5.err" and on the console naming the signal and the day, and the status
// 128 + the signal number. A run that waits in a system call when the signal
// comes (an open of a file that another program holds) is not left waiting:
// the call is broken off and the run ends at once with the same line, which
// then names the file, and the same status. A second signal while the run is
// stopping takes the system's default action at once, so that a step that
// hangs can still be interrupted.
#pragma once

#include <signal.h>

#include <string>

namespace q5 {
class Model;

// Catches SIGINT and SIGTERM for its lifetime (one run of the program) and
// gives the handlers that were there before back at its end. A signal noted
// before is forgotten when it is constructed.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction previous_interrupt_ {};
  struct sigaction previous_terminate_ {};
};

// The signal noted since the run began, or 0.
int received_stop_signal();

// "Run stopped by SIGTERM on day 123.457" (or SIGINT).
std::string stop_by_signal_line(const Model& model, int signal);

// Ends the run for `signal`: the line of stop_by_signal_line in "q5.err" and
// as END_MESSAGE; FATAL_ERROR is set.
void note_stop_by_signal(Model& model, int signal);

}  // namespace q5
