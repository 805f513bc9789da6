// ALGAE_KINETICS: the net source or sink of one algal group in every active
// cell of the current branch, from the rates that the algal stage of
// KINETIC_RATES left (growth, excretion, mortality, respiration, settling)
// and the grazing of all zooplankton groups:
//   source = (growth - excretion - mortality - respiration) x c + settling - grazing
// in g/m3/s, stored in ALGAE_KINETIC_SOURCE(K, I, group).
#pragma once

namespace q5 {

class Model;

// Precondition: JW, KT, UPSTREAM_SEGMENT and DOWNSTREAM_SEGMENT are set and
// KINETIC_RATES has run for the branch. `ja` is the 1-based algal group.
// Clears ALGAE_GRAZING_LOSS of the group in every layer of the branch's
// segments, then fills it (with zooplankton) and the source in the active
// cells. Leaves SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT for
// an empty range) and, with zooplankton, ZOOPLANKTON_INDEX at
// ZOOPLANKTON_GROUP_COUNT + 1.
void ALGAE_KINETICS(Model& model, int ja);

}  // namespace q5
