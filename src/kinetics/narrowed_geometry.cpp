#include "kinetics/narrowed_geometry.hpp"

#include "state/branch_geometry.hpp"
#include "state/model.hpp"

namespace q5 {

void narrowed_branch_geometry(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const int jw = g.JW;
  const int jb = g.BRANCH_INDEX;
  const int first = geomc.US(jb) - 1;
  const int last = geomc.DS(jb) + 1;
  grid::set_upstream_end_widths(model, jw, jb);                                           // 1
  grid::set_downstream_end_widths(model, jw, jb);                                         // 2
  for (int i = first; i <= last; ++i) grid::set_bottom_widths_and_areas(model, jw, i);   // 3
  // 4: the surface cell by the rule of the hydrodynamics, so that the step
  // after a narrowing starts from the volume its surface geometry rebuilds.
  for (int i = first; i <= last; ++i) grid::set_surface_layer(model, jw, jb, g.KT, i);
  grid::set_downstream_faces(model, jb, g.KT);                                            // 5
  grid::set_volumes_and_depths(model, jb, g.KT);                                          // 6
}

}  // namespace q5
