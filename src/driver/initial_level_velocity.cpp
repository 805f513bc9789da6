/*
 * Replaces the starting levels and velocities, rebuilds the grid on them and writes a table of new
 * against old levels. The work arrays in initialvelocity live only from the start of the set-up to
 * the table, except SEGMENT_INITIAL_VELOCITY, which stays. A separate step then renews what was
 * derived from the earlier levels, so it has to come after the set-up.
 */
#include "driver/initial_level_velocity.hpp"

#include <algorithm>

#include "hydro/saved_state.hpp"
#include "init/grid_geometry.hpp"
#include "init/init.hpp"
#include "init/initial_conditions.hpp"
#include "init/initial_water_level.hpp"
#include "io/format.hpp"
#include "io/units.hpp"
#include "state/model.hpp"
#include "transport/geometric_transport_coefficients.hpp"

namespace q5 {

namespace {

template <class A, class... E>
void recreate(A& array, E... extents) {
  if (array.created()) array.release();
  array.create(extents...);
}

}  // namespace

bool initial_level_velocity_on(const Model& model) {
  return model.global.INITIAL_LEVEL_VELOCITY_OPTION == "      ON" && !model.global.RESTART_IN;
}

void set_initial_level_velocity(Model& model) {
  const auto& g = model.global;
  auto& geomc = model.geomc;
  auto& iv = model.initialvelocity;
  recreate(iv.QSSI, g.SEGMENT_COUNT);
  recreate(iv.BRANCH_HEADS_IN_SAME_BRANCH, g.BRANCH_COUNT);
  recreate(iv.INITIAL_ELWS_COPY, g.SEGMENT_COUNT);
  recreate(iv.SEGMENT_INITIAL_VELOCITY, g.SEGMENT_COUNT);
  // Taken before INITIAL_WATER_LEVEL sets new levels; the check table needs the old ones for its
  // last column.
  std::copy(geomc.ELWS.begin(), geomc.ELWS.end(), iv.INITIAL_ELWS_COPY.begin());

  INITIAL_WATER_LEVEL(model);
  // the set-up's changes to the widths undone before the grid is built again
  std::copy(geomc.INITIAL_LEVEL_WIDTH.begin(), geomc.INITIAL_LEVEL_WIDTH.end(), geomc.LAYER_WIDTH.begin());
  // Recorded on the old grid, before INITGEOM, so that the call after it can tell which cells the
  // new levels have opened.
  const FilledCells filled = filled_cells(model);
  INITGEOM(model);
  fill_cells_opened_since(model, filled);
  INITIAL_U_VELOCITY(model);
  // Has to precede the releases below, since it reads QSSI and INITIAL_ELWS_COPY.
  write_initial_level_check_table(model);

  iv.QSSI.release();
  iv.BRANCH_HEADS_IN_SAME_BRANCH.release();
  iv.INITIAL_ELWS_COPY.release();
}

void follow_initial_levels(Model& model) {
  auto& g = model.global;
  // The loop counts in the shared JW because the routine is handed only the model; JW is left at
  // WATER_BODY_COUNT + 1.
  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) GEOMETRIC_TRANSPORT_COEFFICIENTS(model);
  resum_branch_heat_and_mass(model);
  save_copies_for_step_repetition(model);
  save_surface_in_force(model);
}

void write_initial_level_check_table(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& ELWS = geomc.ELWS;
  const auto& KB0 = geomc.SAVED_BOTTOM_LAYER;
  const auto& QSSI = model.initialvelocity.QSSI;
  const auto& ELWS_INITIAL = model.initialvelocity.INITIAL_ELWS_COPY;
  const auto& U = model.main.U;
  static const io::Format row("(I8,F8.3,F8.2,F8.3,2F8.2)");

  auto& file = model.units.open_text(g.NEXT_FILE_UNIT, kInitialLevelCheckFile, io::Status::Replace);
  file.write_line("       i elws_calc    qssi       u   depth elws_init");
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    // The top of layer KB0 + 1 is the bottom of layer KB0, the bed: a level of 105.2 over a bed at
    // 100.0 gives a depth of 5.2.
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i)
        row.write(file, {i, ELWS(i), QSSI(i), U(kt, i), ELWS(i) - EL(KB0(i) + 1, i), ELWS_INITIAL(i)});
  }
  model.units.close(g.NEXT_FILE_UNIT);
}

}  // namespace q5
