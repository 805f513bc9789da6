// The first pass of a step attempt over every water body and branch: what
// the water surface and the velocities of the second pass need from the
// state at the start of the attempt.
#pragma once

namespace q5 {

class Model;

// For each water body (KT = its surface layer) and each of its branches in
// order, with JW, KT and BRANCH_INDEX set: the boundary columns and branch
// inflow, the hydrostatic pressure and the baroclinic term, the wind stress,
// the junction momentum, the vertical mixing coefficients, the friction and
// explicit momentum terms, the channel-slope term, the area-over-density sums
// and the per-segment sums of the water-surface equation; then the capped and
// convective cell diffusivities of the whole grid.
// The term arrays summed per segment are zeroed over every branch first, so
// layers that no term reaches in this attempt (below a face bottom, under a
// one-layer segment) add nothing.
// Runs after the sources and sinks of the attempt; a repeated attempt runs it
// again from the restored state.
void hydro_first_pass(Model& model);

}  // namespace q5
