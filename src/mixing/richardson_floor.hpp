// The floor of the gradient Richardson number in the algebraic closures:
// unstable water, or a neutral viscosity above the water body's maximum,
// takes Ri >= RICHARDSON_FLOOR_SCALE ln(nu0 / maximum).
#pragma once

#include "core/array.hpp"

namespace q5::mixing {

inline constexpr Real RICHARDSON_FLOOR_SCALE = 0.666666667;

// True when the floor RICHARDSON_FLOOR_SCALE ln x (x = nu0 / maximum) lies
// below ri, so that it cannot act, told without the logarithm: for
// 0 < x <= 1, ln x <= 2 (x - 1) / (x + 1), and that bound, widened by a
// margin far above the rounding of either side, lying below ri keeps the
// floor below it too. False leaves the logarithm to the caller (x > 1, a
// value that is not a number, or a floor that may act).
inline bool richardson_floor_below(Real x, Real ri) {
  constexpr Real MARGIN = 1.0 - 1e-9;
  return x <= 1.0 && RICHARDSON_FLOOR_SCALE * (2.0 * (x - 1.0) / (x + 1.0)) * MARGIN < ri;
}

}  // namespace q5::mixing
