/*
 * Turns what crossed a branch end into source terms of the segment joined to it in another water
 * body. Each entry point looks up the link's two columns, replaces the source column's surface
 * with the one stored for the current branch, and lets place_by_overlap split each source layer's
 * rate over the receiving layers by elevation. Results are added to sourcesink, so earlier
 * contributions stay. The stored surfaces must already be set for the step, as
 * WATERBODY_LINK_HYDRO_5 does for the continued branch.
 */
#include "transport/waterbody_flux.hpp"

#include "state/model.hpp"
#include "transport/waterbody_walk.hpp"

namespace q5 {

namespace {

// Adds sign x the placed shares of transport(k) / DLT to sourcesink(p, r) for
// every receiving layer p the walk reaches. The source column stands at the
// water surface at which the flow link placed the step's flows.
template <class Column>
void add_link_flux(Model& model, LinkColumn source, const LinkColumn& receiving, Real surface, Real sign,
                   const Column& transport, const Span<Real, 2>& sourcesink) {
  const auto& w = model.waterbody_work;
  const Real dlt = model.global.DLT;
  const int r = receiving.segment;
  // source is a copy, so the caller's link keeps its own surface. With that other surface the
  // shares could differ from those of the water, and a uniform field would not stay uniform.
  source.surface = surface;
  // With DLT = 60, a transport of 600 is a rate of 10; split 0.3 to 0.7 it adds 3 and 7, or -3 and
  // -7 when sign is -1.
  place_by_overlap(
      source, w.LINK_ELEVATIONS_A, receiving, w.LINK_ELEVATIONS_B, [&](int k) { return transport(k) / dlt; },
      [&](int p, Real flux) { sourcesink(p, r) += sign * flux; });
}

}  // namespace

template <class Column>
void WATERBODY_DOWNSTREAM_LINK_FLUX(Model& model, const Column& transport, const Span<Real, 2>& sourcesink) {
  const BranchEndLink link = downstream_end_link(model);
  // Indexed by the current branch, not by SEARCH_INDEX, which the lookup has just set to the other
  // one.
  const Real surface = model.waterbody_work.DOWNSTREAM_LINK_SURFACE(model.global.BRANCH_INDEX);
  add_link_flux(model, link.source, link.receiving, surface, 1.0, transport, sourcesink);
}

template <class Column>
void WATERBODY_UPSTREAM_LINK_FLUX(Model& model, const Column& transport, const Span<Real, 2>& sourcesink) {
  const BranchEndLink link = upstream_end_link(model);
  const Real surface = model.waterbody_work.UPSTREAM_LINK_SURFACE(model.global.BRANCH_INDEX);
  // The minus sign makes flow into the branch a loss for the head segment; a negative transport,
  // flowing back, becomes a gain.
  add_link_flux(model, link.source, link.receiving, surface, -1.0, transport, sourcesink);
}

template <class Column>
Real WATERBODY_CONTINUED_BRANCH_FLUX(Model& model, const Column& given_up, Real scale,
                                     const Span<Real, 2>& sourcesink) {
  const BranchEndLink link = continued_branch_link(model);
  const Real surface = model.waterbody_work.CONTINUED_LINK_SURFACE(model.global.BRANCH_INDEX);
  const int cus = link.receiving.segment;
  const auto& w = model.waterbody_work;
  LinkColumn source = link.source;
  source.surface = surface;
  Real total = 0.0;
  place_by_overlap(
      source, w.LINK_ELEVATIONS_A, link.receiving, w.LINK_ELEVATIONS_B, [&](int k) { return given_up(k) * scale; },
      [&](int p, Real flux) {
        sourcesink(p, cus) += flux;
        // Summed from the placed shares, so the returned total matches what sourcesink received.
        total += flux;
      });
  return total;
}

// The templates are defined only here, so another column type needs its own instantiation below
// and a matching extern declaration in the header.
template void WATERBODY_DOWNSTREAM_LINK_FLUX(Model&, const HeatTransportColumn&, const Span<Real, 2>&);
template void WATERBODY_DOWNSTREAM_LINK_FLUX(Model&, const ConstituentTransportColumn&, const Span<Real, 2>&);
template void WATERBODY_UPSTREAM_LINK_FLUX(Model&, const HeatTransportColumn&, const Span<Real, 2>&);
template void WATERBODY_UPSTREAM_LINK_FLUX(Model&, const ConstituentTransportColumn&, const Span<Real, 2>&);
template Real WATERBODY_CONTINUED_BRANCH_FLUX(Model&, const HeatTransportColumn&, Real, const Span<Real, 2>&);
template Real WATERBODY_CONTINUED_BRANCH_FLUX(Model&, const ConstituentTransportColumn&, Real, const Span<Real, 2>&);

}  // namespace q5
