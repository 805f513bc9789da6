/*
 * Numbers come from counts kept in the model, so a reset must precede an attempt's first take;
 * without it numbering runs on from the previous attempt until a table is full.
 */
#include "sources_sinks/slot_counters.hpp"

#include <string>

#include "core/run_stop.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The count is also the number of the last slot taken, from 1: with capacity 5, a count of 4
// returns 5 and the next call stops, naming slot 6.
int take(int& count, int capacity, const std::string& table) {
  if (count >= capacity)
    stop_run("Internal error: no room for slot " + std::to_string(count + 1) + " of the " + table + ", which hold " +
             std::to_string(capacity));
  return ++count;
}

}  // namespace

// Data stored in the slots is not cleared here, and later takes leave the presence flags as set.
void reset_slot_counts(Model& model) {
  const auto& g = model.global;
  auto& st = model.structures;
  auto& l = model.logicc;
  st.WITHDRAWAL_COUNT_THIS_STEP = g.WITHDRAWAL_COUNT;
  l.WITHDRAWALS_PRESENT = g.WITHDRAWAL_COUNT >= 1;
  st.TRIBUTARY_COUNT_THIS_STEP = g.TRIBUTARY_COUNT;
  l.TRIBUTARIES_PRESENT = g.TRIBUTARY_COUNT >= 1;
  for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) st.BRANCH_OUTLET_COUNT_THIS_STEP(jb) = st.BRANCH_OUTLET_COUNT(jb);
}

int take_tributary_slot(Model& model) {
  return take(model.structures.TRIBUTARY_COUNT_THIS_STEP, model.global.TRIBUTARY_TOTAL_COUNT, "inflow slots");
}

int take_withdrawal_slot(Model& model) {
  return take(model.structures.WITHDRAWAL_COUNT_THIS_STEP, model.global.WITHDRAWAL_TOTAL_COUNT, "withdrawal slots");
}

int take_branch_outlet(Model& model, int jb) {
  return take(model.structures.BRANCH_OUTLET_COUNT_THIS_STEP(jb), model.global.STRUCTURE_COUNT,
              "outlets of branch " + std::to_string(jb));
}

}  // namespace q5
