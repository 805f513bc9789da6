/*
 * Fits the bottom layers of sloping branches to a moving surface. Where the surface layer drops
 * below a segment's bed, the segment gets a placeholder cell of almost no width in KT; each added
 * layer takes such a bottom back up by one. Both changes end in the same bookkeeping, which renews
 * face bottoms and wet depths and restores face flows, guided by the BOTTOM_RAISED marks that
 * begin_pass clears. The upstream end of a branch is then read from the resulting KB.
 */
#include "layers/sloping_bottoms.hpp"

#include <algorithm>

#include "layers/layer_grid.hpp"
#include "state/model.hpp"

namespace q5::layers {
namespace {

constexpr Real kPlaceholderWidth = 1.0e-6;  // m

// Face f put back to the flow of the water-surface solution: the difference
// spread over the open cells by their areas; blocked cells carry nothing.
void correct_face_flow(Model& model, int f) {
  const int kt = model.global.KT;
  auto& geo = model.geomc;
  auto& U = model.main.U;
  auto& Q = model.main.Q;
  const auto& BHR1 = geo.BHR1;
  const auto& WEIR = model.structures.INTERNAL_WEIR_CELL;
  Q(f) = 0.0;
  const int kbmin = geo.FACE_BOTTOM_LAYER(f);
  if (kbmin < kt) return;
  Real area = 0.0;
  for (int k = kt; k <= kbmin; ++k) {
    if (WEIR(k, f)) continue;
    area += BHR1(k, f);
    Q(f) += U(k, f) * BHR1(k, f);
  }
  // With QC = 12, a summed flow of 10 and 4 m2 of open area, each open cell gains 0.5 m/s. Without
  // open area the correction is zero.
  const Real correction = ratio_or(model.main.QC(f) - Q(f), area, 0.0);
  for (int k = kt; k <= kbmin; ++k) U(k, f) = WEIR(k, f) ? 0.0 : U(k, f) + correction;
}

}  // namespace

void raise_placeholder_bottoms(Model& model, int jb) {
  auto& g = model.global;
  auto& geo = model.geomc;
  static const io::Format raising("('Raising bottom layer at segment ',I8,' at iteration ',I8,' at Julian day ',F0.3)");
  for (int i = geo.US(jb) - 1; i <= geo.DS(jb) + 1; ++i) {
    // Only a bottom deeper than the saved one is a placeholder. It rises one layer per pass, as KT
    // does: saved 10 and KB 12 give 11.
    if (geo.SAVED_BOTTOM_LAYER(i) >= geo.KB(i)) continue;
    const int ko = geo.KB(i);
    // Takes back the placeholder width that lower_dry_bottoms stored for this cell.
    geo.SAVED_LAYER_WIDTH(ko, i) = geo.LAYER_WIDTH(ko, i);
    geo.KB(i) = ko - 1;
    model.trans.LONGITUDINAL_DISPERSION(ko, i) = 0.0;
    model.main.U(ko, i) = 0.0;
    // The saved copy too: the cell is no longer saved after each step, and a
    // rejected attempt, which puts every saved velocity back, would bring its
    // old flow back through a face whose other side is still that deep.
    model.main.SU(ko, i) = 0.0;
    geo.BOTTOM_RAISED(i) = 1;
    write_warning_line(model, raising, {i, g.NIT, g.JDAY});
  }
  sloping_bottom_bookkeeping(model, jb, true);
}

void lower_dry_bottoms(Model& model, int jb) {
  auto& g = model.global;
  auto& geo = model.geomc;
  const int kt = g.KT;
  static const io::Format lowering("('Lowering bottom segment ',I8,' at iteration ',I8,' at Julian day ',F0.3,' Z(I)=',F0.3)");
  for (int i = geo.US(jb) - 1; i <= geo.DS(jb) + 1; ++i) {
    if (geo.KB(i) >= kt) continue;
    geo.SAVED_LAYER_WIDTH(kt, i) = kPlaceholderWidth;
    model.trans.LONGITUDINAL_DISPERSION(kt, i) = model.trans.LONGITUDINAL_DIFFUSIVITY_INPUT(g.JW);
    geo.BOTTOM_RAISED(i) = 1;
    geo.KB(i) = kt;
    write_warning_line(model, lowering, {i, g.NIT, g.JDAY, geo.Z(i)});
  }
  sloping_bottom_bookkeeping(model, jb, false);
}

void sloping_bottom_bookkeeping(Model& model, int jb, bool add_pass) {
  auto& g = model.global;
  auto& geo = model.geomc;
  const int kt = g.KT;
  const int first = geo.US(jb) - 1;
  const int last = geo.DS(jb) + 1;
  const auto& EL = geo.LAYER_TOP_ELEVATION;
  const auto& KB = geo.KB;
  const auto& KBO = geo.SAVED_BOTTOM_LAYER;
  const auto& H1 = geo.H1;
  const auto& DLX = geo.DLX;

  for (int i = first; i <= last; ++i) {
    if (i > first) geo.FACE_BOTTOM_LAYER(i - 1) = std::min(KB(i - 1), KB(i));
    if (KBO(i) >= KB(i)) continue;
    // Placeholders: only the part of the surface layer above the bed is wet.
    const Real d = EL(KBO(i) + 1, i) - EL(KB(i) + 1, i);
    // d is the solid part between the bed and the bottom of the placeholder: a bed at 100 m over a
    // cell bottom at 98 m leaves 0.5 m of a 2.5 m thickness wet.
    const Real wet = H1(kt, i) - d;
    geo.SURFACE_LAYER_MEAN_WIDTH(i) = ratio_or(geo.LAYER_AREA_NEW(kt, i), wet, geo.LAYER_WIDTH(kt, i));
    geo.DEPTH_TO_LAYER_BOTTOM(kt, i) = wet;
    geo.DEPTH_TO_LAYER_CENTRE(kt, i) = 0.5 * wet;
    Real face = wet;
    if (i < g.SEGMENT_COUNT) {
      const Real d_next = EL(KBO(i) + 1, i + 1) - EL(KB(i) + 1, i + 1);
      const Real wet_next = H1(kt, i + 1) - d_next;
      const Real mean_length = 0.5 * (DLX(i) + DLX(i + 1));
      if (mean_length > 0.0) face = wet + 0.5 * DLX(i) * (wet_next - wet) / mean_length;
    }
    geo.FACE_LAYER_THICKNESS(kt, i) = face;  // FACE_AREA_FIXED
  }
  if (add_pass)
    for (int i = first; i <= last; ++i)
      for (int k = geo.FACE_BOTTOM_LAYER(i) + 1; k <= KB(i); ++k) model.main.U(k, i) = 0.0;
  const auto& raised = geo.BOTTOM_RAISED;
  for (int i = geo.US(jb); i <= geo.DS(jb); ++i) {
    // Only the ends of a run of changed segments are corrected: with 5 to 7 marked, segment 7
    // corrects face 7, segment 5 face 4, and 6 none. A single marked segment corrects its
    // downstream face only.
    if (raised(i) != 1) continue;
    if (raised(i + 1) == 0)
      correct_face_flow(model, i);
    else if (raised(i - 1) == 0)
      correct_face_flow(model, i - 1);
  }
}

// The last segment too shallow decides, so deep ones upstream of it drop out too. With KT = 5, two
// layers required and KB = 5, 6, 5, 8 in segments 2 to 5, the result is 5. If the last segment is
// too shallow the result is DS + 1, a branch without segments.
int new_upstream_segment(const Model& model, int jb) {
  const auto& geo = model.geomc;
  const int kt = model.global.KT;
  int u = geo.US(jb);
  for (int i = geo.US(jb); i <= geo.DS(jb); ++i)
    if (geo.KB(i) - kt < geo.MINIMUM_ACTIVE_LAYERS(jb) - 1) u = i + 1;
  return u;
}

}  // namespace q5::layers
