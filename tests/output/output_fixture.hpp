// Test support for the output writers: the set-up fixture grid with a hand-set
// state after one step.
//
// Grid (as tests/init/setup_fixture.hpp): water body 1 with branches 1
// (segments 2..5) and 2 (7..9), water body 2 with branch 3 (12..14); 6 layers.
// Every segment: surface layer KT = 2, bottom layer KB = 5, layers 1 m high,
// top of layer k at 12 - k m, surface 0.25 m below the top of layer 2, DLX = 100 m, width 20 m; JDAY 123.75 (3 April 2026).
#pragma once

#include <string>

#include "init/setup_fixture.hpp"
#include "state/model.hpp"

namespace q5::testing {

inline void make_output_model(Model& model, const SetupCounts& counts = {}) {
  make_setup_model(model, counts);
  auto& g = model.global;
  auto& geomc = model.geomc;
  for (Int line = 1; line <= 11; ++line) g.TITLE_LINES(line) = "Title " + std::to_string(line);
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) geomc.WATER_BODY_SURFACE_LAYER(jw) = 2;
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    geomc.CUS(jb) = geomc.US(jb);
    geomc.BRANCH_SLOPE_COSINE(jb) = 1.0;
  }
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    geomc.KB(i) = 5;
    geomc.KTI(i) = 2;
    geomc.SAVED_BOTTOM_LAYER(i) = 5;
    geomc.DLX(i) = 100.0;
    geomc.Z(i) = 0.25;
    geomc.ELWS(i) = 9.75;  // 0.25 m below the top of layer 2
    for (Int k = 1; k <= g.LAYER_COUNT; ++k) {
      geomc.LAYER_TOP_ELEVATION(k, i) = 12.0 - k;
      geomc.LAYER_WIDTH(k, i) = 20.0;
      geomc.SURFACE_WIDTH(k, i) = 20.0;
      geomc.LAYER_AREA_FULL(k, i) = 20.0;
      geomc.LAYER_AREA_NEW(k, i) = k == 2 ? 15.0 : 20.0;  // the surface layer is 0.75 m deep
      geomc.CELL_VOLUME(k, i) = geomc.LAYER_AREA_NEW(k, i) * geomc.DLX(i);
      geomc.DEPTH_TO_LAYER_BOTTOM(k, i) = k - 1.25;
      geomc.DEPTH_TO_LAYER_CENTRE(k, i) = k - 1.5;
    }
  }
  g.JDAY = 123.75;
  g.DLT = 60.0;
  model.gdayc.GDAY = "    April";
  model.gdayc.DAY_OF_MONTH = 3;
  model.gdayc.CALENDAR_YEAR = 2026;
}

}  // namespace q5::testing
