// Reading of the boundary series files: the unit hand-out, the opening with
// the "$" test of column 1 of line 1, the header lines and one record in
// either form.
//
// A series file has three header lines of free text; its records follow
// without further headers. In the fixed-column form a record begins with its
// day in columns 1-8 and its values stand in 8-column fields:
//   TwoField    one line, the value in columns 9-16;
//   SingleLine  one line, the values in columns 9-16, 17-24, ... however many;
//   Continued   up to 9 values in columns 9-80 of the first line, the rest 9 a
//               line in columns 9-80 of continuation lines (columns 1-8
//               ignored); no line is read beyond the last value needed.
// A blank field reads as 0, a line shorter than its fields as if padded with
// blanks. In the comma-separated form the day and values are one free-format
// list that may run over several lines; an empty item or the items after "/"
// leave the target as it was. Every malformed number and every early end of a
// file raises q5::InputError naming the file, the line and the record.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/array.hpp"
#include "state/records/time_varying_store.hpp"

namespace q5 {
class Model;
}

namespace q5::boundary {

enum class RecordLayout { TwoField, SingleLine, Continued };

// The next free file unit: returns NEXT_FILE_UNIT and advances it by one.
Int hand_out_unit(Model& model);

// Opens the existing series file `name` (trailing blanks are not part of it)
// on `unit`. With `form_test` line 1 is read and the result is true when its
// first character is "$" (comma-separated form); without it nothing is read
// and the result is false.
bool open_series_file(Model& model, Int unit, std::string_view name, bool form_test);

// Hands out the next unit and opens the item's series file on it; with a
// form test also sets `comma_form` and skips header lines 2 and 3, so that the
// file stands before its first record. Without a form test (head, gate and
// pipe files) nothing is read. Returns the unit.
Int open_next_series_file(Model& model, std::string_view name, Logical& comma_form);
Int open_next_fixed_series_file(Model& model, std::string_view name);

// "record 1", "record 2": the place of a record in messages.
std::string record_place(int number);

// Skips `count` lines of the file on `unit` (header lines); an early end of
// the file is an input error.
void skip_series_lines(Model& model, Int unit, int count, std::string_view place);

// Reads one record: its day into `day` and its values into the targets, in
// order, in the comma-separated form or in the fixed layout. `place` names the
// record in messages ("record 1 of the meteorology series").
void read_series_record(Model& model, Int unit, bool comma_form, RecordLayout layout, Real& day,
                        std::span<Real* const> values, const std::string& place);

// Reads one record of a series of one value per item (the two-field layout):
// its day into `day` and its value into series.NEXT(item), in the item's form.
void read_two_field_record(Model& model, ItemSeries<1>& series, Int item, Real& day, const std::string& place);

// Reads one free-format whole number that stands alone on its line (counts
// and structure numbers of the dynamic structure-elevation file).
Int read_whole_number_line(Model& model, Int unit, const std::string& place);

// "dynselev" + 3 + ".npt" -> "dynselev3.npt": a per-item file name with the
// item number written without blanks.
std::string numbered_file_name(std::string_view prefix, Int number, std::string_view suffix);

}  // namespace q5::boundary
