#include "driver/time_loop.hpp"

#include "core/layer_column.hpp"
#include "state/model.hpp"

namespace q5 {

void set_layer_depths(Model& model) {
  const auto& g = model.global;
  auto& geomc = model.geomc;
  const auto& H1 = geomc.H1;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& KB = geomc.KB;
  const auto& KB0 = geomc.SAVED_BOTTOM_LAYER;
  auto& DEPTH_TO_LAYER_BOTTOM = geomc.DEPTH_TO_LAYER_BOTTOM;
  auto& DEPTH_TO_LAYER_CENTRE = geomc.DEPTH_TO_LAYER_CENTRE;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geomc.CUS(jb) - 1; i <= geomc.DS(jb); ++i) {
        // thickness of the placeholder layers between the bathymetric
        // bottom and KB, which the surface layer reaches into
        const Real placeholder = KB0(i) < KB(i) ? EL(KB0(i) + 1, i) - EL(KB(i) + 1, i) : 0.0;
        const Real wet = KB0(i) < KB(i) && H1(kt, i) > placeholder ? H1(kt, i) - placeholder : H1(kt, i);
        // the depths run down the column, each layer's from the one above
        const LayerColumn<const Real, 2> H1_i(H1, i);
        const LayerColumn<Real, 2> bottom_i(DEPTH_TO_LAYER_BOTTOM, i), centre_i(DEPTH_TO_LAYER_CENTRE, i);
        Real bottom = wet;
        Real centre = 0.5 * wet;
        bottom_i(kt) = bottom;
        centre_i(kt) = centre;
        for (Int k = kt + 1; k <= g.LAYER_COUNT; ++k) {
          bottom = bottom + H1_i(k);
          centre = centre + (H1_i(k - 1) + H1_i(k)) * 0.5;
          bottom_i(k) = bottom;
          centre_i(k) = centre;
        }
      }
    }
  }
}

}  // namespace q5
