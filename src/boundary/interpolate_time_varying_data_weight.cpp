#include "boundary/interpolate_time_varying_data_weight.hpp"

#include <cmath>

#include "state/records/global.hpp"

namespace q5::boundary {

namespace {
constexpr Real kFullTurn = PI + PI;  // rad
// Beyond this many turns the direction is reduced in one step: subtracting a
// turn at a time would take too long, or forever once a turn is below the
// value's precision.
constexpr Real kMaxStepwiseTurns = 1000.0;
}  // namespace

Real record_weight(Real jday, Real last_day, Real next_day) {
  const Real interval = next_day - last_day;
  if (interval == 0.0) return 0.0;
  return (next_day - jday) / interval;
}

Real extinction_weight(Real jday, Real last_day, Real next_day) {
  if (jday > next_day) return 0.0;
  return record_weight(jday, last_day, next_day);
}

Real reduced_wind_direction(Real direction) {
  if (!std::isfinite(direction)) return direction;
  if (direction > kMaxStepwiseTurns * kFullTurn) direction = std::fmod(direction, kFullTurn);
  while (direction > kFullTurn) direction -= kFullTurn;
  return direction;
}

Real interpolated_wind_direction(Real w, Real current, Real next) {
  if (current - next > PI) return (1.0 - w) * (next + kFullTurn) + w * current;
  if (current - next < -PI) return (1.0 - w) * next + w * (current + kFullTurn);
  return (1.0 - w) * next + w * current;
}

}  // namespace q5::boundary
