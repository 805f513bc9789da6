// SATO: saturation concentration of dissolved oxygen.
#pragma once

#include "core/array.hpp"

namespace q5 {

// Oxygen saturation (g/m3) at temperature t (deg C): exp(7.7117 - 1.31403 ln(t + 45.93))
// times the altitude pressure factor p; in salt water (salt_water true) reduced
// by the salinity s (ppt): exp(ln c - s (0.017674 - 10.754/T + 2140.7/T^2)),
// T = t + 273.15 K. Pure: no state, no shared variable.
Real SATO(Real t, Real s, Real p, Logical salt_water);

}  // namespace q5
