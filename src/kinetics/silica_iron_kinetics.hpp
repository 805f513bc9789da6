// The kinetic sources (g/m3/s) of dissolved silica, particulate biogenic
// silica and iron in every active cell of the current branch. Silica cycles
// closed between water and algae: growth takes dissolved silica, algal
// mortality makes particulate silica, which settles and dissolves back.
// Dissolved silica is also released by sediment decay and from the bed as
// oxygen falls, and carried down sorbed to settling solids; iron settles as
// a particle in oxic water and is released from the bed in anoxic water.
#pragma once

namespace q5 {

class Model;

// Each: precondition JW, KT, UPSTREAM_SEGMENT and DOWNSTREAM_SEGMENT set and
// KINETIC_RATES run for the branch; stores its kinetic source outright and
// leaves SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT for an
// empty range).

// Slots 31-36 and DSI_KINETIC_SOURCE.
void DISSOLVED_SILICA_KINETICS(Model& model);
// Slots 37-39 and PBSI_KINETIC_SOURCE.
void PARTICULATE_SILICA_KINETICS(Model& model);
// Slots 40-41 and FE_KINETIC_SOURCE.
void IRON_KINETICS(Model& model);

}  // namespace q5
