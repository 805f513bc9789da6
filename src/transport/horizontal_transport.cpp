#include "transport/horizontal_transport.hpp"

#include <algorithm>
#include <cmath>

#include "core/layer_column.hpp"
#include "state/model.hpp"
#include "transport/cell_outflow_courant.hpp"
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

// The multipliers, stencil segments and |COUR| of the faces of one segment in
// the step's (L,S) arrays, which every field of the step reads.
struct SegmentMultipliers {
  LayerColumn<Real, 2> D1, D2, D3, F1, F2, F3, abs_cour;
  LayerColumn<Int, 2> S1, S2, S3;
};

SegmentMultipliers step_multipliers(TransportWork& w, int i) {
  return SegmentMultipliers{{w.HORIZONTAL_DIFFUSION_MULTIPLIER_1, i}, {w.HORIZONTAL_DIFFUSION_MULTIPLIER_2, i},
                            {w.HORIZONTAL_DIFFUSION_MULTIPLIER_3, i}, {w.HORIZONTAL_FACE_MULTIPLIER_1, i},
                            {w.HORIZONTAL_FACE_MULTIPLIER_2, i},      {w.HORIZONTAL_FACE_MULTIPLIER_3, i},
                            {w.HORIZONTAL_COURANT_MAGNITUDE, i},      {w.HORIZONTAL_STENCIL_SEGMENT_1, i},
                            {w.HORIZONTAL_STENCIL_SEGMENT_2, i},      {w.HORIZONTAL_STENCIL_SEGMENT_3, i}};
}

}  // namespace

namespace {

// Upwind diffusion multipliers of the faces of segment i.
void upwind_multipliers(Model& model, int i, const SegmentMultipliers& out) {
  const auto& g = model.global;
  const auto& U = model.main.U;
  const auto& DX = model.trans.LONGITUDINAL_DISPERSION;
  const auto& KB = model.geomc.KB;
  auto& w = model.transport_work;
  const int kb = KB(i);
  for (int k = g.KT; k <= kb; ++k) {
    const Real t = DX(k, i) / w.HORIZONTAL_CENTRE_SPACING(k, i);
    if (U(k, i) >= 0.0) {
      out.D2(k) = -t;
      out.D3(k) = t;
    } else {
      out.D1(k) = -t;
      out.D2(k) = t;
    }
  }
}

// QUICKEST multipliers, stencil and |COUR| of the faces of segment i, each
// from the geometry of its flow direction.
void quickest_multipliers(Model& model, int i, const SegmentMultipliers& out) {
  const auto& g = model.global;
  const auto& KB = model.geomc.KB;
  const auto& weir = model.structures.INTERNAL_WEIR_CELL;
  auto& w = model.transport_work;
  const LayerColumn<const Real, 2> U(model.main.U, i);
  const LayerColumn<const Real, 2> DX(model.trans.LONGITUDINAL_DISPERSION, i);
  // The segment's face geometry, one variant per flow direction and closure.
  const SlottedLayers<const Real> faces(w.HORIZONTAL_FACE_GEOMETRY, i);
  const LayerColumn<const Int, 2> closed(w.HORIZONTAL_CLOSED_STENCIL, i);
  const auto& [D1, D2, D3, F1, F2, F3, abs_cour, S1, S2, S3] = out;
  const Real dlt = g.DLT;
  const Real s = model.geomc.SEGMENT_CENTRE_DISTANCE(i);
  // The centre spacing of the faces, the same in every layer.
  const Real b = w.HORIZONTAL_CENTRE_SPACING(g.KT, i);
  const int id = g.DOWNSTREAM_SEGMENT;
  const int kb = KB(i);
  // The flow direction of each face picks its geometry.
  const auto direction = [&U](int k) { return U(k) >= 0.0 ? 1 : 2; };
  const auto along_flow = [&](HorizontalFaceFactor factor) {
    return [&, factor](int k) { return faces(factor, horizontal_face_variant(closed(k), direction(k))); };
  };
  by_layer_pairs(g.KT, kb, [&](const auto& at, const auto& put) {
    // The factors of the faces' stencils, read before any multiplier is stored.
    const auto upwind_length_squared = at(along_flow(FACE_UPWIND_LENGTH_SQUARED));
    const auto downwind_weight = at(along_flow(FACE_DOWNWIND_WEIGHT));
    const auto upwind_weight = at(along_flow(FACE_UPWIND_WEIGHT));
    const auto gradient_1 = at(along_flow(FACE_GRADIENT_1));
    const auto gradient_2 = at(along_flow(FACE_GRADIENT_2));
    const auto gradient_3 = at(along_flow(FACE_GRADIENT_3));
    const auto courant_1 = at(along_flow(FACE_COURANT_1));
    const auto courant_2 = at(along_flow(FACE_COURANT_2));
    const auto courant_3 = at(along_flow(FACE_COURANT_3));
    const auto curvature_1 = at(along_flow(FACE_CURVATURE_1));
    const auto curvature_2 = at(along_flow(FACE_CURVATURE_2));
    const auto curvature_3 = at(along_flow(FACE_CURVATURE_3));
    const auto toward_higher = at(U) >= 0.0;
    const auto dx = at(DX);
    const auto cour = at(U) * dlt / s;
    const auto alpha = dx * dlt / (b * b);
    const auto t = 2.0 * upwind_length_squared * (alpha - (1.0 - cour * cour) * QUICKEST_SIXTH);
    put(D1, dx * gradient_1);
    put(D2, dx * gradient_2);
    put(D3, dx * gradient_3);
    // Linear weight of each position plus the curvature correction.
    const decltype(dx) zero{};
    put(F1, face_multiplier(toward_higher ? zero : downwind_weight, t, cour, courant_1, curvature_1));
    put(F2, face_multiplier(upwind_weight, t, cour, courant_2, curvature_2));
    put(F3, face_multiplier(toward_higher ? downwind_weight : zero, t, cour, courant_3, curvature_3));
    // |COUR|, the same for every field of the step.
    put(abs_cour, magnitude(cour));
  });
  if (model.logicc.ULTIMATE_LIMITER(g.JW)) {
    const LayerColumn<const Real, 2> here(w.CELL_OUTFLOW_COURANT, i), next(w.CELL_OUTFLOW_COURANT, i + 1);
    for (int k = g.KT; k <= kb; ++k) {
      // The limiter holds a face to the whole outflow of its upwind cell
      // where that is the larger.
      abs_cour(k) = std::max(abs_cour(k), U(k) >= 0.0 ? here(k) : next(k));
      // A bounded scheme disperses down the gradient of the two cells of the
      // face: on unequal lengths the three-cell gradient weighs the far cell
      // against the others and carries matter out of a cell that holds as
      // little as its neighbour.
      const Real t = DX(k) / b;
      D1(k) = U(k) >= 0.0 ? 0.0 : -t;
      D2(k) = U(k) >= 0.0 ? -t : t;
      D3(k) = U(k) >= 0.0 ? t : 0.0;
    }
  }
  // The faces' stencils, the same for every field of the step.
  for (int k = g.KT; k <= kb; ++k) {
    const StencilSegments stencil = stencil_segments(model.main.U, KB, weir, k, i, id);
    S1(k) = stencil.s1;
    S2(k) = stencil.s2;
    S3(k) = stencil.s3;
  }
}

// The step's multipliers of the faces of segment i, by the water body's scheme.
void segment_multipliers(Model& model, int i, bool upwind, const SegmentMultipliers& out) {
  if (upwind) {
    upwind_multipliers(model, i, out);
    return;
  }
  quickest_multipliers(model, i, out);
}

// The scheme of the current water body, as the flux operations read it.
struct FluxScheme {
  bool upwind, limiter;
};

FluxScheme flux_scheme(const Model& model) {
  const int jw = model.global.JW;
  return FluxScheme{model.logicc.UPWIND_TRANSPORT(jw), model.logicc.ULTIMATE_LIMITER(jw)};
}

// HORIZONTAL_TRANSPORT_FLUX of the faces of segment i for the field C, from
// the segment's multipliers of the step.
void segment_fluxes(Model& model, const Span<Real, 2>& C, int i, FluxScheme scheme, const SegmentMultipliers& in) {
  const auto& g = model.global;
  const auto& w = model.transport_work;
  const int kb = model.geomc.KB(i);
  const LayerColumn<const Real, 2> U(model.main.U, i);
  const auto& [d1, d2, d3, f1, f2, f3, abs_cour, s1, s2, s3] = in;
  const LayerColumn<Real, 2> F(model.trans.HORIZONTAL_TRANSPORT_FLUX, i);
  if (scheme.upwind) {
    const LayerColumn<const Real, 2> here(C, i), next(C, i + 1);
    for (int k = g.KT; k <= kb; ++k) {
      const Real u = U(k);
      F(k) = u >= 0.0 ? (d2(k) - u) * here(k) + d3(k) * next(k) : d1(k) * here(k) + (d2(k) - u) * next(k);
    }
    return;
  }
  if (!scheme.limiter) {
    for (int k = g.KT; k <= kb; ++k) {
      // The stencil values of the step's stencil (position 2 upwind).
      const Real u = U(k);
      const Real v1 = C(k, s1(k));
      const Real v2 = C(k, s2(k));
      const Real v3 = C(k, s3(k));
      F(k) = (d1(k) - u * f1(k)) * v1 + (d2(k) - u * f2(k)) * v2 + (d3(k) - u * f3(k)) * v3;
    }
    return;
  }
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
  const UpwindGeometry here = upwind_geometry(i);
  const UpwindGeometry next = upwind_geometry(i + 1);
  // Two faces at a time, each to the bit as alone.
  by_layer_pairs(g.KT, kb, [&](const auto& at, const auto& put) {
    // The stencil values of the step's stencil (position 2 upwind).
    const auto u = at(U);
    const auto v1 = at([&](int k) { return C(k, s1(k)); });
    const auto v2 = at([&](int k) { return C(k, s2(k)); });
    const auto v3 = at([&](int k) { return C(k, s3(k)); });
    const auto negative = u < 0.0;
    auto stencil = field_stencil(v1, v2, v3, at(f1) * v1 + at(f2) * v2 + at(f3) * v3, negative);
    // The ratio and weights of the upwind segment.
    const decltype(u) zero{};
    const auto upwind_segment = [&](Real UpwindGeometry::*x) { return negative ? zero + next.*x : zero + here.*x; };
    stencil.r = upwind_segment(&UpwindGeometry::r);
    stencil.r_excess = upwind_segment(&UpwindGeometry::r_excess);
    stencil.c1 = upwind_segment(&UpwindGeometry::c1);
    stencil.c2 = upwind_segment(&UpwindGeometry::c2);
    stencil.c3 = upwind_segment(&UpwindGeometry::c3);
    stencil.abs_cour = at(abs_cour);
    put(F, at(d1) * v1 + at(d2) * v2 + at(d3) * v3 - u * ultimate_face_value(stencil));
  });
}

}  // namespace

void HORIZONTAL_TRANSPORT_MULTIPLIERS(Model& model) {
  auto& g = model.global;
  const bool upwind = model.logicc.UPWIND_TRANSPORT(g.JW);
  if (model.logicc.ULTIMATE_LIMITER(g.JW)) cell_outflow_courant_numbers(model);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT - 1; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    segment_multipliers(model, i, upwind, step_multipliers(model.transport_work, i));
  }
}

void HORIZONTAL_ADVECTIVE_DIFFUSIVE_FLUXES(Model& model) {
  auto& g = model.global;
  const Span<Real, 2> C = model.transport_work.TRANSPORTED_FIELD;  // bound once: every face reads it
  const FluxScheme scheme = flux_scheme(model);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT - 1; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    segment_fluxes(model, C, i, scheme, step_multipliers(model.transport_work, i));
  }
}

void HORIZONTAL_MULTIPLIERS_AND_FLUXES(Model& model) {
  auto& g = model.global;
  auto& w = model.transport_work;
  const Span<Real, 2> C = w.TRANSPORTED_FIELD;
  const FluxScheme scheme = flux_scheme(model);
  if (scheme.limiter) cell_outflow_courant_numbers(model);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT - 1; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    const SegmentMultipliers m = step_multipliers(w, i);
    segment_multipliers(model, i, scheme.upwind, m);
    segment_fluxes(model, C, i, scheme, m);
  }
}

}  // namespace q5
