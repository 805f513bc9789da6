#include "transport/horizontal_transport.hpp"

#include <cmath>

#include "core/layer_column.hpp"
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
// Worked on one layer or on a LayerPair.
template <class V>
V face_multiplier(V p, V t, V cour, V q, V r) {
  return p + (t - 0.5 * cour * q) / r;
}

// The segments of the stencil positions 1..3 of face (k, i), position 2 the
// upwind cell. Toward the higher index the stencil is i-1, i, i+1; a closed
// upstream neighbour (flow away from the face, below its bottom or behind a
// weir) repeats i, and a weir at the face repeats i downstream. Against it the
// stencil is i, i+1, i+2, with i+1 repeated when i+2 is closed or outside the
// branch, and i throughout when the face itself is a weir.
struct StencilSegments {
  int s1, s2, s3;
};

// Every neighbour read lies inside the segments of the branch's boundary
// cells, so all the tests are made and combined without branches (the flow
// direction changes from layer to layer in a stratified reservoir, and the
// choice would be mispredicted there).
template <class Velocity, class Bottom, class Weir>
StencilSegments stencil_segments(const Velocity& U, const Bottom& KB, const Weir& weir, int k, int i, int id) {
  const bool downstream = U(k, i) >= 0.0;
  const bool weir_here = weir(k, i);
  const bool closed_behind = (U(k, i - 1) <= 0.0) | (k > KB(i - 1)) | weir(k, i - 1);
  const bool closed_ahead = (U(k, i + 2) >= 0.0) | (k > KB(i + 2)) | (i + 1 == id) | weir(k, i + 1);
  const StencilSegments toward_higher{closed_behind ? i : i - 1, i, weir_here ? i : i + 1};
  const StencilSegments toward_lower =
      weir_here ? StencilSegments{i, i, i} : StencilSegments{i, i + 1, closed_ahead ? i + 1 : i + 2};
  return downstream ? toward_higher : toward_lower;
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

// The interpolation geometry of the faces of one segment, bound once per
// segment and indexed by layer and flow direction.
struct FaceGeometry {
  FaceGeometry(const TransportWork& w, int i)
      : upwind_length_squared(w.HORIZONTAL_UPWIND_LENGTH_SQUARED, i),
        upwind_weight(w.HORIZONTAL_UPWIND_WEIGHT, i),
        downwind_weight(w.HORIZONTAL_DOWNWIND_WEIGHT, i),
        gradient_1(w.HORIZONTAL_GRADIENT_FACTOR_1, i),
        gradient_2(w.HORIZONTAL_GRADIENT_FACTOR_2, i),
        gradient_3(w.HORIZONTAL_GRADIENT_FACTOR_3, i),
        courant_1(w.HORIZONTAL_QUICKEST_COURANT_FACTOR_1, i),
        courant_2(w.HORIZONTAL_QUICKEST_COURANT_FACTOR_2, i),
        courant_3(w.HORIZONTAL_QUICKEST_COURANT_FACTOR_3, i),
        curvature_1(w.HORIZONTAL_CURVATURE_FACTOR_1, i),
        curvature_2(w.HORIZONTAL_CURVATURE_FACTOR_2, i),
        curvature_3(w.HORIZONTAL_CURVATURE_FACTOR_3, i) {}
  SlottedColumn<const Real> upwind_length_squared, upwind_weight, downwind_weight;
  SlottedColumn<const Real> gradient_1, gradient_2, gradient_3;
  SlottedColumn<const Real> courant_1, courant_2, courant_3;
  SlottedColumn<const Real> curvature_1, curvature_2, curvature_3;
};

// QUICKEST multipliers, stencil and |COUR| of the faces of segment i, each
// from the geometry of its flow direction.
void quickest_multipliers(Model& model, int i) {
  const auto& g = model.global;
  const auto& KB = model.geomc.KB;
  const auto& weir = model.structures.INTERNAL_WEIR_CELL;
  auto& w = model.transport_work;
  const LayerColumn<const Real, 2> U(model.main.U, i);
  const LayerColumn<const Real, 2> DX(model.trans.LONGITUDINAL_DISPERSION, i);
  const LayerColumn<const Real, 2> spacing(w.HORIZONTAL_CENTRE_SPACING, i);
  const FaceGeometry geo(w, i);
  const LayerColumn<Real, 2> D1(w.HORIZONTAL_DIFFUSION_MULTIPLIER_1, i), D2(w.HORIZONTAL_DIFFUSION_MULTIPLIER_2, i),
      D3(w.HORIZONTAL_DIFFUSION_MULTIPLIER_3, i);
  const LayerColumn<Real, 2> F1(w.HORIZONTAL_FACE_MULTIPLIER_1, i), F2(w.HORIZONTAL_FACE_MULTIPLIER_2, i),
      F3(w.HORIZONTAL_FACE_MULTIPLIER_3, i);
  const LayerColumn<Int, 2> S1(w.HORIZONTAL_STENCIL_SEGMENT_1, i), S2(w.HORIZONTAL_STENCIL_SEGMENT_2, i),
      S3(w.HORIZONTAL_STENCIL_SEGMENT_3, i);
  const LayerColumn<Real, 2> abs_cour(w.HORIZONTAL_COURANT_MAGNITUDE, i);
  const Real dlt = g.DLT;
  const Real s = model.geomc.SEGMENT_CENTRE_DISTANCE(i);
  const int id = g.DOWNSTREAM_SEGMENT;
  const int kb = KB(i);
  // The flow direction of each face picks its geometry.
  const auto direction = [&U](int k) { return U(k) >= 0.0 ? 1 : 2; };
  const auto along_flow = [&direction](const SlottedColumn<const Real>& x) {
    return [&x, &direction](int k) { return x(k, direction(k)); };
  };
  // Linear interpolation weights of positions 1 and 3.
  const auto p1 = [&](int k) { return direction(k) == 1 ? 0.0 : geo.downwind_weight(k, 2); };
  const auto p3 = [&](int k) { return direction(k) == 1 ? geo.downwind_weight(k, 1) : 0.0; };
  by_layer_pairs(g.KT, kb, [&](const auto& at, const auto& put) {
    const auto dx = at(DX);
    const auto b = at(spacing);
    const auto cour = at(U) * dlt / s;
    const auto alpha = dx * dlt / (b * b);
    const auto t = 2.0 * at(along_flow(geo.upwind_length_squared)) * (alpha - (1.0 - cour * cour) * QUICKEST_SIXTH);
    put(D1, dx * at(along_flow(geo.gradient_1)));
    put(D2, dx * at(along_flow(geo.gradient_2)));
    put(D3, dx * at(along_flow(geo.gradient_3)));
    // Linear weight of each position plus the curvature correction.
    put(F1, face_multiplier(at(p1), t, cour, at(along_flow(geo.courant_1)), at(along_flow(geo.curvature_1))));
    put(F2, face_multiplier(at(along_flow(geo.upwind_weight)), t, cour, at(along_flow(geo.courant_2)),
                            at(along_flow(geo.curvature_2))));
    put(F3, face_multiplier(at(p3), t, cour, at(along_flow(geo.courant_3)), at(along_flow(geo.curvature_3))));
    // |COUR|, the same for every field of the step.
    put(abs_cour, magnitude(cour));
  });
  // The faces' stencils, the same for every field of the step.
  for (int k = g.KT; k <= kb; ++k) {
    const StencilSegments stencil = stencil_segments(model.main.U, KB, weir, k, i, id);
    S1(k) = stencil.s1;
    S2(k) = stencil.s2;
    S3(k) = stencil.s3;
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
    quickest_multipliers(model, i);
  }
}

void HORIZONTAL_ADVECTIVE_DIFFUSIVE_FLUXES(Model& model) {
  auto& g = model.global;
  const Span<Real, 2> C = model.transport_work.TRANSPORTED_FIELD;  // bound once: every face reads it
  const auto& KB = model.geomc.KB;
  const auto& w = model.transport_work;
  auto& flux = model.trans.HORIZONTAL_TRANSPORT_FLUX;
  const bool upwind = model.logicc.UPWIND_TRANSPORT(g.JW);
  const bool limiter = model.logicc.ULTIMATE_LIMITER(g.JW);
  const int id = g.DOWNSTREAM_SEGMENT;

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= id - 1; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    const int kb = KB(i);
    const LayerColumn<const Real, 2> U(model.main.U, i);
    const LayerColumn<const Real, 2> d1(w.HORIZONTAL_DIFFUSION_MULTIPLIER_1, i), d2(w.HORIZONTAL_DIFFUSION_MULTIPLIER_2, i),
        d3(w.HORIZONTAL_DIFFUSION_MULTIPLIER_3, i);
    const LayerColumn<Real, 2> F(flux, i);
    if (upwind) {
      const LayerColumn<const Real, 2> here(C, i), next(C, i + 1);
      for (int k = g.KT; k <= kb; ++k) {
        const Real u = U(k);
        F(k) = u >= 0.0 ? (d2(k) - u) * here(k) + d3(k) * next(k) : d1(k) * here(k) + (d2(k) - u) * next(k);
      }
      continue;
    }
    const LayerColumn<const Real, 2> f1(w.HORIZONTAL_FACE_MULTIPLIER_1, i), f2(w.HORIZONTAL_FACE_MULTIPLIER_2, i),
        f3(w.HORIZONTAL_FACE_MULTIPLIER_3, i);
    const LayerColumn<const Int, 2> s1(w.HORIZONTAL_STENCIL_SEGMENT_1, i), s2(w.HORIZONTAL_STENCIL_SEGMENT_2, i),
        s3(w.HORIZONTAL_STENCIL_SEGMENT_3, i);
    // The ULTIMATE geometry of the two segments that can be upwind of the
    // faces, with its reciprocal term, once for the faces of the segment.
    struct UpwindGeometry {
      Real r, r_excess, c1, c2, c3;
    };
    const auto upwind_geometry = [&w](int j) {
      const Real r = w.HORIZONTAL_SPACING_RATIO(j);
      return UpwindGeometry{r, 1.0 / r - r, w.HORIZONTAL_CURVATURE_WEIGHT_UPSTREAM(j),
                            w.HORIZONTAL_CURVATURE_WEIGHT_CENTRE(j), w.HORIZONTAL_CURVATURE_WEIGHT_DOWNSTREAM(j)};
    };
    const UpwindGeometry here = limiter ? upwind_geometry(i) : UpwindGeometry{};
    const UpwindGeometry next = limiter ? upwind_geometry(i + 1) : UpwindGeometry{};
    const LayerColumn<const Real, 2> abs_cour(w.HORIZONTAL_COURANT_MAGNITUDE, i);
    for (int k = g.KT; k <= kb; ++k) {
      // The stencil values of the step's stencil (position 2 upwind).
      const Real u = U(k);
      const Real v1 = C(k, s1(k));
      const Real v2 = C(k, s2(k));
      const Real v3 = C(k, s3(k));
      if (!limiter) {
        F(k) = (d1(k) - u * f1(k)) * v1 + (d2(k) - u * f2(k)) * v2 + (d3(k) - u * f3(k)) * v3;
        continue;
      }
      const bool negative = u < 0.0;
      LimiterStencil stencil{};
      stencil.v1 = v1;
      stencil.v2 = v2;
      stencil.v3 = v3;
      stencil.tu = negative ? v3 : v1;
      stencil.td = negative ? v1 : v3;
      stencil.tq = f1(k) * v1 + f2(k) * v2 + f3(k) * v3;
      stencil.negative = negative;
      // The ratio and weights of the upwind segment.
      const UpwindGeometry& upwind_segment = negative ? next : here;
      stencil.r = upwind_segment.r;
      stencil.r_excess = upwind_segment.r_excess;
      stencil.c1 = upwind_segment.c1;
      stencil.c2 = upwind_segment.c2;
      stencil.c3 = upwind_segment.c3;
      stencil.abs_cour = abs_cour(k);
      F(k) = d1(k) * v1 + d2(k) * v2 + d3(k) * v3 - u * ultimate_face_value(stencil);
    }
  }
}

}  // namespace q5
