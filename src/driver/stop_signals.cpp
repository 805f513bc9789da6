#include "driver/stop_signals.hpp"

#include <csignal>
#include <string>

#include "io/format.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The one value a signal handler may set; the run reads it between steps.
volatile std::sig_atomic_t noted_signal = 0;

extern "C" void note_signal(int signal) { noted_signal = signal; }

const char* signal_name(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "a signal";
  }
}

}  // namespace

StopSignals::StopSignals() {
  noted_signal = 0;
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  // The first signal is noted; the handler then goes, so that a second one
  // ends a run that does not come to its next step. A call that waits (an
  // open of a file another program holds) is not resumed: it fails with
  // EINTR, and the file layer ends the run for the signal
  // (InterruptedFileOperation). Reads and writes of regular files do not
  // wait in this sense and are not broken off.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, &previous_interrupt_);
  sigaction(SIGTERM, &action, &previous_terminate_);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previous_interrupt_, nullptr);
  sigaction(SIGTERM, &previous_terminate_, nullptr);
}

int received_stop_signal() { return noted_signal; }

std::string stop_by_signal_line(const Model& model, int signal) {
  static const io::Format line("(A,A,A,F0.3)");
  return line.record({"Run stopped by ", signal_name(signal), " on day ", model.global.JDAY});
}

void note_stop_by_signal(Model& model, int signal) {
  const std::string text = stop_by_signal_line(model, signal);
  write_error(model, text);
  model.global.END_MESSAGE = text;
}

}  // namespace q5
