#include "transport/horizontal_transport.hpp"

#include <cmath>

#include "state/model.hpp"
#include "transport/ultimate_limiter.hpp"

namespace q5 {

namespace {
// The QUICKEST curvature constant of the horizontal faces, as the scheme has
// always used it (not exactly 1/6).
constexpr Real QUICKEST_SIXTH = 0.1666667;

// QUICKEST face multiplier of one stencil position: its linear weight p plus
// the curvature correction (t - COUR q / 2) / r, with t = 2 e2^2 (ALPHA -
// (1 - COUR^2) / 6), q the position's Courant factor and r its curvature factor.
inline Real face_multiplier(Real p, Real t, Real cour, Real q, Real r) { return p + (t - 0.5 * cour * q) / r; }

// The segments of the stencil positions 1..3 of face (k, i), position 2 the
// upwind cell. Toward the higher index the stencil is i-1, i, i+1; a closed
// upstream neighbour (flow away from the face, below its bottom or behind a
// weir) repeats i, and a weir at the face repeats i downstream. Against it the
// stencil is i, i+1, i+2, with i+1 repeated when i+2 is closed or outside the
// branch, and i throughout when the face itself is a weir.
struct StencilSegments {
  int s1, s2, s3;
};

template <class Velocity, class Bottom, class Weir>
StencilSegments stencil_segments(const Velocity& U, const Bottom& KB, const Weir& weir, int k, int i, int id) {
  if (U(k, i) >= 0.0) {
    const bool closed_upstream = U(k, i - 1) <= 0.0 || k > KB(i - 1) || weir(k, i - 1);
    return {closed_upstream ? i : i - 1, i, weir(k, i) ? i : i + 1};
  }
  if (weir(k, i)) return {i, i, i};
  const bool closed_upstream = U(k, i + 2) >= 0.0 || k > KB(i + 2) || i + 1 == id || weir(k, i + 1);
  return {i, i + 1, closed_upstream ? i + 1 : i + 2};
}

}  // namespace

namespace {

// Upwind diffusion multipliers of the faces of segment i.
void upwind_multipliers(Model& model, int i) {
  const auto& g = model.global;
  const auto& U = model.main.U;
  const auto& DX = model.trans.LONGITUDINAL_DISPERSION;
  const auto& KB = model.geomc.KB;
  auto& w = model.transport_work;
  const int kb = KB(i);
  for (int k = g.KT; k <= kb; ++k) {
    const Real t = DX(k, i) / w.HORIZONTAL_CENTRE_SPACING(k, i);
    if (U(k, i) >= 0.0) {
      w.HORIZONTAL_DIFFUSION_MULTIPLIER_2(k, i) = -t;
      w.HORIZONTAL_DIFFUSION_MULTIPLIER_3(k, i) = t;
    } else {
      w.HORIZONTAL_DIFFUSION_MULTIPLIER_1(k, i) = -t;
      w.HORIZONTAL_DIFFUSION_MULTIPLIER_2(k, i) = t;
    }
  }
}

// QUICKEST multipliers, stencil and |COUR| of the faces of segment i whose
// flow runs in direction d, from that direction's geometry (one direction a
// pass, so that the geometry of the pass is a column the loop walks down).
void quickest_multipliers(Model& model, int i, int d) {
  const auto& g = model.global;
  const auto& U = model.main.U;
  const auto& DX = model.trans.LONGITUDINAL_DISPERSION;
  const auto& KB = model.geomc.KB;
  const auto& s = model.geomc.SEGMENT_CENTRE_DISTANCE;
  const auto& weir = model.structures.INTERNAL_WEIR_CELL;
  auto& w = model.transport_work;
  const Real dlt = g.DLT;
  const int id = g.DOWNSTREAM_SEGMENT;
  const bool downstream_pass = d == 1;
  const int kb = KB(i);
  for (int k = g.KT; k <= kb; ++k) {
    const bool downstream_flow = U(k, i) >= 0.0;
    if (downstream_flow != downstream_pass) continue;
    const Real dx = DX(k, i);
    const Real b = w.HORIZONTAL_CENTRE_SPACING(k, i);
    const Real cour = U(k, i) * dlt / s(i);
    const Real alpha = dx * dlt / (b * b);
    const Real t = 2.0 * w.HORIZONTAL_UPWIND_LENGTH_SQUARED(k, i, d) * (alpha - (1.0 - cour * cour) * QUICKEST_SIXTH);
    w.HORIZONTAL_DIFFUSION_MULTIPLIER_1(k, i) = dx * w.HORIZONTAL_GRADIENT_FACTOR_1(k, i, d);
    w.HORIZONTAL_DIFFUSION_MULTIPLIER_2(k, i) = dx * w.HORIZONTAL_GRADIENT_FACTOR_2(k, i, d);
    w.HORIZONTAL_DIFFUSION_MULTIPLIER_3(k, i) = dx * w.HORIZONTAL_GRADIENT_FACTOR_3(k, i, d);
    // Linear interpolation weights of positions 1..3, then the curvature correction.
    const Real up = w.HORIZONTAL_UPWIND_WEIGHT(k, i, d);
    const Real down = w.HORIZONTAL_DOWNWIND_WEIGHT(k, i, d);
    const Real p1 = downstream_pass ? 0.0 : down;
    const Real p3 = downstream_pass ? down : 0.0;
    w.HORIZONTAL_FACE_MULTIPLIER_1(k, i) = face_multiplier(
        p1, t, cour, w.HORIZONTAL_QUICKEST_COURANT_FACTOR_1(k, i, d), w.HORIZONTAL_CURVATURE_FACTOR_1(k, i, d));
    w.HORIZONTAL_FACE_MULTIPLIER_2(k, i) = face_multiplier(
        up, t, cour, w.HORIZONTAL_QUICKEST_COURANT_FACTOR_2(k, i, d), w.HORIZONTAL_CURVATURE_FACTOR_2(k, i, d));
    w.HORIZONTAL_FACE_MULTIPLIER_3(k, i) = face_multiplier(
        p3, t, cour, w.HORIZONTAL_QUICKEST_COURANT_FACTOR_3(k, i, d), w.HORIZONTAL_CURVATURE_FACTOR_3(k, i, d));
    // The face's stencil and |COUR|, the same for every field of the step.
    const StencilSegments stencil = stencil_segments(U, KB, weir, k, i, id);
    w.HORIZONTAL_STENCIL_SEGMENT_1(k, i) = stencil.s1;
    w.HORIZONTAL_STENCIL_SEGMENT_2(k, i) = stencil.s2;
    w.HORIZONTAL_STENCIL_SEGMENT_3(k, i) = stencil.s3;
    w.HORIZONTAL_COURANT_MAGNITUDE(k, i) = std::abs(cour);
  }
}

}  // namespace

void HORIZONTAL_TRANSPORT_MULTIPLIERS(Model& model) {
  auto& g = model.global;
  const bool upwind = model.logicc.UPWIND_TRANSPORT(g.JW);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT - 1; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (upwind) {
      upwind_multipliers(model, i);
      continue;
    }
    quickest_multipliers(model, i, 1);  // flow toward the higher index
    quickest_multipliers(model, i, 2);  // flow toward the lower index
  }
}

void HORIZONTAL_ADVECTIVE_DIFFUSIVE_FLUXES(Model& model) {
  auto& g = model.global;
  const auto& C = model.transport_work.TRANSPORTED_FIELD;
  const auto& U = model.main.U;
  const auto& KB = model.geomc.KB;
  const auto& w = model.transport_work;
  const auto& d1 = w.HORIZONTAL_DIFFUSION_MULTIPLIER_1;
  const auto& d2 = w.HORIZONTAL_DIFFUSION_MULTIPLIER_2;
  const auto& d3 = w.HORIZONTAL_DIFFUSION_MULTIPLIER_3;
  const auto& f1 = w.HORIZONTAL_FACE_MULTIPLIER_1;
  const auto& f2 = w.HORIZONTAL_FACE_MULTIPLIER_2;
  const auto& f3 = w.HORIZONTAL_FACE_MULTIPLIER_3;
  const auto& s1 = w.HORIZONTAL_STENCIL_SEGMENT_1;
  const auto& s2 = w.HORIZONTAL_STENCIL_SEGMENT_2;
  const auto& s3 = w.HORIZONTAL_STENCIL_SEGMENT_3;
  auto& flux = model.trans.HORIZONTAL_TRANSPORT_FLUX;
  const bool upwind = model.logicc.UPWIND_TRANSPORT(g.JW);
  const bool limiter = model.logicc.ULTIMATE_LIMITER(g.JW);
  const int id = g.DOWNSTREAM_SEGMENT;

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= id - 1; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    const int kb = KB(i);
    if (upwind) {
      for (int k = g.KT; k <= kb; ++k) {
        const Real u = U(k, i);
        flux(k, i) = u >= 0.0 ? (d2(k, i) - u) * C(k, i) + d3(k, i) * C(k, i + 1)
                              : d1(k, i) * C(k, i) + (d2(k, i) - u) * C(k, i + 1);
      }
      continue;
    }
    for (int k = g.KT; k <= kb; ++k) {
      // The stencil values of the step's stencil (position 2 upwind).
      const Real u = U(k, i);
      const Real v1 = C(k, s1(k, i));
      const Real v2 = C(k, s2(k, i));
      const Real v3 = C(k, s3(k, i));
      if (!limiter) {
        flux(k, i) = (d1(k, i) - u * f1(k, i)) * v1 + (d2(k, i) - u * f2(k, i)) * v2 + (d3(k, i) - u * f3(k, i)) * v3;
        continue;
      }
      const bool negative = u < 0.0;
      LimiterStencil stencil{};
      stencil.v1 = v1;
      stencil.v2 = v2;
      stencil.v3 = v3;
      stencil.tu = negative ? v3 : v1;
      stencil.td = negative ? v1 : v3;
      stencil.tq = f1(k, i) * v1 + f2(k, i) * v2 + f3(k, i) * v3;
      stencil.negative = negative;
      // The ratio and weights of the upwind segment.
      const int upwind_segment = negative ? i + 1 : i;
      stencil.r = w.HORIZONTAL_SPACING_RATIO(upwind_segment);
      stencil.c1 = w.HORIZONTAL_CURVATURE_WEIGHT_UPSTREAM(upwind_segment);
      stencil.c2 = w.HORIZONTAL_CURVATURE_WEIGHT_CENTRE(upwind_segment);
      stencil.c3 = w.HORIZONTAL_CURVATURE_WEIGHT_DOWNSTREAM(upwind_segment);
      stencil.abs_cour = w.HORIZONTAL_COURANT_MAGNITUDE(k, i);
      flux(k, i) = d1(k, i) * v1 + d2(k, i) * v2 + d3(k, i) * v3 - u * ultimate_face_value(stencil);
    }
  }
}

}  // namespace q5
