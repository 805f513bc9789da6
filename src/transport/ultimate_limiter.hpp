// The ULTIMATE face limiter of the QUICKEST scheme: keeps the face value of a
// transported field between its upwind neighbours where the field has a sharp
// front, so that advection makes no new extremes.
//
// Stencil values V1, V2, V3 in index order (V2 the upwind cell, TC = V2), the
// far-upstream value TU and the downwind value TD, the QUICKEST face value TQ,
// the ratio R of the centre spacings across the upwind cell (and 1/R - R), its curvature
// weights c1..c3 (c . V is its second difference scaled by its length squared)
// and |COUR|, the magnitude of the face's Courant number.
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
  Real abs_cour;    // |Courant number| of the face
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

// TFACE of a face where the field is not smooth: its curvature (c . V, as a
// magnitude) exceeds 0.6 |DEL|, DEL the signed difference across the upwind
// cell.
inline Real bounded_face_value(const LimiterStencil& s, Real curvature, Real del) {
  const Real tc = s.v2;
  const bool extremum = curvature >= std::abs(del);
  if (extremum) return tc;
  if (!(s.abs_cour > 0.0)) return 0.0;
  const Real tnorm = s.tu + (tc - s.tu) / s.abs_cour;
  if (del > 0.0) {
    const Real tref = tc > tnorm ? s.td : std::min(tnorm, s.td);
    const bool inside = tc <= s.tq && s.tq <= tref;
    return inside ? s.tq : 0.5 * (tc + tref);
  }
  // A falling field takes the same bounded fall-back as a rising one; a face
  // value of 0 for a non-positive QUICKEST value would lie outside TREF..TC
  // (below-zero temperatures of salt water, or any field that is not >= 0)
  // and make the upwind cell overshoot.
  const Real tref = tnorm > tc ? s.td : std::max(tnorm, s.td);
  const bool inside = tref <= s.tq && s.tq <= tc;
  return inside ? s.tq : 0.5 * (tc + tref);
}

// The limited face value TFACE (field units).
inline Real ultimate_face_value(const LimiterStencil& s) {
  const Real curvature = std::abs(s.c1 * s.v1 + s.c2 * s.v2 + s.c3 * s.v3);
  const Real sigma = s.negative ? -1.0 : 1.0;
  const Real del = sigma * (s.r * s.v3 + s.r_excess * s.v2 - s.v1 / s.r);
  const bool smooth = curvature <= 0.6 * std::abs(del);
  if (smooth) return s.tq;
  return bounded_face_value(s, curvature, del);
}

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

// The face of one lane of a pair, as a stencil of its own.
inline LimiterStencil lane(const LimiterStencilPair& s, int n) {
  LimiterStencil one = field_stencil(s.v1[n], s.v2[n], s.v3[n], s.tq[n], s.negative[n] != 0);
  one.r = s.r[n];
  one.r_excess = s.r_excess[n];
  one.c1 = s.c1[n];
  one.c2 = s.c2[n];
  one.c3 = s.c3[n];
  one.abs_cour = s.abs_cour[n];
  return one;
}

// TFACE of the two faces of a pair, each exactly as alone. Most faces of a
// field lie where it is smooth and take their QUICKEST value; that test is
// made for both faces in one pass, and a face that fails it goes on alone
// with the curvature and DEL of the pass. Always inlined: called out of line,
// the stencil goes through memory, which costs more than the pair saves.
[[gnu::always_inline]] inline LayerPair ultimate_face_value(const LimiterStencilPair& s) {
  const LayerPair curvature = magnitude(s.c1 * s.v1 + s.c2 * s.v2 + s.c3 * s.v3);
  const LayerPair sigma = s.negative ? LayerPair{-1.0, -1.0} : LayerPair{1.0, 1.0};
  const LayerPair del = sigma * (s.r * s.v3 + s.r_excess * s.v2 - s.v1 / s.r);
  const LayerMask smooth = curvature <= 0.6 * magnitude(del);
  if (smooth[0] && smooth[1]) return s.tq;
  const auto face = [&](int n) { return smooth[n] ? s.tq[n] : bounded_face_value(lane(s, n), curvature[n], del[n]); };
  return LayerPair{face(0), face(1)};
}

}  // namespace q5
