#include "transport/waterbody_flux.hpp"

#include "state/model.hpp"
#include "transport/waterbody_walk.hpp"

namespace q5 {

namespace {

// Adds sign x F(p) x mean(p) to sourcesink(p, r) for every receiving layer p
// the walk reaches. The mean is of values(k, c) in the upwind column c, which
// the sign of the flow picks (`with_flow` when F >= 0, `against_flow` otherwise);
// the weights are those of the source segment s.
void add_link_flux(Model& model, const LinkColumn& source, const LinkColumn& receiving, const Array<Real, 2>& link_flow,
                   int with_flow, int against_flow, Real sign, const Span<Real, 2>& values,
                   const Span<Real, 2>& sourcesink) {
  const auto& w = model.waterbody_work;
  const auto& B = model.geomc.LAYER_WIDTH;
  const auto& A = model.geomc.LAYER_AREA;
  struct Visitor {
    const LinkColumn& source;
    const LinkColumn& receiving;
    const Array<Real, 2>& link_flow;
    const Span<Real, 2>& values;
    const Span<Real, 2>& sourcesink;
    const Array<Real, 2>& B;
    const Array<Real, 2>& A;
    int with_flow, against_flow;
    Real sign;
    Real weighted = 0.0, weights = 0.0;
    int single_layer = 0;

    int upwind(int p) const { return link_flow(p, receiving.segment) >= 0.0 ? with_flow : against_flow; }
    void piece(int p, const LinkPiece& piece) {
      const int s = source.segment;
      const Real weight = piece.whole_surface ? A(piece.layer, s) : piece.height * B(piece.layer, s);
      weighted += weight * values(piece.layer, upwind(p));
      weights += weight;
      single_layer = piece.layer;
    }
    void layer(int p, LinkCase kind, int standing) {
      const int c = upwind(p);
      Real mean = values(single_layer, c);
      // no positive weight: the value of the layer the walk stands in
      if (kind == LinkCase::multi) mean = weights > 0.0 ? weighted / weights : values(standing, c);
      sourcesink(p, receiving.segment) += sign * link_flow(p, receiving.segment) * mean;
      weighted = weights = 0.0;
    }
  } visitor{source, receiving, link_flow, values, sourcesink, B, A, with_flow, against_flow, sign};
  walk_overlap(source, w.LINK_ELEVATIONS_A, receiving, w.LINK_ELEVATIONS_B, LinkWalkRules{true}, visitor);
}

}  // namespace

void WATERBODY_DOWNSTREAM_LINK_FLUX(Model& model, const Span<Real, 2>& values, const Span<Real, 2>& sourcesink) {
  const int id = model.global.DOWNSTREAM_SEGMENT;
  const BranchEndLink link = downstream_end_link(model);
  add_link_flux(model, link.source, link.receiving, model.waterbody_work.DOWNSTREAM_LINK_LAYER_FLOW, id, id + 1, 1.0,
                values, sourcesink);
}

void WATERBODY_UPSTREAM_LINK_FLUX(Model& model, const Span<Real, 2>& values, const Span<Real, 2>& sourcesink) {
  const int cus = model.global.UPSTREAM_SEGMENT;
  const BranchEndLink link = upstream_end_link(model);
  add_link_flux(model, link.source, link.receiving, model.waterbody_work.UPSTREAM_LINK_LAYER_FLOW, cus - 1, cus, -1.0,
                values, sourcesink);
}

}  // namespace q5
