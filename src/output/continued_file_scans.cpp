#include "output/continued_file_scans.hpp"

#include <string>

#include "io/format.hpp"
#include "io/number_field.hpp"

namespace q5 {

Real day_as_written(Real jday, std::string_view descriptor) {
  const std::string text = io::Format("(" + std::string(descriptor) + ")").record({jday});
  double day = 0.0;
  // A day too wide for its field is written as asterisks: compare with the
  // day itself then.
  return io::parse_real_field(text, day) ? day : jday;
}

namespace {

// The count of a snapshot's time-parameter line, when the line is one.
bool snapshot_step_count(std::string_view line, Int& count) {
  static constexpr std::string_view kLabel = "Number of iterations [NIT] =";
  if (line.size() < 31 || line.substr(3, kLabel.size()) != kLabel) return false;
  const std::string_view field = line.size() > 31 ? line.substr(31, 10) : std::string_view();
  std::int32_t value = 0;
  if (field.find_first_not_of(' ') == std::string_view::npos || !io::parse_integer_field(field, value)) return false;
  count = value;
  return true;
}

}  // namespace

bool position_snapshot_after_step(io::TextFile& file, Int nit, int lines_above_count) {
  file.rewind();
  std::string line;
  while (file.read_line(line)) {
    Int count = 0;
    if (!snapshot_step_count(line, count) || count <= nit) continue;
    file.backspace();
    for (int n = 0; n < lines_above_count; ++n) file.backspace();
    return true;
  }
  return false;
}

}  // namespace q5
