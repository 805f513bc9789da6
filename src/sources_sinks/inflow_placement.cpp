/*
 * Spreads inflows over the layers or surface cells that receive them. A slot gets its layer
 * fractions by density or by layer area, and its flow times these fractions is then added to
 * CELL_SOURCE_FLOW. The distributed tributary bypasses the fractions and goes straight to the
 * surface cells. The momentum routine reuses the stored fractions, so it must run after the slots
 * of all branches have been placed.
 */
#include "sources_sinks/inflow_placement.hpp"

#include <algorithm>
#include <cmath>

#include "state/density.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Density rule: layers from the start layer up to the surface take half their
// volume each, then the layers below the start layer; the rest ends in the
// surface layer. Writes the slot's fractions and layer range.
void place_by_density(Model& model, int jt, int i) {
  const auto& g = model.global;
  const auto& st = model.structures;
  const auto& V = model.geomc.CELL_VOLUME;
  const auto& rho = model.main.WATER_DENSITY;
  const int kt = g.KT;
  const int kb = model.geomc.KB(i);
  auto& fraction = model.structures.TRIBUTARY_LAYER_FRACTION;

  // 4.1-4.2 density of the inflow (its solids not floored)
  Real solids = 0.0;
  for (int j = g.SUSPENDED_SOLIDS_CONSTITUENT_FIRST; j <= g.SUSPENDED_SOLIDS_CONSTITUENT_LAST; ++j)
    solids += st.CTR(j, jt);
  const Real rho_in = DENSITY(model, st.TTR(jt), st.CTR(g.DISSOLVED_SOLIDS_CONSTITUENT_INDEX, jt), solids);

  // 4.3 start layer: the first layer from the surface at least as dense
  int k = kt;
  while (rho_in > rho(k, i) && k < kb) ++k;

  // 4.4-4.5 spreading, upward first
  int top = k;
  // While spreading goes upward, bottom keeps the start layer, from which the downward part later
  // resumes.
  int bottom = k;
  const Real volume = st.QTR(jt) * g.DLT;
  Real remaining = volume;
  Real left = 1.0;
  int direction = -1;
  while (left > 0.0) {
    // Example with half cells of 30 m3, a volume of 100 m3, KT = 3, KB = 5 and start layer 4:
    // layers 4, 3 and 5 take 0.3 each, then k = 6 is past the bottom and the last 0.1 raises layer
    // 3 to 0.4.
    if (k > kb) {
      fraction(kt, jt) += left;
      break;
    }
    const Real half_cell = 0.5 * V(k, i);
    // A slot without flow fails this test in any cell of positive volume and puts its whole
    // fraction in the start layer, so the division by a zero volume is not reached.
    if (remaining > half_cell) {
      fraction(k, jt) = half_cell / volume;
      left -= fraction(k, jt);
      remaining -= fraction(k, jt) * volume;
      if (k == kt) {  // the surface is reached: continue below the start layer
        top = kt;
        // The step at the end of the pass moves k on to the layer below the start layer, which
        // already has its share.
        k = bottom;
        direction = 1;
      }
    } else {
      fraction(k, jt) = left;
      left = 0.0;
    }
    if (direction < 0) top = k;
    if (direction > 0) bottom = std::min(kb, k);
    k += direction;
  }
  model.structures.TRIBUTARY_TOP_LAYER(jt) = top;
  model.structures.TRIBUTARY_BOTTOM_LAYER(jt) = bottom;
}

// Elevation rule: the layers holding the top and the bottom elevation, each
// search bounded by the water column KT..KB(I).
void specified_range(const Model& model, int jt, int i, int& top, int& bottom) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& st = model.structures;
  const int kt = model.global.KT;
  const int kb = model.geomc.KB(i);
  int k = 2;
  while (k < kb && EL(k + 1, i) > st.TRIBUTARY_TOP_ELEVATION(jt)) ++k;
  // Example: with EL = 100, 98, 96, 94 for layers 2 to 5, a top elevation of 97 stops at layer 3
  // and a bottom elevation of 95 at layer 4.
  const int k_top = k;
  k = model.global.LAYER_COUNT - 1;
  while (k > kt && st.TRIBUTARY_BOTTOM_ELEVATION(jt) > EL(k, i)) --k;
  const int k_bottom = k;
  // The top is raised or lowered to at least KT and the bottom is held between top and KB, so the
  // range always has at least one layer.
  top = std::max(k_top, kt);
  bottom = std::max(top, std::min(k_bottom, kb));
}

// Area rule over top..bottom.
void place_by_area(Model& model, int jt, int i, int top, int bottom) {
  const auto& area = model.geomc.LAYER_AREA;
  auto& fraction = model.structures.TRIBUTARY_LAYER_FRACTION;
  // The areas must not sum to zero, as each fraction is a share of this total: areas of 300 and
  // 100 give 0.75 and 0.25.
  Real total = 0.0;
  for (int k = top; k <= bottom; ++k) total += area(k, i);
  for (int k = top; k <= bottom; ++k) fraction(k, jt) = area(k, i) / total;
  model.structures.TRIBUTARY_TOP_LAYER(jt) = top;
  model.structures.TRIBUTARY_BOTTOM_LAYER(jt) = bottom;
}

}  // namespace

void place_tributary_slots(Model& model) {
  auto& g = model.global;
  auto& st = model.structures;
  const auto& CUS = model.geomc.CUS;
  const auto& KB = model.geomc.KB;
  auto& QSS = model.main.CELL_SOURCE_FLOW;
  auto& fraction = st.TRIBUTARY_LAYER_FRACTION;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;

  for (int jt = 1; jt <= st.TRIBUTARY_COUNT_THIS_STEP; ++jt) {
    if (st.TRIBUTARY_BRANCH(jt) != jb) continue;
    g.TRIBUTARY_INDEX = jt;
    const int i = std::max(st.ITR(jt), CUS(jb));
    // Placement writes only the layers it reaches, while add_inflow_momentum reads from KT
    // downward whatever the range; fractions left from an earlier step would count there.
    for (int k = kt; k <= KB(i); ++k) fraction(k, jt) = 0.0;
    if (st.TRIBUTARY_PLACEMENT_BY_DENSITY(jt)) {
      place_by_density(model, jt, i);
    } else if (st.TRIBUTARY_PLACEMENT_SPECIFIED(jt)) {
      int top = 0;
      int bottom = 0;
      specified_range(model, jt, i, top, bottom);
      place_by_area(model, jt, i, top, bottom);
    } else {
      place_by_area(model, jt, i, kt, KB(i));
    }
    for (int k = st.TRIBUTARY_TOP_LAYER(jt); k <= st.TRIBUTARY_BOTTOM_LAYER(jt); ++k)
      QSS(k, i) += st.QTR(jt) * fraction(k, jt);
  }
}

void place_distributed_tributary(Model& model) {
  const auto& g = model.global;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const auto& CUS = model.geomc.CUS;
  const auto& DS = model.geomc.DS;
  const auto& B = model.geomc.SURFACE_WIDTH;
  const auto& DLX = model.geomc.DLX;
  const Real q = model.tvdc.QDTR(jb);
  auto& QSS = model.main.CELL_SOURCE_FLOW;
  auto& QDT = model.tvdc.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW;

  Real surface_area = 0.0;
  // The total has to be known before any share is formed. With q = 2 m3/s, surface areas of 300
  // and 100 m2 receive 1.5 and 0.5 m3/s.
  for (int i = CUS(jb); i <= DS(jb); ++i) surface_area += B(kt, i) * DLX(i);
  for (int i = CUS(jb); i <= DS(jb); ++i) {
    QDT(i) = q * B(kt, i) * DLX(i) / surface_area;
    QSS(kt, i) += QDT(i);
  }
}

void add_inflow_momentum(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& st = model.structures;
  const auto& fraction = st.TRIBUTARY_LAYER_FRACTION;
  const auto& KBMIN = geomc.FACE_BOTTOM_LAYER;
  auto& momentum = model.main.LATERAL_INFLOW_MOMENTUM;

  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int jt = 1; jt <= st.TRIBUTARY_COUNT_THIS_STEP; ++jt) {
        if (st.TRIBUTARY_BRANCH(jt) != jb) continue;
        // Must be the same segment choice as in place_tributary_slots, since the fractions were
        // formed for that segment's layers.
        const int i = std::max(geomc.CUS(jb), st.ITR(jt));
        for (int k = kt; k <= KBMIN(i); ++k) momentum(k, i) += std::fabs(st.QTR(jt)) * fraction(k, jt);
      }
    }
  }
}

}  // namespace q5
