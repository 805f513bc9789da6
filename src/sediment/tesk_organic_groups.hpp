// The user's organic groups of the sediment: each decays in the aerobic
// layer 1 while the bottom water holds oxygen, moves between the two layers
// with the pore water, exchanges with its CBOD group of the bottom cell (the
// same number) while the bed is aerobic, and leaves with expelled pore water.
// The exchanges are balanced at the new values of the step, as the other
// layer pairs of the diagenesis are.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;
struct SedimentSegment;

// First call of the diagenesis: every group's concentration (both layers),
// decay rate and temperature coefficient from the group regions, applied in
// order so that a later region wins; segments in no region keep 0.
void TESK_ORGANIC_GROUPS_SET_UP(Model& model);

// One step of the groups of segment `w.segment` with the flux solution's
// surface transfer velocity `s` and layer exchange velocity `KL12` (m/day).
// Fills SEDIMENT_ORGANIC_GROUP_FLUX with each group's flux to the water
// (g/m2/day) and returns the oxygen the decay takes (g/m3/day, added to the
// solution's uptake before it is made per second).
Real TESK_ORGANIC_GROUPS_DECAY_ENTRY(Model& model, const SedimentSegment& w, Real s, Real KL12);

}  // namespace q5
