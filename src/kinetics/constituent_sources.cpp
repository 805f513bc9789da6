/*
 * Adds to the source and sink array the mass rates that water entering or leaving one branch
 * carries for one constituent. The entry point copies the current position from the model's
 * globals into a BranchConstituent and runs the terms whose switches are on; each multiplies flows
 * by concentrations and adds to or subtracts from S. Nothing here resets S, so it must hold its
 * starting values before the call. The two head terms also store their layer fluxes and, for
 * internal heads, can change cells outside the branch.
 */
#include "kinetics/constituent_sources.hpp"

#include <algorithm>
#include <cassert>
#include <string>

#include "state/model.hpp"
#include "transport/waterbody_flux.hpp"
#include "transport/waterbody_walk.hpp"

namespace q5 {

namespace {

// The current position and the constituent's slices of the step.
struct BranchConstituent {
  // Held by reference, so S can write to the model even through a const BranchConstituent.
  Model& model;
  // Water body, branch, surface layer, first and last segment of the branch's current span,
  // constituent. The entry point fills these by position, so their order matters.
  int jw, jb, kt, iu, id, c;
  Real dlt;
  Real& S(int k, int i) const { return model.kinetic.CONSTITUENT_SOURCE_SINK(k, i, c); }
  Real C(int k, int i) const { return model.kinetic.CONCENTRATION(k, i, c); }
  Real C_new(int k, int i) const { return model.kinetic.CONCENTRATION_NEW(k, i, c); }
};

// 1.
void tributaries(const BranchConstituent& b) {
  const auto& st = b.model.structures;
  for (int jt = 1; jt <= st.TRIBUTARY_COUNT_THIS_STEP; ++jt) {
    if (st.TRIBUTARY_BRANCH(jt) != b.jb) continue;
    // A slot placed at segment 3 while iu is 5 acts on segment 5.
    const int i = std::max(b.iu, st.ITR(jt));
    const Real q = st.QTR(jt);
    // Whoever sets the slot's layers must keep them between the surface layer and the bottom of
    // segment i, the segment after the shift to iu.
    assert(st.TRIBUTARY_TOP_LAYER(jt) >= b.kt && st.TRIBUTARY_BOTTOM_LAYER(jt) <= b.model.geomc.KB(i));
    for (int k = st.TRIBUTARY_TOP_LAYER(jt); k <= st.TRIBUTARY_BOTTOM_LAYER(jt); ++k) {
      const Real c_in = q < 0.0 ? b.C_new(k, i) : st.CTR(b.c, jt);
      // The sign of q does the work for both directions: with a fraction of 0.25 and a
      // concentration of 2, q = 10 adds 5 g/s and q = -10 removes 5 g/s.
      b.S(k, i) += st.TRIBUTARY_LAYER_FRACTION(k, jt) * (q * c_in);
    }
  }
}

// 2.
void distributed_tributary(const BranchConstituent& b) {
  const auto& Q = b.model.tvdc.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW;
  const Real c_tributary = b.model.tvdc.CDT(b.c, b.jb);
  for (int i = b.iu; i <= b.id; ++i) {
    // The direction is judged segment by segment, so one branch can gain in some segments and lose
    // in others.
    const Real c_in = Q(i) < 0.0 ? b.C_new(b.kt, i) : c_tributary;
    b.S(b.kt, i) += Q(i) * c_in;
  }
}

// 3.
void withdrawals(const BranchConstituent& b) {
  const auto& st = b.model.structures;
  for (int jwd = 1; jwd <= st.WITHDRAWAL_COUNT_THIS_STEP; ++jwd) {
    // A slot without flow is skipped before its zone is looked at, so its layer range need not be
    // valid.
    if (st.QWD(jwd) == 0.0 || st.WITHDRAWAL_BRANCH(jwd) != b.jb) continue;
    const int i = std::max(b.iu, st.WITHDRAWAL_SEGMENT(jwd));
    assert(st.WITHDRAWAL_ZONE_TOP(jwd) >= b.kt && st.WITHDRAWAL_ZONE_BOTTOM(jwd) <= b.model.geomc.KB(i));
    for (int k = st.WITHDRAWAL_ZONE_TOP(jwd); k <= st.WITHDRAWAL_ZONE_BOTTOM(jwd); ++k) {
      b.S(k, i) -= b.C(k, i) * st.QSW(k, jwd);
    }
  }
}

// 4.
void precipitation(const BranchConstituent& b) {
  const auto& Q = b.model.tvdc.SEGMENT_PRECIPITATION_FLOW;
  const Real c_rain = b.model.tvdc.PRECIPITATION_CONCENTRATION(b.c, b.jb);
  for (int i = b.iu; i <= b.id; ++i) b.S(b.kt, i) += c_rain * Q(i);
}

// Relies on the branches of a water body being numbered without gaps: with first 3 and last 5,
// branch 4 belongs to it and branch 6 does not.
bool in_water_body(const Model& model, int jw, int branch) {
  return model.geomc.WATER_BODY_FIRST_BRANCH(jw) <= branch && branch <= model.geomc.WATER_BODY_LAST_BRANCH(jw);
}

// The constituent's slices of CONCENTRATION and CONSTITUENT_SOURCE_SINK, for
// the links to another water body.
struct SourceSinkSlice {
  View<Real, 2> values{"CONCENTRATION"};
  View<Real, 2> sourcesink{"CONSTITUENT_SOURCE_SINK"};
  explicit SourceSinkSlice(const BranchConstituent& b) {
    values.associate(b.model.kinetic.CONCENTRATION, b.c);
    sourcesink.associate(b.model.kinetic.CONSTITUENT_SOURCE_SINK, b.c);
  }
};

// 5.
void upstream_inflow(const BranchConstituent& b) {
  const auto& tv = b.model.tvdc;
  const auto& U = b.model.main.U;
  const auto& BHR1 = b.model.geomc.BHR1;
  const bool continues_branch = b.model.logicc.UPSTREAM_JOINS_BRANCH_END(b.jb);
  // Only a continuation from another water body is handled here. One within the same water body
  // goes to the layer loop below, as does an inflow series.
  if (continues_branch && !in_water_body(b.model, b.jw, b.model.geomc.UPSTREAM_HEAD_BRANCH(b.jb))) {
    // a branch end of another water body gives each layer's mass as its own
    // step gave it up at its downstream head, shared over this branch's
    // layers as its water is (the flows this branch took, whichever step
    // comes first)
    const SourceSinkSlice slice(b);
    const bool last_step = continued_branch_feeds_from_last_step(b.model, b.jb);
    const ConstituentTransportColumn given_up(
        last_step ? tv.DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT : tv.DOWNSTREAM_HEAD_CONSTITUENT_FLUX, b.c,
        b.model.geomc.UPSTREAM_HEAD_BRANCH(b.jb));
    // The factor brings both sources to g/s: a transport over a step is a mass, so 600 g with dlt
    // = 60 s becomes 10 g/s, while a flux is already a rate and keeps the factor 1.
    WATERBODY_CONTINUED_BRANCH_FLUX(b.model, given_up, last_step ? 1.0 / b.dlt : 1.0, slice.sourcesink);
    // Going on into the loop would count the same inflow a second time.
    return;
  }
  for (int k = b.kt; k <= b.model.geomc.KB(b.iu); ++k) {
    if (continues_branch) {
      const Real u = U(k, b.iu - 1);
      // Velocity at iu - 1 belongs to the face between iu - 1 and iu, positive into the branch.
      // With u = 0.2, BHR1 = 50 and an upstream concentration of 3, the cell gains 30 g/s; a
      // negative u removes mass at the cell's own concentration.
      const int upwind = u >= 0.0 ? b.iu - 1 : b.iu;
      b.S(k, b.iu) += u * BHR1(k, b.iu - 1) * b.C(k, upwind);
    } else {
      b.S(k, b.iu) += tv.BRANCH_INFLOW_LAYER_FRACTION(k, b.jb) * tv.QIN(b.jb) * tv.CIN(b.c, b.jb);
    }
  }
}

// 6.
void outlet_structures(const BranchConstituent& b) {
  const auto& QOUT = b.model.structures.QOUT;
  for (int k = b.kt; k <= b.model.geomc.KB(b.id); ++k) b.S(k, b.id) -= QOUT(k, b.jb) * b.C(k, b.id);
}

// 7.
void upstream_head(const BranchConstituent& b) {
  const auto& geomc = b.model.geomc;
  auto& tv = b.model.tvdc;
  const int kb = geomc.KB(b.iu);
  for (int k = b.kt; k <= kb; ++k) {
    const Real q = tv.UPSTREAM_HEAD_LAYER_FLOW(k, b.jb);
    const Real flux = q * b.C(k, q >= 0.0 ? b.iu - 1 : b.iu);
    // Stored for external heads too, since the loop runs before the test for an internal head.
    tv.UPSTREAM_HEAD_CONSTITUENT_FLUX(k, b.c, b.jb) = flux;
    b.S(k, b.iu) += flux;
  }
  if (!b.model.logicc.UPSTREAM_INTERNAL_HEAD(b.jb)) return;
  const int other = geomc.UPSTREAM_HEAD_BRANCH(b.jb);
  const int head_segment = geomc.UPSTREAM_HEAD_SEGMENT(b.jb);
  // The two branches meet end to end and name each other as heads. The other branch's downstream
  // head term accounts for its end cell, so taking the mass from it here would count it twice.
  if (head_segment == geomc.DS(other) && geomc.DOWNSTREAM_HEAD_SEGMENT(other) == geomc.US(b.jb)) return;  // a
  if (!in_water_body(b.model, b.jw, other)) {                                                             // b
    const SourceSinkSlice slice(b);
    WATERBODY_UPSTREAM_LINK_FLUX(
        b.model, ConstituentTransportColumn(tv.UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT, b.c, b.jb), slice.sourcesink);
    return;
  }
  for (int k = b.kt; k <= kb; ++k) {                                                                       // c
    // What entered this branch leaves the head segment, hence the minus: 1200 g over dlt = 60 s
    // takes 20 g/s. That segment can lie in another branch, so clearing that branch's S after this
    // call would lose the exchange.
    b.S(k, head_segment) -= tv.UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT(k, b.c, b.jb) / b.dlt;
  }
}

// 8.
void downstream_head(const BranchConstituent& b) {
  const auto& geomc = b.model.geomc;
  auto& tv = b.model.tvdc;
  // The depth of the exchange is set by the boundary column id + 1, not by the last segment id.
  const int kb = geomc.KB(b.id + 1);
  for (int k = b.kt; k <= kb; ++k) {
    const Real q = tv.DOWNSTREAM_HEAD_LAYER_FLOW(k, b.jb);
    const Real flux = q * b.C(k, q >= 0.0 ? b.id : b.id + 1);
    tv.DOWNSTREAM_HEAD_CONSTITUENT_FLUX(k, b.c, b.jb) = flux;
    // Positive flow leaves the branch here, the reverse of the upstream head. With q = -4 and a
    // concentration of 2 at id + 1, the flux is -8 and the cell gains 8 g/s.
    b.S(k, b.id) -= flux;
  }
  if (!b.model.logicc.DOWNSTREAM_INTERNAL_HEAD(b.jb)) return;
  const int other = geomc.DOWNSTREAM_HEAD_BRANCH(b.jb);
  const int head_segment = geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(b.jb);  // past a junction fallen dry
  // The end-to-end test uses the head segment of the layout, not the current one, because it is
  // compared with the other branch's fixed first segment.
  if (geomc.DOWNSTREAM_HEAD_SEGMENT(b.jb) == geomc.US(other) && geomc.UPSTREAM_HEAD_SEGMENT(other) == geomc.DS(b.jb))
    return;  // a
  if (!in_water_body(b.model, b.jw, other)) {                                                           // b
    const SourceSinkSlice slice(b);
    WATERBODY_DOWNSTREAM_LINK_FLUX(
        b.model, ConstituentTransportColumn(tv.DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT, b.c, b.jb), slice.sourcesink);
    return;
  }
  for (int k = b.kt; k <= kb; ++k) {                                                                     // c
    b.S(k, head_segment) += tv.DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT(k, b.c, b.jb) / b.dlt;
  }
}

}  // namespace

void ASSEMBLE_CONSTITUENT_SOURCES(Model& model) {
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  const int jw = g.JW;
  const int jb = g.BRANCH_INDEX;
  // The indices are copies, so a later change of the globals does not move the terms to other
  // cells.
  const BranchConstituent b{model, jw, jb, g.KT, g.UPSTREAM_SEGMENT, g.DOWNSTREAM_SEGMENT, g.CONSTITUENT_INDEX, g.DLT};
  // The tributary and withdrawal switches cover the whole model, so those two terms pick out the
  // branch's slots themselves. Reordering the calls can change the last digits of the sums.
  if (logicc.TRIBUTARIES_PRESENT) tributaries(b);
  if (logicc.DISTRIBUTED_TRIBUTARY_ON(jb)) distributed_tributary(b);
  if (logicc.WITHDRAWALS_PRESENT) withdrawals(b);
  if (logicc.PRECIPITATION_ON(jw)) precipitation(b);
  if (logicc.UPSTREAM_INFLOW(jb)) upstream_inflow(b);
  if (logicc.STRUCTURE_OUTFLOW_ON(jb)) outlet_structures(b);
  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb)) upstream_head(b);
  if (logicc.DOWNSTREAM_HEAD_BOUNDARY(jb)) downstream_head(b);
}

}  // namespace q5
