// STANDING_BIOMASS_DECAY_1 and _2: the labile and the refractory stock of
// standing dead biomass (g/m3) of every cell KT..KB of the current branch
// lose DLT x their decay flux (slots 138 and 139, g/m3/s, formed by
// KINETIC_RATES at its last update), never below 0; the flux is left as it
// is. Segments with KB < KT are skipped. Each leaves SEGMENT_INDEX at
// DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT for an empty range).
#pragma once

namespace q5 {

class Model;

void STANDING_BIOMASS_DECAY_1(Model& model);
void STANDING_BIOMASS_DECAY_2(Model& model);

}  // namespace q5
