// The water-body coupling component's private work state: the layer-boundary
// elevations of the two columns of the link in hand, the per-constituent sums
// of the ghost-value links, and the per-layer flows across each link (with
// the branch end's water surface they were placed at) between the
// sources-and-sinks step and the flux links of the same time step.
#pragma once

#include "core/array.hpp"

namespace q5 {

struct WaterbodyWork {
  Array<Real, 1> LINK_ELEVATIONS_A{"LINK_ELEVATIONS_A"};          // (LAYER_COUNT) m, boundaries of one column; scratch
  Array<Real, 1> LINK_ELEVATIONS_B{"LINK_ELEVATIONS_B"};          // (LAYER_COUNT) m, boundaries of the other column; scratch
  Array<Real, 1> LINK_CONSTITUENT_SUMS{"LINK_CONSTITUENT_SUMS"};  // (CONSTITUENT_COUNT) weighted sums; scratch
  Array<Real, 2> UPSTREAM_LINK_LAYER_FLOW{"UPSTREAM_LINK_LAYER_FLOW"};      // (LAYER_COUNT, SEGMENT_COUNT) m3/s,
                                                                          // from layer k of head segment u into the branch
  Array<Real, 2> DOWNSTREAM_LINK_LAYER_FLOW{"DOWNSTREAM_LINK_LAYER_FLOW"};  // (LAYER_COUNT, SEGMENT_COUNT) m3/s,
                                                                          // into layer k of head segment d from the branch
  Array<Real, 1> UPSTREAM_LINK_SURFACE{"UPSTREAM_LINK_SURFACE"};      // (BRANCH_COUNT) m, water surface at the branch's
                                                                    // upstream face when the flow link placed its flows
  Array<Real, 1> DOWNSTREAM_LINK_SURFACE{"DOWNSTREAM_LINK_SURFACE"};  // (BRANCH_COUNT) m, the same at the downstream face
  Array<Real, 1> CONTINUED_LINK_SURFACE{"CONTINUED_LINK_SURFACE"};    // (BRANCH_COUNT) m, water surface at the last face
                                                                    // of the branch another branch continues end to
                                                                    // end, when the ghost-velocity link placed its flows

  template <class F>
  void for_each_array(F&& f) {
    f(LINK_ELEVATIONS_A);
    f(LINK_ELEVATIONS_B);
    f(LINK_CONSTITUENT_SUMS);
    f(UPSTREAM_LINK_LAYER_FLOW);
    f(DOWNSTREAM_LINK_LAYER_FLOW);
    f(UPSTREAM_LINK_SURFACE);
    f(DOWNSTREAM_LINK_SURFACE);
    f(CONTINUED_LINK_SURFACE);
  }
};

}  // namespace q5
