// DENSITY: density of water from temperature, dissolved solids or salinity,
// and suspended solids.
#pragma once

#include <cmath>

#include "core/array.hpp"
#include "core/layer_column.hpp"

namespace q5 {

class Model;

// Density (kg/m3) of water at temperature t (deg C) with dissolved solids
// (fresh water, g/m3) or salinity (salt water, ppt) s and suspended solids ss
// (g/m3): the one-atmosphere UNESCO (1981) pure-water polynomial, plus 6.2e-4 ss
// when suspended solids add to the density, plus the dissolved-solids term of
// fresh water or the seawater terms, as the water type of the current water
// body JW selects (neither: pure water).
// Reads model.logicc: SUSPENDED_SOLIDS_DENSITY_ON, FRESH_WATER(JW), SALT_WATER(JW);
// model.global.JW. Allocates nothing, keeps no state.
Real DENSITY(const Model& model, Real t, Real s, Real ss);

// The terms of DENSITY that apply to the current water body JW, looked up
// once for a loop over its cells.
struct DensityTerms {
  bool suspended_solids = false;  // SUSPENDED_SOLIDS_DENSITY_ON
  bool fresh_water = false;       // FRESH_WATER(JW)
  bool salt_water = false;        // SALT_WATER(JW)
};
DensityTerms density_terms(const Model& model);

// The square root of one layer's value or of each of a pair's.
inline Real square_root(Real v) { return std::sqrt(v); }
inline LayerPair square_root(LayerPair v) { return LayerPair{std::sqrt(v[0]), std::sqrt(v[1])}; }

// DENSITY with the water body's terms given: the same sums in the same order,
// for one cell or for two neighbouring layers at a time (Real or LayerPair).
template <class Value>
Value water_density(const DensityTerms& terms, Value t, Value s, Value ss) {
  // The density of pure water at 0 deg C, 999.842594 kg/m3, is carried as
  // 999 + 0.842594 so that the small terms are summed before the large one.
  constexpr Real DENSITY_BASE = 999.0;                  // kg/m3
  constexpr Real SUSPENDED_SOLIDS_COEFFICIENT = 6.2e-4;  // kg/m3 per g/m3 of suspended solids

  // Pure water, less the base.
  Value p = ((((6.536332e-9 * t - 1.120083e-6) * t + 0.0001001685) * t - 0.00909529) * t + 0.06793952) * t + 0.842594;
  if (terms.suspended_solids) p += SUSPENDED_SOLIDS_COEFFICIENT * ss;
  if (terms.fresh_water) p += ((4.99e-8 * t - 3.87e-6) * t + 8.221e-4) * s;
  if (terms.salt_water) {
    const Value A = (((5.3875e-9 * t - 8.2467e-7) * t + 7.6438e-5) * t - 0.0040899) * t + 0.824493;
    const Value B = (1.0227e-4 - 1.6546e-6 * t) * t - 0.00572466;
    p += A * s + B * (s * square_root(s)) + 4.8314e-4 * s * s;
  }
  return p + DENSITY_BASE;
}

}  // namespace q5
