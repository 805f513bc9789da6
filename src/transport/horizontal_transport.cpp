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

}  // namespace

void HORIZONTAL_TRANSPORT_MULTIPLIERS(Model& model) {
  auto& g = model.global;
  const auto& U = model.main.U;
  const auto& DX = model.trans.LONGITUDINAL_DISPERSION;
  const auto& KB = model.geomc.KB;
  const auto& s = model.geomc.SEGMENT_CENTRE_DISTANCE;
  auto& w = model.transport_work;
  const Real dlt = g.DLT;
  const bool upwind = model.logicc.UPWIND_TRANSPORT(g.JW);

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT - 1; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    for (int k = g.KT; k <= KB(i); ++k) {
      const Real dx = DX(k, i);
      const Real b = w.HORIZONTAL_CENTRE_SPACING(k, i);
      const bool downstream_flow = U(k, i) >= 0.0;
      if (upwind) {
        const Real t = dx / b;
        if (downstream_flow) {
          w.HORIZONTAL_DIFFUSION_MULTIPLIER_2(k, i) = -t;
          w.HORIZONTAL_DIFFUSION_MULTIPLIER_3(k, i) = t;
        } else {
          w.HORIZONTAL_DIFFUSION_MULTIPLIER_1(k, i) = -t;
          w.HORIZONTAL_DIFFUSION_MULTIPLIER_2(k, i) = t;
        }
        continue;
      }
      const int d = downstream_flow ? 1 : 2;
      const Real cour = U(k, i) * dlt / s(i);
      const Real alpha = dx * dlt / (b * b);
      const Real t = 2.0 * w.HORIZONTAL_UPWIND_LENGTH_SQUARED(k, i, d) * (alpha - (1.0 - cour * cour) * QUICKEST_SIXTH);
      const int iu = d == 1 ? i : i + 1;
      w.HORIZONTAL_CELL_SPACING_RATIO(k, i) = w.HORIZONTAL_SPACING_RATIO(iu);
      w.HORIZONTAL_CELL_CURVATURE_WEIGHT_1(k, i) = w.HORIZONTAL_CURVATURE_WEIGHT_UPSTREAM(iu);
      w.HORIZONTAL_CELL_CURVATURE_WEIGHT_2(k, i) = w.HORIZONTAL_CURVATURE_WEIGHT_CENTRE(iu);
      w.HORIZONTAL_CELL_CURVATURE_WEIGHT_3(k, i) = w.HORIZONTAL_CURVATURE_WEIGHT_DOWNSTREAM(iu);
      w.HORIZONTAL_DIFFUSION_MULTIPLIER_1(k, i) = dx * w.HORIZONTAL_GRADIENT_FACTOR_1(k, i, d);
      w.HORIZONTAL_DIFFUSION_MULTIPLIER_2(k, i) = dx * w.HORIZONTAL_GRADIENT_FACTOR_2(k, i, d);
      w.HORIZONTAL_DIFFUSION_MULTIPLIER_3(k, i) = dx * w.HORIZONTAL_GRADIENT_FACTOR_3(k, i, d);
      // Linear interpolation weights of positions 1..3, then the curvature correction.
      const Real up = w.HORIZONTAL_UPWIND_WEIGHT(k, i, d);
      const Real down = w.HORIZONTAL_DOWNWIND_WEIGHT(k, i, d);
      const Real p1 = d == 1 ? 0.0 : down;
      const Real p3 = d == 1 ? down : 0.0;
      w.HORIZONTAL_FACE_MULTIPLIER_1(k, i) = face_multiplier(
          p1, t, cour, w.HORIZONTAL_QUICKEST_COURANT_FACTOR_1(k, i, d), w.HORIZONTAL_CURVATURE_FACTOR_1(k, i, d));
      w.HORIZONTAL_FACE_MULTIPLIER_2(k, i) = face_multiplier(
          up, t, cour, w.HORIZONTAL_QUICKEST_COURANT_FACTOR_2(k, i, d), w.HORIZONTAL_CURVATURE_FACTOR_2(k, i, d));
      w.HORIZONTAL_FACE_MULTIPLIER_3(k, i) = face_multiplier(
          p3, t, cour, w.HORIZONTAL_QUICKEST_COURANT_FACTOR_3(k, i, d), w.HORIZONTAL_CURVATURE_FACTOR_3(k, i, d));
    }
  }
}

void HORIZONTAL_ADVECTIVE_DIFFUSIVE_FLUXES(Model& model) {
  auto& g = model.global;
  const auto& C = model.transport_work.TRANSPORTED_FIELD;
  const auto& U = model.main.U;
  const auto& KB = model.geomc.KB;
  const auto& s = model.geomc.SEGMENT_CENTRE_DISTANCE;
  const auto& weir = model.structures.INTERNAL_WEIR_CELL;
  const auto& w = model.transport_work;
  auto& flux = model.trans.HORIZONTAL_TRANSPORT_FLUX;
  const Real dlt = g.DLT;
  const bool upwind = model.logicc.UPWIND_TRANSPORT(g.JW);
  const bool limiter = model.logicc.ULTIMATE_LIMITER(g.JW);
  const int id = g.DOWNSTREAM_SEGMENT;

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= id - 1; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    for (int k = g.KT; k <= KB(i); ++k) {
      const Real u = U(k, i);
      const Real d1 = w.HORIZONTAL_DIFFUSION_MULTIPLIER_1(k, i);
      const Real d2 = w.HORIZONTAL_DIFFUSION_MULTIPLIER_2(k, i);
      const Real d3 = w.HORIZONTAL_DIFFUSION_MULTIPLIER_3(k, i);
      if (upwind) {
        flux(k, i) = u >= 0.0 ? (d2 - u) * C(k, i) + d3 * C(k, i + 1) : d1 * C(k, i) + (d2 - u) * C(k, i + 1);
        continue;
      }
      Real v1, v2, v3, tu, td;
      if (u >= 0.0) {
        const bool closed_upstream = U(k, i - 1) <= 0.0 || k > KB(i - 1) || weir(k, i - 1);
        v1 = closed_upstream ? C(k, i) : C(k, i - 1);
        v2 = C(k, i);
        v3 = weir(k, i) ? C(k, i) : C(k, i + 1);
        tu = v1;
        td = v3;
      } else if (weir(k, i)) {
        v1 = v2 = v3 = C(k, i);
        tu = v3;
        td = v1;
      } else {
        const bool closed_upstream = U(k, i + 2) >= 0.0 || k > KB(i + 2) || i + 1 == id || weir(k, i + 1);
        v1 = C(k, i);
        v2 = C(k, i + 1);
        v3 = closed_upstream ? C(k, i + 1) : C(k, i + 2);
        tu = v3;
        td = v1;
      }
      const Real f1 = w.HORIZONTAL_FACE_MULTIPLIER_1(k, i);
      const Real f2 = w.HORIZONTAL_FACE_MULTIPLIER_2(k, i);
      const Real f3 = w.HORIZONTAL_FACE_MULTIPLIER_3(k, i);
      if (!limiter) {
        flux(k, i) = (d1 - u * f1) * v1 + (d2 - u * f2) * v2 + (d3 - u * f3) * v3;
        continue;
      }
      LimiterStencil stencil{};
      stencil.v1 = v1;
      stencil.v2 = v2;
      stencil.v3 = v3;
      stencil.tu = tu;
      stencil.td = td;
      stencil.tq = f1 * v1 + f2 * v2 + f3 * v3;
      stencil.negative = u < 0.0;
      stencil.r = w.HORIZONTAL_CELL_SPACING_RATIO(k, i);
      stencil.c1 = w.HORIZONTAL_CELL_CURVATURE_WEIGHT_1(k, i);
      stencil.c2 = w.HORIZONTAL_CELL_CURVATURE_WEIGHT_2(k, i);
      stencil.c3 = w.HORIZONTAL_CELL_CURVATURE_WEIGHT_3(k, i);
      stencil.abs_cour = std::abs(u * dlt / s(i));
      flux(k, i) = d1 * v1 + d2 * v2 + d3 * v3 - u * ultimate_face_value(stencil);
    }
  }
}

}  // namespace q5
