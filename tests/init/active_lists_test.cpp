// Active constituent and output lists: the run's list, the per-source lists
// that follow their own switches, the pH word of inorganic carbon, and the
// kinetic fluxes 121-139 that are always listed.
#include <gtest/gtest.h>

#include "init/active_lists.hpp"
#include "init/setup_fixture.hpp"
#include "init/state_reset.hpp"

namespace q5 {
namespace {

// Starts with water quality on and each switch and output word off, so an entry in a list comes
// from the word a test sets or from a rule of the builder. The words are eight characters wide and
// right-aligned.
class ActiveLists : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two tributaries let a test give one of them a pH word and see that the other keeps its flag
    // false.
    testing::SetupCounts counts;
    counts.tributaries = 2;
    testing::make_setup_model(model, counts);
    model.global.CONSTITUENTS_ON = true;
    model.namesc.CONSTITUENT_SWITCH.fill("     OFF");
    for (auto* sw : {&model.tvdc.INFLOW_CONSTITUENT_SWITCH, &model.tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_SWITCH,
                     &model.tvdc.PRECIPITATION_CONSTITUENT_SWITCH, &model.tvdc.TRIBUTARY_CONSTITUENT_SWITCH})
      sw->fill("     OFF");
    model.logicc.DERIVED_OUTPUT_WORD.fill("     OFF");
    model.logicc.KINETIC_FLUX_OUTPUT_WORD.fill("     OFF");
  }
  // Call this after the switches are set. The reset leaves the switches alone but clears earlier
  // results, so a test may change a word and run again.
  void run() {
    reset_state(model);
    build_active_lists(model);
  }
  Model model;
};

// The list is packed from index 1 in order of constituent number, not of switching: 7 is set
// before 3, yet the list reads 3, 7. The case relies on constituent 5 not being inorganic carbon.
TEST_F(ActiveLists, OnlySwitchedOnConstituentsInOrder) {
  model.namesc.CONSTITUENT_SWITCH(7) = "      ON";
  model.namesc.CONSTITUENT_SWITCH(3) = "      ON";
  model.namesc.CONSTITUENT_SWITCH(5) = "      PH";  // pH counts only for inorganic carbon
  run();
  ASSERT_EQ(model.kinetic.ACTIVE_CONSTITUENT_COUNT, 2);
  EXPECT_EQ(model.kinetic.ACTIVE_CONSTITUENT_LIST(1), 3);
  EXPECT_EQ(model.kinetic.ACTIVE_CONSTITUENT_LIST(2), 7);
}

// The first index of a switch is the constituent and the second the source. A source keeps its
// list even when the run simulates none of those constituents, hence a run count of 0 beside an
// inflow count of 2.
TEST_F(ActiveLists, ASourceListFollowsItsOwnSwitches) {
  model.tvdc.INFLOW_CONSTITUENT_SWITCH(4, 2) = "      ON";
  model.tvdc.INFLOW_CONSTITUENT_SWITCH(6, 2) = "      ON";
  model.tvdc.PRECIPITATION_CONSTITUENT_SWITCH(1, 3) = "      ON";
  run();
  EXPECT_EQ(model.kinetic.ACTIVE_CONSTITUENT_COUNT, 0);
  EXPECT_EQ(model.tvdc.INFLOW_CONSTITUENT_COUNT(1), 0);
  ASSERT_EQ(model.tvdc.INFLOW_CONSTITUENT_COUNT(2), 2);
  EXPECT_EQ(model.tvdc.INFLOW_CONSTITUENT_LIST(1, 2), 4);
  EXPECT_EQ(model.tvdc.INFLOW_CONSTITUENT_LIST(2, 2), 6);
  EXPECT_EQ(model.tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT(2), 0);
  EXPECT_EQ(model.tvdc.PRECIPITATION_CONSTITUENT_COUNT(3), 1);
}

// A pH word does two things: it lists the constituent just as ON does, and it raises the flag of
// that one source. Here the run and inflow 1 say ON and tributary 2 says PH, so the three flags
// must stay independent.
TEST_F(ActiveLists, ATributaryGivingInorganicCarbonAsPh) {
  const int tic = model.global.TIC_CONSTITUENT_INDEX;
  model.namesc.CONSTITUENT_SWITCH(tic) = "      ON";
  model.tvdc.TRIBUTARY_CONSTITUENT_SWITCH(tic, 2) = "      PH";
  model.tvdc.INFLOW_CONSTITUENT_SWITCH(tic, 1) = "      ON";
  run();
  EXPECT_FALSE(model.logicc.TIC_FROM_PH);
  EXPECT_FALSE(model.structures.TRIBUTARY_TIC_FROM_PH(1));
  EXPECT_TRUE(model.structures.TRIBUTARY_TIC_FROM_PH(2));
  EXPECT_FALSE(model.tvdc.INFLOW_TIC_FROM_PH(1));
  ASSERT_EQ(model.structures.TRIBUTARY_CONSTITUENT_COUNT(2), 1);
  EXPECT_EQ(model.tvdc.TRIBUTARY_CONSTITUENT_LIST(1, 2), tic);
  EXPECT_EQ(model.tvdc.INFLOW_CONSTITUENT_COUNT(1), 1);
}

// The list and the flag follow different rules. With carbon off in the run, the inflow's pH word
// still lists it but raises no flag; once the run's own switch reads PH, both flags are true and
// carbon counts as active.
TEST_F(ActiveLists, PhFlagsNeedInorganicCarbonSimulated) {
  const int tic = model.global.TIC_CONSTITUENT_INDEX;
  model.tvdc.INFLOW_CONSTITUENT_SWITCH(tic, 1) = "      PH";
  run();
  EXPECT_FALSE(model.tvdc.INFLOW_TIC_FROM_PH(1));
  EXPECT_EQ(model.tvdc.INFLOW_CONSTITUENT_COUNT(1), 1);  // still a column of the file
  model.namesc.CONSTITUENT_SWITCH(tic) = "      PH";
  run();
  EXPECT_TRUE(model.logicc.TIC_FROM_PH);
  EXPECT_TRUE(model.tvdc.INFLOW_TIC_FROM_PH(1));
  EXPECT_EQ(model.kinetic.ACTIVE_CONSTITUENT_COUNT, 1);
}

// Fluxes 121 to 139 give 19 entries without a switch. In column 2 the switched flux 5 comes first
// and the fixed ones follow, which makes 20. Derived outputs have no fixed entries, so their count
// in column 1 stays 0.
TEST_F(ActiveLists, FluxesFrom121AreAlwaysListed) {
  model.logicc.KINETIC_FLUX_OUTPUT_WORD(5, 2) = "      ON";
  model.logicc.DERIVED_OUTPUT_WORD(20, 2) = "      ON";
  run();
  ASSERT_EQ(model.main.KINETIC_FLUX_ACTIVE_COUNT(1), 19);
  for (int n = 1; n <= 19; ++n) EXPECT_EQ(model.namesc.KINETIC_FLUX_ACTIVE_LIST(n, 1), 120 + n);
  ASSERT_EQ(model.main.KINETIC_FLUX_ACTIVE_COUNT(2), 20);
  EXPECT_EQ(model.namesc.KINETIC_FLUX_ACTIVE_LIST(1, 2), 5);
  EXPECT_EQ(model.main.DERIVED_OUTPUT_COUNT(1), 0);
  ASSERT_EQ(model.main.DERIVED_OUTPUT_COUNT(2), 1);
  EXPECT_EQ(model.namesc.DERIVED_OUTPUT_LIST(1, 2), 20);
}

// The master switch overrides each word set here and also the fluxes that are otherwise listed
// without a switch, so their count is 0 rather than 19.
TEST_F(ActiveLists, WithoutWaterQualityNoListIsBuilt) {
  model.global.CONSTITUENTS_ON = false;
  model.namesc.CONSTITUENT_SWITCH.fill("      ON");
  model.namesc.CONSTITUENT_SWITCH(model.global.TIC_CONSTITUENT_INDEX) = "      PH";
  model.tvdc.INFLOW_CONSTITUENT_SWITCH.fill("      ON");
  run();
  EXPECT_EQ(model.kinetic.ACTIVE_CONSTITUENT_COUNT, 0);
  EXPECT_EQ(model.tvdc.INFLOW_CONSTITUENT_COUNT(1), 0);
  EXPECT_EQ(model.main.KINETIC_FLUX_ACTIVE_COUNT(1), 0);
  EXPECT_FALSE(model.logicc.TIC_FROM_PH);
}

}  // namespace
}  // namespace q5
