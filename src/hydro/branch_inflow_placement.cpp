#include "hydro/branch_inflow_placement.hpp"

#include <algorithm>

#include "state/density.hpp"
#include "state/model.hpp"
#include "transport/waterbody_hydro.hpp"

namespace q5 {

namespace {

// Step 1: the same layer flows as the feeding branch's last face.
void continue_feeding_branch(Model& model, int jw, int jb, int kt, int iu) {
  const auto& geomc = model.geomc;
  auto& U = model.main.U;
  const auto& BHR1 = geomc.BHR1;
  model.structures.BRANCH_INFLOW_TOP_LAYER(jb) = kt;
  model.structures.BRANCH_INFLOW_BOTTOM_LAYER(jb) = geomc.KB(iu);
  const int uhb = geomc.UPSTREAM_HEAD_BRANCH(jb);
  const bool same_water_body = uhb >= geomc.WATER_BODY_FIRST_BRANCH(jw) && uhb <= geomc.WATER_BODY_LAST_BRANCH(jw);
  if (!same_water_body) {
    // the feeding water body's layer flows mapped onto this one's layers
    model.global.SEGMENT_INDEX = iu;
    WATERBODY_LINK_HYDRO_5(model);
    return;
  }
  // The same layer flows; the flows of feeding layers below this branch's
  // bottom layer enter that bottom layer, so that the whole inflow QIN passes.
  const int uhs = geomc.UPSTREAM_HEAD_SEGMENT(jb);
  const int kb = geomc.KB(iu);
  const int kb_feeding = geomc.KB(uhs);
  const auto layer_flow = [&](int k) { return k <= kb_feeding ? U(k, uhs) * BHR1(k, uhs) : 0.0; };
  for (int k = kt; k <= kb; ++k) {
    Real q = layer_flow(k);
    if (k == kb)
      for (int below = kb + 1; below <= kb_feeding; ++below) q += layer_flow(below);
    U(k, iu - 1) = q / BHR1(k, iu - 1);
  }
}

// Step 2a: density placement. From the start layer k0 each layer takes half
// its cell volume, first upward to the surface, then downward below the
// deepest layer filled; what is left ends in the last layer visited, or in
// the surface layer when the column is exhausted.
void place_by_density(Model& model, int jb, int kt, int iu) {
  auto& g = model.global;
  const auto& RHO = model.main.WATER_DENSITY;
  const auto& VOL = model.geomc.CELL_VOLUME;
  const auto& CIN = model.tvdc.CIN;
  auto& QINF = model.tvdc.BRANCH_INFLOW_LAYER_FRACTION;
  auto& structures = model.structures;
  const int kb = model.geomc.KB(iu);

  Real suspended = 0.0;  // INFLOW_SUSPENDED_SOLIDS (g/m3)
  for (int c = g.SUSPENDED_SOLIDS_CONSTITUENT_FIRST; c <= g.SUSPENDED_SOLIDS_CONSTITUENT_LAST; ++c)
    suspended += CIN(c, jb);
  const Real dissolved = g.CONSTITUENT_COUNT >= 1 ? std::max(CIN(1, jb), 0.0) : 0.0;
  const Real inflow_density = DENSITY(model, model.tvdc.TIN(jb), dissolved, std::max(suspended, 0.0));

  int k0 = kt;
  while (k0 < kb && inflow_density > RHO(k0, iu)) ++k0;

  const Real volume = model.tvdc.QIN(jb) * g.DLT;
  Real remaining = volume;
  Real fraction_left = 1.0;
  bool upward = true;
  int top = k0;
  int deepest = k0;
  int k = k0;
  for (;;) {
    const Real half_cell = VOL(k, iu) * 0.5;
    if (remaining > half_cell) {
      QINF(k, jb) = half_cell / volume;
      fraction_left -= half_cell / volume;
      remaining -= half_cell;
      deepest = std::max(deepest, k);
      const bool turning = upward && k == kt;
      if (upward && !turning) top = k;
      if (turning) upward = false;
    } else {
      QINF(k, jb) = fraction_left;
      fraction_left = 0.0;
      deepest = std::max(deepest, k);
      if (upward) top = k;
      break;
    }
    if (upward) {
      k = k - 1;
    } else {
      k = deepest + 1;
      if (k > kb) {
        QINF(kt, jb) += fraction_left;
        break;
      }
    }
  }
  structures.BRANCH_INFLOW_TOP_LAYER(jb) = top;
  structures.BRANCH_INFLOW_BOTTOM_LAYER(jb) = std::min(deepest, kb);
}

}  // namespace

void place_branch_inflow(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& U = model.main.U;
  auto& QINF = model.tvdc.BRANCH_INFLOW_LAYER_FRACTION;
  const auto& BHR1 = geomc.BHR1;
  const auto& AREA_NEW = geomc.LAYER_AREA_NEW;
  const int jw = g.JW;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const int iu = g.UPSTREAM_SEGMENT;
  const int kb = geomc.KB(iu);

  if (model.logicc.UPSTREAM_JOINS_BRANCH_END(jb)) {
    continue_feeding_branch(model, jw, jb, kt, iu);
    return;
  }
  for (int k = 1; k <= g.LAYER_COUNT; ++k) QINF(k, jb) = 0.0;
  if (model.logicc.INFLOW_DENSITY_PLACEMENT_ON(jw)) {
    place_by_density(model, jb, kt, iu);
  } else {
    model.structures.BRANCH_INFLOW_TOP_LAYER(jb) = kt;
    model.structures.BRANCH_INFLOW_BOTTOM_LAYER(jb) = kb;
    Real column_area = 0.0;
    for (int k = kt; k <= kb; ++k) column_area += AREA_NEW(k, iu);
    for (int k = kt; k <= kb; ++k) QINF(k, jb) = AREA_NEW(k, iu) / column_area;
  }
  const Real qin = model.tvdc.QIN(jb);
  for (int k = kt; k <= kb; ++k) U(k, iu - 1) = QINF(k, jb) * qin / BHR1(k, iu - 1);
}

}  // namespace q5
