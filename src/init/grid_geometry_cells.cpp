// Per-branch cell geometry (step 9 of INITGEOM) and the new-level copies
// (step 10): lowered bottoms of sloping branches, current upstream segments,
// bottom widths, full and surface areas, bed widths, downstream-face values,
// volumes and depths.
#include <algorithm>

#include "state/grid_area.hpp"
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

// Width at the bottom of each layer, interpolated linearly between
// the centres of layers K and K+1; full areas of rectangular layers B H, of
// trapezoidal layers the integral of a width running from the top width
// through B at mid-height to the bottom width (the bed narrowing to half the
// bottom-layer width).
void set_bottom_widths_and_areas(Model& model, int jw, int i) {
  auto& geomc = model.geomc;
  const auto& B = geomc.LAYER_WIDTH;
  const auto& H = geomc.LAYER_HEIGHT;
  const auto& KB = geomc.KB;
  auto& BB = geomc.LAYER_BOTTOM_WIDTH;
  auto& BH = geomc.LAYER_AREA_FULL;
  auto& A = geomc.LAYER_AREA;
  const int kmx = model.global.LAYER_COUNT;
  for (int k = 1; k <= kmx - 1; ++k)
    BB(k, i) = B(k, i) - (B(k, i) - B(k + 1, i)) / ((H(k, jw) + H(k + 1, jw)) * 0.5) * H(k, jw) * 0.5;
  if (!model.logicc.TRAPEZOIDAL_LAYERS(jw)) {
    for (int k = 1; k <= kmx - 1; ++k) BH(k, i) = A(k, i) = B(k, i) * H(k, jw);
  } else {
    BB(KB(i), i) = 0.5 * B(KB(i), i);
    BH(1, i) = A(1, i) = B(1, i) * H(1, jw);
    for (int k = 2; k <= kmx - 1; ++k)
      BH(k, i) = A(k, i) = H(k, jw) * 0.25 * (2.0 * B(k, i) + BB(k - 1, i) + BB(k, i));
  }
  BH(kmx, i) = BH(kmx - 1, i);
}

// Width of bed lying in each layer, the step between a layer and
// the one below, and the whole width at the bottom layer. Built for every
// layer shape, since the plants on the bed use it in every water body.
void set_bed_widths(Model& model, int i) {
  const auto& B = model.geomc.LAYER_WIDTH;
  const int kb = model.geomc.KB(i);
  auto& LAYER_BED_WIDTH = model.macrophytec.MACROPHYTE_COLUMN_WIDTH;
  for (int k = 1; k <= kb - 1; ++k) LAYER_BED_WIDTH(k, i) = B(k, i) - B(k + 1, i);
  LAYER_BED_WIDTH(kb, i) = B(kb, i);
  for (int k = kb + 1; k <= model.global.LAYER_COUNT; ++k) LAYER_BED_WIDTH(k, i) = 0.0;
}

// Area of the surface layer from its bottom up to the water surface,
// the surface width and the mean width of the surface layer.
void set_surface_layer(Model& model, int jw, int jb, int kt, int i) {
  auto& geomc = model.geomc;
  const auto& B = geomc.LAYER_WIDTH;
  const auto& SAVED_LAYER_WIDTH = geomc.SAVED_LAYER_WIDTH;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& H = geomc.LAYER_HEIGHT;
  const auto& H2 = geomc.H2;
  const auto& Z = geomc.Z;
  const auto& KTI = geomc.KTI;
  auto& A = geomc.LAYER_AREA;
  auto& BI = geomc.SURFACE_WIDTH;
  const Real cosine = geomc.BRANCH_SLOPE_COSINE(jb);

  if (!model.logicc.TRAPEZOIDAL_LAYERS(jw)) {
    if (KTI(i) == kt) {
      A(kt, i) = H2(kt, i) * B(kt, i);
    } else {
      // the water in layer KTI above its bottom, and the full layers below it
      // down to KT, summed in the order of the step's surface geometry so
      // that a restarted run rebuilds the area the step left to the bit
      A(kt, i) = B(KTI(i), i) * (EL(kt, i) - cosine * Z(i) - EL(KTI(i) + 1, i)) / cosine;
      for (int k = KTI(i) + 1; k <= kt; ++k) A(kt, i) += SAVED_LAYER_WIDTH(k, i) * H(k, jw);
    }
    BI(kt, i) = B(KTI(i), i);
  } else {
    model.global.JW = jw;
    model.global.SEGMENT_INDEX = i;
    GRID_AREA1(model, EL(kt, i) - Z(i), EL(kt + 1, i), A(kt, i), BI(kt, i));
  }
  geomc.SURFACE_LAYER_MEAN_WIDTH(i) = A(kt, i) / H2(kt, i);
}

// Values at the downstream face of each segment, linear between
// the centres of the segment and its downstream neighbour; the downstream end
// segment, which has none, takes its own values.
void set_downstream_faces(Model& model, int jb, int kt) {
  auto& geomc = model.geomc;
  const auto& B = geomc.LAYER_WIDTH;
  const auto& BH = geomc.LAYER_AREA_FULL;
  const auto& A = geomc.LAYER_AREA;
  const auto& H2 = geomc.H2;
  const auto& DLX = geomc.DLX;
  auto& AVH = geomc.CENTRE_DISTANCE;
  auto& FACE_LAYER_THICKNESS = geomc.FACE_LAYER_THICKNESS;
  auto& FACE_WIDTH = geomc.FACE_WIDTH;
  auto& FACE_AREA_FULL = geomc.FACE_AREA_FULL;
  auto& BHR2 = geomc.BHR2;
  const int kmx = model.global.LAYER_COUNT;
  const int us = geomc.US(jb);
  const int ds = geomc.DS(jb);

  for (int i = us - 1; i <= ds; ++i) {
    // The weight of the downstream neighbour, formed as the step's surface
    // geometry forms it (a restarted run rebuilds the surface row here).
    const Real w = 0.5 * DLX(i) / ((DLX(i) + DLX(i + 1)) * 0.5);
    auto face = [&](const Span<Real, 2>& x, int k) { return x(k, i) + (x(k, i + 1) - x(k, i)) * w; };
    for (int k = 1; k <= kmx - 1; ++k) {
      AVH(k, i) = (H2(k + 1, i) + H2(k, i)) * 0.5;
      FACE_LAYER_THICKNESS(k, i) = face(H2, k);
    }
    AVH(kmx, i) = H2(kmx, i);
    for (int k = 1; k <= kmx; ++k) {
      FACE_WIDTH(k, i) = face(B, k);
      FACE_AREA_FULL(k, i) = face(BH, k);
      BHR2(k, i) = face(A, k);
    }
  }
  const int i = ds + 1;
  for (int k = 1; k <= kmx - 1; ++k) {
    FACE_AREA_FULL(k, i) = BH(k, i);
    FACE_WIDTH(k, i) = B(k, i);
    AVH(k, i) = (H2(k, i) + H2(k + 1, i)) * 0.5;
  }
  AVH(kmx, i) = H2(kmx, i);
  FACE_LAYER_THICKNESS(kt, i) = H2(kt, i);
  BHR2(kt, i) = A(kt, i);
}

// Cell volumes, and the depths of layer bottoms and centres below
// the water surface, for the computational segments and an upstream end
// segment at a head boundary.
void set_volumes_and_depths(Model& model, int jb, int kt) {
  auto& geomc = model.geomc;
  const auto& B = geomc.LAYER_WIDTH;
  const auto& A = geomc.LAYER_AREA;
  const auto& H2 = geomc.H2;
  const auto& DLX = geomc.DLX;
  auto& V = geomc.CELL_VOLUME;
  auto& DEPTHB = geomc.DEPTH_TO_LAYER_BOTTOM;
  auto& DEPTHM = geomc.DEPTH_TO_LAYER_CENTRE;
  const int kmx = model.global.LAYER_COUNT;
  const int iu = model.logicc.UPSTREAM_HEAD_BOUNDARY(jb) ? geomc.US(jb) - 1 : geomc.US(jb);
  for (int i = iu; i <= geomc.DS(jb); ++i) {
    for (int k = 1; k <= kmx - 1; ++k) V(k, i) = B(k, i) * H2(k, i) * DLX(i);
    V(kt, i) = A(kt, i) * DLX(i);
    DEPTHB(kt, i) = H2(kt, i);
    DEPTHM(kt, i) = 0.5 * H2(kt, i);
    for (int k = kt + 1; k <= kmx; ++k) {
      DEPTHB(k, i) = DEPTHB(k - 1, i) + H2(k, i);
      DEPTHM(k, i) = DEPTHM(k - 1, i) + (H2(k - 1, i) + H2(k, i)) * 0.5;
    }
  }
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
