/*
 * Opens boundary series files on consecutive units, settles whether each is comma-separated or
 * fixed-column, and reads its records straight into the targets the caller passes. The opening
 * functions leave the file positioned for the next read, so header skipping and record reads must
 * follow in file order. The caller keeps the unit and the form flag and hands them back for each
 * record. The day argument of a record read carries state: it holds the previous day on entry and
 * the new one on return, which the order check relies on.
 */
#include "boundary/series_file.hpp"

#include <vector>

#include "boundary/update_time_varying_data_steps.hpp"
#include "io/card_reader.hpp"
#include "io/format.hpp"
#include "io/input_error.hpp"
#include "io/list_reader.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
constexpr int kFieldWidth = 8;        // every fixed field is 8 columns
constexpr int kFirstValueColumn = 9;  // after the day (or the 8 ignored columns)
constexpr int kValuesPerLine = 9;     // columns 9-80 of a continued record

std::string_view without_trailing_blanks(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}
}  // namespace

Int hand_out_unit(Model& model) { return model.global.NEXT_FILE_UNIT++; }

bool open_series_file(Model& model, Int unit, std::string_view name, bool form_test) {
  auto& file = model.units.open_text(unit, std::string(without_trailing_blanks(name)), io::Status::Old);
  if (!form_test) return false;
  std::string line;
  if (!file.read_line(line)) return false;  // an empty file fails at its first record
  return !line.empty() && line.front() == '$';
}

Int open_next_series_file(Model& model, std::string_view name, Logical& comma_form) {
  const Int unit = hand_out_unit(model);
  comma_form = open_series_file(model, unit, name, true);
  skip_series_lines(model, unit, 2, "header lines 2 and 3");
  return unit;
}

// Since no line is consumed here, the caller must pass over all header lines itself, as the pipe
// series does with a skip of 3.
Int open_next_fixed_series_file(Model& model, std::string_view name) {
  const Int unit = hand_out_unit(model);
  open_series_file(model, unit, name, false);
  return unit;
}

std::string record_place(int number) { return "record " + std::to_string(number); }

void skip_series_lines(Model& model, Int unit, int count, std::string_view place) {
  io::CardReader cards(model.units.text(unit));
  cards.set_place(std::string(place));
  cards.skip_lines(count);
}

namespace {
// A record read during the run is named after the record before it, which
// the modeller can find in the file by its day.
std::string place_of(const std::string& place, Real previous_day) {
  // During the advance, a previous day of 121.5 gives "record after the one of day 121.500"; the
  // set-up names pass through unchanged.
  if (place != advance_place()) return place;
  return io::Format("(A,F0.3)").record({"record after the one of day ", previous_day});
}

// Records follow each other in time: a record dated before the one read
// before it would be passed over unseen by the advance. Records of the same
// day are allowed (a step in the series).
void check_record_order(Model& model, Int unit, const std::string& place, Real previous_day, Real day) {
  // Record 1 has no predecessor, so whatever its day variable held is ignored. After day 121.5, a
  // second 121.5 passes and 121.25 is refused. The comparison is with the earlier content of the
  // same variable: where record 1 went into LAST_DAY and record 2 goes into NEXT_DAY, it does not
  // compare those two records.
  if (place == record_place(1) || !(day < previous_day)) return;
  const auto& file = model.units.text(unit);
  throw InputError({file.name(), file.line_number(), place_of(place, previous_day), "day (columns 1-8)",
                    io::Format("(A,F0.3,A)").record({"a day not before ", previous_day, ", the day of the record before"}),
                    io::Format("(F0.3)").record({day})});
}

void read_record_fields(io::TextFile& file, bool comma_form, RecordLayout layout, Real& day,
                        std::span<Real* const> values, const std::string& place) {
  if (comma_form) {
    std::vector<io::ListTarget> targets;
    targets.reserve(values.size() + 1);
    // The day leads the list; an empty first item leaves it at the previous record's day, which
    // the order check accepts.
    targets.emplace_back(day);
    for (Real* value : values) targets.emplace_back(*value);
    io::ListReader reader(file);
    reader.set_place(place);
    reader.read(targets);
    return;
  }
  io::CardReader cards(file);
  cards.set_place(place);
  cards.next_line();
  day = cards.real_field(1, kFieldWidth);
  const int count = static_cast<int>(values.size());
  if (layout == RecordLayout::Continued) {
    io::ListLayout continued;
    continued.first_column = kFirstValueColumn;
    continued.fields_per_line = kValuesPerLine;
    continued.width = kFieldWidth;
    // The line holding the day is already current and also carries the first values: 20 values
    // take 9 from it, then 9 and 2 from two continuation lines.
    continued.start_on_current_line = true;
    const std::vector<double> read = cards.real_list(count, continued);
    for (int j = 0; j < count; ++j) *values[j] = read[j];
    return;
  }
  // Value j = 0 starts in column 9, j = 2 in column 25.
  for (int j = 0; j < count; ++j) *values[j] = cards.real_field(kFirstValueColumn + j * kFieldWidth, kFieldWidth);
}
}  // namespace

void read_series_record(Model& model, Int unit, bool comma_form, RecordLayout layout, Real& day,
                        std::span<Real* const> values, const std::string& record) {
  auto& file = model.units.text(unit);
  // Copied first, because the read overwrites the day in place.
  const Real previous_day = day;
  const std::string place = place_of(record, previous_day);
  read_record_fields(file, comma_form, layout, day, values, place);
  check_record_order(model, unit, record, previous_day, day);
}

void read_two_field_record(Model& model, ItemSeries<1>& series, Int item, Real& day, const std::string& place) {
  Real* target[] = {&series.NEXT(item)};
  read_series_record(model, series.FILE_UNIT(item), series.COMMA_FORM(item), RecordLayout::TwoField, day, target,
                     place);
}

Int read_whole_number_line(Model& model, Int unit, const std::string& place) {
  Int number = 0;
  io::ListReader reader(model.units.text(unit));
  reader.set_place(place);
  reader.read({number});
  return number;
}

std::string numbered_file_name(std::string_view prefix, Int number, std::string_view suffix) {
  return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

}  // namespace q5::boundary
