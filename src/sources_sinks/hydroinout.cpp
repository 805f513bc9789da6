/*
 * Builds the water sources and sinks of one step attempt in two passes over all branches. The
 * first pass forms densities and outflows and mixes each outflow into the branch it feeds; the
 * second adds surface exchange, tributaries, withdrawals and internal head flows to
 * CELL_SOURCE_FLOW. Between them the slot counts are settled, because the second pass loops over
 * those slots. Many of the routines called take only the model and find their place through the
 * shared indices in model.global, so these must be set before each call.
 */
#include "sources_sinks/hydroinout.hpp"

#include <algorithm>
#include <string>

#include "core/layer_column.hpp"
#include "core/run_stop.hpp"
#include "sources_sinks/evaporation_precipitation.hpp"
#include "sources_sinks/inflow_placement.hpp"
#include "sources_sinks/slot_counters.hpp"
#include "sources_sinks/structure_flows.hpp"
#include "sources_sinks/withdrawal_zone.hpp"
#include "state/density.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "transport/waterbody_inout.hpp"

namespace q5 {

namespace {

// Step 1: what every attempt rebuilds from nothing.
void clear_attempt_sources(Model& model) {
  // The internal inflows are cleared once for all branches, not inside the branch loop: a branch
  // may receive water from another branch handled before or after it, and clearing there would
  // lose what had already been mixed in.
  model.tvdc.INTERNAL_INFLOW.fill(0.0);
  model.tvdc.INTERNAL_INFLOW_TEMPERATURE.fill(0.0);
  model.tvdc.INTERNAL_INFLOW_CONCENTRATION.fill(0.0);
  model.main.BRANCH_INFLOW_MOMENTUM.fill(0.0);
  model.main.LATERAL_INFLOW_MOMENTUM.fill(0.0);
  model.structures.STRUCTURE_GAS_TRANSFER_ON = false;
}

// max(v, 0) of one layer or of each layer of a pair.
Real not_below_zero(Real v) { return std::max(v, 0.0); }
LayerPair not_below_zero(LayerPair v) { return LayerPair{std::max(v[0], 0.0), std::max(v[1], 0.0)}; }

// Step 2.2: densities of the branch's cells and its two boundary columns.
void branch_densities(Model& model, int jb) {
  const auto& g = model.global;
  const auto& CUS = model.geomc.CUS;
  const auto& DS = model.geomc.DS;
  const auto& KB = model.geomc.KB;
  const auto& T2 = model.main.T2;
  const auto& TDS = model.kinetic.TDS_CONCENTRATION;
  const auto& SS = model.kinetic.SUSPENDED_SOLIDS_CONCENTRATION;
  auto& TISS = model.kinetic.TOTAL_INORGANIC_SUSPENDED_SOLIDS;
  auto& RHO = model.main.WATER_DENSITY;
  const int kt = g.KT;
  const int solids_groups = g.SUSPENDED_SOLIDS_COUNT;
  const DensityTerms terms = density_terms(model);

  // two layers at a time, each layer's sums in the order of one alone
  for (int i = CUS(jb) - 1; i <= DS(jb) + 1; ++i) {
    // The loop runs one column past each end of the branch, so the boundary columns CUS - 1 and DS
    // + 1 get densities too.
    const LayerColumn<const Real, 2> T2_i(T2, i), TDS_i(TDS, i);
    const SlottedColumn<const Real> SS_i(SS, i);
    const LayerColumn<Real, 2> TISS_i(TISS, i), RHO_i(RHO, i);
    by_layer_pairs(kt, KB(i), [&](const auto& at, const auto& put) {
      using Layers = decltype(at(T2_i));
      Layers solids{};
      for (int j = 1; j <= solids_groups; ++j) solids += at([&](int k) { return SS_i(k, j); });
      // The solids sum is stored as it is, negative or not; only the density below sees it floored
      // at zero.
      put(TISS_i, solids);
      put(RHO_i, water_density(terms, at(T2_i), not_below_zero(at(TDS_i)), not_below_zero(solids)));
    });
  }
}

// Steps 2.1 and 2.3-2.5: the branch's outlets, the outflow totals and what the
// outflow carries, and its mixing into the receiving branch.
void branch_outflow(Model& model, int jb) {
  auto& g = model.global;
  auto& st = model.structures;
  const auto& DS = model.geomc.DS;
  const auto& KB = model.geomc.KB;
  const auto& T2 = model.main.T2;
  const auto& C = model.kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const int active_count = model.kinetic.ACTIVE_CONSTITUENT_COUNT;
  auto& QOUT = st.QOUT;
  auto& mass = st.OUTFLOW_MASS_SUM;
  auto& total = st.BRANCH_TOTAL_OUTFLOW;
  auto& temperature = st.OUTFLOW_TEMPERATURE;
  auto& concentration = st.OUTFLOW_CONCENTRATION;
  const int ds = DS(jb);

  // OUTFLOW_MASS_SUM is one work array shared by all branches. It has to hold this branch's sums
  // alone when mix_into_internal_inflow reads it at the end.
  mass.fill(0.0);
  total(jb) = 0.0;
  for (int k = 1; k <= g.LAYER_COUNT; ++k) QOUT(k, jb) = 0.0;
  temperature(jb) = 0.0;
  for (int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) concentration(jc, jb) = 0.0;

  branch_densities(model, jb);

  for (int js = 1; js <= st.BRANCH_OUTLET_COUNT(jb); ++js) {
    g.STRUCTURE_INDEX = js;
    // QOUT was zeroed above and is summed below, so the outlets must be worked through between the
    // two; an outlet without flow is skipped.
    if (st.QSTR(js, jb) != 0.0) STRUCTURE_WITHDRAWAL_ZONE(model, js);
  }

  Real heat = 0.0;
  for (int k = g.KT; k <= KB(ds); ++k) {
    total(jb) += QOUT(k, jb);
    // Example: layers releasing 2 and 3 m3/s at 10 and 20 deg C give a total of 5 and a heat sum
    // of 80, hence an outflow at 16 deg C.
    heat += QOUT(k, jb) * T2(k, ds);
    for (int n = 1; n <= active_count; ++n) mass(active(n)) += QOUT(k, jb) * C(k, ds, active(n));
  }
  if (total(jb) == 0.0) return;  // no outflow: temperature and concentrations stay 0
  temperature(jb) = heat / total(jb);
  for (int n = 1; n <= active_count; ++n) concentration(active(n), jb) = mass(active(n)) / total(jb);
  // The heat sum is passed on, not the mean temperature, since the mixing adds sums and divides by
  // the combined flow itself.
  if (model.logicc.DOWNSTREAM_FLOWS_INTO_BRANCH(jb))
    mix_into_internal_inflow(model, model.geomc.RECEIVING_BRANCH(jb), total(jb), heat);
}

// Step 6.4: the configured withdrawals of branch jb.
void branch_withdrawals(Model& model, int jb) {
  auto& g = model.global;
  const auto& st = model.structures;
  const auto& CUS = model.geomc.CUS;
  const auto& QSW = st.QSW;
  auto& QSS = model.main.CELL_SOURCE_FLOW;
  for (int jwd = 1; jwd <= g.WITHDRAWAL_COUNT; ++jwd) {
    if (st.WITHDRAWAL_BRANCH(jwd) != jb) continue;
    // A withdrawal upstream of the first active segment is taken from that segment instead.
    const int i = std::max(st.WITHDRAWAL_SEGMENT(jwd), CUS(jb));
    g.SEGMENT_INDEX = i;
    g.WITHDRAWAL_INDEX = jwd;
    // The call receives only the model, so the segment and withdrawal indices set just above tell
    // it which withdrawal to work on. The zone limits and QSW are read after it.
    LATERAL_WITHDRAWAL_ZONE(model);
    for (int k = st.WITHDRAWAL_ZONE_TOP(jwd); k <= st.WITHDRAWAL_ZONE_BOTTOM(jwd); ++k) QSS(k, i) -= QSW(k, jwd);
  }
}

bool in_water_body(const Model& model, int jw, int jb) {
  return model.geomc.WATER_BODY_FIRST_BRANCH(jw) <= jb && jb <= model.geomc.WATER_BODY_LAST_BRANCH(jw);
}

// Steps 6.5-6.6: water crossing an internal head leaves or enters the head
// segment of the branch it joins, remapped onto the other water body's layers
// when the head lies there. Branches joined end to end exchange nothing here.
void internal_head_exchange(Model& model, int jb) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& l = model.logicc;
  const auto& KB = geomc.KB;
  const auto& upstream_volume = model.tvdc.UPSTREAM_HEAD_LAYER_VOLUME;
  const auto& downstream_volume = model.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME;
  auto& QSS = model.main.CELL_SOURCE_FLOW;
  const int jw = g.JW;
  const int kt = g.KT;

  if (l.UPSTREAM_INTERNAL_HEAD(jb)) {
    const int jh = geomc.UPSTREAM_HEAD_BRANCH(jb);
    const int s = geomc.UPSTREAM_HEAD_SEGMENT(jb);
    // End to end means that each branch names the other's end segment as its head; a one-sided
    // match is a side junction and does exchange water here.
    const bool end_to_end = s == geomc.DS(jh) && geomc.DOWNSTREAM_HEAD_SEGMENT(jh) == geomc.US(jb);
    if (!end_to_end && !in_water_body(model, jw, jh)) {
      WATERBODY_LINK_INOUT_2(model);
    } else if (!end_to_end) {
      // Volume over the step length gives a flow: 600 m3 in a 60 s step is 10 m3/s. A positive
      // volume enters this branch, so the joined segment loses it. The layers run to the bottom of
      // the boundary column CUS - 1.
      for (int k = kt; k <= KB(geomc.CUS(jb) - 1); ++k) QSS(k, s) -= upstream_volume(k, jb) / g.DLT;
    }
  }
  if (l.DOWNSTREAM_INTERNAL_HEAD(jb)) {
    const int jh = geomc.DOWNSTREAM_HEAD_BRANCH(jb);
    const bool end_to_end =
        geomc.DOWNSTREAM_HEAD_SEGMENT(jb) == geomc.US(jh) && geomc.UPSTREAM_HEAD_SEGMENT(jh) == geomc.DS(jb);
    if (!end_to_end && !in_water_body(model, jw, jh)) {
      WATERBODY_LINK_INOUT_1(model);
    } else if (!end_to_end) {
      // The junction is tested with DOWNSTREAM_HEAD_SEGMENT, but the water is placed in
      // DOWNSTREAM_HEAD_SEGMENT_CURRENT. The sign is opposite to the upstream case because a
      // positive volume leaves this branch.
      const int d = geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jb);
      for (int k = kt; k <= KB(geomc.DS(jb) + 1); ++k) QSS(k, d) += downstream_volume(k, jb) / g.DLT;
    }
  }
}

// Step 6: the sources of each branch, water body by water body.
void branch_sources(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& l = model.logicc;
  // The shared index JW is itself the loop counter: a callee that changed it would upset the walk,
  // and it ends one past WATER_BODY_COUNT.
  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) {
    g.KT = geomc.WATER_BODY_SURFACE_LAYER(g.JW);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(g.JW); jb <= geomc.WATER_BODY_LAST_BRANCH(g.JW); ++jb) {
      g.BRANCH_INDEX = jb;
      g.UPSTREAM_SEGMENT = geomc.CUS(jb);
      g.DOWNSTREAM_SEGMENT = geomc.DS(jb);
      branch_evaporation(model);
      branch_precipitation(model);
      if (l.TRIBUTARIES_PRESENT) place_tributary_slots(model);
      if (l.DISTRIBUTED_TRIBUTARY_ON(jb)) place_distributed_tributary(model);
      if (l.WITHDRAWALS_PRESENT) branch_withdrawals(model, jb);
      internal_head_exchange(model, jb);
    }
  }
}

}  // namespace

void mix_into_internal_inflow(Model& model, int jr, Real q, Real heat) {
  if (q == 0.0) return;
  auto& tvdc = model.tvdc;
  const auto& mass = model.structures.OUTFLOW_MASS_SUM;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const int active_count = model.kinetic.ACTIVE_CONSTITUENT_COUNT;
  auto& QI = tvdc.INTERNAL_INFLOW;
  auto& TI = tvdc.INTERNAL_INFLOW_TEMPERATURE;
  auto& CI = tvdc.INTERNAL_INFLOW_CONCENTRATION;
  // Kept aside because every average below weights the old value with the flow held before.
  // Example: 2 m3/s at 10 deg C held, plus 3 m3/s with heat sum 60, gives (60 + 20) / 5 = 16 deg
  // C.
  const Real held = QI(jr);
  const Real new_total = q + held;
  // An added flow that exactly cancels the flow held leaves no water whose
  // temperature could be formed: the previous values stay.
  if (new_total != 0.0) {
    TI(jr) = (heat + TI(jr) * held) / new_total;
    for (int n = 1; n <= active_count; ++n) {
      const int jc = active(n);
      CI(jc, jr) = (CI(jc, jr) * held + mass(jc)) / new_total;
    }
  }
  // The flow is updated even when the total is zero, so the next inflow mixed in gives the kept
  // temperature no weight.
  QI(jr) = new_total;
}

void HYDROINOUT(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  clear_attempt_sources(model);                                         // 1
  // This pass must finish before step 6, as placement by density compares an inflow with the
  // WATER_DENSITY computed here.
  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) {                  // 2
    g.KT = geomc.WATER_BODY_SURFACE_LAYER(g.JW);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(g.JW); jb <= geomc.WATER_BODY_LAST_BRANCH(g.JW); ++jb) {
      g.BRANCH_INDEX = jb;
      g.UPSTREAM_SEGMENT = geomc.CUS(jb);
      g.DOWNSTREAM_SEGMENT = geomc.DS(jb);
      branch_outflow(model, jb);
    }
  }
  reset_slot_counts(model);                                             // 3
  structure_flows(model);                                               // 4
  model.structures.STRUCTURE_GAS_TRANSFER_ON = false;                   // 5
  // Both flags are taken after steps 3 and 4, so that they reflect the counts those leave, and
  // before step 6, which uses them to skip placement and withdrawals.
  model.logicc.TRIBUTARIES_PRESENT = model.structures.TRIBUTARY_COUNT_THIS_STEP >= 1;
  model.logicc.WITHDRAWALS_PRESENT = model.structures.WITHDRAWAL_COUNT_THIS_STEP >= 1;
  branch_sources(model);                                                // 6
  // Comes last because it reads the layer fractions that step 6 has written for the slots of every
  // branch.
  if (model.logicc.TRIBUTARIES_PRESENT) add_inflow_momentum(model);     // 7
}

}  // namespace q5
