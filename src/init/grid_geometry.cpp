/*
 * Runs the grid set-up as a fixed sequence of steps that hand their results on through the model
 * alone.
 */
#include "init/grid_geometry.hpp"

#include "init/grid_geometry_steps.hpp"

namespace q5 {

void INITGEOM(Model& model) {
  grid::set_layer_elevations(model);            // steps 1-2
  grid::find_layer_height_extremes(model);      // step 3
  grid::find_surface_and_bottom_layers(model);  // step 4
  grid::link_branches(model);                   // step 5
  grid::complete_widths(model);                 // step 6
  grid::set_junction_widths(model);             // step 7
  grid::save_widths(model);                     // step 8
  grid::build_branch_geometry(model);           // step 9
  // Copies whole arrays, among them H2 and LAYER_AREA, so it has to follow the steps that fill
  // them.
  grid::copy_time_levels(model);                // step 10
  grid::set_downstream_heads_in_use(model);     // step 11
  grid::count_active_cells(model);              // step 12
  grid::find_snapshot_bottom_layers(model);     // step 13
}

}  // namespace q5
