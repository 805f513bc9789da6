#include "output/continued_file_scans.hpp"

#include <algorithm>
#include <deque>
#include <string>

#include "io/format.hpp"
#include "io/number_field.hpp"
#include "io/record_scan.hpp"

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

// The count of a layer notice of the listing (" ************* ... layer
// ... NIT = n ..."), written by the step after the n-th, when the line is one.
bool layer_notice_step_count(std::string_view line, Int& count) {
  static constexpr std::string_view kStars = " *************";
  static constexpr std::string_view kLabel = " NIT = ";
  if (!line.starts_with(kStars) || line.find(" layer ") == std::string_view::npos) return false;
  const auto at = line.find(kLabel);
  if (at == std::string_view::npos) return false;
  std::string_view field = line.substr(at + kLabel.size());
  field = field.substr(0, std::min(field.find(' '), field.size()));
  std::int32_t value = 0;
  if (field.empty() || !io::parse_integer_field(field, value)) return false;
  count = value;
  return true;
}

// The day of a dated heading line: the line opens with `label` and its day
// field, columns first..last, holds a number.
bool labelled_day(std::string_view line, std::string_view label, int first, int last, double& day) {
  if (!line.starts_with(label)) return false;
  const auto begin = static_cast<std::size_t>(first - 1);
  if (begin >= line.size()) return false;
  const std::string_view field = line.substr(begin, static_cast<std::size_t>(last - first + 1));
  if (field.find_first_not_of(' ') == std::string_view::npos) return false;
  return io::parse_real_field(field, day);
}

// Steps back over the line read last and `more` lines before it.
void back_over(io::TextFile& file, int more) {
  for (int n = 0; n <= more; ++n) file.backspace();
}

}  // namespace

bool position_snapshot_after_step(io::TextFile& file, Int nit, int lines_above_count) {
  // A layer notice and the end text each follow an empty line of their own.
  constexpr int kLinesAboveNotice = 1;
  constexpr int kLinesAboveStatistics = 3;  // an empty line, the end message, an empty line
  file.rewind();
  std::string line;
  while (file.read_line(line)) {
    Int count = 0;
    if (snapshot_step_count(line, count)) {
      if (count <= nit) continue;
      back_over(file, lines_above_count);
      return true;
    }
    if (layer_notice_step_count(line, count)) {
      if (count < nit) continue;
      back_over(file, kLinesAboveNotice);
      return true;
    }
    if (line == "Runtime statistics") {
      back_over(file, kLinesAboveStatistics);
      return true;
    }
  }
  return false;
}

bool position_flux_table_after_day(io::TextFile& file, const std::vector<std::string>& title_lines,
                                   Real last_kept_day, const std::function<void(const KeptFluxTable&)>& kept) {
  // The lines read before the current one, as many as a page heading and the
  // empty line above the date line hold: an empty line, the ten given title
  // lines, the run's clock line, an empty line.
  const std::size_t heading = title_lines.size() + 3;
  // A table's first row follows its date line, an empty line and the
  // segment line.
  constexpr int kLinesFromDateToFirstRow = 3;
  std::deque<std::string> before;
  KeptFluxTable table;
  int lines_to_first_row = 0;  // of the kept table last met, while its row is awaited
  const auto report = [&](Int first_layer) {
    lines_to_first_row = 0;
    table.first_layer = first_layer;
    if (kept) kept(table);
  };
  file.rewind();
  std::string line;
  while (file.read_line(line)) {
    double day = 0.0;
    if (labelled_day(line, "New date", 10, 19, day)) {
      if (lines_to_first_row > 0) report(0);
      bool paged = before.size() == heading && before.front().empty() && before.back().empty();
      for (std::size_t n = 0; paged && n < title_lines.size(); ++n) paged = before[n + 1] == title_lines[n];
      if (day > last_kept_day) {
        back_over(file, paged ? static_cast<int>(heading) : 1);
        return true;
      }
      table.day = day;
      table.with_page_heading = paged;
      lines_to_first_row = kLinesFromDateToFirstRow;
    } else if (lines_to_first_row > 0 && --lines_to_first_row == 0) {
      std::int32_t layer = 0;
      const bool row = line.size() >= 3 && line.substr(1, 2).find_first_not_of(' ') != std::string::npos &&
                       io::parse_integer_field(line.substr(1, 2), layer);
      report(row ? layer : 0);
    }
    before.push_back(line);
    if (before.size() > heading) before.pop_front();
  }
  if (lines_to_first_row > 0) report(0);
  return false;
}

bool position_contour_after_day(io::TextFile& file, Real last_kept_day) {
  file.rewind();
  std::string line;
  while (file.read_line(line)) {
    double day = 0.0;
    if (labelled_day(line, "New date ", 10, 21, day) && day > last_kept_day) {
      file.backspace();
      return true;
    }
  }
  return false;
}

bool position_point_zones_after_day(io::TextFile& file, Real last_kept_day, Int& zones_kept) {
  zones_kept = 0;
  file.rewind();
  std::string line;
  while (file.read_line(line)) {
    double day = 0.0;
    if (!labelled_day(line, "ZONE T=\"", 9, 17, day)) continue;
    if (day > last_kept_day) {
      file.backspace();
      return true;
    }
    ++zones_kept;
  }
  return false;
}

bool position_profile_after_day(io::TextFile& file, int heading_lines, Real last_kept_day) {
  file.rewind();
  std::string line;
  for (int n = 0; n < heading_lines; ++n) {
    if (!file.read_line(line)) return false;
  }
  static const io::DayField day_field = io::DayField::columns(1, 8);
  while (file.read_line(line)) {
    if (line.find(',') == std::string::npos) continue;
    if (io::record_day(file, line, day_field) > last_kept_day) {
      file.backspace();
      return true;
    }
  }
  return false;
}

bool position_spreadsheet_after_day(io::TextFile& file, Real last_kept_day) {
  static const io::DayField temperature_day = io::DayField::columns(13, 22);
  static const io::DayField named_day = io::DayField::columns(40, 49);
  file.rewind();
  std::string line;
  if (!file.read_line(line)) return false;
  while (file.read_line(line)) {
    const bool temperature = line.starts_with("Temperature,");
    if (io::record_day(file, line, temperature ? temperature_day : named_day) > last_kept_day) {
      file.backspace();
      return true;
    }
  }
  return false;
}

bool position_vector_records_after_day(io::BinaryStream& stream, std::uint64_t header_bytes,
                                       std::uint64_t record_bytes, Real last_kept_day) {
  const double kept = static_cast<double>(static_cast<float>(last_kept_day));
  const std::uint64_t size = stream.size();
  if (size < header_bytes || record_bytes == 0) return false;
  for (std::uint64_t at = header_bytes; at < size; at += record_bytes) {
    double day = 0.0;
    if (at + record_bytes > size || !stream.read_real4_at(at, day) || day > kept) {
      stream.position_at(at);
      return true;
    }
  }
  stream.position_at(header_bytes + (size - header_bytes) / record_bytes * record_bytes);
  return false;
}

std::uint64_t vector_header_bytes(const Model& model) {
  const auto& g = model.global;
  const std::uint64_t nwb = g.WATER_BODY_COUNT, nbr = g.BRANCH_COUNT, imx = g.SEGMENT_COUNT, kmx = g.LAYER_COUNT;
  const std::uint64_t nac = static_cast<std::uint64_t>(model.kinetic.ACTIVE_CONSTITUENT_COUNT);
  std::uint64_t columns = 0;  // the computational segments of every branch and its two boundary segments
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    columns += static_cast<std::uint64_t>(model.geomc.DS(jb) - model.geomc.US(jb) + 3);
  }
  return 824 + 8 * nwb + 8 * imx + 16 * nbr + 4 * kmx * nwb + 8 * kmx * imx + 8 * kmx * columns + 29 * nac;
}

std::uint64_t vector_record_bytes(const Model& model) {
  const auto& g = model.global;
  const std::uint64_t imx = g.SEGMENT_COUNT, kmx = g.LAYER_COUNT;
  const std::uint64_t nac = static_cast<std::uint64_t>(model.kinetic.ACTIVE_CONSTITUENT_COUNT);
  return 4 + 4 * imx + 4 * kmx * imx * (3 + nac);
}

}  // namespace q5
