// Vertical advection of one field through the bottom face of every cell of
// the current branch (segments UPSTREAM_SEGMENT .. DOWNSTREAM_SEGMENT, faces
// K = KT .. KB(I)-1; the bottom face of the bottom cell is never written).
//
// VERTICAL_TRANSPORT_FLUX(K,I) = -W(K,I) TFACE (field units x m/s), the
// negative of the downward advective flux; W >= 0 is flow from layer K down
// into K+1. Vertical diffusion and the implicit share of advection are the
// callers' own column solve; under the ULTIMATE scheme the flux of the column
// passes leaves out the share the solve carries (see below).
#pragma once

#include "core/array.hpp"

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

// The same for the faces of segment i alone, for a caller that walks the
// branch's segments in order itself (each segment rewrites the surface rows,
// and a segment's multipliers read the rows as the segments before it left
// them). Leaves SEGMENT_INDEX alone.
void vertical_quickest_multipliers_of_segment(Model& model, int i);

// The centre spacing (m) of the water body's rows KT and KT+1 of
// VERTICAL_CENTRE_SPACING as the walk of the multipliers over the branch
// leaves them, which is where the limiter of every field takes |COUR| of the
// two surface faces from. Row KT is rewritten by every segment with a face
// below its surface cell, row KT+1 only by a face KT+1 with downward flow; a
// row no segment reaches keeps its value (0 where no segment reads it).
struct SurfaceSpacing {
  Real top = 0.0;     // row KT
  Real second = 0.0;  // row KT+1
};
SurfaceSpacing surface_spacing_after_walk(const Model& model);

// VERTICAL_TRANSPORT_FLUX of TRANSPORTED_FIELD with the multipliers of the step.
void VERTICAL_ADVECTIVE_FLUXES(Model& model);

// The flux of the faces of segment i alone, so that a caller can form a
// column's fluxes where it reads them, while the column is in cache. Leaves
// SEGMENT_INDEX alone.
//
// Under the ULTIMATE scheme the column solve carries the share
// `implicit_share` (the implicit weight theta) of each face's advective flux
// at the new value of the upwind cell, and the flux written is the explicit
// rest -W (TFACE - implicit_share C_upwind), which the column's explicit part
// takes whole (a deferred correction: the limited face value is kept, and
// the implicit share, upwind, is monotone at any step length). TFACE is the
// limited value of the QUICKEST value moved downwind by implicit_share |COUR|
// (TD - TC), which makes up for the upwind cell's change over the step that
// the implicit share adds; with implicit_share 0 the flux is -W TFACE. The
// other schemes ignore `implicit_share`; their flux, -W TFACE, enters the
// explicit part at the share 1 - theta.
void vertical_advective_fluxes_of_segment(const Model& model, int i, Real implicit_share);

// The same with the surface rows' spacing given, as surface_spacing_after_walk
// finds it, so that a caller can form the segment's fluxes right after its
// multipliers, before the walk has reached the branch's last segment.
void vertical_advective_fluxes_of_segment(const Model& model, int i, const SurfaceSpacing& surface,
                                          Real implicit_share);

// The share of VERTICAL_TRANSPORT_FLUX that a column's explicit part takes
// with implicit weight theta: 1 under the ULTIMATE scheme (whose flux is the
// explicit rest already), else 1 - theta.
Real explicit_vertical_share(const Model& model, Real theta);

}  // namespace q5
