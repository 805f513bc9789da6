#include "transport/boundary_heat.hpp"

#include <algorithm>
#include <string>

#include "state/model.hpp"
#include "transport/waterbody_flux.hpp"
#include "transport/waterbody_walk.hpp"

namespace q5 {

namespace {

// The current branch and the values every block needs.
struct BranchHeat {
  Model& model;
  int jw, jb, kt, iu, id;
  Real dlt;
  const Span<Real, 2>& T;                  // temperature of the step, T2 (deg C)
  const Array<Real, 2>& HEAT_SOURCE_SINK;  // deg C m3/s

  void add(int k, int i, Real q, Array<Real, 1>& heat_term) const {
    HEAT_SOURCE_SINK(k, i) += q;
    heat_term(jb) += q * dlt;
  }
};

// 1. Evaporation leaves at the surface temperature.
void evaporation(const BranchHeat& b) {
  const auto& Q = b.model.tvdc.SEGMENT_EVAPORATION_FLOW;
  auto& VOLEV = b.model.main.VOLEV;
  Real total = 0.0;
  for (int i = b.iu; i <= b.id; ++i) total += Q(i);
  VOLEV(b.jb) -= b.dlt * total;
  for (int i = b.iu; i <= b.id; ++i) b.add(b.kt, i, -b.T(b.kt, i) * Q(i), b.model.main.EVAPORATION_HEAT);
}

// 2. Precipitation enters at its own temperature.
void precipitation(const BranchHeat& b) {
  const auto& Q = b.model.tvdc.SEGMENT_PRECIPITATION_FLOW;
  const Real t = b.model.tvdc.PRECIPITATION_TEMPERATURE(b.jb);
  for (int i = b.iu; i <= b.id; ++i) {
    b.add(b.kt, i, t * Q(i), b.model.main.PRECIPITATION_HEAT);
    b.model.main.VOLPR(b.jb) += Q(i) * b.dlt;
  }
}

// 3. Tributary slots of the branch; a slot with negative flow withdraws at the
// temperature of the cells it draws from.
void tributaries(const BranchHeat& b) {
  const auto& st = b.model.structures;
  for (int jt = 1; jt <= st.TRIBUTARY_COUNT_THIS_STEP; ++jt) {
    if (st.TRIBUTARY_BRANCH(jt) != b.jb) continue;
    const int i = std::max(b.iu, st.ITR(jt));
    const Real q_slot = st.QTR(jt);
    for (int k = st.TRIBUTARY_TOP_LAYER(jt); k <= st.TRIBUTARY_BOTTOM_LAYER(jt); ++k) {
      const Real f = st.TRIBUTARY_LAYER_FRACTION(k, jt);
      const Real t = q_slot < 0.0 ? b.T(k, i) : st.TTR(jt);
      b.add(k, i, t * q_slot * f, b.model.main.TRIBUTARY_HEAT);
    }
    b.model.main.VOLTRB(b.jb) += q_slot * b.dlt;
  }
}

// 4. The distributed tributary, spread over the surface cells.
void distributed_tributary(const BranchHeat& b) {
  const auto& Q = b.model.tvdc.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW;
  const Real t_inflow = b.model.tvdc.TDTR(b.jb);
  for (int i = b.iu; i <= b.id; ++i) {
    const Real t = Q(i) < 0.0 ? b.T(b.kt, i) : t_inflow;
    b.add(b.kt, i, t * Q(i), b.model.main.DISTRIBUTED_TRIBUTARY_HEAT);
    b.model.main.VOLDT(b.jb) += Q(i) * b.dlt;
  }
}

// 5. Withdrawal slots of the branch, over the layers of their zones.
void withdrawals(const BranchHeat& b) {
  const auto& st = b.model.structures;
  for (int jwd = 1; jwd <= st.WITHDRAWAL_COUNT_THIS_STEP; ++jwd) {
    if (st.QWD(jwd) == 0.0 || st.WITHDRAWAL_BRANCH(jwd) != b.jb) continue;
    const int i = std::max(b.iu, st.WITHDRAWAL_SEGMENT(jwd));
    for (int k = st.WITHDRAWAL_ZONE_TOP(jwd); k <= st.WITHDRAWAL_ZONE_BOTTOM(jwd); ++k) {
      b.add(k, i, -b.T(k, i) * st.QSW(k, jwd), b.model.main.WITHDRAWAL_HEAT);
    }
    b.model.main.VOLWD(b.jb) -= st.QWD(jwd) * b.dlt;
  }
}

bool in_water_body(const Model& model, int jw, int branch) {
  return model.geomc.WATER_BODY_FIRST_BRANCH(jw) <= branch && branch <= model.geomc.WATER_BODY_LAST_BRANCH(jw);
}

// 6. The upstream inflow: from the branch end it continues (at the upwind
// cell's temperature of the last completed step, T1) or from the inflow series.
// A branch end of another water body, whose layers lie at other elevations,
// gives each of its layers' heat as its own step gave it up at its
// downstream head (at its own temperature), shared over this branch's layers
// as its water is: in this step when that water body's step comes first, in
// the last accepted one when it comes after, the flows this branch took.
void upstream_inflow(const BranchHeat& b) {
  const auto& tv = b.model.tvdc;
  const auto& U = b.model.main.U;
  const auto& BHR1 = b.model.geomc.BHR1;
  const auto& T1 = b.model.trans.T1;
  const bool continues_branch = b.model.logicc.UPSTREAM_JOINS_BRANCH_END(b.jb);
  if (continues_branch && !in_water_body(b.model, b.jw, b.model.geomc.UPSTREAM_HEAD_BRANCH(b.jb))) {
    const int feeding = b.model.geomc.UPSTREAM_HEAD_BRANCH(b.jb);
    const bool last_step = continued_branch_feeds_from_last_step(b.model, b.jb);
    const HeatTransportColumn given_up(last_step ? tv.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT : tv.DOWNSTREAM_HEAD_HEAT_FLUX,
                                       feeding);
    b.model.main.INFLOW_HEAT(b.jb) +=
        WATERBODY_CONTINUED_BRANCH_FLUX(b.model, given_up, last_step ? 1.0 / b.dlt : 1.0, b.HEAT_SOURCE_SINK) * b.dlt;
    b.model.main.VOLIN(b.jb) += tv.QIN(b.jb) * b.dlt;
    return;
  }
  for (int k = b.kt; k <= b.model.geomc.KB(b.iu); ++k) {
    Real q = 0.0;
    if (continues_branch) {
      const Real u = U(k, b.iu - 1);
      const int j = u >= 0.0 ? b.iu - 1 : b.iu;
      q = u * BHR1(k, b.iu - 1) * T1(k, j);
    } else {
      q = tv.BRANCH_INFLOW_LAYER_FRACTION(k, b.jb) * tv.QIN(b.jb) * tv.TIN(b.jb);
    }
    b.add(k, b.iu, q, b.model.main.INFLOW_HEAT);
  }
  b.model.main.VOLIN(b.jb) += tv.QIN(b.jb) * b.dlt;
}

// 7. Outlet structures at the downstream end.
void outlet_structures(const BranchHeat& b) {
  const auto& QOUT = b.model.structures.QOUT;
  for (int k = b.kt; k <= b.model.geomc.KB(b.id); ++k) {
    b.add(k, b.id, -b.T(k, b.id) * QOUT(k, b.jb), b.model.main.OUTFLOW_HEAT);
    b.model.main.VOLOUT(b.jb) -= QOUT(k, b.jb) * b.dlt;
  }
}

// 8. Upstream head boundary: flow into the branch at the boundary cell's temperature.
void upstream_head_boundary(const BranchHeat& b) {
  auto& tv = b.model.tvdc;
  for (int k = b.kt; k <= b.model.geomc.KB(b.iu); ++k) {
    const Real q_layer = tv.UPSTREAM_HEAD_LAYER_FLOW(k, b.jb);
    const Real q = (q_layer >= 0.0 ? b.T(k, b.iu - 1) : b.T(k, b.iu)) * q_layer;
    tv.UPSTREAM_HEAD_HEAT_FLUX(k, b.jb) = q;
    b.add(k, b.iu, q, b.model.main.UPSTREAM_HEAD_HEAT);
    b.model.main.UPSTREAM_HEAD_VOLUME(b.jb) += q_layer * b.dlt;
  }
}

// 10. Downstream head boundary: flow out of the branch at the last cell's temperature.
void downstream_head_boundary(const BranchHeat& b) {
  auto& tv = b.model.tvdc;
  for (int k = b.kt; k <= b.model.geomc.KB(b.id + 1); ++k) {
    const Real q_layer = tv.DOWNSTREAM_HEAD_LAYER_FLOW(k, b.jb);
    const Real f = (q_layer >= 0.0 ? b.T(k, b.id) : b.T(k, b.id + 1)) * q_layer;
    tv.DOWNSTREAM_HEAD_HEAT_FLUX(k, b.jb) = f;
    b.add(k, b.id, -f, b.model.main.DOWNSTREAM_HEAD_HEAT);
    b.model.main.DOWNSTREAM_HEAD_VOLUME(b.jb) -= q_layer * b.dlt;
  }
}

// 9. Upstream internal head: the water that entered this branch in the
// previous accepted step leaves the head segment's column with the heat it
// carried; in another water body remapped onto its layers as the flow link
// of this step remapped the water.
void upstream_internal_head(const BranchHeat& b) {
  const auto& geomc = b.model.geomc;
  const auto& tv = b.model.tvdc;
  auto& main = b.model.main;
  const int h = geomc.UPSTREAM_HEAD_BRANCH(b.jb);
  const bool end_to_end =
      geomc.UPSTREAM_HEAD_SEGMENT(b.jb) == geomc.DS(h) && geomc.DOWNSTREAM_HEAD_SEGMENT(h) == geomc.US(b.jb);
  if (end_to_end) return;
  const bool other_water_body = !in_water_body(b.model, b.jw, h);
  if (other_water_body)
    WATERBODY_UPSTREAM_LINK_FLUX(b.model, HeatTransportColumn(tv.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT, b.jb),
                                 b.HEAT_SOURCE_SINK);
  const int head_segment = geomc.UPSTREAM_HEAD_SEGMENT(b.jb);
  for (int k = b.kt; k <= geomc.KB(b.iu - 1); ++k) {
    if (!other_water_body) b.HEAT_SOURCE_SINK(k, head_segment) -= tv.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, b.jb) / b.dlt;
    main.UPSTREAM_HEAD_VOLUME(h) -= tv.UPSTREAM_HEAD_LAYER_VOLUME(k, b.jb);
    main.UPSTREAM_HEAD_HEAT(h) -= tv.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, b.jb);
  }
}

// 11. Downstream internal head: the water that left this branch in the
// previous accepted step enters the head segment's column with the heat it
// carried; in another water body remapped onto its layers as the flow link
// of this step remapped the water.
void downstream_internal_head(const BranchHeat& b) {
  const auto& geomc = b.model.geomc;
  const auto& tv = b.model.tvdc;
  auto& main = b.model.main;
  const int h = geomc.DOWNSTREAM_HEAD_BRANCH(b.jb);
  const bool end_to_end =
      geomc.DOWNSTREAM_HEAD_SEGMENT(b.jb) == geomc.US(h) && geomc.UPSTREAM_HEAD_SEGMENT(h) == geomc.DS(b.jb);
  if (end_to_end) return;
  const bool other_water_body = !in_water_body(b.model, b.jw, h);
  if (other_water_body)
    WATERBODY_DOWNSTREAM_LINK_FLUX(b.model, HeatTransportColumn(tv.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT, b.jb),
                                   b.HEAT_SOURCE_SINK);
  const int head_segment = geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(b.jb);
  for (int k = b.kt; k <= geomc.KB(b.id + 1); ++k) {
    if (!other_water_body) b.HEAT_SOURCE_SINK(k, head_segment) += tv.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, b.jb) / b.dlt;
    main.DOWNSTREAM_HEAD_VOLUME(h) += tv.DOWNSTREAM_HEAD_LAYER_VOLUME(k, b.jb);
    main.DOWNSTREAM_HEAD_HEAT(h) += tv.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, b.jb);
  }
}

}  // namespace

void boundary_heat(Model& model) {
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  const int jw = g.JW;
  const int jb = g.BRANCH_INDEX;
  const BranchHeat b{
      model, jw, jb, g.KT, model.geomc.CUS(jb), model.geomc.DS(jb), g.DLT, model.main.T2, model.trans.HEAT_SOURCE_SINK};
  if (logicc.EVAPORATION_ON(jw)) evaporation(b);
  if (logicc.PRECIPITATION_ON(jw)) precipitation(b);
  if (logicc.TRIBUTARIES_PRESENT) tributaries(b);
  if (logicc.DISTRIBUTED_TRIBUTARY_ON(jb)) distributed_tributary(b);
  if (logicc.WITHDRAWALS_PRESENT) withdrawals(b);
  if (logicc.UPSTREAM_INFLOW(jb)) upstream_inflow(b);
  if (logicc.STRUCTURE_OUTFLOW_ON(jb)) outlet_structures(b);
  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb)) upstream_head_boundary(b);
  if (logicc.UPSTREAM_INTERNAL_HEAD(jb)) upstream_internal_head(b);
  if (logicc.DOWNSTREAM_HEAD_BOUNDARY(jb)) downstream_head_boundary(b);
  if (logicc.DOWNSTREAM_INTERNAL_HEAD(jb)) downstream_internal_head(b);
}

}  // namespace q5
