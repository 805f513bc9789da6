#include "transport/vertical_transport.hpp"

#include <algorithm>
#include <cmath>

#include "core/layer_column.hpp"
#include "state/model.hpp"
#include "transport/ultimate_limiter.hpp"

namespace q5 {

namespace {

// The QUICKEST curvature constant of the vertical faces (written to one more
// digit than the horizontal one, as the scheme has always used it).
constexpr Real QUICKEST_SIXTH = 0.16666667;

// Rewrites row k of the water body's vertical geometry for direction d from
// the stencil thicknesses e1, e2, e3 (m). The Courant factors take the face's
// centre spacing m, on which COUR is formed, as the geometric coefficients
// do: a thin or thick surface layer over its neighbour then carries the
// second-order Courant correction whole.
void set_surface_row(TransportWork& w, int k, int d, int jw, Real e1, Real e2, Real e3) {
  const Real a = 0.5 * (e1 + e2);
  const Real b = 0.5 * (e2 + e3);
  const Real m = d == 1 ? b : a;
  w.VERTICAL_UPWIND_HEIGHT_SQUARED(k, d, jw) = e2 * e2;
  w.VERTICAL_CURVATURE_FACTOR_1(k, d, jw) = a * (a + b);
  w.VERTICAL_CURVATURE_FACTOR_2(k, d, jw) = -a * b;
  w.VERTICAL_CURVATURE_FACTOR_3(k, d, jw) = b * (a + b);
  if (d == 1) {
    w.VERTICAL_CENTRE_SPACING(k, jw) = 0.5 * (e2 + e3);
    w.VERTICAL_DOWNWIND_WEIGHT(k, 1, jw) = e2 / (e2 + e3);
    w.VERTICAL_UPWIND_WEIGHT(k, 1, jw) = e3 / (e2 + e3);
    w.VERTICAL_QUICKEST_COURANT_FACTOR_1(k, 1, jw) = 0.5 * (e2 - e3) * m;
    w.VERTICAL_QUICKEST_COURANT_FACTOR_2(k, 1, jw) = 0.5 * (e1 + 2.0 * e2 - e3) * m;
    w.VERTICAL_QUICKEST_COURANT_FACTOR_3(k, 1, jw) = 0.5 * (e1 + 3.0 * e2) * m;
  } else {
    w.VERTICAL_CENTRE_SPACING(k, jw) = 0.5 * (e1 + e2);
    w.VERTICAL_DOWNWIND_WEIGHT(k, 2, jw) = e2 / (e1 + e2);
    w.VERTICAL_UPWIND_WEIGHT(k, 2, jw) = e1 / (e1 + e2);
    w.VERTICAL_QUICKEST_COURANT_FACTOR_1(k, 2, jw) = -0.5 * (e3 + 3.0 * e2) * m;
    w.VERTICAL_QUICKEST_COURANT_FACTOR_2(k, 2, jw) = 0.5 * (e1 - 2.0 * e2 - e3) * m;
    w.VERTICAL_QUICKEST_COURANT_FACTOR_3(k, 2, jw) = 0.5 * (e1 - e2) * m;
  }
}

// ULTIMATE ratio and curvature weights of face (k,i) from the layer below the
// surface layer, on this segment's centre distances z.
template <class Z, class H>
void set_cell_weights_below_surface(TransportWork& w, int k, int i, int kt, const Z& z, const H& h) {
  const Real g = 2.0 * h(kt + 1, i) * h(kt + 1, i);
  const Real za = z(kt, i);
  const Real zb = z(kt + 1, i);
  w.VERTICAL_CELL_SPACING_RATIO(k, i) = za / zb;
  w.VERTICAL_CELL_CURVATURE_WEIGHT_1(k, i) = g / (za * (za + zb));
  w.VERTICAL_CELL_CURVATURE_WEIGHT_2(k, i) = -g / (za * zb);
  w.VERTICAL_CELL_CURVATURE_WEIGHT_3(k, i) = g / (zb * (za + zb));
}

// The flow of a face is upward where W is not at or above zero (a velocity
// that is not a number counts as upward), for one layer or each of a pair.
bool upward(Real w) { return !(w >= 0.0); }
LayerMask upward(LayerPair w) { return (w >= LayerPair{}) == LayerMask{}; }

// QUICKEST face multiplier of one stencil position: its linear weight p plus
// the curvature correction (t - COUR q / 2) / r, with t = 2 e2^2 (ALPHA -
// (1 - COUR^2) / 6), q the position's Courant factor and r its curvature factor.
// Worked on one layer or on a LayerPair.
template <class V>
V face_multiplier(V p, V t, V cour, V q, V r) {
  return p + (t - 0.5 * cour * q) / r;
}

// The interpolation geometry of the water body's faces, bound once per
// water body and indexed by layer and flow direction. The two surface rows
// are rewritten segment by segment through the arrays themselves.
struct FaceGeometry {
  FaceGeometry(const TransportWork& w, int jw)
      : upwind_height_squared(w.VERTICAL_UPWIND_HEIGHT_SQUARED, jw),
        upwind_weight(w.VERTICAL_UPWIND_WEIGHT, jw),
        downwind_weight(w.VERTICAL_DOWNWIND_WEIGHT, jw),
        courant_1(w.VERTICAL_QUICKEST_COURANT_FACTOR_1, jw),
        courant_2(w.VERTICAL_QUICKEST_COURANT_FACTOR_2, jw),
        courant_3(w.VERTICAL_QUICKEST_COURANT_FACTOR_3, jw),
        curvature_1(w.VERTICAL_CURVATURE_FACTOR_1, jw),
        curvature_2(w.VERTICAL_CURVATURE_FACTOR_2, jw),
        curvature_3(w.VERTICAL_CURVATURE_FACTOR_3, jw),
        centre_spacing(w.VERTICAL_CENTRE_SPACING, jw) {}
  SlottedLayers<const Real> upwind_height_squared, upwind_weight, downwind_weight;
  SlottedLayers<const Real> courant_1, courant_2, courant_3;
  SlottedLayers<const Real> curvature_1, curvature_2, curvature_3;
  LayerColumn<const Real, 2> centre_spacing;
};

// The ULTIMATE ratio and curvature weights of the water body's layers below
// the surface rows, bound once per water body.
struct LayerWeights {
  LayerWeights(const Model& model, int jw)
      : ratio(model.trans.VERTICAL_SPACING_RATIO, jw),
        above(model.trans.VERTICAL_CURVATURE_WEIGHT_ABOVE, jw),
        centre(model.trans.VERTICAL_CURVATURE_WEIGHT_CENTRE, jw),
        below(model.trans.VERTICAL_CURVATURE_WEIGHT_BELOW, jw) {}
  LayerColumn<const Real, 2> ratio, above, centre, below;
};

// A to D for the faces of segment i, the surface rows of the water body's
// face geometry rewritten for this segment.
void multipliers_of_segment(Model& model, int i, const FaceGeometry& geo, const LayerWeights& layer) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int kt = g.KT;
  const auto& h = model.geomc.H1;
  const auto& z = model.geomc.CENTRE_DISTANCE_NEW;  // the new geometry's centre distances
  auto& w = model.transport_work;
  const Real dlt = g.DLT;
  const bool limiter = model.logicc.ULTIMATE_LIMITER(jw);
  const int kb = model.geomc.KB(i);
  const LayerColumn<const Real, 2> W(model.main.VERTICAL_VELOCITY, i);
  const LayerColumn<const Real, 2> diffusivity(model.trans.QUICKEST_VERTICAL_DIFFUSIVITY, i);
  const LayerColumn<const Real, 2> zi(z, i);
  const LayerColumn<Real, 2> r(w.VERTICAL_CELL_SPACING_RATIO, i), c1(w.VERTICAL_CELL_CURVATURE_WEIGHT_1, i),
      c2(w.VERTICAL_CELL_CURVATURE_WEIGHT_2, i), c3(w.VERTICAL_CELL_CURVATURE_WEIGHT_3, i);
  const LayerColumn<Real, 2> F1(w.VERTICAL_FACE_MULTIPLIER_1, i), F2(w.VERTICAL_FACE_MULTIPLIER_2, i),
      F3(w.VERTICAL_FACE_MULTIPLIER_3, i);
  const LayerColumn<Int, 2> L1(w.VERTICAL_STENCIL_LAYER_1, i), L2(w.VERTICAL_STENCIL_LAYER_2, i),
      L3(w.VERTICAL_STENCIL_LAYER_3, i);
  const LayerColumn<Real, 2> excess(w.VERTICAL_CELL_SPACING_RATIO_EXCESS, i), abs_cour(w.VERTICAL_COURANT_MAGNITUDE, i);
  for (int k = kt; k <= kb - 1; ++k) {
    const int d = W(k) >= 0.0 ? 1 : 2;
    // A. Geometry of the stencil: the surface rows follow this segment's thicknesses.
    if (d == 1 && k >= kt + 2) {
      r(k) = layer.ratio(k);
      c1(k) = layer.above(k);
      c2(k) = layer.centre(k);
      c3(k) = layer.below(k);
    } else if (d == 1) {
      const Real e2 = h(k, i);
      const Real e3 = h(k + 1, i);
      set_surface_row(w, k, 1, jw, h(kt, i), e2, e3);
      if (k == kt) {
        // The missing layer above the surface counts as thick as the surface layer.
        r(k) = 1.0;
        c1(k) = 1.0;
        c2(k) = -2.0;
        c3(k) = 1.0;
      } else {
        set_cell_weights_below_surface(w, k, i, kt, z, h);
      }
    } else if (k >= kt + 1) {
      r(k) = zi(k) / zi(k + 1);
      c1(k) = layer.above(k + 1);
      c2(k) = layer.centre(k + 1);
      c3(k) = layer.below(k + 1);
    } else {
      const Real e1 = h(kt, i);
      const Real e2 = h(kt + 1, i);
      set_surface_row(w, kt, 2, jw, e1, e2, h(kt + 2, i));
      set_cell_weights_below_surface(w, k, i, kt, z, h);
    }
    // What the limiter of every field of the step takes from the geometry alone.
    if (limiter) excess(k) = 1.0 / r(k) - r(k);
    // B. The face's stencil, the same for every field of the step: k-1, k,
    // k+1 downward (the surface cell repeated above the layer below it),
    // k, k+1, k+2 upward (the bottom cell repeated below itself).
    const bool downward = d == 1;
    L1(k) = downward ? (k <= kt + 1 ? kt : k - 1) : k;
    L2(k) = downward ? k : k + 1;
    L3(k) = downward ? k + 1 : (k + 1 == kb ? k + 1 : k + 2);
  }
  // C. Multipliers, two layers at a time, each face from the geometry of
  // its flow direction (the surface rows as rewritten above for this
  // segment: row k is rewritten only by face k).
  const auto direction = [&W](int k) { return W(k) >= 0.0 ? 1 : 2; };
  const auto along_flow = [&direction](const SlottedLayers<const Real>& x) {
    return [&x, &direction](int k) { return x(k, direction(k)); };
  };
  // Linear interpolation weights of positions 1 and 3.
  const auto p1 = [&](int k) { return direction(k) == 1 ? 0.0 : geo.downwind_weight(k, 2); };
  const auto p3 = [&](int k) { return direction(k) == 1 ? geo.downwind_weight(k, 1) : 0.0; };
  const auto multipliers = [&](const auto& at, const auto& put) {
    const auto n = at(geo.centre_spacing);
    const auto cour = at(W) * dlt / n;
    const auto alpha = at(diffusivity) * dlt / (n * n);
    const auto tc = 2.0 * at(along_flow(geo.upwind_height_squared)) * (alpha - (1.0 - cour * cour) * QUICKEST_SIXTH);
    put(F1, face_multiplier(at(p1), tc, cour, at(along_flow(geo.courant_1)), at(along_flow(geo.curvature_1))));
    put(F2, face_multiplier(at(along_flow(geo.upwind_weight)), tc, cour, at(along_flow(geo.courant_2)),
                            at(along_flow(geo.curvature_2))));
    put(F3, face_multiplier(at(p3), tc, cour, at(along_flow(geo.courant_3)), at(along_flow(geo.curvature_3))));
    return cour;
  };
  // The two surface rows, whose spacing the walk over the branch rewrites
  // again, so the limiter takes their |COUR| from the spacing as it finds it.
  by_layer_pairs(kt, std::min(kt + 1, kb - 1), multipliers);
  // Below them the spacing is the layers' own, and |COUR| for the limiter of
  // every field of the step is the magnitude of this COUR.
  by_layer_pairs(kt + 2, kb - 1, [&](const auto& at, const auto& put) {
    const auto cour = multipliers(at, put);
    if (limiter) put(abs_cour, magnitude(cour));
  });
}

}  // namespace

void VERTICAL_QUICKEST_MULTIPLIERS(Model& model) {
  auto& g = model.global;
  const int jw = g.JW;
  if (model.logicc.UPWIND_TRANSPORT(jw)) return;
  const FaceGeometry geo(model.transport_work, jw);
  const LayerWeights layer(model, jw);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    multipliers_of_segment(model, g.SEGMENT_INDEX, geo, layer);
  }
}

void vertical_quickest_multipliers_of_segment(Model& model, int i) {
  const int jw = model.global.JW;
  if (model.logicc.UPWIND_TRANSPORT(jw)) return;
  multipliers_of_segment(model, i, FaceGeometry(model.transport_work, jw), LayerWeights(model, jw));
}

SurfaceSpacing surface_spacing_after_walk(const Model& model) {
  const auto& g = model.global;
  const int kt = g.KT;
  const auto& h = model.geomc.H1;
  const auto& KB = model.geomc.KB;
  const auto& W = model.main.VERTICAL_VELOCITY;
  SurfaceSpacing s{};
  bool top_found = false;
  bool second_found = false;
  bool second_read = false;  // some segment has a face KT+1
  for (int i = g.DOWNSTREAM_SEGMENT; i >= g.UPSTREAM_SEGMENT && !(top_found && second_found); --i) {
    const int kb = KB(i);
    if (!top_found && kb - 1 >= kt) {
      // Face KT rewrites the row in either direction, 0.5 (e1 + e2) upward
      // and 0.5 (e2 + e3) downward, the same two thicknesses.
      s.top = 0.5 * (h(kt, i) + h(kt + 1, i));
      top_found = true;
    }
    if (!second_found && kb - 1 >= kt + 1) {
      second_read = true;
      if (W(kt + 1, i) >= 0.0) {
        s.second = 0.5 * (h(kt + 1, i) + h(kt + 2, i));
        second_found = true;
      }
    }
  }
  if (second_read && !second_found) s.second = model.transport_work.VERTICAL_CENTRE_SPACING(kt + 1, g.JW);
  return s;
}

Real explicit_vertical_share(const Model& model, Real theta) {
  return model.logicc.ULTIMATE_LIMITER(model.global.JW) ? 1.0 : 1.0 - theta;
}

void vertical_advective_fluxes_of_segment(const Model& model, int i, const SurfaceSpacing& surface,
                                          Real implicit_share) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int kt = g.KT;
  const int kb = model.geomc.KB(i);
  const auto& w = model.transport_work;
  const LayerColumn<const Real, 2> C(w.TRANSPORTED_FIELD, i), W(model.main.VERTICAL_VELOCITY, i);
  const LayerColumn<Real, 2> flux(model.trans.VERTICAL_TRANSPORT_FLUX, i);
  if (model.logicc.UPWIND_TRANSPORT(jw)) {
    for (int k = kt; k <= kb - 1; ++k) {
      const Real wv = W(k);
      flux(k) = -wv * (wv >= 0.0 ? C(k) : C(k + 1));
    }
    return;
  }
  const bool limiter = model.logicc.ULTIMATE_LIMITER(jw);
  const LayerColumn<const Int, 2> l1(w.VERTICAL_STENCIL_LAYER_1, i), l2(w.VERTICAL_STENCIL_LAYER_2, i),
      l3(w.VERTICAL_STENCIL_LAYER_3, i);
  const LayerColumn<const Real, 2> f1(w.VERTICAL_FACE_MULTIPLIER_1, i), f2(w.VERTICAL_FACE_MULTIPLIER_2, i),
      f3(w.VERTICAL_FACE_MULTIPLIER_3, i);
  if (!limiter) {
    for (int k = kt; k <= kb - 1; ++k) {
      // The stencil values of the step's stencil (position 2 upwind).
      const Real tq = f1(k) * C(l1(k)) + f2(k) * C(l2(k)) + f3(k) * C(l3(k));
      flux(k) = -W(k) * tq;
    }
    return;
  }
  const LayerColumn<const Real, 2> r(w.VERTICAL_CELL_SPACING_RATIO, i), r_excess(w.VERTICAL_CELL_SPACING_RATIO_EXCESS, i);
  const LayerColumn<const Real, 2> c1(w.VERTICAL_CELL_CURVATURE_WEIGHT_1, i), c2(w.VERTICAL_CELL_CURVATURE_WEIGHT_2, i),
      c3(w.VERTICAL_CELL_CURVATURE_WEIGHT_3, i);
  const LayerColumn<const Real, 2> abs_cour(w.VERTICAL_COURANT_MAGNITUDE, i), outflow(w.CELL_OUTFLOW_COURANT, i);
  const Real dlt = g.DLT;
  // The two surface rows take |COUR| from the spacing the walk over the
  // branch leaves; the faces below them from the step's own.
  const auto face_courant = [&](int k) {
    return k >= kt + 2 ? abs_cour(k) : std::abs(W(k) * dlt / (k == kt ? surface.top : surface.second));
  };
  // Two faces at a time, each to the bit as alone. The column solve carries
  // the share `implicit_share` (theta) of each face's flux at the upwind
  // cell's new value; the flux written here is the rest, -W (TFACE - theta
  // C_upwind). Over the step the face then carries TFACE plus theta times the
  // upwind cell's change, which lags the field by about theta |COUR| (TD -
  // TC): the QUICKEST value is moved downwind by that much before the limiter
  // bounds it, so that smooth fields keep the accuracy of the explicit scheme
  // instead of gaining a diffusivity theta W^2 dt.
  by_layer_pairs(kt, kb - 1, [&](const auto& at, const auto& put) {
    const auto wv = at(W);
    const auto v1 = at([&](int k) { return C(l1(k)); });
    const auto v2 = at([&](int k) { return C(l2(k)); });
    const auto v3 = at([&](int k) { return C(l3(k)); });
    const auto tq = at(f1) * v1 + at(f2) * v2 + at(f3) * v3;
    const auto up = upward(wv);
    const auto abs_cour = at(face_courant);
    const auto downwind = up ? v1 : v3;
    const auto tq_lagged = tq + implicit_share * abs_cour * (downwind - v2);
    auto stencil = field_stencil(v1, v2, v3, tq_lagged, up);
    stencil.r = at(r);
    stencil.r_excess = at(r_excess);
    stencil.c1 = at(c1);
    stencil.c2 = at(c2);
    stencil.c3 = at(c3);
    // The bounds hold the upwind cell to its whole outflow where that is the larger.
    stencil.abs_cour = larger(abs_cour, at([&](int k) { return outflow(W(k) >= 0.0 ? k : k + 1); }));
    put(flux, -wv * (ultimate_face_value(stencil) - implicit_share * v2));
  });
}

void vertical_advective_fluxes_of_segment(const Model& model, int i, Real implicit_share) {
  const auto& g = model.global;
  const int kb = model.geomc.KB(i);
  const LayerColumn<const Real, 2> n(model.transport_work.VERTICAL_CENTRE_SPACING, g.JW);
  SurfaceSpacing surface{};
  if (kb - 1 >= g.KT) surface.top = n(g.KT);
  if (kb - 1 >= g.KT + 1) surface.second = n(g.KT + 1);
  vertical_advective_fluxes_of_segment(model, i, surface, implicit_share);
}

void VERTICAL_ADVECTIVE_FLUXES(Model& model) {
  auto& g = model.global;
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    vertical_advective_fluxes_of_segment(model, g.SEGMENT_INDEX, 0.0);
  }
}

}  // namespace q5
