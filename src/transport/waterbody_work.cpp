/*
 * Sizes and zeroes the work arrays of the water-body links from the model's counts, and releases
 * them again; the counts must be set first.
 */
#include "transport/waterbody_work.hpp"

#include "state/model.hpp"

namespace q5 {

void WATERBODY(Model& model) {
  auto& w = model.waterbody_work;
  const Int L = model.global.LAYER_COUNT;
  const Int S = model.global.SEGMENT_COUNT;
  const Int C = model.global.CONSTITUENT_COUNT;

  w.LINK_ELEVATIONS_A.create(L);
  w.LINK_ELEVATIONS_B.create(L);
  w.LINK_CONSTITUENT_SUMS.create(C);
  // Layer by segment, since a link stores its flow under the receiving layer and head segment; the
  // surfaces are kept per branch.
  w.UPSTREAM_LINK_LAYER_FLOW.create(L, S);
  w.DOWNSTREAM_LINK_LAYER_FLOW.create(L, S);
  w.UPSTREAM_LINK_SURFACE.create(model.global.BRANCH_COUNT);
  w.DOWNSTREAM_LINK_SURFACE.create(model.global.BRANCH_COUNT);
  w.CONTINUED_LINK_SURFACE.create(model.global.BRANCH_COUNT);
  // No flow crosses a link before the first sources-and-sinks step.
  w.for_each_array([](auto& array) { array.fill(0.0); });
}

void DEALLOCATE_WATERBODY(Model& model) {
  model.waterbody_work.for_each_array([](auto& array) { array.release(); });
}

}  // namespace q5
