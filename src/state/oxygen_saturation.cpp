/*
 * Computes fresh-water saturation first, then lowers its logarithm in proportion to salinity for
 * salt water.
 */
#include "state/oxygen_saturation.hpp"

#include <cmath>

namespace q5 {

namespace {
constexpr Real CELSIUS_TO_KELVIN = 273.15;  // K
}  // namespace

Real SATO(Real t, Real s, Real p, Logical salt_water) {
  // The logarithm needs t above -45.93.
  const Real c = std::exp(7.7117 - 1.31403 * std::log(t + 45.93)) * p;
  if (!salt_water) return c;
  const Real T = t + CELSIUS_TO_KELVIN;
  return std::exp(std::log(c) - s * (0.017674 - 10.754 / T + 2140.7 / (T * T)));
}

}  // namespace q5
