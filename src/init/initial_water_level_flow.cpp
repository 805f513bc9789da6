// Steady flow of every segment (steps 1 to 5 of INITIAL_WATER_LEVEL).
//
// Each segment first gets the flow that enters or leaves it from outside the
// branch (the upstream inflow or a received branch outflow, tributaries, an
// even share of a distributed tributary, withdrawals, and the branch's own
// outlets at its last segment); accumulating these downstream gives the flow
// that leaves each segment. Flows that reach a branch across a junction, a
// spillway or a gate are then added to every segment from the receiving one
// to the end of that branch, in grid order, each taking its source as it
// stands at that moment. Pipes and pumps carry no steady flow.
#include <cstdlib>

#include "init/initial_water_level_steps.hpp"
#include "state/model.hpp"

namespace q5::initial_level {

namespace {

const Word FLOW_SCHEDULE("    FLOW");  // the gate series holds the discharge itself

// Step 2: what enters (+) or leaves (-) segment i of branch jb from outside the branch.
Real local_balance(const Model& model, int jb, int i) {
  const auto& g = model.global;
  const auto& l = model.logicc;
  const auto& geomc = model.geomc;
  const auto& st = model.structures;
  const int cus = geomc.CUS(jb);
  const int ds = geomc.DS(jb);
  Real q = 0.0;
  if (i == cus) {
    if (l.UPSTREAM_INFLOW(jb)) q += model.tvdc.QIN(jb);
    if (l.UPSTREAM_RECEIVES_BRANCH_OUTFLOW(jb)) {
      const int feeding_segment = std::abs(geomc.UPSTREAM_HEAD_SEGMENT(jb));
      for (int jjb = 1; jjb <= g.BRANCH_COUNT; ++jjb)
        if (geomc.DS(jjb) == feeding_segment) q += outlet_flow(model, jjb);
    }
  }
  if (l.TRIBUTARIES_PRESENT)
    for (int jt = 1; jt <= g.TRIBUTARY_COUNT; ++jt)
      if (st.ITR(jt) == i) q += st.QTR(jt);
  if (l.DISTRIBUTED_TRIBUTARY_ON(jb)) q += model.tvdc.QDTR(jb) / (ds - cus + 1);
  if (l.WITHDRAWALS_PRESENT)
    for (int jwd = 1; jwd <= g.WITHDRAWAL_COUNT; ++jwd)
      if (st.WITHDRAWAL_SEGMENT(jwd) == i) q -= st.QWD(jwd);
  if (i == ds) q -= outlet_flow(model, jb);
  return q;
}

// QSSI(i..DS(jb)) += q.
void add_downstream(Model& model, int jb, int i, Real q) {
  auto& QSSI = model.initialvelocity.QSSI;
  for (int ii = i; ii <= model.geomc.DS(jb); ++ii) QSSI(ii) += q;
}

// Step 4 at segment i of branch jb: branch outflows entering at i, and the
// flows of spillways and gates whose downstream segment is i and whose crest
// lies below the top of the grid there.
void transfer_into(Model& model, int jb, int i) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& st = model.structures;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& QSSI = model.initialvelocity.QSSI;
  for (int jjb = 1; jjb <= g.BRANCH_COUNT; ++jjb)
    if (geomc.DOWNSTREAM_HEAD_SEGMENT(jjb) == i) add_downstream(model, jb, i, QSSI(geomc.DS(jjb)));
  for (int js = 1; js <= g.SPILLWAY_COUNT; ++js) {
    const bool below_grid_top = st.SPILLWAY_CREST_ELEVATION(js) < EL(2, i);
    if (st.SPILLWAY_DOWNSTREAM_SEGMENT(js) == i && below_grid_top)
      add_downstream(model, jb, i, QSSI(st.SPILLWAY_UPSTREAM_SEGMENT(js)));
  }
  for (int jg = 1; jg <= g.GATE_COUNT; ++jg) {
    const bool below_grid_top = st.GATE_CREST_ELEVATION(jg) < EL(2, i);
    if (st.GATE_DOWNSTREAM_SEGMENT(jg) != i || !below_grid_top) continue;
    const bool scheduled_flow = st.GATE_SCHEDULE_TYPE(jg) == FLOW_SCHEDULE;
    add_downstream(model, jb, i, scheduled_flow ? st.GATE_OPENING(jg) : QSSI(st.GATE_UPSTREAM_SEGMENT(jg)));
  }
}

// The last branch, in water-body and branch order, that holds the segment
// strictly inside its range (US < segment < DS); 0 when none does.
int last_branch_holding_inside(const Model& model, int segment) {
  const auto& geomc = model.geomc;
  int found = 0;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw)
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
      if (geomc.US(jb) < segment && segment < geomc.DS(jb)) found = jb;
  return found;
}

}  // namespace

Real outlet_flow(const Model& model, int jb) {
  const auto& QSTR = model.structures.QSTR;
  Real sum = 0.0;
  for (int js = 1; js <= model.structures.BRANCH_OUTLET_COUNT(jb); ++js) sum += QSTR(js, jb);
  return sum;
}

void compute_steady_flows(Model& model) {
  const auto& geomc = model.geomc;
  auto& QSSI = model.initialvelocity.QSSI;
  QSSI.fill(0.0);
  model.initialvelocity.BRANCH_HEADS_IN_SAME_BRANCH.fill(false);
  for_each_branch(model, [&](int jb) {
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) QSSI(i) = local_balance(model, jb, i);
    for (int i = geomc.CUS(jb) + 1; i <= geomc.DS(jb); ++i) QSSI(i) += QSSI(i - 1);
  });
  for_each_branch(model, [&](int jb) {
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) transfer_into(model, jb, i);
  });
}

void find_branches_with_heads_in_one_branch(Model& model) {
  const auto& l = model.logicc;
  const auto& geomc = model.geomc;
  auto& SAME = model.initialvelocity.BRANCH_HEADS_IN_SAME_BRANCH;
  for (int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    if (!(l.UPSTREAM_INTERNAL_HEAD(jb) && l.DOWNSTREAM_INTERNAL_HEAD(jb))) continue;
    const int upstream = last_branch_holding_inside(model, geomc.UPSTREAM_HEAD_SEGMENT(jb));
    const int downstream = last_branch_holding_inside(model, geomc.DOWNSTREAM_HEAD_SEGMENT(jb));
    SAME(jb) = upstream != 0 && upstream == downstream;
  }
}

bool sloping(const Model& model, int jb) {
  return model.geomc.BRANCH_SLOPE(jb) > 0.0 && !model.initialvelocity.BRANCH_HEADS_IN_SAME_BRANCH(jb);
}

}  // namespace q5::initial_level
