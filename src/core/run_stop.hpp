// The immediate stop of a run.
//
// A few components end the program at once after a message (a singular
// sediment-flux system, a full bubble table, inconsistent fish input, an
// array that cannot be created). They throw RunStop; the top of the program
// writes the message, flushes and closes every open file and exits with a
// non-zero status. Unwinding to the top keeps every file intact.
#pragma once

#include <stdexcept>
#include <string>

namespace q5 {

class RunStop : public std::runtime_error {
 public:
  explicit RunStop(const std::string& message, int exit_status = 4)
      : std::runtime_error(message), exit_status_(exit_status < 1 ? 4 : exit_status) {}
  int exit_status() const { return exit_status_; }

 private:
  int exit_status_;
};

[[noreturn]] inline void stop_run(const std::string& message) { throw RunStop(message); }

}  // namespace q5
