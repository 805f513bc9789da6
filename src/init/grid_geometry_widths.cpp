// Completed widths and the widths of junction end segments (steps 6 to 8 of
// INITGEOM). The end-segment widths are the shared branch derivation
// (state/branch_geometry.hpp), which the vegetation repeats on narrowed widths.
#include <algorithm>

#include "init/grid_geometry_steps.hpp"
#include "state/branch_geometry.hpp"
#include "state/model.hpp"

namespace q5::grid {

void complete_widths(Model& model) {
  auto& geomc = model.geomc;
  auto& B = geomc.LAYER_WIDTH;
  const auto& KB = geomc.KB;
  const int kmx = model.global.LAYER_COUNT;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
        B(1, i) = B(2, i);
        for (int k = KB(i) + 1; k <= kmx; ++k) B(k, i) = B(KB(i), i);
      }
    }
  }
}

void set_junction_widths(Model& model) {
  auto& geomc = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    model.global.JW = jw;
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      model.global.BRANCH_INDEX = jb;
      set_upstream_end_widths(model, jw, jb);
      set_downstream_end_widths(model, jw, jb);
    }
  }
}

void save_widths(Model& model) {
  auto& geomc = model.geomc;
  std::copy(geomc.LAYER_WIDTH.begin(), geomc.LAYER_WIDTH.end(), geomc.SAVED_LAYER_WIDTH.begin());
  std::copy(geomc.KB.begin(), geomc.KB.end(), geomc.SAVED_BOTTOM_LAYER.begin());
}

}  // namespace q5::grid
