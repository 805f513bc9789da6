#include "transport/geometric_transport_coefficients.hpp"

#include "core/layer_column.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The curvature and Courant-term factors of one stencil.
//
// With the curvature factors r, sum(q_i V_i / r_i) is m times the gradient at
// the face of the parabola through the three values, so the Courant term
// -COUR/2 sum(q_i V_i / r_i) is -U dt/2 times that gradient, the
// second-order correction of the upwind-weighted face value, only when m is
// the spacing COUR is taken on: the face's centre spacing (e2 + e3)/2 toward
// the higher index, (e1 + e2)/2 toward the lower. The smaller of the two face
// cells instead leaves the share 1 - m/spacing of the forward step's
// anti-diffusion -U^2 dt/2 uncancelled, and a smooth pulse grows wherever
// neighbouring cells differ in length. The gradient factors q / (r spacing)
// are then the face gradient itself. On equal lengths both are the length.
struct StencilFactors {
  Real r[3];
  Real q[3];
};

StencilFactors stencil_factors(Real e1, Real e2, Real e3, Real m, int direction) {
  const Real a = 0.5 * (e1 + e2);
  const Real b = 0.5 * (e2 + e3);
  StencilFactors f{};
  f.r[0] = a * (a + b);
  f.r[1] = -a * b;
  f.r[2] = b * (a + b);
  if (direction == 1) {
    f.q[0] = 0.5 * (e2 - e3) * m;
    f.q[1] = 0.5 * (e1 + 2.0 * e2 - e3) * m;
    f.q[2] = 0.5 * (e1 + 3.0 * e2) * m;
  } else {
    f.q[0] = -0.5 * (e3 + 3.0 * e2) * m;
    f.q[1] = 0.5 * (e1 - 2.0 * e2 - e3) * m;
    f.q[2] = 0.5 * (e1 - e2) * m;
  }
  return f;
}

// Steps 1 and 2: every horizontal face of the grid, one direction. A face's
// factors are those of its segment's open or closed stencil, worked out once
// per segment; each layer records which of the two it takes.
void set_horizontal_coefficients(Model& model, int d) {
  const auto& g = model.global;
  const auto& L = model.geomc.DLX;
  const auto& KB = model.geomc.KB;
  const auto& INTERNAL_WEIR_CELL = model.structures.INTERNAL_WEIR_CELL;
  auto& w = model.transport_work;
  const int last_segment = d == 1 ? g.SEGMENT_COUNT - 1 : g.SEGMENT_COUNT - 2;
  for (int i = 2; i <= last_segment; ++i) {
    const Real spacing = 0.5 * (L(i) + L(i + 1));
    const Real m = spacing;  // the Courant term's length: see stencil_factors
    for (const bool closed : {false, true}) {
      Real e1, e2, e3;
      if (d == 1) {
        e1 = closed ? L(i) : L(i - 1);
        e2 = L(i);
        e3 = L(i + 1);
      } else {
        e1 = L(i);
        e2 = L(i + 1);
        e3 = closed ? L(i + 1) : L(i + 2);
      }
      const StencilFactors f = stencil_factors(e1, e2, e3, m, d);
      const Real downwind_length = d == 1 ? L(i) : L(i + 1);
      const Real upwind_partner = d == 1 ? L(i + 1) : L(i);
      // Variants 1 and 2: direction 1 open and closed; 3 and 4: direction 2.
      const int variant = 2 * (d - 1) + (closed ? 2 : 1);
      const LayerColumn<Real, 3> face(w.HORIZONTAL_FACE_GEOMETRY, variant, i);
      face(FACE_DOWNWIND_WEIGHT) = downwind_length / (L(i) + L(i + 1));
      face(FACE_UPWIND_WEIGHT) = upwind_partner / (L(i) + L(i + 1));
      face(FACE_UPWIND_LENGTH_SQUARED) = e2 * e2;
      face(FACE_CURVATURE_1) = f.r[0];
      face(FACE_CURVATURE_2) = f.r[1];
      face(FACE_CURVATURE_3) = f.r[2];
      face(FACE_COURANT_1) = f.q[0];
      face(FACE_COURANT_2) = f.q[1];
      face(FACE_COURANT_3) = f.q[2];
      face(FACE_GRADIENT_1) = f.q[0] / (f.r[0] * spacing);
      face(FACE_GRADIENT_2) = f.q[1] / (f.r[1] * spacing);
      face(FACE_GRADIENT_3) = f.q[2] / (f.r[2] * spacing);
    }
    for (int k = 2; k <= g.LAYER_COUNT - 1; ++k) {
      w.HORIZONTAL_CENTRE_SPACING(k, i) = spacing;
      // Direction 1 sets the code afresh, direction 2 adds its bit.
      auto& code = w.HORIZONTAL_CLOSED_STENCIL(k, i);
      if (d == 1) {
        code = (k > KB(i - 1) || INTERNAL_WEIR_CELL(k, i)) ? 1 : 0;
      } else {
        code = (code & 1) + (k > KB(i + 2) ? 2 : 0);
      }
    }
  }
}

// Step 3: ULTIMATE weights of the segments of the current water body.
void set_horizontal_limiter_weights(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& L = geomc.DLX;
  const auto& s = geomc.SEGMENT_CENTRE_DISTANCE;
  auto& w = model.transport_work;
  for (g.BRANCH_INDEX = geomc.WATER_BODY_FIRST_BRANCH(g.JW); g.BRANCH_INDEX <= geomc.WATER_BODY_LAST_BRANCH(g.JW);
       ++g.BRANCH_INDEX) {
    for (g.SEGMENT_INDEX = geomc.US(g.BRANCH_INDEX); g.SEGMENT_INDEX <= geomc.DS(g.BRANCH_INDEX); ++g.SEGMENT_INDEX) {
      const int i = g.SEGMENT_INDEX;
      const Real length_squared = L(i) * L(i);
      w.HORIZONTAL_SPACING_RATIO(i) = s(i - 1) / s(i);
      w.HORIZONTAL_CURVATURE_WEIGHT_UPSTREAM(i) = 2.0 * length_squared / (s(i - 1) * (s(i - 1) + s(i)));
      w.HORIZONTAL_CURVATURE_WEIGHT_CENTRE(i) = -2.0 * length_squared / (s(i - 1) * s(i));
      w.HORIZONTAL_CURVATURE_WEIGHT_DOWNSTREAM(i) = 2.0 * length_squared / (s(i) * (s(i - 1) + s(i)));
    }
  }
}

// Step 4: the vertical coefficients of the current water body.
void set_vertical_coefficients(Model& model) {
  const auto& g = model.global;
  const int jw = g.JW;
  const auto& LAYER_HEIGHT = model.geomc.LAYER_HEIGHT;
  const auto h = [&](int k) { return LAYER_HEIGHT(k, jw); };
  auto& w = model.transport_work;
  for (int d = 1; d <= 2; ++d) {
    const int last_layer = d == 1 ? g.LAYER_COUNT - 1 : g.LAYER_COUNT - 2;
    for (int k = 2; k <= last_layer; ++k) {
      const Real e1 = d == 1 ? h(k - 1) : h(k);
      const Real e2 = d == 1 ? h(k) : h(k + 1);
      const Real e3 = d == 1 ? h(k + 1) : h(k + 2);
      const Real spacing = 0.5 * (h(k) + h(k + 1));
      const StencilFactors f = stencil_factors(e1, e2, e3, spacing, d);
      w.VERTICAL_CENTRE_SPACING(k, jw) = spacing;
      w.VERTICAL_UPWIND_HEIGHT_SQUARED(k, d, jw) = e2 * e2;
      w.VERTICAL_DOWNWIND_WEIGHT(k, d, jw) = (d == 1 ? h(k) : h(k + 1)) / (h(k) + h(k + 1));
      w.VERTICAL_UPWIND_WEIGHT(k, d, jw) = (d == 1 ? h(k + 1) : h(k)) / (h(k) + h(k + 1));
      w.VERTICAL_CURVATURE_FACTOR_1(k, d, jw) = f.r[0];
      w.VERTICAL_CURVATURE_FACTOR_2(k, d, jw) = f.r[1];
      w.VERTICAL_CURVATURE_FACTOR_3(k, d, jw) = f.r[2];
      w.VERTICAL_QUICKEST_COURANT_FACTOR_1(k, d, jw) = f.q[0];
      w.VERTICAL_QUICKEST_COURANT_FACTOR_2(k, d, jw) = f.q[1];
      w.VERTICAL_QUICKEST_COURANT_FACTOR_3(k, d, jw) = f.q[2];
    }
  }
}

// Step 5: ULTIMATE vertical curvature weights of the current water body,
// from the centre distances of its last computational segment.
void set_vertical_limiter_weights(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const int jw = g.JW;
  const int id = geomc.DS(geomc.WATER_BODY_LAST_BRANCH(jw));
  const auto c = [&](int k) { return geomc.CENTRE_DISTANCE(k, id); };
  const auto& LAYER_HEIGHT = geomc.LAYER_HEIGHT;
  auto& t = model.trans;
  for (int k = 2; k <= g.LAYER_COUNT; ++k) {
    const Real height_squared = LAYER_HEIGHT(k, jw) * LAYER_HEIGHT(k, jw);
    t.VERTICAL_SPACING_RATIO(k, jw) = c(k - 1) / c(k);
    t.VERTICAL_CURVATURE_WEIGHT_ABOVE(k, jw) = 2.0 * height_squared / ((c(k - 1) + c(k)) * c(k - 1));
    t.VERTICAL_CURVATURE_WEIGHT_CENTRE(k, jw) = -2.0 * height_squared / (c(k - 1) * c(k));
    t.VERTICAL_CURVATURE_WEIGHT_BELOW(k, jw) = 2.0 * height_squared / ((c(k - 1) + c(k)) * c(k));
  }
}

}  // namespace

void GEOMETRIC_TRANSPORT_COEFFICIENTS(Model& model) {
  const bool limiter = model.logicc.ULTIMATE_LIMITER(model.global.JW);
  set_horizontal_coefficients(model, 1);
  set_horizontal_coefficients(model, 2);
  if (limiter) set_horizontal_limiter_weights(model);
  set_vertical_coefficients(model);
  if (limiter) set_vertical_limiter_weights(model);
}

}  // namespace q5
