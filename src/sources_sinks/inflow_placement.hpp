// Placement of inflow slots over the layers of their receiving segment, the
// distributed tributary of a branch, and the momentum that inflows bring in.
//
// A slot placed by density enters at the first layer from the surface at least
// as dense as itself and spreads from there upward to the surface, each layer
// taking up to half its volume of the step's inflow volume, then downward from
// the layer below; what is left once the bottom is passed goes to the surface
// layer. A slot between two elevations (" SPECIFY") and any other slot spread
// over their layer range (the layers holding the two elevations, within the
// water column; or the whole column) in proportion to the layer areas.
//
// Receiving segment I = max(ITR, CUS): a slot upstream of the branch's first
// active segment enters that segment.
#pragma once

namespace q5 {

class Model;

// Places every slot JT = 1..TRIBUTARY_COUNT_THIS_STEP of the current branch
// BRANCH_INDEX of the current water body JW (surface layer KT):
// TRIBUTARY_TOP_LAYER, TRIBUTARY_BOTTOM_LAYER, TRIBUTARY_LAYER_FRACTION (of
// layers KT..KB(I), summing to 1 over the placement range), and
// CELL_SOURCE_FLOW(K, I) += QTR x fraction (m3/s).
void place_tributary_slots(Model& model);

// The distributed tributary of the current branch, spread over the surface
// cells CUS..DS in proportion to their surface area:
// SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW (m3/s), CELL_SOURCE_FLOW(KT, I) += it.
void place_distributed_tributary(Model& model);

// LATERAL_INFLOW_MOMENTUM(K, I) += |QTR| x fraction (m3/s) of every slot in
// use, over the layers KT..FACE_BOTTOM_LAYER(I) of its receiving segment.
void add_inflow_momentum(Model& model);

}  // namespace q5
