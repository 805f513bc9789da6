// The steps of INITIAL_WATER_LEVEL, in the order it runs them. Each works on
// every water body and branch in turn and relies on all earlier steps; they
// are separate only to keep each one short.
#pragma once

#include "state/model.hpp"

namespace q5::initial_level {

// Calls work(jb) for every branch of every water body in grid order, with JW,
// KT, BRANCH_INDEX, UPSTREAM_SEGMENT (:= CUS) and DOWNSTREAM_SEGMENT set.
template <class F>
void for_each_branch(Model& model, F&& work) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    g.KT = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      g.UPSTREAM_SEGMENT = geomc.CUS(jb);
      g.DOWNSTREAM_SEGMENT = geomc.DS(jb);
      work(jb);
    }
  }
}

// Sum of the outlet flows QSTR(1..BRANCH_OUTLET_COUNT, jb) (m3/s).
Real outlet_flow(const Model& model, int jb);

// Steps 1-4: QSSI := 0; the local balance of every segment (upstream inflow or
// received branch outflow, tributaries, distributed tributary, withdrawals,
// the branch's outlets at its last segment); accumulation downstream; the
// transfers of branch outflows, spillways and gates to the receiving segments.
void compute_steady_flows(Model& model);

// Step 5: BRANCH_HEADS_IN_SAME_BRANCH of every branch.
void find_branches_with_heads_in_one_branch(Model& model);

// The branch is sloping: BRANCH_SLOPE > 0 and its heads do not lie in one branch.
bool sloping(const Model& model, int jb);

// Step 7, the upstream sweep: ELWS(I) := max(ELWS(I), ELWS(I+1)) from DS-1 up to CUS.
void sweep_upstream(Model& model, int jb);

// Step 9: levels held up by spillways and gates at the end of sloping
// branches without outlets of their own.
void raise_at_end_structures(Model& model);

}  // namespace q5::initial_level
