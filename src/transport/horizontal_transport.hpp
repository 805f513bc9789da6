// Horizontal advection and diffusion of one field through the downstream face
// of every cell of the current branch (faces I = UPSTREAM_SEGMENT ..
// DOWNSTREAM_SEGMENT-1, layers KT .. KB(I)); the boundary faces of the branch
// are left to the callers.
//
// HORIZONTAL_TRANSPORT_FLUX(K,I) = D1 V1 + D2 V2 + D3 V3 - U(K,I) TFACE
// (field units x m/s): dispersion times the gradient minus velocity times the
// face value, the negative of the flux in the downstream direction. V1..V3 are
// the stencil values (position 2 upwind); TFACE the upwind value, the
// QUICKEST value or its ULTIMATE-limited form, by the water body's scheme.
#pragma once

namespace q5 {

class Model;

// Per-face multipliers of the step from U, LONGITUDINAL_DISPERSION and DLT:
// diffusion multipliers D1..D3 (m/s), QUICKEST face multipliers F1..F3 (-)
// and the face's stencil segments and |COUR| (HORIZONTAL_STENCIL_SEGMENT_1..3,
// HORIZONTAL_COURANT_MAGNITUDE), which depend on the flow and the geometry
// only and so serve every field of the step; the limiter reads the upwind
// segment's ULTIMATE ratio and weights as they are. Called once per branch
// and accepted step, by the temperature step only. Reads JW, KT,
// UPSTREAM_SEGMENT, DOWNSTREAM_SEGMENT; uses SEGMENT_INDEX as loop counter.
void HORIZONTAL_TRANSPORT_MULTIPLIERS(Model& model);

// HORIZONTAL_TRANSPORT_FLUX of the field TRANSPORTED_FIELD with the
// multipliers of the step. Same current indices as the multipliers.
void HORIZONTAL_ADVECTIVE_DIFFUSIVE_FLUXES(Model& model);

// Both of the above, segment by segment: the fluxes of a segment's faces
// read its multipliers right after they are formed, while they are in cache
// (each face's multipliers and flux are the same as from the two calls).
void HORIZONTAL_MULTIPLIERS_AND_FLUXES(Model& model);

}  // namespace q5
