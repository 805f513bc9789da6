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
  auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& w = model.waterbody_work;
  const int jb = g.BRANCH_INDEX;
  const int id = g.DOWNSTREAM_SEGMENT;
  const int d = geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jb);
  g.SEARCH_INDEX = branch_holding_segment(model, d);
  assert(g.SEARCH_INDEX <= g.BRANCH_COUNT);
  const int kth = geomc.WATER_BODY_SURFACE_LAYER(water_body_holding_branch(model, g.SEARCH_INDEX));
  const LinkColumn receiving =
      link_column(model, w.LINK_ELEVATIONS_B, d, g.SEARCH_INDEX, kth, geomc.KB(d), LinkFace::centre);
  const LinkColumn source = link_column(model, w.LINK_ELEVATIONS_A, id, jb, g.KT, geomc.KB(id), LinkFace::downstream);
  spread_link_flow(model, source, receiving, model.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME, jb, w.DOWNSTREAM_LINK_LAYER_FLOW,
                   1.0);
}

void WATERBODY_LINK_INOUT_2(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& w = model.waterbody_work;
  const int jb = g.BRANCH_INDEX;
  const int cus = g.UPSTREAM_SEGMENT;
  const int u = geomc.UPSTREAM_HEAD_SEGMENT(jb);
  g.SEARCH_INDEX = branch_holding_segment(model, u);
  assert(g.SEARCH_INDEX <= g.BRANCH_COUNT);
  const int kth = geomc.WATER_BODY_SURFACE_LAYER(geomc.UPSTREAM_HEAD_WATER_BODY(jb));
  const LinkColumn receiving =
      link_column(model, w.LINK_ELEVATIONS_B, u, g.SEARCH_INDEX, kth, geomc.KB(u), LinkFace::centre);
  const LinkColumn source = link_column(model, w.LINK_ELEVATIONS_A, cus, jb, g.KT, geomc.KB(cus), LinkFace::upstream);
  spread_link_flow(model, source, receiving, model.tvdc.UPSTREAM_HEAD_LAYER_VOLUME, jb, w.UPSTREAM_LINK_LAYER_FLOW,
                   -1.0);
}

}  // namespace q5
