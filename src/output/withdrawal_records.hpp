// The rows of the withdrawal output files on a withdrawal-output date.
//
// For each listed segment, in list order: one row in each file of every
// outlet drawing from it (outlet walk order: flow, temperature,
// concentrations, derived), then the four combined rows of the segment:
// the total outflow Q (m3/s) and the flow-weighted mean temperature,
// concentrations and derived values (sum of q x value / Q; the sums left
// undivided when Q is 0), each followed by the individual flows and
// temperatures of the structure slots of the branches ending at the segment.
//
// Each outlet's outflow values are read from the slot the sources-and-sinks
// step gave it in the last step attempt: a declared structure's own slot, a
// withdrawal's own slot, and for a spillway, pump, pipe or gate the slot
// recorded for it (*_WITHDRAWAL_SLOT or *_BRANCH_OUTLET). An outlet without
// flow shows -99 for its temperature, concentrations and derived values, and
// those slots are marked -99 in the outflow arrays; an outlet without a slot
// shows the same. A pump that is not running shows a flow of 0 and stays out
// of the sums.
//
// Leaves in shared state, per listed position j: WITHDRAWAL_SEGMENT_FLOW(j),
// SEGMENT_OUTFLOW_TEMPERATURE(j), WITHDRAWAL_SEGMENT_CONCENTRATIONS(., j),
// WITHDRAWAL_SEGMENT_DERIVED(., j); the texts WITHDRAWAL_CONCENTRATION_TEXT
// and WITHDRAWAL_DERIVED_TEXT of the last segment; JW at the water body of the
// last listed segment.
#pragma once

namespace q5 {

class Model;

// Preconditions: the withdrawal files are open (open_withdrawal_files) and
// the withdrawal-output schedule is due.
void write_withdrawal_rows(Model& model);

}  // namespace q5
