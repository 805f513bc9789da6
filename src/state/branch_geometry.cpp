#include "state/branch_geometry.hpp"

#include <algorithm>
#include <string>

#include "io/input_error.hpp"
#include "state/grid_area.hpp"
#include "state/model.hpp"

namespace q5::grid {

namespace {

// The geometry of one junction end as seen from the branch: the end segment,
// the own segment next to it, the connected segment and the face shifts.
struct Junction {
  int end = 0;         // end segment US-1 or DS+1
  int own = 0;         // US or DS
  int other = 0;       // connected segment UHS or DHS
  Real shift = 0.0;    // vertical shift of the own layer tops to the face (m)
  Real other_shift = 0.0;  // vertical shift of the connected layer tops to the face (m)
  bool upstream = true;    // the search tie-break and the face the cut-off is made at
};

// Width of layer k of the end segment from the layers of the connected segment
// in another water body: the connected top width when the layer lies above the
// connected grid, else the width of the connected layer it lies in, or the
// mean over the connected layers it overlaps. Returns false when the connected
// bed lies above the layer: the end segment is then cut off above layer k.
// `finished` tells that the fallbacks (apply_fallbacks) do not apply.
bool overlap_width(Model& model, const Junction& j, int k, bool& finished) {
  auto& B = model.geomc.LAYER_WIDTH;
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& KB = model.geomc.KB;
  const auto& H = model.geomc.LAYER_HEIGHT;
  const int kmx = model.global.LAYER_COUNT;
  const int jw = model.global.JW;

  const Real top = EL(k, j.own) + j.shift;         // T
  const Real bottom = EL(k + 1, j.own) + j.shift;  // Tb
  auto connected_top = [&](int l) { return EL(l, j.other) + j.other_shift; };  // E(L)

  finished = false;
  if (top >= connected_top(2)) {
    B(k, j.end) = B(2, j.other);
    finished = true;
    return true;
  }
  int l_found = 0;
  for (int l = 2; l <= kmx - 1; ++l) {
    const bool brackets = j.upstream ? connected_top(l) > top && top >= connected_top(l + 1)
                                     : connected_top(l) >= top && top > connected_top(l + 1);
    if (brackets) {
      l_found = l;
      break;
    }
  }
  if (l_found == 0) {
    B(k, j.end) = B(k, j.own);
    return true;
  }
  if (KB(j.other) < l_found) {
    B(k, j.end) = B(k, j.own);
    return false;
  }
  if (bottom >= connected_top(l_found + 1)) {
    B(k, j.end) = B(l_found, j.other);
    return true;
  }
  Real sum = 0.0;
  Real upper = top;
  for (int m = l_found; m <= kmx - 1; ++m) {
    const Real lower = std::max(connected_top(m + 1), bottom);
    sum += (upper - lower) * B(m, j.other);
    if (lower == bottom) break;
    upper = lower;
  }
  B(k, j.end) = sum / H(k, jw);
  return true;
}

// The fallbacks after overlap_width: a layer above the connected grid bottom, or a layer
// left without width, takes the width of the layer above. Layer 1 has none and
// keeps the width found.
void apply_fallbacks(Model& model, const Junction& j, int k) {
  auto& B = model.geomc.LAYER_WIDTH;
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const int kmx = model.global.LAYER_COUNT;
  if (k < 2) return;
  if (EL(kmx, j.other) > EL(k, j.own)) B(k, j.end) = B(k - 1, j.end);
  if (B(k, j.end) == 0.0) B(k, j.end) = B(k - 1, j.end);
}

// The connected bed lies above the second layer of the end segment: the
// junction would keep no computational layer.
[[noreturn]] void junction_without_layers(const Model& model, const Junction& j) {
  throw InputError({std::string(model.namesc.BATHYMETRY_FILE_NAME(model.global.JW).trimmed()), 0,
                    "end segment " + std::to_string(j.end), "junction with segment " + std::to_string(j.other),
                    "a connected bed below the top of layer 2 of segment " + std::to_string(j.own),
                    "a connected bed above it"});
}

// Junction end segment attached to a segment of another water body.
void set_widths_across_water_bodies(Model& model, const Junction& j, int own_face_bottom) {
  auto& KB = model.geomc.KB;
  auto& KBMIN = model.geomc.FACE_BOTTOM_LAYER;
  for (int k = 1; k <= model.global.LAYER_COUNT - 1; ++k) {
    bool finished = false;
    const bool reaches = overlap_width(model, j, k, finished);
    if (!reaches) {
      if (k - 1 < 2) junction_without_layers(model, j);
      KB(j.end) = k - 1;
      KBMIN(own_face_bottom) = std::min(KB(j.own), k - 1);
    }
    if (!finished) apply_fallbacks(model, j, k);
    if (!reaches) return;  // the end segment ends here; the layers below keep their widths
  }
}

void copy_widths(Model& model, int to, int from) {
  auto& B = model.geomc.LAYER_WIDTH;
  for (int k = 1; k <= model.global.LAYER_COUNT - 1; ++k) B(k, to) = B(k, from);
}

}  // namespace

void set_upstream_end_widths(Model& model, int jw, int jb) {
  const auto& geomc = model.geomc;
  const auto& l = model.logicc;
  const int us = geomc.US(jb);
  const bool attached = l.UPSTREAM_INTERNAL_HEAD(jb) || l.UPSTREAM_JOINS_BRANCH_END(jb);
  if (!attached) {
    copy_widths(model, us - 1, us);
    return;
  }
  const int u = geomc.UPSTREAM_HEAD_SEGMENT(jb);
  const int ub = geomc.UPSTREAM_HEAD_BRANCH(jb);
  const bool same_water_body = geomc.WATER_BODY_FIRST_BRANCH(jw) <= ub && ub <= geomc.WATER_BODY_LAST_BRANCH(jw);
  if (same_water_body) {
    copy_widths(model, us - 1, u);
    return;
  }
  const auto& SINE = geomc.BRANCH_SLOPE_SINE;
  const Junction j{us - 1, us, u, SINE(jb) * geomc.DLX(us) * 0.5, -SINE(ub) * geomc.DLX(u) * 0.5, true};
  set_widths_across_water_bodies(model, j, us - 1);
}

void set_downstream_end_widths(Model& model, int jw, int jb) {
  const auto& geomc = model.geomc;
  const int ds = geomc.DS(jb);
  if (!model.logicc.DOWNSTREAM_INTERNAL_HEAD(jb)) {
    copy_widths(model, ds + 1, ds);
    return;
  }
  const int d = geomc.DOWNSTREAM_HEAD_SEGMENT(jb);
  const int db = geomc.DOWNSTREAM_HEAD_BRANCH(jb);
  const bool same_water_body = geomc.WATER_BODY_FIRST_BRANCH(jw) <= db && db <= geomc.WATER_BODY_LAST_BRANCH(jw);
  if (same_water_body) {
    copy_widths(model, ds + 1, d);
    return;
  }
  const auto& SINE = geomc.BRANCH_SLOPE_SINE;
  const Junction j{ds + 1, ds, d, -SINE(jb) * geomc.DLX(ds) * 0.5, SINE(db) * geomc.DLX(d) * 0.5, false};
  set_widths_across_water_bodies(model, j, ds);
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
      for (int k = KTI(i) + 1; k <= kt; ++k) A(kt, i) += full_layer_width(model, k, i, kt) * H(k, jw);
    }
    BI(kt, i) = B(KTI(i), i);
  } else {
    model.global.JW = jw;
    model.global.SEGMENT_INDEX = i;
    GRID_AREA1(model, EL(kt, i) - Z(i), EL(kt + 1, i), A(kt, i), BI(kt, i));
  }
  geomc.SURFACE_LAYER_MEAN_WIDTH(i) = A(kt, i) / H2(kt, i);
}

Real full_layer_width(const Model& model, int k, int i, int kt) {
  const Real saved = model.geomc.SAVED_LAYER_WIDTH(k, i);
  const bool narrowed = model.macrophytec.MACROPHYTES_ACTIVE && model.global.CONSTITUENTS_ON;
  if (!narrowed) return saved;
  return model.porosityc.CELL_POROSITY(std::max(k, kt), i) * saved;
}

Real rectangular_surface_area(const Model& model, int jw, int jb, int kt, int i) {
  const auto& geomc = model.geomc;
  const auto& B = geomc.LAYER_WIDTH;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& H = geomc.LAYER_HEIGHT;
  const Real cosa = geomc.BRANCH_SLOPE_COSINE(jb);
  const int o = geomc.KTI(i);
  if (o == kt || o >= geomc.KB(i)) return B(kt, i) * (H(kt, jw) - geomc.Z(i));
  Real area = B(o, i) * (EL(kt, i) - cosa * geomc.Z(i) - EL(o + 1, i)) / cosa;
  for (int k = o + 1; k <= kt; ++k) area += full_layer_width(model, k, i, kt) * H(k, jw);
  return area;
}

}  // namespace q5::grid
