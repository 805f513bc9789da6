// Wind waves over a segment and the bed erosion they drive.
//
// Hindcast (shallow-water wave forecasting relations) from the squared wind
// speed U2 (m2/s2), the depth d (m) and the fetch F (m), g = GRAVITY:
//   Hs = 0.283 (U2/g) tanh(A1) tanh(A2 / tanh(A1)),
//   T  = 1.2 (2 pi sqrt(U2)/g) tanh(A3) tanh(A4 / tanh(A3)),
//   A1 = 0.53 (g d/U2)^0.75, A2 = 0.0125 (g F/U2)^0.42,
//   A3 = 0.833 (g d/U2)^0.375, A4 = 0.077 (g F/U2)^0.25,
//   L0 = g T^2 / (2 pi) (deep-water wave length).
// The wave length L at depth D solves L = L0 tanh(2 pi D / L), found by
// fixed-point iteration until a change is 0.001 m or less. The map contracts
// (its slope at the root is 2y/sinh 2y < 1, y = 2 pi D/L), so the iteration
// ends for every positive depth, slowly where D is small against L0.
// The orbital velocity at D, u = (pi Hs/T) 100/sinh(min(2 pi D/L, 710)) cm/s,
// gives the shear 0.003 u^2; its excess over the critical shear erodes
//   e = 0.008/49 (shear - critical)^3 x 10000 / DLT   (per unit bed area and second),
// nothing when the excess is not positive.
#pragma once

#include "core/array.hpp"

namespace q5 {

struct WaveState {
  Real height = 0.0;              // m, significant wave height Hs
  Real period = 0.0;              // s, T
  Real deep_water_length = 0.0;   // m, L0
};

WaveState wave_hindcast(Real wind_speed_squared, Real depth, Real fetch);

// The wave length (m) at depth D > 0; `iterations` counts the replacements.
Real wave_length(Real deep_water_length, Real depth, int& iterations);

// The erosion rate e at depth D > 0 under the waves of `wave`.
Real wave_erosion_rate(const WaveState& wave, Real depth, Real critical_shear, Real dlt, int& iterations);

}  // namespace q5
