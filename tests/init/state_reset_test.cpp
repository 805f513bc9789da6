// State reset: what a restarted run keeps and what it still clears, the name
// justification, the group counts without water quality, the first light
// extinction, and the error and warning flags of the control input.
#include <gtest/gtest.h>

#include "init/setup_fixture.hpp"
#include "init/state_reset.hpp"

namespace q5 {
namespace {

class StateReset : public ::testing::Test {
 protected:
  void SetUp() override { testing::make_setup_model(model); }
  // Values a restart reader would have restored, and per-step leftovers.
  void fill_restored_state() {
    model.main.HYDRO_OUTPUT_FIELDS.fill(3.0);  // every slice, as if restored or left over
    model.geomc.Z.fill(0.25);
    model.trans.T1.fill(12.0);
    model.kinetic.CONCENTRATION.fill(4.0);
    model.main.VOLIN.fill(1.0e6);
    model.geomc.WATER_BODY_SURFACE_LAYER.fill(4);
    model.main.FLUX_ACCUMULATION_TIME.fill(3600.0);
    model.main.VOLSR.fill(10.0);
    model.main.VOLTR.fill(20.0);
    model.kinetic.DERIVED_CONSTITUENT_VALUES.fill(7.0);
    model.surfhe.ICE_COVERED.fill(true);
    model.main.Q.fill(5.0);
    model.bioenergetics.HABITAT.fill(0.0);
  }
  Model model;
};

// Slices of HYDRO_OUTPUT_FIELDS a restart file carries: limiting-cell count,
// U, vertical velocity, T2, vertical eddy viscosity.
bool carried_by_restart(int slot) { return slot == 1 || slot == 2 || slot == 3 || slot == 4 || slot == 6; }

TEST_F(StateReset, RestartKeepsWhatTheRestartFileCarried) {
  model.global.RESTART_IN = true;
  fill_restored_state();
  reset_state(model);
  for (int slot = 1; slot <= 15; ++slot)
    EXPECT_DOUBLE_EQ(model.main.HYDRO_OUTPUT_FIELDS(3, 4, slot), carried_by_restart(slot) ? 3.0 : 0.0) << slot;
  EXPECT_DOUBLE_EQ(model.geomc.Z(4), 0.25);
  EXPECT_DOUBLE_EQ(model.trans.T1(2, 4), 12.0);
  EXPECT_DOUBLE_EQ(model.kinetic.CONCENTRATION(2, 4, 1), 4.0);
  EXPECT_DOUBLE_EQ(model.main.VOLIN(1), 1.0e6);
  EXPECT_EQ(model.geomc.WATER_BODY_SURFACE_LAYER(1), 4);
  // cleared on every start although the restart file carried them
  EXPECT_DOUBLE_EQ(model.main.FLUX_ACCUMULATION_TIME(1), 0.0);
  EXPECT_DOUBLE_EQ(model.main.VOLSR(2), 0.0);
  EXPECT_DOUBLE_EQ(model.main.VOLTR(2), 0.0);
  EXPECT_DOUBLE_EQ(model.kinetic.DERIVED_CONSTITUENT_VALUES(2, 4, 18), 0.0);  // total inorganic suspended solids
  EXPECT_DOUBLE_EQ(model.kinetic.DERIVED_CONSTITUENT_VALUES(2, 4, 17), 7.0);
  EXPECT_FALSE(model.surfhe.ICE_COVERED(4));
  EXPECT_DOUBLE_EQ(model.main.Q(4), 0.0);
  EXPECT_DOUBLE_EQ(model.bioenergetics.HABITAT(2, 4), 100.0);
}

TEST_F(StateReset, FreshStartClearsEverything) {
  fill_restored_state();
  reset_state(model);
  for (Real v : model.main.HYDRO_OUTPUT_FIELDS) ASSERT_DOUBLE_EQ(v, 0.0);
  EXPECT_DOUBLE_EQ(model.geomc.Z(4), 0.0);
  EXPECT_DOUBLE_EQ(model.trans.T1(2, 4), 0.0);
  EXPECT_DOUBLE_EQ(model.kinetic.CONCENTRATION(2, 4, 1), 0.0);
  EXPECT_DOUBLE_EQ(model.main.VOLIN(1), 0.0);
  EXPECT_EQ(model.geomc.WATER_BODY_SURFACE_LAYER(1), 2);
  EXPECT_DOUBLE_EQ(model.geomc.WATER_BODY_MAX_DEVIATION(2), -1000.0);
  EXPECT_EQ(model.global.KMIN, 1);
  EXPECT_DOUBLE_EQ(model.kinetic.DERIVED_CONSTITUENT_VALUES(2, 4, 17), 0.0);
  EXPECT_DOUBLE_EQ(model.bioenergetics.HABITAT(2, 4), 100.0);
}

TEST_F(StateReset, StartValuesOnEveryStart) {
  for (bool restart : {false, true}) {
    model.global.RESTART_IN = restart;
    reset_state(model);
    EXPECT_DOUBLE_EQ(model.kinetic.ANLIM(3, 4, 1), 1.0);
    EXPECT_DOUBLE_EQ(model.kinetic.EPIPHYTON_LIGHT_LIMITATION(3, 4, 1), 1.0);
    EXPECT_DOUBLE_EQ(model.surfhe.OPEN_WATER_FACTOR(4), 1.0);
    EXPECT_DOUBLE_EQ(model.geomc.MIN_LAYER_HEIGHT, 1.0e10);
    EXPECT_DOUBLE_EQ(model.geomc.MAX_SEGMENT_LENGTH, 0.0);
    EXPECT_EQ(model.prec.CELL_TEXT_TABLE_SNAPSHOT(3, 4).view(), "    -99.00");
    EXPECT_EQ(model.prec.CELL_TEXT_TABLE(3, 4).view(), "          ");
    EXPECT_EQ(model.prec.SNAPSHOT_CELL_TEXT(3, 4).view(), "          ");
    EXPECT_TRUE(model.logicc.FLUX_TITLE_PENDING);
    EXPECT_TRUE(model.logicc.BALANCE_FIRST_CALL);
    EXPECT_TRUE(model.geomc.WATER_BODY_HORIZONTAL(2));
    EXPECT_TRUE(model.global.TITLE_LINES(11).blank());
  }
}

TEST_F(StateReset, NamesAreRightJustifiedInPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {"NO3     ", "     NO3"}, {"        ", "        "}, {"TDS-SALT", "TDS-SALT"}, {"A B     ", "     A B"},
      {" PO4    ", "     PO4"}};
  for (auto [read, justified] : cases) EXPECT_EQ(right_justified(Word(read)).view(), justified) << read;
  model.namesc.CONSTITUENT_CONTROL_NAME(1) = "TDS     ";
  model.namesc.DERIVED_CONSTITUENT_LABELS(1) = "DOC     ";
  model.namesc.KINETIC_FLUX_SHORT_NAME(2) = "TISSOUT ";
  reset_state(model);
  EXPECT_EQ(model.namesc.CONSTITUENT_CONTROL_NAME(1).view(), "     TDS");
  EXPECT_EQ(model.namesc.DERIVED_CONSTITUENT_LABELS(1).view(), "     DOC");
  EXPECT_EQ(model.namesc.KINETIC_FLUX_SHORT_NAME(2).view(), " TISSOUT");
}

TEST_F(StateReset, WithoutWaterQualityTheGroupsVanish) {
  model.global.CONSTITUENTS_ON = false;
  ASSERT_EQ(model.global.CBOD_GROUP_COUNT, 2);
  reset_state(model);
  const auto& g = model.global;
  EXPECT_EQ(g.ALGAL_GROUP_COUNT, 0);
  EXPECT_EQ(g.EPIPHYTON_GROUP_COUNT, 0);
  EXPECT_EQ(g.SUSPENDED_SOLIDS_COUNT, 0);
  EXPECT_EQ(g.CBOD_GROUP_COUNT, 0);
  EXPECT_FALSE(g.CBOD_CONSTITUENT_INDEX.created());
  EXPECT_FALSE(g.CBOD_N_CONSTITUENT_INDEX.created());
  EXPECT_FALSE(g.CBOD_P_CONSTITUENT_INDEX.created());
  // arrays sized from the counts keep their size
  EXPECT_EQ(model.kinetic.ANLIM.extent(3), 2);
}

TEST_F(StateReset, WithWaterQualityTheGroupsStay) {
  model.global.CONSTITUENTS_ON = true;
  reset_state(model);
  EXPECT_EQ(model.global.CBOD_GROUP_COUNT, 2);
  EXPECT_EQ(model.global.ALGAL_GROUP_COUNT, 2);
  EXPECT_TRUE(model.global.CBOD_CONSTITUENT_INDEX.created());
}

TEST_F(StateReset, FirstExtinctionCoversTheComputationalSegmentsOfEachWaterBody) {
  model.surfhe.WATER_EXTINCTION(1) = 0.45;
  model.surfhe.WATER_EXTINCTION(2) = 0.25;
  reset_state(model);
  const auto& EXT = model.kinetic.EXT;
  EXPECT_DOUBLE_EQ(EXT(1, 1), 0.0);   // upstream boundary segment of water body 1
  EXPECT_DOUBLE_EQ(EXT(3, 2), 0.45);
  EXPECT_DOUBLE_EQ(EXT(6, 6), 0.45);  // between the branches of water body 1
  EXPECT_DOUBLE_EQ(EXT(3, 9), 0.45);
  EXPECT_DOUBLE_EQ(EXT(3, 10), 0.0);  // downstream boundary segment
  EXPECT_DOUBLE_EQ(EXT(3, 11), 0.0);
  EXPECT_DOUBLE_EQ(EXT(3, 12), 0.25);
  EXPECT_DOUBLE_EQ(EXT(3, 15), 0.0);
  EXPECT_EQ(model.global.JW, 3);
}

TEST_F(StateReset, AWaterBodyEndingBeforeItBeginsGetsNoExtinction) {
  model.geomc.DS(3) = 10;  // last branch ends before its first segment 12
  model.surfhe.WATER_EXTINCTION(2) = 0.25;
  reset_state(model);
  for (int i = 10; i <= 15; ++i) EXPECT_DOUBLE_EQ(model.kinetic.EXT(3, i), 0.0) << i;
}

TEST_F(StateReset, ErrorsAndWarningsOfTheControlInputSurvive) {
  model.global.FATAL_ERROR = true;
  model.global.WARNING_WRITTEN = true;
  model.global.END_MESSAGE = "old";
  model.structures.INTERNAL_WEIR_CELL.fill(true);
  reset_state(model);
  EXPECT_TRUE(model.global.FATAL_ERROR);
  EXPECT_TRUE(model.global.WARNING_WRITTEN);
  EXPECT_TRUE(model.global.END_MESSAGE.blank());
  for (Logical cell : model.structures.INTERNAL_WEIR_CELL) EXPECT_FALSE(cell);
}

}  // namespace
}  // namespace q5
