/*
 * Finds the end of the heading by reading one line too far and stepping back, and reads a table as
 * one list read per group.
 */
#include "sediment/tesk_record_reader.hpp"

#include <string_view>

#include "io/input_error.hpp"

namespace q5 {

void TeskRecordReader::skip_header() {
  // Only the first 256 columns of a heading line are looked at.
  constexpr std::size_t kHeadingColumns = 256;
  std::string line;
  for (;;) {
    if (!file_.read_line(line)) fail_at_end_of_file(file_.name(), file_.line_number() + 1, "the heading lines");
    const std::string_view columns = std::string_view(line).substr(0, kHeadingColumns);
    if (columns.find('$') == std::string_view::npos) break;
  }
  file_.backspace();
}

void TeskRecordReader::table(int record, Array<Real, 2>& values, Int groups, Int regions) {
  values.create(groups, regions);
  for (Int g = 1; g <= groups; ++g) {
    start(record, ", organic group " + std::to_string(g));
    // Resets the target list for each group; the skipped first item is the label, so values(g, 1)
    // takes the second item.
    targets_.assign(1, io::ListTarget::skip());
    for (Int r = 1; r <= regions; ++r) targets_.emplace_back(values(g, r));
    list_.read(targets_);
  }
  finish(record);
}

}  // namespace q5
