/*
 * Turns each weir's input into the layers it blocks under the current surface layer KT and marks
 * those cells. begin_pass calls it once KT has moved, so that a weir without a named top starts at
 * the new surface.
 */
#include "layers/internal_weirs.hpp"

#include <algorithm>
#include <cmath>

#include "state/model.hpp"

namespace q5::layers {

void rederive_internal_weirs(Model& model) {
  auto& g = model.global;
  const auto& geo = model.geomc;
  auto& s = model.structures;
  const int jw = g.JW;
  const int kt = g.KT;
  const int first = geo.US(geo.WATER_BODY_FIRST_BRANCH(jw));
  const int last = geo.DS(geo.WATER_BODY_LAST_BRANCH(jw));
  for (int jwr = 1; jwr <= g.INTERNAL_WEIR_COUNT; ++jwr) {
    const int iw = s.INTERNAL_WEIR_SEGMENT(jwr);
    if (iw < first || iw > last) continue;
    const Real top = s.INTERNAL_WEIR_TOP_INPUT(jwr);
    s.INTERNAL_WEIR_TOP_LAYER(jwr) = top == 0.0 ? kt : static_cast<int>(top);
    const Real bottom = s.INTERNAL_WEIR_BOTTOM_INPUT(jwr);
    if (bottom > 0.0) {
      s.INTERNAL_WEIR_BOTTOM_LAYER(jwr) = static_cast<int>(bottom);
    } else {
      // A depth below the surface: the first layer reaching deeper.
      for (int k = std::max(s.INTERNAL_WEIR_TOP_LAYER(jwr), 1); k <= std::min(geo.KB(iw), g.LAYER_COUNT); ++k) {
        // For an input of -3 with layer bottoms at 1, 2.5 and 4 m, the third layer is taken; with
        // no layer that deep, the old bottom layer stays.
        if (std::fabs(bottom) < geo.DEPTH_TO_LAYER_BOTTOM(k, iw)) {
          s.INTERNAL_WEIR_BOTTOM_LAYER(jwr) = k;
          break;
        }
      }
    }
    for (int k = 2; k <= g.LAYER_COUNT - 1; ++k)
      if (s.INTERNAL_WEIR_TOP_LAYER(jwr) <= k && k <= s.INTERNAL_WEIR_BOTTOM_LAYER(jwr)) s.INTERNAL_WEIR_CELL(k, iw) = true;
  }
}

}  // namespace q5::layers
