/*
 * Finds the place in an existing output file from which records are to be replaced. Both
 * positioning functions share one forward scan and differ only in the test they apply to each
 * record's day. The scan stops at the first match and does not look at later records, so it relies
 * on the days being in ascending order.
 */
#include "io/record_scan.hpp"

#include "io/input_error.hpp"
#include "io/number_field.hpp"

namespace q5::io {

std::string DayField::description() const {
  return "columns " + std::to_string(first_column) + "-" + std::to_string(last_column) + " (the day)";
}

bool read_day_field(std::string_view line, const DayField& field, double& day) {
  std::string_view text;
  const auto begin = static_cast<std::size_t>(field.first_column - 1);
  const auto width = static_cast<std::size_t>(field.last_column - field.first_column + 1);
  // The guard is needed because substr throws when the start lies past the end of the line; a
  // width running past the end is simply cut.
  if (begin < line.size()) text = line.substr(begin, width);
  return parse_real_field(text, day);
}

// The line must be the one last read from the file, because the error takes its number from the
// file's current count.
double record_day(const TextFile& file, std::string_view line, const DayField& field) {
  double day = 0.0;
  if (read_day_field(line, field, day)) return day;
  InputErrorInfo info;
  info.file = file.name();
  info.line = file.line_number();
  info.place = "a record written by the earlier run";
  info.field = field.description();
  info.expected = "a day (a number)";
  info.found = "'" + std::string(line.substr(0, 80)) + "'";
  throw InputError(info);
}

namespace {

// From the start of the file: passes the heading lines, then steps back to
// the first record whose day `replaced` says goes; false at the end of the file.
template <class Replaced>
bool position_at_first_replaced(TextFile& file, int heading_lines, const DayField& field, Replaced&& replaced) {
  file.rewind();
  std::string line;
  for (int n = 0; n < heading_lines; ++n) {
    if (!file.read_line(line)) return false;
  }
  while (file.read_line(line)) {
    if (replaced(record_day(file, line, field))) {
      // The record had to be read to learn its day, so the file already stands one line past it.
      file.backspace();
      return true;
    }
  }
  return false;
}

}  // namespace

bool position_after_day(TextFile& file, int heading_lines, const DayField& field, double last_kept_day) {
  // With days 1, 2, 3 and a limit of 2 this stops at 3, while position_at_day stops at 2.
  return position_at_first_replaced(file, heading_lines, field, [&](double day) { return day > last_kept_day; });
}

bool position_at_day(TextFile& file, int heading_lines, const DayField& field, double first_replaced_day) {
  return position_at_first_replaced(file, heading_lines, field,
                                    [&](double day) { return day >= first_replaced_day; });
}

bool is_empty(TextFile& file) {
  file.rewind();
  std::string line;
  const bool empty = !file.read_line(line);
  file.rewind();
  return empty;
}

}  // namespace q5::io
