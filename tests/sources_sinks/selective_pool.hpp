// Test support for the selective withdrawal: a pool of one water body and
// one branch (segments 2..5, boundary segments 1 and 6) of 22 layers: layers
// 2..21 of 1 m from the surface at 120 m down to the bed at 100 m, every
// layer 10 m wide, segments 100 m long. The water is at rest with its
// temperature falling linearly with depth, from 24 deg C at the surface to 8
// deg C at the bed (the centre of layer k, at 120.5 - k m, holds
// 8 + 0.8 (120.5 - k - 100)), and the densities that go with it.
//
// Three outlet structures at the dam (segment 5, point sinks, zone limits
// 2..21) and two withdrawals from segment 3 (zone limits 2..21); the
// selective-withdrawal record holds the tower and split tables the tests fill.
#pragma once

#include <memory>

#include "init/structure_links.hpp"
#include "state/constituent_layout.hpp"
#include "state/density.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace q5::testing {

inline constexpr double POOL_SURFACE = 120.0;  // m
inline constexpr double POOL_BED = 100.0;      // m
inline constexpr double POOL_WIDTH = 10.0;     // m
inline constexpr double POOL_LENGTH = 100.0;   // m

// The pool's temperature at elevation z (deg C).
inline double pool_temperature(double z) { return 8.0 + 16.0 * (z - POOL_BED) / (POOL_SURFACE - POOL_BED); }

class Pool {
 public:
  Pool() : owner_(std::make_unique<Model>()), model(*owner_) {
    auto& g = model.global;
    g.WATER_BODY_COUNT = 1;
    g.BRANCH_COUNT = 1;
    g.SEGMENT_COUNT = 6;
    g.LAYER_COUNT = 22;
    g.STRUCTURE_COUNT = 3;
    g.WITHDRAWAL_COUNT = 2;
    g.DATE_LIST_CAPACITY = 2;
    lay_out_constituents(model);
    create_shared_arrays(model);
    associate_named_views(model);
    g.TITLE_LINES.create(11);
    auto& geomc = model.geomc;
    auto& st = model.structures;
    geomc.US(1) = 2;
    geomc.DS(1) = 5;
    geomc.CUS(1) = 2;
    geomc.WATER_BODY_FIRST_BRANCH(1) = 1;
    geomc.WATER_BODY_LAST_BRANCH(1) = 1;
    geomc.WATER_BODY_SURFACE_LAYER(1) = 2;
    st.BRANCH_OUTLET_COUNT(1) = 3;
    for (int w = 1; w <= 2; ++w) {
      st.WITHDRAWAL_SEGMENT(w) = 3;
      st.WITHDRAWAL_TOP_LAYER(w) = 2;
      st.WITHDRAWAL_BOTTOM_LAYER(w) = 21;
    }
    link_structures(model);
    for (int w = 1; w <= 2; ++w) st.WITHDRAWAL_BRANCH(w) = 1;
    for (int js = 1; js <= 3; ++js) {
      st.STRUCTURE_TOP_LAYER(js, 1) = 2;
      st.STRUCTURE_BOTTOM_LAYER(js, 1) = 21;
      st.STRUCTURE_POINT_SINK(js, 1) = true;
    }
    g.JW = 1;
    g.KT = 2;
    model.logicc.FRESH_WATER.fill(true);
    geomc.BRANCH_SLOPE_COSINE.fill(1.0);
    for (int i = 1; i <= g.SEGMENT_COUNT; ++i) {
      geomc.KB(i) = 21;
      geomc.DLX(i) = POOL_LENGTH;
      geomc.ELWS(i) = POOL_SURFACE;
      for (int k = 1; k <= g.LAYER_COUNT; ++k) {
        const double top = POOL_SURFACE + 2.0 - k;  // layer 2 from 120 m down
        const bool water = k >= 2 && k <= 21;
        geomc.LAYER_TOP_ELEVATION(k, i) = top;
        geomc.LAYER_WIDTH(k, i) = water ? POOL_WIDTH : 0.0;
        geomc.LAYER_AREA(k, i) = water ? POOL_WIDTH : 0.0;
        geomc.LAYER_AREA_FULL(k, i) = water ? POOL_WIDTH : 0.0;
        geomc.BHR2(k, i) = water ? POOL_WIDTH : 0.0;
        geomc.DEPTH_TO_LAYER_BOTTOM(k, i) = POOL_SURFACE - (top - 1.0);
        const double t = water ? pool_temperature(top - 0.5) : 0.0;
        model.main.T2(k, i) = t;
        model.main.WATER_DENSITY(k, i) = DENSITY(model, t, 0.0, 0.0);
      }
    }
  }

 private:
  std::unique_ptr<Model> owner_;

 public:
  Model& model;
};

}  // namespace q5::testing
