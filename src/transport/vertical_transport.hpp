// Vertical advection of one field through the bottom face of every cell of
// the current branch (segments UPSTREAM_SEGMENT .. DOWNSTREAM_SEGMENT, faces
// K = KT .. KB(I)-1; the bottom face of the bottom cell is never written).
//
// VERTICAL_TRANSPORT_FLUX(K,I) = -W(K,I) TFACE (field units x m/s), the
// negative of the downward advective flux; W >= 0 is flow from layer K down
// into K+1. Vertical diffusion and the implicit share of advection are the
// callers' own column solve.
#pragma once

namespace q5 {

class Model;

// Per-face QUICKEST multipliers F1..F3 (-) and ULTIMATE cell ratio and
// weights from VERTICAL_VELOCITY, QUICKEST_VERTICAL_DIFFUSIVITY, DLT and the
// actual thicknesses H1 and centre distances of each segment's surface
// layers, which rewrite the water body's rows KT and KT+1 of the vertical
// geometry; and the face's stencil layers (VERTICAL_STENCIL_LAYER_1..3), which
// serve every field of the step. Nothing for an upwind water body.
// Temperature step only.
void VERTICAL_QUICKEST_MULTIPLIERS(Model& model);

// VERTICAL_TRANSPORT_FLUX of TRANSPORTED_FIELD with the multipliers of the step.
void VERTICAL_ADVECTIVE_FLUXES(Model& model);

// The same for the faces of segment i alone, so that a caller can form a
// column's fluxes where it reads them, while the column is in cache. Leaves
// SEGMENT_INDEX alone.
void vertical_advective_fluxes_of_segment(const Model& model, int i);

}  // namespace q5
