// The flux links: heat or one constituent carried across a branch end into or
// out of the head segment in another water body. The head segment takes what
// the branch end gave or took layer by layer in the last accepted step,
// placed over its own layers in the shares in which the flow links of the
// step placed that step's water, so the link keeps every layer's heat and
// mass and a uniform field stays uniform across it.
#pragma once

#include "core/array.hpp"
#include "core/layer_column.hpp"

namespace q5 {

class Model;

// What passed each layer k of the branch end in the last accepted step
// (units of the field x m3): a column of UPSTREAM_HEAD_HEAT_TRANSPORT_DLT or
// DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT (layer, branch), or of a constituent's
// UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT or DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT
// (layer, constituent, branch); for the end-to-end join the rates
// DOWNSTREAM_HEAD_HEAT_FLUX or DOWNSTREAM_HEAD_CONSTITUENT_FLUX (units x m3/s).
using HeatTransportColumn = LayerColumn<const Real, 2>;
using ConstituentTransportColumn = LayerColumn<const Real, 3>;

// WATERBODY_DOWNSTREAM_LINK_FLUX: for the current BRANCH_INDEX (JB), KT and
// DOWNSTREAM_SEGMENT (ID), adds to sourcesink(p, d) at the downstream head
// segment d (units x m3/s) the shares of transport(k) / DLT that the flow link
// WATERBODY_LINK_INOUT_1 of the step gave p of the flow of branch-end layer k
// (positive into d). Sets SEARCH_INDEX to the branch holding d.
template <class Column>
void WATERBODY_DOWNSTREAM_LINK_FLUX(Model& model, const Column& transport, const Span<Real, 2>& sourcesink);

// WATERBODY_UPSTREAM_LINK_FLUX: the same at the upstream end: subtracts from
// sourcesink(p, u) at u = UPSTREAM_HEAD_SEGMENT(JB) the shares of
// transport(k) / DLT (positive from u into the branch) that
// WATERBODY_LINK_INOUT_2 of the step gave p, from the current UPSTREAM_SEGMENT.
template <class Column>
void WATERBODY_UPSTREAM_LINK_FLUX(Model& model, const Column& transport, const Span<Real, 2>& sourcesink);

// A branch that continues, end to end, the last segment u of a branch of
// another water body (the current BRANCH_INDEX, KT, UPSTREAM_SEGMENT CUS):
// adds to sourcesink(p, CUS) what u's last face let out, given_up(k) (units x
// m3/s) x scale in each layer k of the feeding branch: its
// DOWNSTREAM_HEAD_HEAT_FLUX or a constituent's DOWNSTREAM_HEAD_CONSTITUENT_FLUX
// (scale 1) when its step came first, or, when it comes after, its
// DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT or DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT
// of the last accepted step (scale 1/DLT). They are shared over the layers p of CUS at the feeding
// surface kept by WATERBODY_LINK_HYDRO_5, in the shares in which that link
// shared the face's flow. Whichever water body's step runs first, these are
// the flows this branch's continuity took: the feeding branch's of this step
// when it comes first, of its last accepted step when it comes after. Returns
// the sum (units x m3/s). Sets SEARCH_INDEX to the branch holding u.
template <class Column>
Real WATERBODY_CONTINUED_BRANCH_FLUX(Model& model, const Column& given_up, Real scale,
                                     const Span<Real, 2>& sourcesink);

extern template void WATERBODY_DOWNSTREAM_LINK_FLUX(Model&, const HeatTransportColumn&, const Span<Real, 2>&);
extern template void WATERBODY_DOWNSTREAM_LINK_FLUX(Model&, const ConstituentTransportColumn&, const Span<Real, 2>&);
extern template void WATERBODY_UPSTREAM_LINK_FLUX(Model&, const HeatTransportColumn&, const Span<Real, 2>&);
extern template void WATERBODY_UPSTREAM_LINK_FLUX(Model&, const ConstituentTransportColumn&, const Span<Real, 2>&);
extern template Real WATERBODY_CONTINUED_BRANCH_FLUX(Model&, const HeatTransportColumn&, Real, const Span<Real, 2>&);
extern template Real WATERBODY_CONTINUED_BRANCH_FLUX(Model&, const ConstituentTransportColumn&, Real,
                                                     const Span<Real, 2>&);

}  // namespace q5
