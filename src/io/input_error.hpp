// The one error raised by every reader of an input file: a malformed field,
// a missing file, an early end of a file, a record of the wrong length.
//
// It carries where the fault is (file, line, card or record, field) and what
// was expected and found. The top of the program catches it, reports it on
// the console and in "q5.err" when that file is open, closes every file and
// ends the run with a non-zero exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace q5 {

struct InputErrorInfo {
  std::string file;      // file name as opened
  int line = 0;          // 1-based line (or record) number; 0 when not known
  std::string place;     // card or record, e.g. "card #2" or "record 15"
  std::string field;     // field, e.g. "field 3 (columns 25-32)"
  std::string expected;  // what the reader expected, e.g. "an integer"
  std::string found;     // what stood there, e.g. "'12.5    '"
};

class InputError : public std::runtime_error {
 public:
  explicit InputError(InputErrorInfo info);
  const InputErrorInfo& info() const { return info_; }

 private:
  InputErrorInfo info_;
};

// A file that ends where a reader needs a further line: the error names the
// file, the line that is missing (1-based) and the card or record.
[[noreturn]] void fail_at_end_of_file(const std::string& file, int missing_line, const std::string& place);

}  // namespace q5
