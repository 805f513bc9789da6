// Constituent activity flags from the constituent switches: the master
// switch, the "      PH" word of inorganic carbon, the water types and the
// group flags that follow one switch of the layout.
#include <gtest/gtest.h>

#include "init/activity_flags.hpp"
#include "init/setup_fixture.hpp"
#include "init/state_reset.hpp"

namespace q5 {
namespace {

// Starts with the constituents off and one water body of each type, 1 fresh and 2 salt. The master
// switch is left to each test, since several of them turn on it.
class ActivityFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_setup_model(model);
    model.namesc.CONSTITUENT_SWITCH.fill("     OFF");
    model.logicc.WATER_TYPE_WORD(1) = "   FRESH";
    model.logicc.WATER_TYPE_WORD(2) = "    SALT";
  }
  // Changes the word alone; the flags follow at the next call of set_constituent_activity_flags.
  void on(int jc, const char* word = "      ON") { model.namesc.CONSTITUENT_SWITCH(jc) = word; }
  // Clears the flags and derives them again. Tests that call set_constituent_activity_flags
  // directly a second time skip the reset, to show that the flags follow a changed switch by
  // themselves.
  void run() {
    reset_state(model);
    set_constituent_activity_flags(model);
  }
  Model model;
};

// Each condition but the master switch is met: the constituents are on, the water types are named
// and the limitation output is asked for. A flag that forgets the master switch therefore shows up
// as true.
TEST_F(ActivityFlags, WithoutWaterQualityEveryFlagIsFalse) {
  model.global.CONSTITUENTS_ON = false;
  model.namesc.CONSTITUENT_SWITCH.fill("      ON");
  model.global.LIMITING_FACTOR_OUTPUT_WORD = "      ON";
  run();
  const auto& l = model.logicc;
  EXPECT_FALSE(l.DISSOLVED_OXYGEN_ON);
  EXPECT_FALSE(l.ZOOPLANKTON_ACTIVE);
  EXPECT_FALSE(l.SUSPENDED_SOLIDS_DENSITY_ON);
  EXPECT_FALSE(l.WQ_CONSTITUENTS_ACTIVE);
  EXPECT_FALSE(l.PHOSPHATE_ON);
  EXPECT_FALSE(l.NITROGEN_ON);
  EXPECT_FALSE(l.SILICA_ON);
  for (Logical f : l.FRESH_WATER) EXPECT_FALSE(f);
  for (Logical f : l.SALT_WATER) EXPECT_FALSE(f);
  for (Logical f : l.ALGAL_GROUP_ACTIVE) EXPECT_FALSE(f);
  for (Logical f : l.CBOD_GROUP_ACTIVE) EXPECT_FALSE(f);
  for (Logical f : model.kinetic.ALGAL_LIMITATION_OUTPUT_ON) EXPECT_FALSE(f);
}

// The pH word must count as switched on here. A comparison with ON alone would leave the kinetics
// off although carbon is simulated.
TEST_F(ActivityFlags, InorganicCarbonAsPhAloneActivatesTheKinetics) {
  model.global.CONSTITUENTS_ON = true;
  on(model.global.TIC_CONSTITUENT_INDEX, "      PH");
  run();
  const auto& l = model.logicc;
  EXPECT_TRUE(l.WQ_CONSTITUENTS_ACTIVE);
  EXPECT_FALSE(l.DISSOLVED_OXYGEN_ON);
  EXPECT_FALSE(l.SUSPENDED_SOLIDS_DENSITY_ON);
  EXPECT_FALSE(l.PHOSPHATE_ON || l.NITROGEN_ON || l.SILICA_ON);
}

// Transport alone is enough for these constituents, so the kinetics flag stays false, while
// dissolved solids still allow a water type to be set.
TEST_F(ActivityFlags, DissolvedSolidsAndGenericsAreNoKineticsButSetTheWaterType) {
  model.global.CONSTITUENTS_ON = true;
  on(model.global.DISSOLVED_SOLIDS_CONSTITUENT_INDEX);
  on(model.global.GENERIC_CONSTITUENT_FIRST);
  // Left-aligned, the word does not match the right-aligned form, so water body 2 ends up neither
  // fresh nor salt.
  model.logicc.WATER_TYPE_WORD(2) = "SALT    ";
  run();
  EXPECT_FALSE(model.logicc.WQ_CONSTITUENTS_ACTIVE);
  EXPECT_TRUE(model.logicc.FRESH_WATER(1));
  EXPECT_FALSE(model.logicc.SALT_WATER(1));
  EXPECT_FALSE(model.logicc.FRESH_WATER(2));
  EXPECT_FALSE(model.logicc.SALT_WATER(2));
}

// The type words are already set in the fixture, yet they have no effect until dissolved solids
// are switched on.
TEST_F(ActivityFlags, WaterTypeNeedsDissolvedSolids) {
  model.global.CONSTITUENTS_ON = true;
  run();
  EXPECT_FALSE(model.logicc.FRESH_WATER(1));
  EXPECT_FALSE(model.logicc.SALT_WATER(2));
  on(model.global.DISSOLVED_SOLIDS_CONSTITUENT_INDEX);
  set_constituent_activity_flags(model);
  EXPECT_TRUE(model.logicc.SALT_WATER(2));
}

// One flag serves the whole zooplankton block, and it reads the first switch alone: the second
// group by itself leaves it false.
TEST_F(ActivityFlags, TheFirstZooplanktonGroupDecidesForAll) {
  model.global.CONSTITUENTS_ON = true;
  on(model.global.ZOOPLANKTON_CONSTITUENT_FIRST + 1);
  run();
  EXPECT_FALSE(model.logicc.ZOOPLANKTON_ACTIVE);
  on(model.global.ZOOPLANKTON_CONSTITUENT_FIRST);
  set_constituent_activity_flags(model);
  EXPECT_TRUE(model.logicc.ZOOPLANKTON_ACTIVE);
}

TEST_F(ActivityFlags, NitrogenWithAmmoniumOrNitrateAlone) {
  model.global.CONSTITUENTS_ON = true;
  for (int jc : {model.global.NH4_CONSTITUENT_INDEX, model.global.NO3_CONSTITUENT_INDEX}) {
    // Clearing the switches on each pass leaves one nitrogen species on, so neither can hide
    // behind the other.
    model.namesc.CONSTITUENT_SWITCH.fill("     OFF");
    on(jc);
    run();
    EXPECT_TRUE(model.logicc.NITROGEN_ON) << jc;
    EXPECT_FALSE(model.logicc.PHOSPHATE_ON);
    EXPECT_TRUE(model.logicc.WQ_CONSTITUENTS_ACTIVE);
  }
}

// Groups are found by their offset in the layout. With two groups, group n of the CBOD block b,
// counted from 0, lies at 2b + n - 1 from the start: offset 5 is block 2, group 2, so the CBOD-N
// flag of group 2 is set and its neighbours are not.
TEST_F(ActivityFlags, GroupFlagsFollowTheirPlaceInTheLayout) {
  model.global.CONSTITUENTS_ON = true;
  const auto& g = model.global;
  on(g.CBOD_BLOCK_START + 5);  // two groups: CBOD 0-1, CBOD-P 2-3, CBOD-N 4-5
  on(g.ALGAE_CONSTITUENT_FIRST + 1);
  // Switching on the last constituent of the solids range is enough for the density flag.
  on(g.SUSPENDED_SOLIDS_CONSTITUENT_LAST);
  model.global.LIMITING_FACTOR_OUTPUT_WORD = "     OFF";
  run();
  const auto& l = model.logicc;
  EXPECT_TRUE(l.CBOD_N_GROUP_ACTIVE(2));
  EXPECT_FALSE(l.CBOD_N_GROUP_ACTIVE(1));
  EXPECT_FALSE(l.CBOD_GROUP_ACTIVE(2));
  EXPECT_FALSE(l.CBOD_P_GROUP_ACTIVE(2));
  EXPECT_FALSE(l.ALGAL_GROUP_ACTIVE(1));
  EXPECT_TRUE(l.ALGAL_GROUP_ACTIVE(2));
  EXPECT_FALSE(model.kinetic.ALGAL_LIMITATION_OUTPUT_ON(2));
  EXPECT_TRUE(l.SUSPENDED_SOLIDS_DENSITY_ON);
  // Limitation output needs both this word and an active group, so group 2 now turns true and
  // group 1, still off, stays false.
  model.global.LIMITING_FACTOR_OUTPUT_WORD = "      ON";
  set_constituent_activity_flags(model);
  EXPECT_TRUE(model.kinetic.ALGAL_LIMITATION_OUTPUT_ON(2));
  EXPECT_FALSE(model.kinetic.ALGAL_LIMITATION_OUTPUT_ON(1));
}

}  // namespace
}  // namespace q5
