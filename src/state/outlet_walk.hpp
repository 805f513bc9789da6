// The one walk over the outlets of the withdrawal-output segments.
//
// For every listed segment s (WITHDRAWAL_OUTPUT_SEGMENTS, in list order) the
// outlets that draw from it, in this order:
//   1. the declared structures 1..BRANCH_OUTLET_COUNT(b) of every branch b
//      (in branch order) whose downstream segment DS(b) is s;
//   2. the withdrawals, spillways, pumps, pipes and gates whose (upstream)
//      segment is s, each kind in numbering order.
// Only segment numbers are compared: whether a spillway, pump, pipe or gate
// is lateral plays no part. The k-th outlet met owns row k of
// OUTLET_OUTPUT_UNITS: counting the rows, opening (and on a restarted run
// reopening) the outlet files and writing their rows all go through this
// walk, so that they meet the outlets in the same order; the end of the run
// closes the units of the rows the opening filled.
#pragma once

#include "state/model.hpp"

namespace q5 {

enum class OutletKind { structure, withdrawal, spillway, pump, pipe, gate };

struct WithdrawalOutlet {
  Int set = 0;       // running number k of the outlet file set, from 1
  Int position = 0;  // position n of the segment in WITHDRAWAL_OUTPUT_SEGMENTS
  Int segment = 0;   // the listed segment s
  OutletKind kind = OutletKind::structure;
  Int number = 0;    // the outlet's number in its kind; a structure's within its branch
  Int branch = 0;    // the branch of a structure; 0 for the other kinds
};

// Visits the outlets of listed segment `position` in walk order, numbering
// them on from `last_set` (the number of the set met before); returns the
// number of the last set met.
template <class Visit>
Int for_each_outlet_at(const Model& model, Int position, Int last_set, Visit&& visit) {
  const auto& g = model.global;
  const auto& st = model.structures;
  const auto& DS = model.geomc.DS;
  const auto& BRANCH_OUTLET_COUNT = st.BRANCH_OUTLET_COUNT;
  WithdrawalOutlet outlet;
  outlet.position = position;
  outlet.segment = model.main.WITHDRAWAL_OUTPUT_SEGMENTS(position);
  outlet.set = last_set;
  const auto meet = [&](OutletKind kind, Int number, Int branch) {
    outlet.set += 1;
    outlet.kind = kind;
    outlet.number = number;
    outlet.branch = branch;
    visit(static_cast<const WithdrawalOutlet&>(outlet));
  };
  const auto drawing = [&](OutletKind kind, const Array<Int, 1>& upstream, Int count) {
    for (Int j = 1; j <= count; ++j)
      if (upstream(j) == outlet.segment) meet(kind, j, 0);
  };
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    if (DS(jb) != outlet.segment) continue;
    for (Int js = 1; js <= BRANCH_OUTLET_COUNT(jb); ++js) meet(OutletKind::structure, js, jb);
  }
  drawing(OutletKind::withdrawal, st.WITHDRAWAL_SEGMENT, g.WITHDRAWAL_COUNT);
  drawing(OutletKind::spillway, st.SPILLWAY_UPSTREAM_SEGMENT, g.SPILLWAY_COUNT);
  drawing(OutletKind::pump, st.PUMP_UPSTREAM_SEGMENT, g.PUMP_COUNT);
  drawing(OutletKind::pipe, st.PIPE_UPSTREAM_SEGMENT, g.PIPE_COUNT);
  drawing(OutletKind::gate, st.GATE_UPSTREAM_SEGMENT, g.GATE_COUNT);
  return outlet.set;
}

// Visits the outlets of every listed segment in walk order; returns their number.
template <class Visit>
Int for_each_withdrawal_outlet(const Model& model, Visit&& visit) {
  Int last_set = 0;
  for (Int n = 1; n <= model.main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT; ++n)
    last_set = for_each_outlet_at(model, n, last_set, visit);
  return last_set;
}

// The number of outlets the walk meets.
Int count_outlets_of_listed_segments(const Model& model);

}  // namespace q5
