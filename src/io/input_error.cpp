/*
 * Builds the message of an input error from whichever parts are known and raises the error for a
 * file that ends early. Unknown parts are left out with their separators.
 */
#include "io/input_error.hpp"

namespace q5 {

namespace {
std::string compose(const InputErrorInfo& e) {
  std::string text = "Input error in file \"" + e.file + "\"";
  if (e.line > 0) text += ", line " + std::to_string(e.line);
  if (!e.place.empty()) text += ", " + e.place;
  if (!e.field.empty()) text += ", " + e.field;
  if (!e.expected.empty()) text += ": expected " + e.expected;
  if (!e.found.empty()) text += (e.expected.empty() ? ": found " : ", found ") + e.found;
  return text;
}
}  // namespace

void fail_at_end_of_file(const std::string& file, int missing_line, const std::string& place) {
  InputErrorInfo info;
  info.file = file;
  info.line = missing_line;
  info.place = place;
  info.expected = "a further line";
  info.found = "the end of the file";
  throw InputError(info);
}

// The base class is initialized before info_, so the message is composed before info is moved
// from.
InputError::InputError(InputErrorInfo info) : std::runtime_error(compose(info)), info_(std::move(info)) {}

}  // namespace q5
