// The pH of a sediment layer's pore water from its charge balance: inorganic
// carbon and alkalinity, with water, hydrogen and, where the water column
// buffers with them, ammonia and phosphate; the equilibrium constants follow
// the layer's temperature and the ionic strength of the water type.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// The water type and the buffering species of the charge balance.
struct PoreWaterBuffering {
  bool fresh_water = false;
  bool salt_water = false;
  bool ammonia = false;    // ammonia takes part in the balance
  bool phosphate = false;  // phosphate takes part in the balance
};

// The equilibrium constants at absolute temperature `kelvin` and ionic
// strength `ionic_strength`, with the activity coefficient of hydrogen.
struct PoreWaterEquilibria {
  Real Kw = 0.0, K1 = 0.0, K2 = 0.0, KNH4 = 0.0, KP1 = 0.0, KP2 = 0.0, KP3 = 0.0;
  Real gamma_H = 1.0;
};
PoreWaterEquilibria pore_water_equilibria(Real kelvin, Real ionic_strength);

// Ionic strength of the water type at salinity (or dissolved solids) S:
// fresh 2.5e-5 S, salt 0.00147 + 0.019885 S + 3.8e-5 S^2, else 0.
Real pore_water_ionic_strength(const PoreWaterBuffering& water, Real S);

// The pH of a layer at temperature T (deg C) holding inorganic carbon (g C/m3),
// alkalinity (g CaCO3/m3), ammonia (g N/m3) and dissolved phosphate (g P/m3),
// searched in decades, tenths and hundredths of log10 H upward from two
// units below `ph`, its pH before (from 14 when `ph` is 0 or less).
Real pore_water_ph(const PoreWaterBuffering& water, Real T, Real carbon, Real alkalinity, Real ammonia,
                   Real phosphate, Real S, Real ph);

// The layer's pH in water body `jw`, overwritten in `ph`.
void TESK_PORE_WATER_EQUILIBRIA_ENTRY(const Model& model, Int jw, Real T, Real carbon, Real alkalinity, Real ammonia,
                                      Real phosphate, Real S, Real& ph);

}  // namespace q5
