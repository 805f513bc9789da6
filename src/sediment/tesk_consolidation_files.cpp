/*
 * Interpolates a compaction rate for the current day from a text file of dated records. Opening
 * leaves the file just past its heading; each reading then tries neighbouring pairs of records
 * until one brackets JDAY, and steps back to the start of that pair. The file position is all that
 * lasts between calls, so the file must be opened before it is read, and a day before the current
 * pair can no longer be found.
 */
#include "sediment/tesk_consolidation_files.hpp"

#include <string>

#include "io/card_reader.hpp"
#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "io/units.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr int kDayColumn = 1;
constexpr int kRateColumn = 9;
constexpr int kFieldWidth = 8;

struct RateRecord {
  Real day = 0.0;
  Real rate = 0.0;  // m/day
};

std::string day_text(Real day) {
  std::string text = io::free_form_line({day});
  return text.substr(text.find_first_not_of(' '));
}

// The next record of the file; the end of the file means the records stop
// short of JDAY.
RateRecord next_record(io::CardReader& records, Real jday) {
  if (!records.try_next_line()) {
    throw InputError({records.file_name(), records.line_number() + 1, "consolidation rates",
                      "day (columns 1-8)", "a record at or after day " + day_text(jday),
                      "the end of the file"});
  }
  return {records.real_field(kDayColumn, kFieldWidth), records.real_field(kRateColumn, kFieldWidth)};
}

}  // namespace

std::string_view consolidation_file_name(std::string_view stored) {
  // "abc,  " gives n = 4 and the result "abc"; an all-blank name gives n = 0 and an empty result.
  // The result is a view into the caller's text and lives no longer than it does.
  std::size_t n = stored.size();
  while (n > 0 && stored[n - 1] == ' ') --n;
  return stored.substr(0, n > 0 ? n - 1 : 0);
}

void INITIALIZEBEDCONSOLIDATIONFILES(Model& model, Int unit, std::string_view name) {
  auto& file = model.units.open_text(unit, std::string(consolidation_file_name(name)), io::Status::Old);
  io::CardReader heading(file);
  heading.set_place("heading of the consolidation rates");
  // Lines holding a "$", then the one line after them.
  while (heading.next_line().find('$') != std::string::npos) {
  }
}

Real READBEDCONSOLIDATIONFILES(Model& model, Int unit) {
  auto& file = model.units.text(unit);
  const Real jday = model.global.JDAY;
  io::CardReader records(file);
  records.set_place("consolidation rates");
  RateRecord first, second;
  // With records at days 1, 5 and 9 and JDAY 6, the pair 1-5 fails, one backspace makes 5 the next
  // record again, and 5-9 brackets. The second backspace after the loop then leaves 5 next for the
  // following call.
  for (;;) {  // 1
    first = next_record(records, jday);
    second = next_record(records, jday);
    // Equal days are refused too, which keeps the divisor of the interpolation above 0.
    if (!(second.day > first.day)) {
      throw InputError({records.file_name(), records.line_number(), "consolidation rates", "day (columns 1-8)",
                        "days that rise from record to record (reading day " + day_text(jday) + ")",
                        day_text(second.day) + " after " + day_text(first.day)});
    }
    const bool bracketed = first.day <= jday && jday <= second.day;
    file.backspace();
    if (bracketed) break;
  }
  file.backspace();  // 2
  // JDAY 6 between days 5 and 9 gives f = 0.25: three quarters of the first rate and one quarter
  // of the second.
  const Real f = (jday - first.day) / (second.day - first.day);  // 3
  return (1.0 - f) * first.rate + f * second.rate;
}

}  // namespace q5
