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
  if (begin < line.size()) text = line.substr(begin, width);
  return parse_real_field(text, day);
}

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

bool position_after_day(TextFile& file, int heading_lines, const DayField& field, double last_kept_day) {
  file.rewind();
  std::string line;
  for (int n = 0; n < heading_lines; ++n) {
    if (!file.read_line(line)) return false;
  }
  while (file.read_line(line)) {
    if (record_day(file, line, field) > last_kept_day) {
      file.backspace();
      return true;
    }
  }
  return false;
}

bool is_empty(TextFile& file) {
  file.rewind();
  std::string line;
  const bool empty = !file.read_line(line);
  file.rewind();
  return empty;
}

}  // namespace q5::io
