// The share of a group's nitrogen uptake taken as ammonium, PN; the rest,
// 1 - PN, is taken as nitrate.
#pragma once

#include "core/array.hpp"

namespace q5 {

// Option 2 prefers ammonium through the half-saturation K (g/m3):
//   PN = N A / ((A + K)(N + K)) + A K / (S (N + K)),
// any other option takes the species in proportion, PN = A / S, where A and N
// are ammonium and nitrate (g/m3) and S = A + N + 1e-20. Where K = 0 leaves
// A + K or N + K at 0, option 2 takes A / S, its value for K > 0 in that case,
// instead of 0/0. Dimensionless, between 0 and 1 for K >= 0.
inline Real ammonium_preference(Int option, Real half_saturation, Real ammonium, Real nitrate) {
  constexpr Real SPECIES_GUARD = 1e-20;  // g/m3, keeps PN defined with neither species present
  constexpr Int HALF_SATURATION_OPTION = 2;
  const Real A = ammonium;
  const Real N = nitrate;
  const Real K = half_saturation;
  const Real S = A + N + SPECIES_GUARD;
  if (option != HALF_SATURATION_OPTION || A + K == 0.0 || N + K == 0.0) return A / S;
  // The two terms over their common denominator: one division.
  return A * (N * S + K * (A + K)) / ((A + K) * (N + K) * S);
}

}  // namespace q5
