#include "transport/waterbody_inout.hpp"

#include "state/model.hpp"
#include "transport/waterbody_walk.hpp"

namespace q5 {

namespace {

// Adds to each receiving layer p the shares of the source-layer flows that lie
// at its elevations, into link_flow(p, r) and, with `sign`, CELL_SOURCE_FLOW(p, r).
// The shares are taken of each layer's vertical extent at the face, so a whole
// layer passes all its flow also on a sloping branch. The source's water
// surface is kept in `surface` for the flux links of the step, which place
// the heat and mass that passed the branch end in the same shares.
void spread_link_flow(Model& model, const LinkColumn& source, const LinkColumn& receiving,
                      const Span<Real, 2>& layer_volume, int jb, Array<Real, 2>& link_flow, Real sign, Real& surface) {
  const auto& w = model.waterbody_work;
  auto& QSS = model.main.CELL_SOURCE_FLOW;
  const Real dlt = model.global.DLT;
  const int r = receiving.segment;
  surface = source.surface;
  place_by_overlap(
      source, w.LINK_ELEVATIONS_A, receiving, w.LINK_ELEVATIONS_B, [&](int k) { return layer_volume(k, jb) / dlt; },
      [&](int p, Real flow) {
        link_flow(p, r) = flow;
        QSS(p, r) += sign * flow;
      });
}

}  // namespace

void WATERBODY_LINK_INOUT_1(Model& model) {
  const BranchEndLink link = downstream_end_link(model);
  auto& w = model.waterbody_work;
  const int jb = model.global.BRANCH_INDEX;
  spread_link_flow(model, link.source, link.receiving, model.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME, jb,
                   w.DOWNSTREAM_LINK_LAYER_FLOW, 1.0, w.DOWNSTREAM_LINK_SURFACE(jb));
}

void WATERBODY_LINK_INOUT_2(Model& model) {
  const BranchEndLink link = upstream_end_link(model);
  auto& w = model.waterbody_work;
  const int jb = model.global.BRANCH_INDEX;
  spread_link_flow(model, link.source, link.receiving, model.tvdc.UPSTREAM_HEAD_LAYER_VOLUME, jb,
                   w.UPSTREAM_LINK_LAYER_FLOW, -1.0, w.UPSTREAM_LINK_SURFACE(jb));
}

}  // namespace q5
