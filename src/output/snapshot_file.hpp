// The snapshot listing of one water body, appended each time its snapshot is
// due: banner, time-step statistics, meteorology, inflows and outflows with
// their layers, inflow concentrations, surface fluxes, external heads, the
// water, energy and mass balances and the surface geometry, then the
// layer-by-segment tables of OUTPUT. Fixed-column text for people to read.
#pragma once

#include "state/model.hpp"

namespace q5 {

// The program version printed in the banner.
inline constexpr float VERSION_NUMBER = 4.0f;

void write_snapshot(Model& model, Int jw);

}  // namespace q5
