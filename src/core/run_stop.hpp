// The immediate stop of a run.
//
// A few components end the program at once after a message (a singular
// sediment-flux system, a full bubble table, inconsistent fish input, an
// array that cannot be created, a file that cannot be written). They throw RunStop; the top of the program
// writes the message, flushes and closes every open file and exits with a
// non-zero status. Unwinding to the top keeps every file intact. A stop that
// has already said everything on the console or in its own log leaves the
// error file untouched.
#pragma once

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace q5 {

class RunStop : public std::runtime_error {
 public:
  enum class ErrorFile { written, untouched };
  explicit RunStop(const std::string& message, int exit_status = 4, ErrorFile error_file = ErrorFile::written)
      : std::runtime_error(message), exit_status_(exit_status < 1 ? 4 : exit_status), error_file_(error_file) {}
  int exit_status() const { return exit_status_; }
  bool writes_error_file() const { return error_file_ == ErrorFile::written; }

 private:
  int exit_status_;
  ErrorFile error_file_;
};

[[noreturn]] inline void stop_run(const std::string& message) { throw RunStop(message); }

// The status of a run that the file layer stopped: a file that could not be
// created, opened, written or closed (a full disk, a missing folder, no
// permission).
inline constexpr int FILE_FAILURE_EXIT_STATUS = 7;

// A file operation that a signal broke off (errno EINTR): an open that
// waited on a file another program holds, a write to a terminal that does not
// take it. The top of the program ends the run as the stop signal noted
// meanwhile asks (SIGINT, SIGTERM); `operation` says what was waited for
// ("create file \"x.opt\"").
class InterruptedFileOperation : public RunStop {
 public:
  InterruptedFileOperation(const std::string& message, std::string operation)
      : RunStop(message, FILE_FAILURE_EXIT_STATUS), operation_(std::move(operation)) {}
  const std::string& operation() const { return operation_; }

 private:
  std::string operation_;
};

[[noreturn]] inline void stop_on_file_failure(const std::string& message) {
  throw RunStop(message, FILE_FAILURE_EXIT_STATUS);
}

// "Cannot <what> file "<path>": <the system's reason for err>", the run
// stopped with the file-failure status; a call that a signal broke off
// throws InterruptedFileOperation.
[[noreturn]] inline void stop_on_file_failure(std::string_view what, const std::string& path, int err) {
  const std::string operation = std::string(what) + " file \"" + path + "\"";
  const std::string message = "Cannot " + operation + (err != 0 ? ": " + std::string(std::strerror(err)) : "");
  if (err == EINTR) throw InterruptedFileOperation(message, operation);
  throw RunStop(message, FILE_FAILURE_EXIT_STATUS);
}

}  // namespace q5
