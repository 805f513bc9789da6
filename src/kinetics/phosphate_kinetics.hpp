// PHOSPHATE_KINETICS: the kinetic source of dissolved phosphate (g/m3/s) in
// every active cell of the current branch: the nutrient family's terms
// (uptake and respiration of the living groups, release by CBOD, organic
// matter, sediment and zooplankton, anoxic release from the bed) and the net
// settling of phosphate sorbed to suspended solids and iron.
#pragma once

namespace q5 {

class Model;

// Precondition: JW, KT, UPSTREAM_SEGMENT and DOWNSTREAM_SEGMENT are set and
// KINETIC_RATES has run for the branch. Writes the phosphate flux slots 3-14,
// 100 and 101, PO4_CBOD_SOURCE, PO4_ZOOPLANKTON_SOURCE and PO4_KINETIC_SOURCE
// (outright). Leaves SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT
// for an empty range) and, with zooplankton, ZOOPLANKTON_INDEX one past the
// last group.
void PHOSPHATE_KINETICS(Model& model);

}  // namespace q5
