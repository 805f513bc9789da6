#include "state/density.hpp"

#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {
// The density of pure water at 0 deg C, 999.842594 kg/m3, is carried as
// 999 + 0.842594 so that the small terms are summed before the large one.
constexpr Real DENSITY_BASE = 999.0;                  // kg/m3
constexpr Real SUSPENDED_SOLIDS_COEFFICIENT = 6.2e-4;  // kg/m3 per g/m3 of suspended solids
}  // namespace

Real DENSITY(const Model& model, Real t, Real s, Real ss) {
  const auto& SUSPENDED_SOLIDS_DENSITY_ON = model.logicc.SUSPENDED_SOLIDS_DENSITY_ON;
  const auto& FRESH_WATER = model.logicc.FRESH_WATER;
  const auto& SALT_WATER = model.logicc.SALT_WATER;
  const Int JW = model.global.JW;

  // Pure water, less the base.
  Real p = ((((6.536332e-9 * t - 1.120083e-6) * t + 0.0001001685) * t - 0.00909529) * t + 0.06793952) * t + 0.842594;
  if (SUSPENDED_SOLIDS_DENSITY_ON) p += SUSPENDED_SOLIDS_COEFFICIENT * ss;
  if (FRESH_WATER(JW)) p += ((4.99e-8 * t - 3.87e-6) * t + 8.221e-4) * s;
  if (SALT_WATER(JW)) {
    const Real A = (((5.3875e-9 * t - 8.2467e-7) * t + 7.6438e-5) * t - 0.0040899) * t + 0.824493;
    const Real B = (1.0227e-4 - 1.6546e-6 * t) * t - 0.00572466;
    p += A * s + B * (s * std::sqrt(s)) + 4.8314e-4 * s * s;
  }
  return p + DENSITY_BASE;
}

}  // namespace q5
