// The recurring lines of the component's output files: a time line, a row
// of segment numbers and a row of one value per segment. Every row covers
// all SEGMENT_COUNT segments of the grid, boundary and inactive segments
// included, on one line however many segments there are.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/array.hpp"

namespace q5 {

namespace io {
class TextFile;
}

class TeskRows {
 public:
  explicit TeskRows(Int segment_count) : segments_(segment_count) {}

  // "JDAY = " and the day in the given edit ("F8.2", "F14.6").
  static void time_line(io::TextFile& file, Real jday, std::string_view edit);
  // The segment numbers 1..SEGMENT_COUNT, each in the edit ("I10", "I5").
  void segment_row(io::TextFile& file, std::string_view edit) const;
  // value(i) for every segment i in an integer edit ("I5").
  void integer_row(io::TextFile& file, std::string_view edit, const std::function<Int(Int)>& value) const;
  // value(i) for every segment i in the edit ("F10.4").
  void value_row(io::TextFile& file, std::string_view edit, const std::function<Real(Int)>& value) const;
  // The same row after the day in F8.2: one line of a time-series file.
  void day_row(io::TextFile& file, Real jday, std::string_view edit, const std::function<Real(Int)>& value) const;
  // A row of ten-column texts, right-justified.
  void text_row(io::TextFile& file, const std::function<std::string_view(Int)>& text) const;

  Int segments() const { return segments_; }

 private:
  std::string repeated(std::string_view edit) const;
  Int segments_;
};

}  // namespace q5
