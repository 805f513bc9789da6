#include "hydro/surface_geometry.hpp"

#include <algorithm>

#include "core/layer_column.hpp"
#include "io/format.hpp"
#include "state/branch_geometry.hpp"
#include "state/diagnostics.hpp"
#include "state/grid_area.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real MACROPHYTE_MINIMUM_DEPTH = 0.1;  // m of water in the surface-holding layer for its plant element
constexpr Real MACROPHYTE_COLUMN_START = 0.1;   // g/m3, start concentration of a vertical or longitudinal initial option

// Height (m) of the dry part of a deepened segment: the layers between its
// original bed and the bed it was given to reach the surface.
Real dry_height(const Model& model, int i, int j) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const int kb_saved = model.geomc.SAVED_BOTTOM_LAYER(i);
  const int kb = model.geomc.KB(i);
  return kb_saved < kb ? EL(kb_saved + 1, j) - EL(kb + 1, j) : 0.0;
}

// Steps 1a-1b: walk the surface-holding layer o of a rectangular segment to
// the new surface, keeping the volume above each crossed layer top.
int walk_surface_layer(Model& model, int i, int kt, Real cosa) {
  auto& geomc = model.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& B = geomc.LAYER_WIDTH;
  auto& Z = geomc.Z;
  auto& KTI = geomc.KTI;
  auto& SURFACE_ELEMENT_ON = model.macrophytec.MACROPHYTE_SURFACE_LAYER_ACTIVE;
  const bool macrophytes = model.macrophytec.MACROPHYTES_ACTIVE;
  const int kb = geomc.KB(i);
  int o = KTI(i);
  auto surface = [&] { return EL(kt, i) - cosa * Z(i); };

  if (surface() > EL(o, i)) {
    while (o != 2) {
      const Real d = EL(kt, i) - EL(o, i);
      Z(i) = (d - (d - cosa * Z(i)) * B(o, i) / B(o - 1, i)) / cosa;
      if (macrophytes && o > 2) SURFACE_ELEMENT_ON(i) = false;
      o = o - 1 > 2 ? o - 1 : 2;
      KTI(i) = o;
      if (!(surface() > EL(o, i))) break;
    }
  } else if (EL(o + 1, i) > surface()) {
    // A bed lowered to the surface layer on a sloping branch: the layers
    // below the segment's own bed are placeholders of almost no width, which
    // the walk would count at the width of the layer above; the surface
    // stays in the bed's layer.
    while (o < std::min(kb, model.geomc.SAVED_BOTTOM_LAYER(i))) {
      o = o + 1;
      KTI(i) = o;
      const Real d = EL(kt, i) - EL(o, i);
      Z(i) = (d - (d - cosa * Z(i)) * B(o - 1, i) / B(o, i)) / cosa;
      if (macrophytes) SURFACE_ELEMENT_ON(i) = true;
      if (!(o < kb && surface() < EL(o + 1, i))) break;
    }
  }
  return o;
}

// The widths of layers kt..kb of segment i from the layer widths, as one
// block: the layers of a column lie next to each other.
void reset_surface_widths(Model& model, int i, int kt, int kb) {
  if (kb < kt) return;
  const LayerColumn<const Real, 2> B(model.geomc.LAYER_WIDTH, i);
  const LayerColumn<Real, 2> BI(model.geomc.SURFACE_WIDTH, i);
  std::copy(&B(kt), &B(kb) + 1, &BI(kt));
}

// Step 1 for one segment: the new surface cell.
void surface_cell(Model& model, int i, int jw, int jb, int kt) {
  auto& geomc = model.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& B = geomc.LAYER_WIDTH;
  const auto& H = geomc.LAYER_HEIGHT;
  auto& Z = geomc.Z;
  auto& H1 = geomc.H1;
  auto& AVHR = geomc.CENTRE_DISTANCE_NEW;
  auto& BI = geomc.SURFACE_WIDTH;
  auto& AREA_NEW = geomc.LAYER_AREA_NEW;
  const Real cosa = geomc.BRANCH_SLOPE_COSINE(jb);
  const int kb = geomc.KB(i);

  Real area = 0.0;
  if (model.logicc.TRAPEZOIDAL_LAYERS(jw)) {
    // The correction works from the surface width the water-surface
    // solution used, so it runs before the widths are reset.
    model.global.SEGMENT_INDEX = i;
    GRID_AREA2(model);
    reset_surface_widths(model, i, kt, kb);
    H1(kt, i) = H(kt, jw) - Z(i);
    AVHR(kt, i) = (H1(kt, i) + H1(kt + 1, i)) * 0.5;
    GRID_AREA1(model, EL(kt, i) - Z(i), EL(kt + 1, i), AREA_NEW(kt, i), BI(kt, i));
    area = AREA_NEW(kt, i);
  } else {
    const int o = walk_surface_layer(model, i, kt, cosa);
    reset_surface_widths(model, i, kt, kb);
    BI(kt, i) = B(o, i);
    H1(kt, i) = H(kt, jw) - Z(i);
    AVHR(kt, i) = (H1(kt, i) + H1(kt + 1, i)) * 0.5;
    area = grid::rectangular_surface_area(model, jw, jb, kt, i);
    AREA_NEW(kt, i) = area;
  }
  // A deepened segment whose water has fallen to its original bed has no wet
  // height left to average over: it takes the width of its surface layer.
  const Real wet = H1(kt, i) - dry_height(model, i, i);
  geomc.SURFACE_LAYER_MEAN_WIDTH(i) = wet > 0.0 ? area / wet : B(kt, i);
  geomc.CELL_VOLUME(kt, i) = area * geomc.DLX(i);
}

// Step 2: thickness and area of the surface layer at each downstream face,
// interpolated by segment length.
void surface_faces(Model& model, int kt, int iu, int id) {
  auto& geomc = model.geomc;
  const auto& DLX = geomc.DLX;
  const auto& H1 = geomc.H1;
  const auto& AREA_NEW = geomc.LAYER_AREA_NEW;
  auto& FACE_LAYER_THICKNESS = geomc.FACE_LAYER_THICKNESS;
  auto& BHR1 = geomc.BHR1;
  for (int i = iu - 1; i <= id; ++i) {
    const Real w = 0.5 * DLX(i) / ((DLX(i) + DLX(i + 1)) * 0.5);
    const Real h_here = H1(kt, i) - dry_height(model, i, i);
    const Real h_next = H1(kt, i + 1) - dry_height(model, i, i + 1);
    FACE_LAYER_THICKNESS(kt, i) = h_here + (h_next - h_here) * w;
    BHR1(kt, i) = AREA_NEW(kt, i) + (AREA_NEW(kt, i + 1) - AREA_NEW(kt, i)) * w;
  }
  FACE_LAYER_THICKNESS(kt, id + 1) = H1(kt, id + 1);
  BHR1(kt, id + 1) = AREA_NEW(kt, id + 1);
}

// Step 6: start or stop the plant element of the surface-holding layer as
// its water depth passes the minimum.
void macrophyte_surface_element(Model& model, int i, int jw, int jb, int kt) {
  auto& mc = model.macrophytec;
  const auto& geomc = model.geomc;
  auto& ELEMENT_ON = mc.MACROPHYTE_SURFACE_LAYER_ACTIVE;
  auto& MAC = mc.MACROPHYTE_COLUMN_CONCENTRATION;
  auto& MACT = mc.MACROPHYTE_COLUMN_MASS;
  auto& MACROPHYTE_CUMULATIVE_CONCENTRATION = mc.MACROPHYTE_CUMULATIVE_CONCENTRATION;
  auto& MACMBRT = mc.MACMBRT;
  const auto& EXPOSED_BOTTOM_WIDTH = mc.MACROPHYTE_COLUMN_WIDTH;
  const int groups = model.global.MACROPHYTE_GROUP_COUNT;
  const int k = geomc.KTI(i);
  const Real depth = geomc.ELWS(i) - geomc.LAYER_TOP_ELEVATION(k + 1, i);

  if (!ELEMENT_ON(i) && depth >= MACROPHYTE_MINIMUM_DEPTH) {
    ELEMENT_ON(i) = true;
    Real total = 0.0;
    for (int m = 1; m <= groups; ++m) {
      if (mc.INITIAL_MACROPHYTE_UNIFORM(jw, m)) MAC(k, kt, i, m) = mc.INITIAL_MACROPHYTE(jw, m);
      if (mc.INITIAL_MACROPHYTE_VERTICAL(jw, m)) MAC(k, kt, i, m) = MACROPHYTE_COLUMN_START;
      if (mc.INITIAL_MACROPHYTE_LONGITUDINAL(jw, m)) MAC(k, kt, i, m) = MACROPHYTE_COLUMN_START;
      MACT(k, kt, i, m) = MAC(k, kt, i, m) * depth * EXPOSED_BOTTOM_WIDTH(k, i) * geomc.DLX(i);
      MACMBRT(jb, m) += MACT(k, kt, i, m);
      total += mc.INITIAL_MACROPHYTE(jw, m);
    }
    MACROPHYTE_CUMULATIVE_CONCENTRATION(k, kt, i) = total;
  } else if (ELEMENT_ON(i) && depth < MACROPHYTE_MINIMUM_DEPTH) {
    ELEMENT_ON(i) = false;
    MACROPHYTE_CUMULATIVE_CONCENTRATION(k, kt, i) = 0.0;
    for (int m = 1; m <= groups; ++m) {
      MACMBRT(jb, m) -= MACT(k, kt, i, m);
      MACT(k, kt, i, m) = 0.0;
      MAC(k, kt, i, m) = 0.0;
    }
  }
}

}  // namespace

void update_surface_geometry(Model& model) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& H = geomc.LAYER_HEIGHT;
  const auto& H1 = geomc.H1;
  const auto& DLX = geomc.DLX;
  const auto& AREA = geomc.LAYER_AREA;
  const auto& AREA_NEW = geomc.LAYER_AREA_NEW;
  auto& ELWS = geomc.ELWS;
  const int jw = g.JW;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const int iu = g.UPSTREAM_SEGMENT;
  const int id = g.DOWNSTREAM_SEGMENT;
  const Real cosa = geomc.BRANCH_SLOPE_COSINE(jb);

  for (int i = iu - 1; i <= id + 1; ++i) surface_cell(model, i, jw, jb, kt);
  surface_faces(model, kt, iu, id);
  for (int i = iu; i <= id + 1; ++i) ELWS(i) = EL(kt, i) - cosa * geomc.Z(i);

  Real volume_change = 0.0;
  for (int i = iu; i <= id; ++i) {
    volume_change += (AREA_NEW(kt, i) - AREA(kt, i)) * DLX(i);
    const bool above_layer_two = kt == 2 && H1(2, i) > H(2, jw);
    if (above_layer_two && !model.logicc.LAYER2_WARNING_WRITTEN) {
      write_warning(model, io::Format("(A,I0,A,F0.3)")
                               .record({"Water surface is above the top of layer 2 in segment ", i, " at day ", g.JDAY}));
      model.logicc.LAYER2_WARNING_WRITTEN = true;
    }
  }
  model.main.BRANCH_VOLUME_CHANGE(jb) = volume_change;

  if (model.macrophytec.MACROPHYTES_ACTIVE)
    for (int i = iu; i <= id; ++i) macrophyte_surface_element(model, i, jw, jb, kt);
}

}  // namespace q5
