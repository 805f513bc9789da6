// The grid of the fish benchmarks: one branch of 200 segments of 250 m and 60
// layers of 1 m, 100 m wide, its bed deepening toward the dam from a third of
// the depth; stratified, flowing toward the dam and mixing. The day is
// 1 May, 06:00, the step 600 s.
#pragma once

#include <algorithm>
#include <cmath>

#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace q5::bench {

inline constexpr int FISH_SEGMENTS = 200;
inline constexpr int FISH_LAYERS = 60;

inline void build_fish_reservoir(Model& model) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = FISH_SEGMENTS;
  g.LAYER_COUNT = FISH_LAYERS;
  g.STRUCTURE_COUNT = 1;
  g.DATE_LIST_CAPACITY = 1;
  lay_out_constituents(model);
  create_shared_arrays(model);
  associate_named_views(model);
  auto& geo = model.geomc;
  geo.WATER_BODY_FIRST_BRANCH(1) = geo.WATER_BODY_LAST_BRANCH(1) = 1;
  geo.WATER_BODY_SURFACE_LAYER(1) = 2;
  geo.US(1) = geo.CUS(1) = 2;
  geo.DS(1) = FISH_SEGMENTS - 1;
  for (int k = 1; k <= FISH_LAYERS; ++k) geo.LAYER_HEIGHT(k, 1) = 1.0;
  for (int i = 1; i <= FISH_SEGMENTS; ++i) {
    geo.DLX(i) = 250.0;
    geo.ELWS(i) = 100.0;
    geo.KTI(i) = 2;
    geo.KB(i) = std::min(FISH_LAYERS - 1, 20 + (FISH_LAYERS - 21) * i / FISH_SEGMENTS);
    for (int k = 1; k <= FISH_LAYERS; ++k) {
      const bool wet = 2 <= k && k <= geo.KB(i);
      geo.LAYER_WIDTH(k, i) = wet ? 100.0 : 0.0;
      geo.H1(k, i) = wet ? 1.0 : 0.0;
      geo.LAYER_TOP_ELEVATION(k, i) = 102.0 - k;
      geo.DEPTH_TO_LAYER_CENTRE(k, i) = k - 1.5;
      model.main.T2(k, i) = 25.0 - 0.3 * k;
      model.kinetic.DO_CONCENTRATION(k, i) = 9.0 - 0.1 * k;
      model.main.U(k, i) = 0.05 * std::exp(-0.05 * k);
      model.main.VERTICAL_VELOCITY(k, i) = 1e-5 * std::sin(0.1 * i);
      model.trans.LONGITUDINAL_DISPERSION(k, i) = 1.0;
      model.trans.CELL_VERTICAL_DIFFUSIVITY(k, i) = 1e-4 * k;
    }
  }
  g.JDAY = 121.25;
  g.END_DAY = 130.0;
  g.DLT = 600.0;
  model.gdayc.WHOLE_JULIAN_DAY = 121;
  model.gdayc.MONTH_NUMBER = 5;
}

}  // namespace q5::bench
