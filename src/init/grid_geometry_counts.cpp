// Active cells, distances along the branches (step 12 of INITGEOM) and the
// deepest bottom layer of the snapshot segments (step 13).
#include <algorithm>

#include "init/grid_geometry_steps.hpp"
#include "state/model.hpp"

namespace q5::grid {

void count_active_cells(Model& model) {
  auto& geomc = model.geomc;
  const auto& KB = geomc.KB;
  const auto& DLX = geomc.DLX;
  auto& DISTANCE_FROM_UPSTREAM = geomc.DISTANCE_FROM_UPSTREAM;
  auto& DISTANCE_FROM_DOWNSTREAM = geomc.DISTANCE_FROM_DOWNSTREAM;
  geomc.ACTIVE_CELL_COUNT = 0;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      const int us = geomc.US(jb);
      const int ds = geomc.DS(jb);
      for (int i = geomc.CUS(jb); i <= ds; ++i)
        if (KB(i) >= kt) geomc.ACTIVE_CELL_COUNT += KB(i) - kt + 1;
      // along the branch from the upstream end (and from the downstream end) to the far side of segment I
      for (int i = us; i <= ds; ++i) DISTANCE_FROM_UPSTREAM(i, jb) = DISTANCE_FROM_UPSTREAM(i - 1, jb) + DLX(i);
      for (int i = ds; i >= us; --i)
        DISTANCE_FROM_DOWNSTREAM(i, jb) = DISTANCE_FROM_DOWNSTREAM(i + 1, jb) + DLX(i);
    }
    geomc.MINIMUM_ACTIVE_CELLS = geomc.ACTIVE_CELL_COUNT;
    geomc.MAXIMUM_ACTIVE_CELLS = geomc.ACTIVE_CELL_COUNT;
  }
}

void find_snapshot_bottom_layers(Model& model) {
  const auto& KB = model.geomc.KB;
  const auto& SNAPSHOT_SEGMENTS = model.main.SNAPSHOT_SEGMENTS;
  auto& SNAPSHOT_MAX_BOTTOM_LAYER = model.main.SNAPSHOT_MAX_BOTTOM_LAYER;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const int count = model.logicc.SNAPSHOT_SEGMENT_COUNT(jw);
    for (int n = 1; n <= count; ++n)
      SNAPSHOT_MAX_BOTTOM_LAYER(jw) = std::max(SNAPSHOT_MAX_BOTTOM_LAYER(jw), KB(SNAPSHOT_SEGMENTS(n, jw)));
  }
}

}  // namespace q5::grid
