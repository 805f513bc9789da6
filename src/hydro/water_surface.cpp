#include "hydro/water_surface.hpp"

#include <algorithm>

#include "state/model.hpp"
#include "transport/waterbody_walk.hpp"

namespace q5 {

int ghost_surface_layer(const Model& model, int segment, double surface) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  if (EL(2, segment) <= surface) return 2;
  // The search is bounded by the segment's bed: a surface lying below it
  // still names the bottom layer, never a layer outside the grid.
  const int deepest = std::max(2, std::min(model.geomc.KB(segment), model.global.LAYER_COUNT - 1));
  int k = 3;
  while (k <= deepest && EL(k, segment) > surface) ++k;
  return std::max(2, k - 1);
}

namespace {

// Step 1: the inflow of a branch that continues another branch end to end is
// the flow through the feeding segment's face, with the velocities it holds
// at this point of the pass. The face areas are the new ones (BHR1), those
// with which the feeding branch's continuity let the water out and with which
// the inflow placement hands it to this branch's first face: with the areas
// of the start of the step the surface here would take another volume than
// the one that left. When the feeding branch's step comes after this one, its
// face holds the last accepted step's flows: this branch takes the volumes
// that step let out, which this step's length would otherwise scale.
void continuing_branch_inflow(Model& model, int jb) {
  const auto& geomc = model.geomc;
  const auto& U = model.main.U;
  const auto& BHR1 = geomc.BHR1;
  const int uhs = geomc.UPSTREAM_HEAD_SEGMENT(jb);
  const int ktw = geomc.WATER_BODY_SURFACE_LAYER(geomc.UPSTREAM_HEAD_WATER_BODY(jb));
  Real q = 0.0;
  if (continued_branch_feeds_from_last_step(model, jb)) {
    const auto& volume = model.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME;
    const int uhb = geomc.UPSTREAM_HEAD_BRANCH(jb);
    for (int k = ktw; k <= geomc.KB(uhs); ++k) q += volume(k, uhb) / model.global.DLT;
  } else {
    for (int k = ktw; k <= geomc.KB(uhs); ++k) q += U(k, uhs) * BHR1(k, uhs);
  }
  model.tvdc.QIN(jb) = q;
}

// Steps 3-6: ghost deviations of head boundaries before the solution.
void ghost_heads_before(Model& model, int jb, int kt, int iu, int id) {
  auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& COSA = geomc.BRANCH_SLOPE_COSINE;
  const auto& SINA = geomc.BRANCH_SLOPE_SINE;
  const auto& DXC = geomc.SEGMENT_CENTRE_DISTANCE;
  const auto& DLX = geomc.DLX;
  auto& Z = geomc.Z;
  auto& ELWS = geomc.ELWS;
  auto& KTI = geomc.KTI;

  if (logicc.UPSTREAM_INTERNAL_HEAD(jb)) {
    const int uhs = geomc.UPSTREAM_HEAD_SEGMENT(jb);
    const int uhb = geomc.UPSTREAM_HEAD_BRANCH(jb);
    const int ktw = geomc.WATER_BODY_SURFACE_LAYER(geomc.UPSTREAM_HEAD_WATER_BODY(jb));
    Z(iu - 1) = (EL(kt, iu - 1) - EL(ktw, uhs) + Z(uhs) * COSA(uhb) + SINA(jb) * DXC(iu - 1)) / COSA(jb);
    ELWS(iu - 1) = EL(kt, iu - 1) - Z(iu - 1) * COSA(jb);
    KTI(iu - 1) = ghost_surface_layer(model, iu - 1, ELWS(iu - 1));
  }
  if (logicc.UPSTREAM_EXTERNAL_HEAD(jb)) {
    Z(iu - 1) = (EL(kt, iu - 1) - (SINA(jb) * DLX(iu) * 0.5 + model.tvdc.ELUH(jb))) / COSA(jb);
  }
  if (logicc.DOWNSTREAM_INTERNAL_HEAD(jb)) {
    const int dhs = geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jb);  // past a junction fallen dry
    const int dhb = geomc.DOWNSTREAM_HEAD_BRANCH(jb);
    const int ktw = geomc.WATER_BODY_SURFACE_LAYER(geomc.DOWNSTREAM_HEAD_WATER_BODY(jb));
    Z(id + 1) = (EL(kt, id + 1) - EL(ktw, dhs) + Z(dhs) * COSA(dhb)) / COSA(jb);
    const Real surface = EL(kt, id + 1) - Z(id + 1) * COSA(jb);
    const int layer = ghost_surface_layer(model, id + 1, surface);
    if (layer < geomc.KB(id)) {
      KTI(id + 1) = layer;
      ELWS(id + 1) = surface;
    } else {
      // The connected surface lies too low for the last segment: extrapolate
      // the branch's own surface along the bed slope instead.
      Z(id + 1) = Z(id) - geomc.BRANCH_SLOPE(jb) * DLX(id) * 0.5;
      ELWS(id + 1) = EL(kt, id + 1) - COSA(jb) * Z(id + 1);
      KTI(id + 1) = ghost_surface_layer(model, id + 1, ELWS(id + 1));
    }
  }
  if (logicc.DOWNSTREAM_EXTERNAL_HEAD(jb)) {
    Z(id + 1) = (EL(kt, id + 1) - (model.tvdc.ELDH(jb) - SINA(jb) * DLX(id) * 0.5)) / COSA(jb);
  }
}

// Steps 7-9: coefficients, the heads as known values, and the sweep.
void assemble_and_solve(Model& model, int jb, int kt, int iu, int id) {
  auto& geomc = model.geomc;
  auto& main = model.main;
  const auto& logicc = model.logicc;
  const auto& DXC = geomc.SEGMENT_CENTRE_DISTANCE;
  const auto& DLX = geomc.DLX;
  const auto& BI = geomc.SURFACE_WIDTH;
  const auto& RHO = main.WATER_DENSITY;
  const auto& AREA_OVER_DENSITY = main.FACE_AREA_OVER_DENSITY_SUM;
  const auto& MOMENTUM = main.FACE_EXPLICIT_MOMENTUM_SUM;
  auto& AT = main.SURFACE_SYSTEM_LOWER;
  auto& VT = main.SURFACE_SYSTEM_DIAGONAL;
  auto& CT = main.SURFACE_SYSTEM_UPPER;
  auto& DT = main.SURFACE_SYSTEM_RHS;
  auto& BTA = main.SURFACE_SYSTEM_PIVOT;
  auto& GMA = main.SURFACE_SYSTEM_REDUCED_RHS;
  auto& Z = geomc.Z;
  const Real dlt = model.global.DLT;
  const Real c = GRAVITY * geomc.BRANCH_SLOPE_COSINE(jb) * dlt * dlt * 0.5;

  for (int i = iu; i <= id; ++i) {
    const Real f_down = AREA_OVER_DENSITY(i) / DXC(i);
    const Real f_up = AREA_OVER_DENSITY(i - 1) / DXC(i - 1);
    const Real storage = DLX(i) * BI(kt, i);
    AT(i) = -(RHO(kt, i - 1) * c * f_up);
    CT(i) = -(RHO(kt, i + 1) * c * f_down);
    VT(i) = RHO(kt, i) * c * (f_down + f_up) + storage;
    DT(i) = dlt * (DT(i) + dlt * (MOMENTUM(i) - MOMENTUM(i - 1))) + storage * Z(i);
  }
  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb)) DT(iu) -= AT(iu) * Z(iu - 1);
  if (logicc.DOWNSTREAM_HEAD_BOUNDARY(jb)) DT(id) -= CT(id) * Z(id + 1);

  BTA(iu) = VT(iu);
  GMA(iu) = DT(iu);
  for (int i = iu + 1; i <= id; ++i) {
    const Real m = AT(i) / BTA(i - 1);
    BTA(i) = VT(i) - m * CT(i - 1);
    GMA(i) = DT(i) - m * GMA(i - 1);
  }
  Z(id) = GMA(id) / BTA(id);
  for (int i = id - 1; i >= iu; --i) Z(i) = (GMA(i) - CT(i) * Z(i + 1)) / BTA(i);
}

// Steps 10-11: ghost deviations that follow from the solution.
void ghost_values_after(Model& model, int jb, int kt, int iu, int id) {
  auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  auto& Z = geomc.Z;
  if (logicc.UPSTREAM_INFLOW(jb)) {
    if (!logicc.UPSTREAM_JOINS_BRANCH_END(jb)) {
      Z(iu - 1) = Z(iu);
    } else {
      const auto& EL = geomc.LAYER_TOP_ELEVATION;
      const auto& COSA = geomc.BRANCH_SLOPE_COSINE;
      const int uhs = geomc.UPSTREAM_HEAD_SEGMENT(jb);
      const int uhb = geomc.UPSTREAM_HEAD_BRANCH(jb);
      const int ktw = geomc.WATER_BODY_SURFACE_LAYER(geomc.UPSTREAM_HEAD_WATER_BODY(jb));
      Z(iu - 1) = (EL(kt, iu - 1) - EL(ktw, uhs) + Z(uhs) * COSA(uhb) +
                   geomc.BRANCH_SLOPE_SINE(uhb) * geomc.SEGMENT_CENTRE_DISTANCE(iu - 1)) /
                  COSA(uhb);
    }
  }
  if (logicc.STRUCTURE_OUTFLOW_ON(jb)) Z(id + 1) = Z(id);
}

}  // namespace

void solve_water_surface(Model& model) {
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const int iu = g.UPSTREAM_SEGMENT;
  const int id = g.DOWNSTREAM_SEGMENT;

  if (logicc.UPSTREAM_INTERNAL_FLOW(jb) && !logicc.UPSTREAM_RECEIVES_BRANCH_OUTFLOW(jb))
    continuing_branch_inflow(model, jb);
  if (logicc.UPSTREAM_INFLOW(jb)) model.main.SURFACE_SYSTEM_RHS(iu) -= model.tvdc.QIN(jb);
  ghost_heads_before(model, jb, kt, iu, id);
  assemble_and_solve(model, jb, kt, iu, id);
  ghost_values_after(model, jb, kt, iu, id);
}

}  // namespace q5
