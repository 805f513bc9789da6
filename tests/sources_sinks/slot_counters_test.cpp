// Slots of a step attempt: reset to the control file's items, handed out
// behind them, never beyond their tables.
#include <gtest/gtest.h>

#include "core/run_stop.hpp"
#include "sources_sinks/column_fixture.hpp"
#include "sources_sinks/slot_counters.hpp"

namespace q5 {
namespace {

TEST(SlotCounters, HandedOutBehindTheControlFileItemsAndNeverBeyondTheTables) {
  testing::SetupCounts counts;
  counts.tributaries = 1;
  counts.withdrawals = 2;
  counts.gates = 1;  // room for one more slot of each kind
  testing::ColumnModel column(counts);
  Model& m = column.model;
  auto& st = m.structures;
  st.BRANCH_OUTLET_COUNT(1) = 1;
  st.TRIBUTARY_COUNT_THIS_STEP = 2;  // left from the attempt before
  m.logicc.WITHDRAWALS_PRESENT = false;
  reset_slot_counts(m);
  EXPECT_EQ(st.TRIBUTARY_COUNT_THIS_STEP, 1);
  EXPECT_EQ(st.WITHDRAWAL_COUNT_THIS_STEP, 2);
  EXPECT_TRUE(m.logicc.TRIBUTARIES_PRESENT);
  EXPECT_TRUE(m.logicc.WITHDRAWALS_PRESENT);
  EXPECT_EQ(st.BRANCH_OUTLET_COUNT_THIS_STEP(1), 1);
  EXPECT_EQ(st.BRANCH_OUTLET_COUNT_THIS_STEP(2), 0);

  EXPECT_EQ(take_tributary_slot(m), 2);
  EXPECT_EQ(take_withdrawal_slot(m), 3);
  EXPECT_EQ(take_branch_outlet(m, 2), 1);
  EXPECT_THROW(take_tributary_slot(m), RunStop);
  EXPECT_THROW(take_withdrawal_slot(m), RunStop);
  EXPECT_THROW(take_branch_outlet(m, 1), RunStop);  // STRUCTURE_COUNT is 1
  EXPECT_EQ(st.TRIBUTARY_COUNT_THIS_STEP, 2);
  try {
    take_branch_outlet(m, 2);
    FAIL();
  } catch (const RunStop& stop) {
    EXPECT_STREQ(stop.what(), "Internal error: no room for slot 2 of the outlets of branch 2, which hold 1");
  }
}

}  // namespace
}  // namespace q5
