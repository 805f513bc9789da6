// Per-branch cell geometry (step 9 of INITGEOM) and the new-level copies
// (step 10): lowered bottoms of sloping branches, current upstream segments,
// bottom widths, full and surface areas, bed widths, downstream-face values,
// volumes and depths.
#include <algorithm>

#include "state/branch_geometry.hpp"
#include "init/grid_geometry_steps.hpp"
#include "state/model.hpp"

namespace q5::grid {

namespace {

constexpr Real DRY_LAYER_WIDTH = 1.0e-6;  // m, width that keeps a dry placeholder layer computational

// On a sloping branch a bed above the top of the surface layer is
// lowered to the surface layer, through placeholder layers of almost no width.
void lower_dry_bottoms(Model& model, int kt, int jb) {
  auto& geomc = model.geomc;
  auto& KB = geomc.KB;
  auto& SAVED_LAYER_WIDTH = geomc.SAVED_LAYER_WIDTH;
  const auto& SAVED_BOTTOM_LAYER = geomc.SAVED_BOTTOM_LAYER;
  if (geomc.BRANCH_SLOPE(jb) == 0.0) return;
  for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
    if (SAVED_BOTTOM_LAYER(i) >= kt) continue;
    for (int k = SAVED_BOTTOM_LAYER(i) + 1; k <= kt; ++k) SAVED_LAYER_WIDTH(k, i) = DRY_LAYER_WIDTH;
    KB(i) = kt;
  }
}

// The current upstream segment follows the last segment with
// fewer active layers than the branch minimum; the face bottoms follow the
// lowered bottoms.
void find_current_upstream_segment(Model& model, int kt, int jb) {
  auto& geomc = model.geomc;
  const auto& KB = geomc.KB;
  auto& KBMIN = geomc.FACE_BOTTOM_LAYER;
  const int us = geomc.US(jb);
  const int ds = geomc.DS(jb);
  geomc.CUS(jb) = us;
  for (int i = us; i <= ds; ++i) {
    const bool too_shallow = KB(i) - kt < geomc.MINIMUM_ACTIVE_LAYERS(jb) - 1;
    if (too_shallow) geomc.CUS(jb) = i + 1;
    geomc.ONE_LAYER_SEGMENT(i) = KB(i) == kt;
  }
  for (int i = us - 1; i <= ds; ++i) KBMIN(i) = std::min(KB(i), KB(i + 1));
  KBMIN(ds + 1) = KBMIN(ds);
}

}  // namespace

void build_branch_geometry(Model& model) {
  auto& geomc = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    model.global.JW = jw;
    model.global.KT = kt;
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      model.global.BRANCH_INDEX = jb;
      model.global.UPSTREAM_SEGMENT = geomc.US(jb);
      model.global.DOWNSTREAM_SEGMENT = geomc.DS(jb);
      const int first = geomc.US(jb) - 1;
      const int last = geomc.DS(jb) + 1;
      lower_dry_bottoms(model, kt, jb);
      find_current_upstream_segment(model, kt, jb);
      for (int i = first; i <= last; ++i) set_bottom_widths_and_areas(model, jw, i);
      for (int i = first; i <= last; ++i) set_bed_widths(model, i);
      for (int i = first; i <= last; ++i) set_surface_layer(model, jw, jb, kt, i);
      set_downstream_faces(model, jb, kt);
      set_volumes_and_depths(model, jb, kt);
    }
  }
}

void copy_time_levels(Model& model) {
  auto& geomc = model.geomc;
  std::copy(geomc.H2.begin(), geomc.H2.end(), geomc.H1.begin());
  std::copy(geomc.LAYER_AREA.begin(), geomc.LAYER_AREA.end(), geomc.LAYER_AREA_NEW.begin());
  std::copy(geomc.BHR2.begin(), geomc.BHR2.end(), geomc.BHR1.begin());
  std::copy(geomc.CENTRE_DISTANCE.begin(), geomc.CENTRE_DISTANCE.end(), geomc.CENTRE_DISTANCE_NEW.begin());
}

}  // namespace q5::grid
