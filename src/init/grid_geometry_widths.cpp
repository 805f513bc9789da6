// Completed widths and the widths of junction end segments (steps 6 to 8 of
// INITGEOM).
//
// The end segment beyond a branch end that is attached to another segment takes
// that segment's widths. Across water bodies the layers of the two sides lie at
// other elevations: both columns are carried half a segment along their slopes
// to the face between them, and each end-segment layer takes the
// thickness-weighted mean width of the connected layers it overlaps.
#include <algorithm>
#include <string>

#include "init/grid_geometry_steps.hpp"
#include "io/input_error.hpp"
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

}  // namespace

void complete_widths(Model& model) {
  auto& geomc = model.geomc;
  auto& B = geomc.LAYER_WIDTH;
  const auto& KB = geomc.KB;
  const int kmx = model.global.LAYER_COUNT;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
        B(1, i) = B(2, i);
        for (int k = KB(i) + 1; k <= kmx; ++k) B(k, i) = B(KB(i), i);
      }
    }
  }
}

void set_junction_widths(Model& model) {
  auto& geomc = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    model.global.JW = jw;
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      model.global.BRANCH_INDEX = jb;
      set_upstream_end_widths(model, jw, jb);
      set_downstream_end_widths(model, jw, jb);
    }
  }
}

void save_widths(Model& model) {
  auto& geomc = model.geomc;
  std::copy(geomc.LAYER_WIDTH.begin(), geomc.LAYER_WIDTH.end(), geomc.SAVED_LAYER_WIDTH.begin());
  std::copy(geomc.KB.begin(), geomc.KB.end(), geomc.SAVED_BOTTOM_LAYER.begin());
}

}  // namespace q5::grid
