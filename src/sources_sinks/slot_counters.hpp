// The slots of one step attempt: the control file's tributaries, withdrawals
// and branch outlets keep the first numbers; the structures append one slot
// of a kind at a time behind them, each attempt afresh.
//
// Every slot handed out is checked against its table's extent
// (TRIBUTARY_TOTAL_COUNT, WITHDRAWAL_TOTAL_COUNT, STRUCTURE_COUNT per branch);
// one beyond it is a programming error and stops the run naming the table.
#pragma once

namespace q5 {

class Model;

// TRIBUTARY_COUNT_THIS_STEP := TRIBUTARY_COUNT, WITHDRAWAL_COUNT_THIS_STEP :=
// WITHDRAWAL_COUNT, BRANCH_OUTLET_COUNT_THIS_STEP := BRANCH_OUTLET_COUNT, and
// the presence flags TRIBUTARIES_PRESENT and WITHDRAWALS_PRESENT to match.
void reset_slot_counts(Model& model);

// The next tributary slot, withdrawal slot or outlet of branch jb: raises the
// count in use and returns the new number.
int take_tributary_slot(Model& model);
int take_withdrawal_slot(Model& model);
int take_branch_outlet(Model& model, int jb);

}  // namespace q5
