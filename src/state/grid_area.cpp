#include "state/grid_area.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "io/format.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Area below an elevation and the width there, for one segment.
struct AreaBelow {
  Real area = 0.0;   // m2, between the bed and the elevation
  Real width = 0.0;  // m, at the elevation
};

// Area between the bed of segment i and the elevation e, with the width at e.
// The layer search runs from layer 2 down to the bed (the top of layer KB+1),
// so an elevation in the bottom layer counts its partial area from the bed.
// Precondition: KB(i) >= 2.
AreaBelow area_below(const Model& model, int i, int jw, Real e) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& KB = model.geomc.KB;
  const auto& LAYER_AREA_FULL = model.geomc.LAYER_AREA_FULL;
  const auto& B = model.geomc.LAYER_WIDTH;
  const auto& BB = model.geomc.LAYER_BOTTOM_WIDTH;
  const auto& H = model.geomc.LAYER_HEIGHT;

  const int kb = KB(i);
  int k_top = kb + 1;  // the bed, when e lies in the bottom layer or below
  for (int k = 2; k <= kb; ++k) {
    if (e >= EL(k, i)) {
      k_top = k;
      break;
    }
  }

  AreaBelow result;
  for (int k = kb; k >= k_top; --k) result.area += LAYER_AREA_FULL(k, i);

  // partial layer p, from its bottom EL(k_top) up to e
  const int p = k_top - 1;
  const Real h = std::max(e - EL(k_top, i), 0.0);
  const Real c = H(p, jw) * 0.5;
  const Real wb = BB(p, i);
  const Real wm = B(p, i);
  const Real g1 = (wm - wb) / c;
  if (h <= c) {
    result.area += wb * h + 0.5 * g1 * h * h;
    result.width = wb + g1 * h;
    return result;
  }
  // Above mid-height the width runs to the top width of the layer, the bottom
  // width of the layer above; layer 1 has none and keeps its mid width.
  const Real wt = p > 1 ? BB(p - 1, i) : wm;
  const Real g2 = (wt - wm) / c;
  const Real hu = h - c;
  result.area += wb * c + 0.5 * g1 * c * c + wm * hu + 0.5 * g2 * hu * hu;
  result.width = wm + g2 * hu;
  return result;
}

constexpr int kNewtonSteps = 30;
constexpr Real kAreaTolerance = 1e-15;  // share of the surface-cell area

// The root above takes one side slope for the whole surface layer, where the
// sides bend at its mid-height and at its top: the area it leaves would miss
// the water the solution moved. From it, Newton steps on the width profile
// (the area's slope is the width at the surface) find the deviation Z(i) at
// which the surface cell holds exactly its area at the start of the step,
// LAYER_AREA(KT,i), less `lost` (m2, W0 (Z - SZ) of the solution).
void hold_moved_area(Model& model, int i, Real lost) {
  const int kt = model.global.KT;
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  auto& Z = model.geomc.Z;
  const Real target = model.geomc.LAYER_AREA(kt, i) - lost;
  Real surface = EL(kt, i) - Z(i);
  Real area = 0.0, width = 0.0;
  GRID_AREA1(model, surface, EL(kt + 1, i), area, width);
  for (int n = 0; n < kNewtonSteps && width > 0.0 && std::fabs(target - area) > kAreaTolerance * std::fabs(target);
       ++n) {
    surface += (target - area) / width;
    GRID_AREA1(model, surface, EL(kt + 1, i), area, width);
  }
  Z(i) = EL(kt, i) - surface;
}

}  // namespace

void GRID_AREA1(const Model& model, Real e1, Real e2, Real& area, Real& width) {
  const int i = model.global.SEGMENT_INDEX;
  const int jw = model.global.JW;
  if (model.geomc.KB(i) < 2) {
    area = 0.0;
    width = 0.0;
    return;
  }
  const AreaBelow upper = area_below(model, i, jw, e1);
  const AreaBelow lower = area_below(model, i, jw, e2);
  area = upper.area - lower.area;
  width = upper.width;
}

void GRID_AREA2(Model& model) {
  const int i = model.global.SEGMENT_INDEX;
  const int jw = model.global.JW;
  const int kt = model.global.KT;
  auto& Z = model.geomc.Z;
  auto& KTI = model.geomc.KTI;
  const auto& SZ = model.geomc.SZ;
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& KB = model.geomc.KB;
  const auto& B = model.geomc.LAYER_WIDTH;
  const auto& BB = model.geomc.LAYER_BOTTOM_WIDTH;
  const auto& BI = model.geomc.SURFACE_WIDTH;
  const auto& H = model.geomc.LAYER_HEIGHT;

  const Real w0 = BI(kt, i);
  const Real s = (B(kt, i) - BB(kt, i)) / (H(kt, jw) * 0.5);
  const Real vertical_drop = Z(i) - SZ(i);

  // Root of (S/2) x^2 - W0 x + W0 dZ = 0 next to x = 0, in the form that
  // holds for narrowing (S > 0), widening (S < 0) and vertical (S = 0) sides
  // without cancellation: x = 2 W0 dZ / (W0 + sqrt(W0^2 - 2 S W0 dZ)).
  const Real discriminant = w0 * w0 - 2.0 * s * w0 * vertical_drop;
  const bool solvable = w0 > 0.0 && discriminant >= 0.0;
  if (solvable) {
    Z(i) = SZ(i) + 2.0 * w0 * vertical_drop / (w0 + std::sqrt(discriminant));
    hold_moved_area(model, i, w0 * vertical_drop);
  } else {
    write_warning(model, io::Format("(A,I0,A,F0.3,A)")
                             .record({"Sloping-side surface correction has no root at segment ", i, " on day ",
                                      model.global.JDAY, ": surface change kept as for vertical sides"}));
  }

  const Real surface = EL(kt, i) - Z(i);
  KTI(i) = 2;
  for (int k = 2; k <= KB(i); ++k) {
    if (surface >= EL(k, i)) {
      KTI(i) = k - 1;
      break;
    }
  }
}

}  // namespace q5
