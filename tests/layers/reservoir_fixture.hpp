// A rectangular reservoir built by hand for the surface-layer tests: one
// water body, one horizontal branch of `n` computational segments (2..n+1,
// boundary segments 1 and n+2) over layers 2..m+1 (boundary layers 1 and
// m+2), every layer `h` thick and `width` wide, every segment `dx` long. The
// bed is at the bottom of layer m+1 unless a test raises it. The surface is
// placed by place_surface, which builds the geometry the hydrodynamic step
// would leave for that water level; move_surface mimics a step that raises
// or lowers the water without changing any layer.
#pragma once

#include <algorithm>
#include <cmath>

#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"
#include "transport/transport_work.hpp"

namespace q5::testing {

struct Reservoir {
  int n, m;
  Real dx, h, width;
  Model model;

  Reservoir(int segments, int layers, Real dx_ = 100.0, Real h_ = 1.0, Real width_ = 10.0, int internal_weirs = 0)
      : n(segments), m(layers), dx(dx_), h(h_), width(width_) {
    auto& g = model.global;
    g.WATER_BODY_COUNT = 1;
    g.BRANCH_COUNT = 1;
    g.SEGMENT_COUNT = n + 2;
    g.LAYER_COUNT = m + 2;
    g.STRUCTURE_COUNT = 1;
    g.GENERIC_CONSTITUENT_COUNT = 2;
    g.DATE_LIST_CAPACITY = 1;
    g.INTERNAL_WEIR_COUNT = internal_weirs;
    lay_out_constituents(model);
    create_shared_arrays(model);
    associate_named_views(model);
    TRANSPORT(model);
    auto& geo = model.geomc;
    geo.US(1) = 2;
    geo.DS(1) = n + 1;
    geo.CUS(1) = 2;
    geo.WATER_BODY_FIRST_BRANCH(1) = 1;
    geo.WATER_BODY_LAST_BRANCH(1) = 1;
    geo.BRANCH_SLOPE_COSINE(1) = 1.0;
    geo.MINIMUM_ACTIVE_LAYERS(1) = 1;
    for (int k = 1; k <= m + 2; ++k) geo.LAYER_HEIGHT(k, 1) = h;
    for (int i = 1; i <= n + 2; ++i) {
      geo.DLX(i) = dx;
      geo.SEGMENT_CENTRE_DISTANCE(i) = dx;
      set_bed(i, m + 1);
      for (int k = 1; k <= m + 2; ++k) geo.LAYER_TOP_ELEVATION(k, i) = 100.0 - (k - 1) * h;
    }
    model.logicc.UPWIND_TRANSPORT(1) = true;
    model.trans.LONGITUDINAL_DIFFUSIVITY_INPUT(1) = 1.0;
    auto& kin = model.kinetic;
    kin.ACTIVE_CONSTITUENT_COUNT = 2;
    kin.ACTIVE_CONSTITUENT_LIST(1) = 1;
    kin.ACTIVE_CONSTITUENT_LIST(2) = 2;
    g.DLT = 60.0;
    g.JDAY = 120.5;
    g.NIT = 7;
  }

  // Bed of segment i at the bottom of layer kb: layers below are solid.
  void set_bed(int i, int kb) {
    auto& geo = model.geomc;
    geo.KB(i) = kb;
    geo.SAVED_BOTTOM_LAYER(i) = kb;
    for (int k = 1; k <= m + 2; ++k) {
      const bool water = 2 <= k && k <= kb;
      geo.LAYER_WIDTH(k, i) = geo.SAVED_LAYER_WIDTH(k, i) = water ? width : 0.0;
      geo.LAYER_BOTTOM_WIDTH(k, i) = 2 <= k && k < kb ? width : 0.0;
      geo.LAYER_AREA_FULL(k, i) = geo.FACE_AREA_FULL(k, i) = water ? h * width : 0.0;
    }
  }

  int kt() const { return model.geomc.WATER_BODY_SURFACE_LAYER(1); }

  // Surface z m below the top of layer kt (negative above it) in every
  // segment, with every cell, face and depth the hydrodynamic step would
  // leave, and the upstream end where the branch has water enough.
  void place_surface(int kt, Real z) {
    auto& g = model.global;
    auto& geo = model.geomc;
    geo.WATER_BODY_SURFACE_LAYER(1) = kt;
    g.KT = kt;
    for (int i = 1; i <= n + 2; ++i) {
      geo.Z(i) = z;
      geo.KTI(i) = z < 0.0 ? std::max(1, kt - static_cast<int>(std::ceil(-z / h))) : kt;
      for (int k = 1; k <= m + 2; ++k) {
        geo.H1(k, i) = geo.H2(k, i) = h;
        geo.SURFACE_WIDTH(k, i) = geo.LAYER_WIDTH(k, i);
      }
      geo.SURFACE_WIDTH(kt, i) = geo.LAYER_WIDTH(geo.KTI(i), i);
      geo.ONE_LAYER_SEGMENT(i) = geo.KB(i) == kt;
    }
    int cus = geo.US(1);
    for (int i = geo.US(1); i <= geo.DS(1); ++i)
      if (geo.KB(i) < kt) cus = i + 1;
    geo.CUS(1) = cus;
    move_surface(0.0);
  }

  // The surface rises (dz < 0) or falls by |dz| without a change of layers.
  void move_surface(Real dz) {
    auto& geo = model.geomc;
    const int k0 = kt();
    for (int i = 1; i <= n + 2; ++i) {
      geo.Z(i) += dz;
      geo.KTI(i) = geo.Z(i) < 0.0 ? std::max(1, k0 - static_cast<int>(std::ceil(-geo.Z(i) / h))) : k0;
      geo.H1(k0, i) = h - geo.Z(i);
      for (int k = 1; k <= m + 2; ++k) {
        const Real area = k < k0 ? h * width : geo.H1(k, i) * geo.LAYER_WIDTH(k, i);
        geo.LAYER_AREA_NEW(k, i) = geo.LAYER_AREA(k, i) = area;
        geo.CELL_VOLUME(k, i) = area * dx;
      }
      Real depth = 0.0, centre = 0.0;
      for (int k = k0; k <= m + 2; ++k) {
        centre = k == k0 ? 0.5 * geo.H1(k, i) : centre + 0.5 * (geo.H1(k - 1, i) + geo.H1(k, i));
        depth += geo.H1(k, i);
        geo.DEPTH_TO_LAYER_BOTTOM(k, i) = depth;
        geo.DEPTH_TO_LAYER_CENTRE(k, i) = centre;
      }
      for (int k = 1; k <= m + 2; ++k) geo.CENTRE_DISTANCE_NEW(k, i) = 0.5 * (geo.H1(k, i) + (k < m + 2 ? geo.H1(k + 1, i) : h));
      geo.SURFACE_LAYER_MEAN_WIDTH(i) = geo.LAYER_AREA_NEW(k0, i) / geo.H1(k0, i);
    }
    for (int i = 1; i <= n + 2; ++i)
      for (int k = 1; k <= m + 2; ++k) {
        const int next = std::min(i + 1, n + 2);
        geo.BHR1(k, i) = 0.5 * (geo.LAYER_AREA_NEW(k, i) + geo.LAYER_AREA_NEW(k, next));
        geo.FACE_LAYER_THICKNESS(k, i) = 0.5 * (geo.H1(k, i) + geo.H1(k, next));
      }
  }

  // Totals over the computational cells CUS..DS, KT..KB: water (m3), heat
  // (deg C m3) and the mass of active constituent jc (g).
  template <class F>
  Real total(F value) const {
    const auto& geo = model.geomc;
    Real sum = 0.0;
    for (int i = geo.CUS(1); i <= geo.DS(1); ++i)
      for (int k = kt(); k <= geo.KB(i); ++k) sum += value(k, i) * geo.LAYER_AREA_NEW(k, i) * geo.DLX(i);
    return sum;
  }
  Real volume() const {
    return total([](int, int) { return 1.0; });
  }
  Real heat() const {
    return total([&](int k, int i) { return model.trans.T1(k, i); });
  }
  Real mass(int jc) const {
    return total([&](int k, int i) { return model.kinetic.CONCENTRATION_NEW(k, i, jc); });
  }

  // A stratified field: every cell gets its own temperature and
  // concentrations, so a misplaced value shows in the totals.
  void stratify() {
    for (int i = 1; i <= n + 2; ++i)
      for (int k = 1; k <= m + 2; ++k) {
        model.trans.T1(k, i) = 4.0 + 1.5 * (m + 2 - k) + 0.1 * i;
        model.kinetic.CONCENTRATION_NEW(k, i, 1) = 8.0 + 0.3 * k;
        model.kinetic.CONCENTRATION_NEW(k, i, 2) = 0.02 * k * i;
      }
  }
};

}  // namespace q5::testing
