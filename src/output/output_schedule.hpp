// The schedule rule of every periodic output kind.
//
// A kind has a date list D(1..capacity), a frequency list F (days), a date
// index i and a next-output day N. At day J the kind is due when J >= N or
// when J has reached the next date D(i+1); reaching it moves i on by one and
// restarts N from that date. A due kind then moves N on by F(i), once per
// call however far N lies behind J. A date beyond the end of the list counts
// as never reached.
#pragma once

#include "core/array.hpp"

namespace q5 {

// `date(i)` and `frequency(i)` give D(i) and F(i) for i = 1..capacity.
// Returns whether the kind is due; when it is, index and next are advanced.
template <class Date, class Frequency>
bool advance_output_schedule(Real jday, Int capacity, const Date& date, const Frequency& frequency, Int& index,
                             Real& next) {
  const bool next_date_listed = index + 1 <= capacity;
  const bool next_date_reached = next_date_listed && jday >= date(index + 1);
  if (!(jday >= next || next_date_reached)) return false;
  if (next_date_reached) {
    index = index + 1;
    next = date(index);
  }
  next = next + frequency(index);
  return true;
}

// The schedule of a whole-run kind (one date list).
inline bool advance_output_schedule(Real jday, const Span<Real, 1>& dates, const Span<Real, 1>& frequencies,
                                    Int& index, Real& next) {
  return advance_output_schedule(
      jday, dates.extent(1), [&](Int i) { return dates(i); }, [&](Int i) { return frequencies(i); }, index, next);
}

// The schedule of water body jw of a per-water-body kind (one column per water body).
inline bool advance_output_schedule(Real jday, const Span<Real, 2>& dates, const Span<Real, 2>& frequencies,
                                    Int jw, Int& index, Real& next) {
  return advance_output_schedule(
      jday, dates.extent(1), [&](Int i) { return dates(i, jw); }, [&](Int i) { return frequencies(i, jw); }, index,
      next);
}

// The ancillary segment files use only their next day and first frequency.
inline bool advance_ancillary_schedule(Real jday, Real frequency, Real& next) {
  if (jday < next) return false;
  next = next + frequency;
  return true;
}

}  // namespace q5
