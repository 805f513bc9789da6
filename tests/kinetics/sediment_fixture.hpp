// Test support for the first-order sediment and the suspended solids: the
// set-up fixture's model (kinetics work arrays created) with branch 1 of
// water body 1 current (segments 2-5, surface layer 2). Every column is three
// cells of 1 m narrowing 10, 8, 6 m (layers 2-4) over 100 m segments, so
// each cell's area is its width and the bottom cell's height is the water
// body's layer height.
#pragma once

#include "init/setup_fixture.hpp"
#include "kinetics/kinetics_work.hpp"

namespace q5::testing {

inline void make_sediment_branch(Model& model) {
  make_setup_model(model);
  KINETICS(model);
  auto& g = model.global;
  g.JW = 1;
  g.KT = 2;
  g.BRANCH_INDEX = 1;
  g.UPSTREAM_SEGMENT = 2;
  g.DOWNSTREAM_SEGMENT = 5;
  g.DLT = 60.0;
  auto& geomc = model.geomc;
  for (int i = 1; i <= 15; ++i) {
    geomc.KB(i) = 4;
    geomc.KTI(i) = 2;
    geomc.DLX(i) = 100.0;
    for (int k = 1; k <= 6; ++k) {
      geomc.H1(k, i) = 1.0;
      geomc.H2(k, i) = 1.0;
      geomc.SURFACE_WIDTH(k, i) = k <= 4 ? 14.0 - 2.0 * k : 0.0;
      geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_NEW(k, i) = geomc.SURFACE_WIDTH(k, i);
      geomc.CELL_VOLUME(k, i) = 100.0 * geomc.LAYER_AREA(k, i);
      geomc.DEPTH_TO_LAYER_BOTTOM(k, i) = k - 1.0;
    }
  }
  for (int jw = 1; jw <= 2; ++jw) {
    for (int k = 1; k <= 6; ++k) geomc.LAYER_HEIGHT(k, jw) = 1.0;
  }
}

}  // namespace q5::testing
