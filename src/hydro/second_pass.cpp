/*
 * Advances the water surface and velocities one branch at a time, passing the current branch to
 * each step through shared indices in model.global.
 */
#include "hydro/second_pass.hpp"

#include "hydro/branch_inflow_placement.hpp"
#include "hydro/continuity.hpp"
#include "hydro/surface_geometry.hpp"
#include "hydro/velocity_update.hpp"
#include "hydro/water_surface.hpp"
#include "state/model.hpp"

namespace q5 {

void hydro_second_pass(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    g.KT = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      // With CUS 5 and DS 12, update_surface_geometry rewrites surface cells 4 to 13, one beyond
      // each end.
      g.UPSTREAM_SEGMENT = geomc.CUS(jb);
      g.DOWNSTREAM_SEGMENT = geomc.DS(jb);
      solve_water_surface(model);
      // Needs the Z just solved, and for trapezoidal layers the surface width that solution used.
      update_surface_geometry(model);
      refresh_surface_pressure(model);
      if (model.logicc.UPSTREAM_INFLOW(jb)) place_branch_inflow(model);
      update_velocities(model);
      close_continuity(model);
    }
  }
}

}  // namespace q5
