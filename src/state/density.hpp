// DENSITY: density of water from temperature, dissolved solids or salinity,
// and suspended solids.
#pragma once

#include "core/array.hpp"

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

}  // namespace q5
