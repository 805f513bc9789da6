#include "kinetics/narrowed_geometry.hpp"

#include "state/branch_geometry.hpp"
#include "state/grid_area.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Step 4 for segment i: the surface cell up to the current water level.
void set_surface_cell(Model& model, int i) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  const int jw = g.JW;
  const int kt = g.KT;
  const auto& B = geomc.LAYER_WIDTH;
  const auto& BH = geomc.LAYER_AREA_FULL;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& H2 = geomc.H2;
  const auto& Z = geomc.Z;
  const int kti = geomc.KTI(i);
  auto& A = geomc.LAYER_AREA;
  auto& BI = geomc.SURFACE_WIDTH;

  if (!model.logicc.TRAPEZOIDAL_LAYERS(jw)) {
    const Real cosine = geomc.BRANCH_SLOPE_COSINE(g.BRANCH_INDEX);
    if (kti == kt) {
      A(kt, i) = H2(kt, i) * B(kt, i);
    } else {
      // the wet part of layer KTI, normal to the sloping layers, and the full
      // layers below it down to KT
      A(kt, i) = (EL(kt, i) - EL(kti + 1, i) - Z(i) * cosine) * B(kti, i) / cosine;
      for (int k = kti + 1; k <= kt; ++k) A(kt, i) += BH(k, i);
    }
    BI(kt, i) = B(kti, i);
  } else {
    g.SEGMENT_INDEX = i;
    GRID_AREA1(model, EL(kt, i) - Z(i), EL(kt + 1, i), A(kt, i), BI(kt, i));
  }
  geomc.SURFACE_LAYER_MEAN_WIDTH(i) = A(kt, i) / H2(kt, i);
}

}  // namespace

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
  for (int i = first; i <= last; ++i) set_surface_cell(model, i);                         // 4
  grid::set_downstream_faces(model, jb, g.KT);                                            // 5
  grid::set_volumes_and_depths(model, jb, g.KT);                                          // 6
}

}  // namespace q5
