#include "init/schedules.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real SECONDS_PER_DAY = 86400.0;

// One date list of a water body or of the whole run: the list, its count, its
// current index and its next-output day, for the column jw of a per-water-body
// list (1 for a whole-run list).
struct DateList {
  Real* dates;      // entries 1..capacity of the column
  int capacity;
  int count;
  Int* index;       // nullptr for a kind without an index
  Real* next_day;   // nullptr for a kind without a next-output day
};

DateList column(const Span<Real, 2>& dates, int jw, int count, Int& index, Real& next_day) {
  return {dates.extent(1) > 0 ? &dates(1, jw) : nullptr, dates.extent(1), count, &index, &next_day};
}

DateList whole_run(const Span<Real, 1>& dates, int count, Int* index, Real* next_day) {
  return {dates.extent(1) > 0 ? &dates(1) : nullptr, dates.extent(1), count, index, next_day};
}

// Every date list of the run with its count, index and next day.
std::vector<DateList> all_date_lists(Model& model) {
  auto& m = model.main;
  auto& l = model.logicc;
  auto& r = model.rstart;
  std::vector<DateList> lists;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    lists.push_back(column(m.SNAPSHOT_OUTPUT_DATES, jw, l.SNAPSHOT_DATE_COUNT(jw), m.SNAPSHOT_OUTPUT_DATE_INDEX(jw),
                           m.NEXT_SNAPSHOT_OUTPUT_DAY(jw)));
    lists.push_back(column(m.PROFILE_OUTPUT_DATES, jw, l.PROFILE_DATE_COUNT(jw), m.PROFILE_OUTPUT_DATE_INDEX(jw),
                           m.NEXT_PROFILE_OUTPUT_DAY(jw)));
    lists.push_back(column(m.SPREADSHEET_OUTPUT_DATES, jw, l.SPREADSHEET_DATE_COUNT(jw),
                           m.SPREADSHEET_OUTPUT_DATE_INDEX(jw), m.NEXT_SPREADSHEET_OUTPUT_DAY(jw)));
    lists.push_back(column(m.CONTOUR_OUTPUT_DATES, jw, l.CONTOUR_DATE_COUNT(jw), m.CONTOUR_OUTPUT_DATE_INDEX(jw),
                           m.NEXT_CONTOUR_OUTPUT_DAY(jw)));
    lists.push_back(column(m.VECTOR_OUTPUT_DATES, jw, l.VECTOR_DATE_COUNT(jw), m.VECTOR_OUTPUT_DATE_INDEX(jw),
                           m.NEXT_VECTOR_OUTPUT_DAY(jw)));
    lists.push_back(column(m.SCREEN_OUTPUT_DATES, jw, l.SCREEN_DATE_COUNT(jw), m.SCREEN_OUTPUT_DATE_INDEX(jw),
                           m.NEXT_SCREEN_OUTPUT_DAY(jw)));
    lists.push_back(column(m.FLUX_OUTPUT_DATES, jw, l.FLUX_DATE_COUNT(jw), m.FLUX_OUTPUT_DATE_INDEX(jw),
                           m.NEXT_FLUX_OUTPUT_DAY(jw)));
  }
  lists.push_back(whole_run(m.TIME_SERIES_OUTPUT_DATES, m.TIME_SERIES_DATE_COUNT, &m.TIME_SERIES_OUTPUT_DATE_INDEX,
                            &m.NEXT_TIME_SERIES_OUTPUT_DAY));
  lists.push_back(whole_run(m.WITHDRAWAL_OUTPUT_DATES, m.WITHDRAWAL_OUTPUT_DATE_COUNT,
                            &m.WITHDRAWAL_OUTPUT_DATE_INDEX, &m.NEXT_WITHDRAWAL_OUTPUT_DAY));
  lists.push_back(whole_run(r.RESTART_OUTPUT_DATES, r.RESTART_DATE_COUNT, &r.RESTART_OUTPUT_DATE_INDEX,
                            &r.NEXT_RESTART_OUTPUT_DAY));
  lists.push_back(whole_run(m.TIMESTEP_SCHEDULE_DAYS, m.TIMESTEP_SCHEDULE_COUNT, &m.TIMESTEP_SCHEDULE_INDEX, nullptr));
  return lists;
}

// The entry at the list's index; a list without dates (count 0, or an index
// past the count) is due after the end of the run.
Real entry_at_index(const DateList& list, Real never) {
  const int n = *list.index;
  if (n < 1 || n > list.count || n > list.capacity) return never;
  return list.dates[n - 1];
}

// Fresh start: clock, indices at 1, dates raised to the start day, next days.
void start_fresh(Model& model, std::vector<DateList>& lists) {
  auto& g = model.global;
  auto& m = model.main;
  const Real never = g.END_DAY + 1.0;
  g.JDAY = g.START_DAY;
  g.ELAPSED_SECONDS = g.START_DAY * SECONDS_PER_DAY;
  g.DLT = m.TIMESTEP_SCHEDULE_MAXIMUM_DLT(1);
  g.LAST_DLT = g.DLT;
  g.MINDLT = g.DLT;
  g.NIT = 0;
  g.NV = 0;
  for (DateList& list : lists) {
    *list.index = 1;
    for (int n = 0; n < list.capacity; ++n) list.dates[n] = std::max(list.dates[n], g.START_DAY);
    if (list.next_day != nullptr) *list.next_day = entry_at_index(list, never);
  }

  if (g.ANC_OUTPUT_ON) {
    const bool dated = g.ANC_OUTPUT_DATE_COUNT >= 1 && g.ANC_OUTPUT_DATES.extent(1) >= 1;
    g.NEXT_ANC_OUTPUT_DAY = dated ? g.ANC_OUTPUT_DATES(1) : never;
  }
}

// Restarted run: the ancillary output is not in the restart file. Its next day
// continues the schedule of the first date and the first interval: the first
// of those dates after the restored day. A date equal to the restored day was
// due at the step that ended on it, which wrote its rows before the restart
// file; only a restart file written before any step leaves that date due.
void resume_ancillary_schedule(Model& model) {
  auto& g = model.global;
  const Real never = g.END_DAY + 1.0;
  const bool dated = g.ANC_OUTPUT_DATE_COUNT >= 1 && g.ANC_OUTPUT_DATES.extent(1) >= 1;
  if (!dated) {
    g.NEXT_ANC_OUTPUT_DAY = never;
    return;
  }
  const Real first = g.ANC_OUTPUT_DATES(1);
  const Real interval = g.ANC_OUTPUT_FREQUENCY.extent(1) >= 1 ? g.ANC_OUTPUT_FREQUENCY(1) : 0.0;
  const bool written_on_restored_day = g.NIT > 0;
  Real next = first;
  if (first < g.JDAY || (first == g.JDAY && written_on_restored_day)) {
    if (interval > 0.0) {
      next = first + std::ceil((g.JDAY - first) / interval) * interval;
      if (next < g.JDAY) next += interval;  // rounding of the quotient
      if (next == g.JDAY && written_on_restored_day) next += interval;
    } else {
      next = g.JDAY;  // without an interval the writer falls due at every step
    }
  }
  g.NEXT_ANC_OUTPUT_DAY = next;
}

// Both paths: entries past each count lie after the end of the run.
void close_lists(Model& model, std::vector<DateList>& lists) {
  auto& g = model.global;
  const Real never = g.END_DAY + 1.0;
  for (DateList& list : lists)
    for (int n = std::max(list.count, 0); n < list.capacity; ++n) list.dates[n] = never;
  if (g.ANC_OUTPUT_ON)
    for (int n = std::max(g.ANC_OUTPUT_DATE_COUNT, 0) + 1; n <= g.ANC_OUTPUT_DATES.extent(1); ++n)
      g.ANC_OUTPUT_DATES(n) = never;
}

// Values that follow from the current day and schedule entry.
void derive_step_values(Model& model) {
  auto& g = model.global;
  auto& m = model.main;
  model.gdayc.WHOLE_JULIAN_DAY = static_cast<Int>(std::trunc(g.JDAY));
  g.NEXT_WHOLE_DAY = model.gdayc.WHOLE_JULIAN_DAY + 1;
  g.NEXT_UPDATE_DAY = g.JDAY;
  g.MAXIMUM_DLT = m.TIMESTEP_SCHEDULE_MAXIMUM_DLT(m.TIMESTEP_SCHEDULE_INDEX);
  g.TIMESTEP_FRACTION = m.TIMESTEP_SCHEDULE_FRACTION(m.TIMESTEP_SCHEDULE_INDEX);
  g.STABLE_DLT = g.MAXIMUM_DLT / g.TIMESTEP_FRACTION;
}

}  // namespace

void set_schedules(Model& model) {
  std::vector<DateList> lists = all_date_lists(model);
  if (!model.global.RESTART_IN) {
    start_fresh(model, lists);
  } else if (model.global.ANC_OUTPUT_ON) {
    resume_ancillary_schedule(model);
  }
  close_lists(model, lists);
  derive_step_values(model);
}

}  // namespace q5
