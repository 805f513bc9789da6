/*
 * Decides for each water body whether its surface has left its surface layer, and stops at the
 * first one that needs a layer added or removed. Z is measured downwards from the top of the
 * surface layer, so the largest Z is the lowest water surface. Each scan also leaves its maximum
 * and its segment in the model.
 */
#include "driver/surface_layer_guard.hpp"

#include <algorithm>

#include "io/format.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

void refuse_surface_layer_change(Model& model) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  const auto& Z = geomc.Z;
  const auto& KB = geomc.KB;
  const auto& H = geomc.LAYER_HEIGHT;
  constexpr Real kAddFraction = 0.85;       // of the layer above
  constexpr Real kSubtractFraction = 0.6;   // of the surface layer
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    // Starts far below a usual deviation, so that the first segment scanned sets IZMIN.
    Real zmax = -1000.0;
    Int deepest = 2;
    Int izmin_branch = 0;
    for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        // Must come before the maximum is updated. The strict comparison keeps the first segment
        // when several are equal.
        if (Z(i) > zmax) {
          geomc.IZMIN(jw) = i;
          izmin_branch = jb;
        }
        zmax = std::max(zmax, Z(i));
        deepest = std::max(deepest, KB(i));
      }
    }
    geomc.WATER_BODY_MAX_DEVIATION(jw) = zmax;
    model.logicc.SURFACE_LAYER_CHANGED(jw) = false;
    // With a layer of 2 m above, one is added once zmax is below -1.7. Layer 2 is the topmost, so
    // nothing can be added over it.
    const bool add = kt != 2 && zmax < -kAddFraction * H(kt - 1, jw);
    // With a surface layer of 2 m, removal is due once zmax exceeds 1.2, provided some segment
    // reaches deeper than kt.
    bool subtract = kt < deepest && zmax > kSubtractFraction * H(kt, jw);
    // The branch test comes before the slope is read, because the index stays 0 when no segment
    // was scanned.
    if (subtract && kt == g.LAYER_COUNT - 1 && izmin_branch > 0 && geomc.BRANCH_SLOPE(izmin_branch) > 0.0 &&
        geomc.ONE_LAYER_SEGMENT(geomc.IZMIN(jw))) {
      subtract = false;  // low water: the last layer above the bed stays
    }
    if (!add && !subtract) continue;
    write_error(model, io::Format("(A,I0,A,F0.3,A,F0.3,A,A,A)")
                           .record({"Water body ", jw, ": at day ", g.JDAY, " the water surface lies ", zmax,
                                    " m below the top of its surface layer and needs a layer ",
                                    add ? "added" : "removed",
                                    ", but the surface-layer adjustment is not part of this program"}));
    g.END_MESSAGE = "Runtime error - see q5.err";
    // Later water bodies are not scanned and keep their earlier values.
    return;
  }
}

}  // namespace q5
