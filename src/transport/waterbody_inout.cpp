#include "transport/waterbody_inout.hpp"

#include "state/model.hpp"
#include "transport/waterbody_walk.hpp"

namespace q5 {

namespace {

// Adds to each receiving layer p the shares of the source-layer flows that lie
// at its elevations, into link_flow(p, r) and, with `sign`, CELL_SOURCE_FLOW(p, r).
// The shares are taken of each layer's vertical extent at the face, so a whole
// layer passes all its flow also on a sloping branch.
void spread_link_flow(Model& model, const LinkColumn& source, const LinkColumn& receiving,
                      const Span<Real, 2>& layer_volume, int jb, Array<Real, 2>& link_flow, Real sign) {
  auto& w = model.waterbody_work;
  const auto& E = w.LINK_ELEVATIONS_A;
  const auto& G = w.LINK_ELEVATIONS_B;
  auto& QSS = model.main.CELL_SOURCE_FLOW;
  const Real dlt = model.global.DLT;
  const int r = receiving.segment;
  Real flow = 0.0;
  struct Visitor {
    const LinkColumn& source;
    const Span<Real, 1>& E;
    const Span<Real, 2>& layer_volume;
    int jb;
    Real dlt;
    Real& flow;
    Array<Real, 2>& link_flow;
    Array<Real, 2>& QSS;
    int r;
    Real sign;
    void piece(int, const LinkPiece& piece) {
      const Real span = link_layer_span(source, E, piece.layer);
      if (span == 0.0) return;  // a layer without thickness passes nothing
      flow += layer_volume(piece.layer, jb) / dlt * (piece.height / span);
    }
    void layer(int p, LinkCase, int) {
      link_flow(p, r) = flow;
      QSS(p, r) += sign * flow;
      flow = 0.0;
    }
  } visitor{source, E, layer_volume, jb, dlt, flow, link_flow, QSS, r, sign};
  walk_overlap(source, E, receiving, G, LinkWalkRules{true}, visitor);
}

}  // namespace

void WATERBODY_LINK_INOUT_1(Model& model) {
  const BranchEndLink link = downstream_end_link(model);
  spread_link_flow(model, link.source, link.receiving, model.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME,
                   model.global.BRANCH_INDEX, model.waterbody_work.DOWNSTREAM_LINK_LAYER_FLOW, 1.0);
}

void WATERBODY_LINK_INOUT_2(Model& model) {
  const BranchEndLink link = upstream_end_link(model);
  spread_link_flow(model, link.source, link.receiving, model.tvdc.UPSTREAM_HEAD_LAYER_VOLUME,
                   model.global.BRANCH_INDEX, model.waterbody_work.UPSTREAM_LINK_LAYER_FLOW, -1.0);
}

}  // namespace q5
