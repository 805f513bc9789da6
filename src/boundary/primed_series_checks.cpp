#include "boundary/primed_series_checks.hpp"

#include <string>
#include <string_view>

#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "io/format.hpp"
#include "io/input_error.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {

// The stems whose first record is read into the next-record day.
bool keeps_current_day(std::string_view stem) {
  return stem != "WIND_SHELTER" && stem != "DYNAMIC_ELEVATION" && stem != "PIPE" && stem != "PUMP";
}

// The file on `unit`, primed with record 1 of `first_day` and record 2 of
// `second_day`; the file stands after record 2.
void check_primed_file(Model& model, Int unit, Real first_day, Real second_day) {
  if (unit == 0 || !model.units.is_open(unit)) return;  // not opened for this run
  const auto& file = model.units.text(unit);
  if (second_day < first_day) {
    throw InputError({file.name(), file.line_number(), record_place(2), "day (columns 1-8)",
                      io::Format("(A,F0.3,A)").record({"a day not before ", first_day, ", the day of the record before"}),
                      io::Format("(F0.3)").record({second_day})});
  }
  const Real start = model.global.JDAY;
  if (first_day > start) {
    static const io::Format late("(A,A,A,F0.3,A,F0.3,A)");
    write_warning(model, late.record({"Series file \"", file.name(), "\" begins on day ", first_day,
                                      ", after the day the run starts, ", start,
                                      ": before that day its first record holds (extrapolated where the series is "
                                      "interpolated)"}));
  }
}

template <int R>
void check_series(Model& model, const ItemSeries<R>& series) {
  for (Int item = 1; item <= series.FILE_UNIT.extent(1); ++item) {
    check_primed_file(model, series.FILE_UNIT(item), series.LAST_DAY(item), series.NEXT_DAY(item));
  }
}

void check_series(Model& model, const FileSeries& series) {
  check_primed_file(model, series.FILE_UNIT, series.LAST_DAY, series.NEXT_DAY);
}

// A meteorology series interpolated from a first record after the start:
// the values its first two records give back at the start day must still be
// weather (a wind speed of 0 to 100 m/s, ...), else the first step turns to
// NaN or the run goes wrong.
void check_extrapolated_meteorology(Model& model, Int jw) {
  const auto& met = model.time_varying_data.METEOROLOGY;
  const Real start = model.global.JDAY;
  const Real first = met.LAST_DAY(jw);
  const Real second = met.NEXT_DAY(jw);
  if (!model.logicc.METEOROLOGY_INTERPOLATION_ON(jw) || !(first > start) || !(second > first)) return;
  const Real w = (second - start) / (second - first);  // weight of record 1, above 1 before it
  const auto at_start = [&](Meteorology value) { return (1.0 - w) * met.NEXT(value, jw) + w * met.LAST(value, jw); };
  const MeteorologyFault fault =
      meteorology_fault(at_start(Meteorology::AIR_TEMPERATURE), at_start(Meteorology::DEW_POINT),
                        at_start(Meteorology::WIND_SPEED), at_start(Meteorology::CLOUD_COVER));
  if (fault.value == nullptr) return;
  const auto& file = model.units.text(met.FILE_UNIT(jw));
  throw InputError({file.name(), 0, "records 1 and 2", fault.value,
                    io::Format("(A,A,F0.3,A,F0.3,A,F0.3)")
                        .record({fault.expected, " at the start day ", start, ", extrapolated from the records of days ",
                                 first, " and ", second}),
                    io::Format("(F0.3)").record({fault.found})});
}

}  // namespace

void check_primed_series(Model& model) {
  model.time_varying_data.for_each_series([&model](const auto& series) {
    if (keeps_current_day(series.name)) check_series(model, series);
  });
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    if (model.time_varying_data.METEOROLOGY.FILE_UNIT(jw) != 0) check_extrapolated_meteorology(model, jw);
  }
}

}  // namespace q5::boundary
