// TOTAL_DISSOLVED_GAS: the dissolved oxygen or total dissolved gas of water
// that has passed a spillway or gate.
//
// Equations 1 (percent saturation linear in flow, S = A q + B) and 2
// (exponential, S = B exp(q C) + A), q in thousands of cubic feet per second:
// the water leaves at S % of saturation, capped at 145 % and never below
// saturation; the incoming content does not matter. Any other equation number
// is the re-aeration form, which moves the incoming content toward saturation
// by the deficit ratio r = 1 + 0.38 A B C (1 - 0.11 C)(1 + 0.046 T).
//
// Saturation: oxygen exp(7.7117 - 1.31403 ln(T + 45.93)) times the pressure
// factor; total dissolved gas from the pressure less the vapour pressure at
// the dew point of the current water body JW.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Saturation (g/m3) at temperature t (deg C): of oxygen scaled by `pressure`,
// of total dissolved gas at `pressure` atmospheres with dew point t_dew.
Real oxygen_saturation(Real t, Real pressure);
Real total_gas_saturation(Real t, Real pressure, Real t_dew);
// Water-vapour pressure (atm) of air at dew point t_dew (deg C).
Real air_vapour_pressure(Real t_dew);

// Replaces `concentration` (g/m3) by its value below spillway (is_gate 0) or
// gate `structure` at its present discharge; total_gas non-zero treats the
// total-dissolved-gas constituent, 0 dissolved oxygen.
void TOTAL_DISSOLVED_GAS(const Model& model, int total_gas, Real pressure, int is_gate, int structure,
                         Real temperature, Real& concentration);

}  // namespace q5
