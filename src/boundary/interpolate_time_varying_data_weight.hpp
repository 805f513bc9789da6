// Weights and wind-direction rule of the interpolation between two records.
#pragma once

#include "core/array.hpp"

namespace q5::boundary {

// Weight (-) of the current record at day `jday` between the current record
// (day `last_day`) and the next one (day `next_day`): (next - jday) / (next -
// last); above 1 before the current record's day (extrapolation). Two records
// on the same day have no interval to interpolate over: weight 0, the next
// record's value.
Real record_weight(Real jday, Real last_day, Real next_day);

// The light-extinction weight: as record_weight, but 0 once `jday` is past the
// next record's day. The light-extinction series does not limit the time
// step, so the step can run beyond its next record before an advance makes
// that record current; holding the next record's value there keeps the
// extinction from being extrapolated past it (and below zero).
Real extinction_weight(Real jday, Real last_day, Real next_day);

// (1 - w) x next + w x current.
inline Real weighted(Real w, Real current, Real next) { return (1.0 - w) * next + w * current; }

// A stored wind direction (rad) reduced by whole turns until it is at most
// 2 pi; values at or below 2 pi, negative ones included, are kept.
Real reduced_wind_direction(Real direction);

// Wind direction (rad) at weight w between `current` and `next` (both at most
// 2 pi) along the shorter arc; the result may exceed 2 pi.
Real interpolated_wind_direction(Real w, Real current, Real next);

}  // namespace q5::boundary
