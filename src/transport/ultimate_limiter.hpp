// The ULTIMATE face limiter of the QUICKEST scheme: keeps the face value of a
// transported field between its upwind neighbours where the field has a sharp
// front, so that advection makes no new extremes.
//
// Stencil values V1, V2, V3 in index order (V2 the upwind cell, TC = V2), the
// far-upstream value TU and the downwind value TD, the QUICKEST face value TQ,
// the ratio R of the centre spacings across the upwind cell (and 1/R - R), its curvature
// weights c1..c3 (c . V is its second difference scaled by its length squared)
// and |COUR|, the Courant number the bounds hold the upwind cell to: the
// face's own, or the cell's whole outflow in the step where that is larger.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/array.hpp"
#include "core/layer_column.hpp"

namespace q5 {

struct LimiterStencil {
  Real v1, v2, v3;  // field values of positions 1..3
  Real tu, td;      // far-upstream and downwind values
  Real tq;          // QUICKEST face value
  bool negative;    // the face velocity is negative (flow toward the lower index)
  Real r;           // spacing ratio of the upwind cell
  Real r_excess;    // 1/r - r, a geometry factor the caller may hold ready
  Real c1, c2, c3;  // curvature weights of the upwind cell
  Real abs_cour;    // |Courant number| of the bounds
};

// The field's part of a face's stencil: the values of positions 1..3, the
// QUICKEST face value and the flow sign, which makes position 3 or position 1
// the far-upstream value. The geometry (r .. abs_cour) is the caller's to set.
inline LimiterStencil field_stencil(Real v1, Real v2, Real v3, Real tq, bool negative) {
  LimiterStencil s{};
  s.v1 = v1;
  s.v2 = v2;
  s.v3 = v3;
  s.tu = negative ? v3 : v1;
  s.td = negative ? v1 : v3;
  s.tq = tq;
  s.negative = negative;
  return s;
}

// The limited face value TFACE of one face (V = Real) or of the two faces of
// a pair (V = LayerPair), written once without branches so that each face of
// a pair is worked exactly as alone. Where the upwind value is an extremum of
// the three cells, or the field is flat, the face carries it. Elsewhere the
// face takes the QUICKEST value where that lies between TC and TREF, the
// nearer of the downwind value and TNORM (the value that empties the upwind
// cell down to, or fills it up to, its far-upstream value in the step), and
// the mean of TC and TREF where it does not.
//
// The extremum is judged on the values themselves as well as on the
// curvature: the curvature is scaled by the upwind cell's own length and DEL
// by its centre spacings, so where a cell is shorter than its neighbours a
// peak can pass the curvature test, and its face would take more than the
// cell holds. Every face is held to the bounds, also where the curvature is
// small against DEL: on unequal lengths the QUICKEST value can leave them
// there. A falling field takes the same bounded fall-back as a rising one: a
// face value of 0 for a non-positive QUICKEST value would lie outside
// TREF..TC (below-zero temperatures of salt water, or any field that is not
// >= 0) and make the upwind cell overshoot.
template <class V, class Stencil>
V limited_face_value(const Stencil& s, const V& tu, const V& td) {
  const V one = V{} + 1.0;
  const V tc = s.v2;
  const V curvature = magnitude(s.c1 * s.v1 + s.c2 * s.v2 + s.c3 * s.v3);
  const V del = (s.negative ? -one : one) * (s.r * s.v3 + s.r_excess * s.v2 - s.v1 / s.r);
  const auto between = (tc - tu) * (td - tc) > 0.0;
  const auto extremum = (between == 0) | (curvature >= magnitude(del));
  // TNORM, TREF and whether TQ lies within TC..TREF, for a rising field
  // (DEL > 0) and for a falling one.
  const V tnorm = tu + (tc - tu) / s.abs_cour;
  const V rising_tref = tc > tnorm ? td : (td < tnorm ? td : tnorm);
  const V falling_tref = tnorm > tc ? td : (tnorm < td ? td : tnorm);
  const auto rising = del > 0.0;
  const V tref = rising ? rising_tref : falling_tref;
  const auto inside = rising ? (tc <= s.tq) & (s.tq <= tref) : (tref <= s.tq) & (s.tq <= tc);
  const V bounded = inside ? s.tq : 0.5 * (tc + tref);
  // In still water the face carries nothing, whatever its value.
  const V moving = s.abs_cour > 0.0 ? bounded : V{};
  return extremum ? tc : moving;
}

// The limited face value TFACE (field units) of one face.
inline Real ultimate_face_value(const LimiterStencil& s) { return limited_face_value<Real>(s, s.tu, s.td); }

// The faces of two neighbouring layers at once: the field's values and the
// geometry of each face in its lane of a LayerPair, `negative` true in a lane
// whose face velocity is negative.
struct LimiterStencilPair {
  LayerPair v1, v2, v3;
  LayerPair tq;
  LayerMask negative;
  LayerPair r, r_excess, c1, c2, c3;
  LayerPair abs_cour;
};

// The field's part of the stencils of a pair; the geometry is the caller's to set.
inline LimiterStencilPair field_stencil(LayerPair v1, LayerPair v2, LayerPair v3, LayerPair tq, LayerMask negative) {
  LimiterStencilPair s{};
  s.v1 = v1;
  s.v2 = v2;
  s.v3 = v3;
  s.tq = tq;
  s.negative = negative;
  return s;
}

// TFACE of the two faces of a pair, each exactly as alone.
inline LayerPair ultimate_face_value(const LimiterStencilPair& s) {
  return limited_face_value<LayerPair>(s, s.negative ? s.v3 : s.v1, s.negative ? s.v1 : s.v3);
}

}  // namespace q5
