// The flows of spillways, pumps, pipes and gates in a step attempt, each
// turned into an outflow and an inflow of the attempt.
//
// The outflow is a lateral withdrawal slot at the segment the structure draws
// from, or, for an outlet structure (one at the downstream end of its branch),
// an outlet added to that branch. The inflow is a tributary slot at the
// receiving segment, or internal inflow of the branch whose first segment
// receives it (for pumps and pipes only when that branch's upstream end is
// free). It carries the flow-weighted temperature and concentrations of the
// water drawn (of all the branch's outlets, when an outlet structure feeds a
// tributary slot), with the dissolved gas that spillways and gates with gas
// transfer impose. Reverse flow of a spillway, pipe or gate draws laterally
// from the receiving segment and enters the upstream segment as a tributary,
// without any change of gas; reverse flow of a structure without a receiving
// segment has nowhere to come from and is taken as no flow, with one warning
// per structure and run.
//
// Kinds in the order spillways, pumps, pipes, gates, each in number order;
// slots are appended as they are met, and the slot each structure's outflow
// took (a withdrawal slot, an outlet of its upstream branch, or none for a
// pump that does not run) is kept in *_WITHDRAWAL_SLOT and *_BRANCH_OUTLET
// for the withdrawal output. The pipe solver's state is saved before
// the pipe flows are computed, so that a repeated attempt starts afresh.
#pragma once

namespace q5 {

class Model;

// Adds the slots, outlets, internal inflow and lateral outflows of every
// structure kind that exists; leaves STRUCTURE_GAS_TRANSFER_ON false.
void structure_flows(Model& model);

}  // namespace q5
