// The flow links of the sources and sinks: the water that passed a branch end
// in the last accepted step, spread over the layers of the head segment in
// another water body by elevation overlap.
#pragma once

namespace q5 {

class Model;

// WATERBODY_LINK_INOUT_1: for the current BRANCH_INDEX (JB), JW, KT and
// DOWNSTREAM_SEGMENT (ID), the head segment d = DOWNSTREAM_HEAD_SEGMENT_CURRENT(JB)
// receives in each layer p the shares of the branch-end layer flows
// Q(k) = DOWNSTREAM_HEAD_LAYER_VOLUME(k,JB) / DLT (m3/s) that lie at p's
// elevations, each share Q(k) x piece height / the layer's vertical extent at
// the face; d's bottom layer also takes the flow of branch layers below it.
// Writes DOWNSTREAM_LINK_LAYER_FLOW(p,d) (m3/s, positive into d), adds it to
// CELL_SOURCE_FLOW(p,d) (m3/s); sets SEARCH_INDEX to the branch holding d.
void WATERBODY_LINK_INOUT_1(Model& model);

// WATERBODY_LINK_INOUT_2: the same at the upstream end: from the current
// UPSTREAM_SEGMENT (CUS) and UPSTREAM_HEAD_LAYER_VOLUME(k,JB) (positive from the
// head segment u = UPSTREAM_HEAD_SEGMENT(JB) into the branch) into
// UPSTREAM_LINK_LAYER_FLOW(p,u) (m3/s), subtracted from CELL_SOURCE_FLOW(p,u).
void WATERBODY_LINK_INOUT_2(Model& model);

}  // namespace q5
