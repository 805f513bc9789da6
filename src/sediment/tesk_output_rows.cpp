/*
 * Builds output lines with one item per segment and hands them to the formatted writer. Each row
 * method asks its function for the values of segments 1 to segments_ in rising order, and the
 * format repeats the edit the same number of times, so items and edits match. The time line alone
 * needs no segment count.
 */
#include "sediment/tesk_output_rows.hpp"

#include <vector>

#include "io/format.hpp"

namespace q5 {

std::string TeskRows::repeated(std::string_view edit) const {
  // With 3 segments "F10.4" becomes "3F10.4". The edit must be a single descriptor, since the
  // count would cover only the first of several.
  return std::to_string(segments_) + std::string(edit);
}

void TeskRows::time_line(io::TextFile& file, Real jday, std::string_view edit) {
  io::write_formatted(file, "('JDAY = '," + std::string(edit) + ")", {jday});
}

void TeskRows::segment_row(io::TextFile& file, std::string_view edit) const {
  integer_row(file, edit, [](Int i) { return i; });
}

void TeskRows::integer_row(io::TextFile& file, std::string_view edit, const std::function<Int(Int)>& value) const {
  std::vector<io::Item> items;
  items.reserve(static_cast<std::size_t>(segments_));
  for (Int i = 1; i <= segments_; ++i) items.emplace_back(value(i));
  io::write_formatted(file, "(" + repeated(edit) + ")", items);
}

void TeskRows::value_row(io::TextFile& file, std::string_view edit, const std::function<Real(Int)>& value) const {
  std::vector<io::Item> items;
  items.reserve(static_cast<std::size_t>(segments_));
  for (Int i = 1; i <= segments_; ++i) items.emplace_back(value(i));
  io::write_formatted(file, "(" + repeated(edit) + ")", items);
}

void TeskRows::day_row(io::TextFile& file, Real jday, std::string_view edit,
                       const std::function<Real(Int)>& value) const {
  std::vector<io::Item> items;
  // One place more than the segments, for the day: 3 segments give four items, matching
  // (F8.2,3F10.4).
  items.reserve(static_cast<std::size_t>(segments_) + 1);
  items.emplace_back(jday);
  for (Int i = 1; i <= segments_; ++i) items.emplace_back(value(i));
  io::write_formatted(file, "(F8.2," + repeated(edit) + ")", items);
}

void TeskRows::text_row(io::TextFile& file, const std::function<std::string_view(Int)>& text) const {
  std::vector<io::Item> items;
  items.reserve(static_cast<std::size_t>(segments_));
  for (Int i = 1; i <= segments_; ++i) items.emplace_back(text(i));
  io::write_formatted(file, "(" + repeated("A10") + ")", items);
}

}  // namespace q5
