// Positioning a text output file that a continued run carries on: the lines
// an earlier run wrote up to a point stay, the next line written replaces the
// first later one and cuts the rest off (TextFile's truncating write).
//
//   read_day_field(line, field, day)  the record day of a line from a fixed
//       column range (a line shorter than the field reads as padded with
//       blanks); blanks are ignored and an empty field reads as 0. false when
//       it is not a number.
//   position_after_day(file, heading_lines, field, last_kept_day)
//       from the start of the file: passes the heading lines, then reads the
//       records until the first whose day lies after last_kept_day and steps
//       back to it. Returns false when the file ended first (it stays at its
//       end, so the next line is appended). A record whose day field is not a
//       number is a q5::InputError naming the file and the line.
//   position_at_day(file, heading_lines, field, first_replaced_day)
//       the same, stepping back to the first record whose day is not before
//       first_replaced_day: that record and every later one are replaced.
//   is_empty(file)  whether the file holds no line; leaves it at its start.
#pragma once

#include <string>
#include <string_view>

#include "io/text_file.hpp"

namespace q5::io {

struct DayField {
  int first_column = 1;  // columns, 1-based and inclusive
  int last_column = 10;

  static DayField columns(int first, int last) { return {first, last}; }
  std::string description() const;
};

bool read_day_field(std::string_view line, const DayField& field, double& day);

// The day of a record line; a field that is not a number is a q5::InputError
// naming the file and the line just read.
double record_day(const TextFile& file, std::string_view line, const DayField& field);

bool position_after_day(TextFile& file, int heading_lines, const DayField& field, double last_kept_day);

bool position_at_day(TextFile& file, int heading_lines, const DayField& field, double first_replaced_day);

bool is_empty(TextFile& file);

}  // namespace q5::io
