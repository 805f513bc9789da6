// The flux links: heat or one constituent carried across a branch end into or
// out of the head segment in another water body, with the flows that the flow
// links placed in that segment's layers in the same step.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// WATERBODY_DOWNSTREAM_LINK_FLUX: for the current BRANCH_INDEX (JB), KT and
// DOWNSTREAM_SEGMENT (ID), adds to sourcesink(p, d) at the downstream head
// segment d the advective flux F x C (units of values x m3/s), with
// F = DOWNSTREAM_LINK_LAYER_FLOW(p, d) and C the mean of values over the
// branch-end layers at p's elevations, taken in the upwind column (ID when
// F >= 0, the boundary column ID+1 otherwise), weighted by piece height x
// width of ID (the surface layer as p's first piece by its whole area).
// Sets SEARCH_INDEX to the branch holding d.
void WATERBODY_DOWNSTREAM_LINK_FLUX(Model& model, const Span<Real, 2>& values, const Span<Real, 2>& sourcesink);

// WATERBODY_UPSTREAM_LINK_FLUX: the same at the upstream end: subtracts
// Y x C from sourcesink(p, u) at u = UPSTREAM_HEAD_SEGMENT(JB), with
// Y = UPSTREAM_LINK_LAYER_FLOW(p, u) and the upwind column CUS-1 (Y >= 0) or
// CUS, weighted by the widths of CUS = UPSTREAM_SEGMENT.
void WATERBODY_UPSTREAM_LINK_FLUX(Model& model, const Span<Real, 2>& values, const Span<Real, 2>& sourcesink);

}  // namespace q5
