// Option words to flags: whole-word matching of right-justified keywords, the
// flags that need water quality or another flag, the lateral structures, and
// the calendar and run flags.
#include <gtest/gtest.h>

#include "init/option_flags.hpp"
#include "init/setup_fixture.hpp"
#include "init/state_reset.hpp"

namespace q5 {
namespace {

// Google Test builds a new fixture object for each test, so words and flags set in one test never
// reach the next. A test writes option words into the model, has the flags derived from them, and
// then reads the flags.
class OptionFlags : public ::testing::Test {
 protected:
  // The counts matter to later tests: two gates allow one to be DOWN and one blank. Withdrawals
  // and internal weirs are not set here, and PresenceFlagsFollowTheCounts expects both to be
  // absent.
  void SetUp() override {
    testing::SetupCounts counts;
    counts.gates = 2;
    counts.spillways = 1;
    counts.pipes = 1;
    counts.pumps = 1;
    counts.tributaries = 1;
    testing::make_setup_model(model, counts);
  }
  // The reset comes first, so the flags derived afterwards are what the test sees. Tests write
  // their words before calling this, so the reset has to leave option words and CONSTITUENTS_ON as
  // they are.
  void run() {
    reset_state(model);
    set_option_flags(model);
  }
  Model model;
};

// Keywords fill eight characters with the blanks in front, and the comparison covers all eight,
// including case. "     ON " fails through one trailing blank, and "    ONWB" fails although it
// contains ON.
TEST_F(OptionFlags, OnlyTheRightJustifiedKeywordMatches) {
  struct Case {
    const char* word;
    bool on;
  };
  const Case cases[] = {{"      ON", true}, {"ON      ", false}, {"      on", false}, {"", false},
                        {"     ON ", false}, {"    ONWB", false}, {"     OFF", false}};
  for (const Case& c : cases) {
    model.logicc.VOLUME_BALANCE_WORD(1) = c.word;
    model.logicc.INFLOW_ACTIVE_WORD(1) = c.word;  // "     OFF" is the keyword of NO_INFLOW
    // The model is not reset between cases, so each call has to write false as well as true. The
    // first case leaves VOLUME_BALANCE_ON true, and the second expects it to be false again.
    set_option_flags(model);
    EXPECT_EQ(model.logicc.VOLUME_BALANCE_ON(1), c.on) << "'" << c.word << "'";
    // Wrapping the word in std::string compares characters; two plain const char* values would
    // compare addresses.
    EXPECT_EQ(model.logicc.NO_INFLOW(1), std::string(c.word) == "     OFF") << "'" << c.word << "'";
  }
}

// Both water bodies ask for DETAIL, so the only difference between them is the ice word. With ice
// OFF in water body 2, its detail word has no effect.
TEST_F(OptionFlags, IceOnWbCountsAsOnAndDetailNeedsIce) {
  auto& s = model.surfhe;
  s.ICE_OPTION_WORD(1) = "    ONWB";
  s.ICE_DETAIL_WORD(1) = "  DETAIL";
  s.ICE_OPTION_WORD(2) = "     OFF";
  s.ICE_DETAIL_WORD(2) = "  DETAIL";
  run();
  EXPECT_TRUE(model.logicc.ICE_CALCULATION_ON(1));
  EXPECT_TRUE(model.logicc.ICE_DETAIL_ON(1));
  EXPECT_FALSE(model.logicc.ICE_CALCULATION_ON(2));
  EXPECT_FALSE(model.logicc.ICE_DETAIL_ON(2));
  // One water body with ice is enough for the model-wide flag, even though water body 2 has none.
  EXPECT_TRUE(model.logicc.ANY_ICE_CALCULATION);
}

TEST_F(OptionFlags, TransportSchemeSetsAtMostOneFlag) {
  auto& word = model.trans.TRANSPORT_SCHEME_WORD;
  word(1) = "  UPWIND";
  word(2) = "ULTIMATE";
  run();
  EXPECT_TRUE(model.logicc.UPWIND_TRANSPORT(1));
  EXPECT_FALSE(model.logicc.ULTIMATE_LIMITER(1));
  EXPECT_FALSE(model.logicc.UPWIND_TRANSPORT(2));
  EXPECT_TRUE(model.logicc.ULTIMATE_LIMITER(2));
  // Any word other than the two keywords leaves both flags false. Water body 1 was UPWIND in the
  // previous pass, so this also shows that a second call clears a flag set earlier.
  word(1) = "QUICKEST";
  set_option_flags(model);
  EXPECT_FALSE(model.logicc.UPWIND_TRANSPORT(1));
  EXPECT_FALSE(model.logicc.ULTIMATE_LIMITER(1));
}

// Lateral is the default and only an exact "    DOWN" turns it off. A blank or misaligned word
// therefore gives a lateral structure, just as LAT does.
TEST_F(OptionFlags, EveryPositionWordButDownIsLateral) {
  auto& st = model.structures;
  st.GATE_POSITION_WORD(1) = "    DOWN";
  st.GATE_POSITION_WORD(2) = "";          // blank
  st.SPILLWAY_POSITION_WORD(1) = "DOWN    ";  // left-justified is no keyword
  st.PIPE_POSITION_WORD(1) = "    DOWN";
  st.PUMP_POSITION_WORD(1) = "     LAT";
  run();
  EXPECT_FALSE(st.GATE_LATERAL(1));
  EXPECT_TRUE(st.GATE_LATERAL(2));
  EXPECT_TRUE(st.SPILLWAY_LATERAL(1));
  EXPECT_FALSE(st.PIPE_LATERAL(1));
  EXPECT_TRUE(st.PUMP_LATERAL(1));
}

// No option word is set here, so the flags can only come from the counts given in SetUp.
TEST_F(OptionFlags, PresenceFlagsFollowTheCounts) {
  run();
  const auto& l = model.logicc;
  EXPECT_TRUE(l.GATES_PRESENT);
  EXPECT_TRUE(l.SPILLWAYS_PRESENT);
  EXPECT_TRUE(l.PIPES_PRESENT);
  EXPECT_TRUE(l.PUMPS_PRESENT);
  EXPECT_TRUE(l.TRIBUTARIES_PRESENT);
  EXPECT_FALSE(l.WITHDRAWALS_PRESENT);
  EXPECT_FALSE(l.INTERNAL_WEIRS_PRESENT);
}

// Sets every water-quality word of water body 1 to "      ON".
void switch_on_water_quality_words(Model& model) {
  // Two tests call this helper with CONSTITUENTS_ON false and true, so that switch alone accounts
  // for the different flags they expect.
  auto& l = model.logicc;
  auto& k = model.kinetic;
  l.MASS_BALANCE_WORD(1) = "      ON";
  k.SEDIMENT_COMPARTMENT_WORD(1) = "      ON";
  k.SEDIMENT_OUTPUT_WORD(1) = "      ON";
  k.LABILE_BIOMASS_WORD(1) = "      ON";
  k.REFRACTORY_BIOMASS_WORD(1) = "      ON";
  k.LABILE_BIOMASS_OUTPUT_WORD(1) = "      ON";
  k.REFRACTORY_BIOMASS_OUTPUT_WORD(1) = "      ON";
  // Unlike the single-element assignments, fill sets these words for every index, water body 2
  // included.
  l.DERIVED_OUTPUT_WORD.fill("      ON");
  l.CONSTITUENT_OUTPUT_WORD.fill("      ON");
  l.FLUX_OUTPUT_WORD(1) = "      ON";
  k.EPIPHYTON_GROUP_WORD(1, 1) = "      ON";
  k.EPIPHYTON_OUTPUT_WORD(1, 1) = "      ON";
  k.SUSPENDED_SOLIDS_RESUSPENSION_WORD(1) = "      ON";
}

TEST_F(OptionFlags, WithoutWaterQualityEveryWaterQualityFlagIsFalse) {
  model.global.CONSTITUENTS_ON = false;
  switch_on_water_quality_words(model);
  run();
  const auto& l = model.logicc;
  EXPECT_FALSE(l.MASS_BALANCE_ON(1));
  EXPECT_FALSE(l.SEDIMENT_ON(1));
  EXPECT_FALSE(l.SEDIMENT_OUTPUT_ON(1));
  EXPECT_FALSE(l.LABILE_BIOMASS_ON(1));
  EXPECT_FALSE(l.REFRACTORY_BIOMASS_ON(1));
  EXPECT_FALSE(l.LABILE_BIOMASS_OUTPUT_ON(1));
  EXPECT_FALSE(l.REFRACTORY_BIOMASS_OUTPUT_ON(1));
  EXPECT_FALSE(l.PH_DERIVED_ON(1));
  EXPECT_FALSE(l.EPIPHYTON_GROUP_ACTIVE(1, 1));
  EXPECT_FALSE(l.EPIPHYTON_OUTPUT_ON(1, 1));
  EXPECT_FALSE(l.SUSPENDED_SOLIDS_RESUSPENSION_ON(1));
  EXPECT_FALSE(l.DERIVED_CONSTITUENTS_ON);
  EXPECT_FALSE(l.KINETICS_UPDATE_DUE);
  EXPECT_FALSE(l.FLUX_OUTPUT_ON(1));
  // The words were filled over the whole array, so each element here had a reason to switch on and
  // is held back only by CONSTITUENTS_ON.
  for (Logical on : l.CONSTITUENT_OUTPUT_ON) EXPECT_FALSE(on);
  for (Logical on : l.DERIVED_OUTPUT_ON) EXPECT_FALSE(on);
}

TEST_F(OptionFlags, WithWaterQualityTheSameWordsSwitchOn) {
  model.global.CONSTITUENTS_ON = true;
  switch_on_water_quality_words(model);
  run();
  const auto& l = model.logicc;
  EXPECT_TRUE(l.MASS_BALANCE_ON(1));
  EXPECT_TRUE(l.SEDIMENT_OUTPUT_ON(1));
  EXPECT_TRUE(l.LABILE_BIOMASS_OUTPUT_ON(1));
  EXPECT_TRUE(l.REFRACTORY_BIOMASS_OUTPUT_ON(1));
  EXPECT_TRUE(l.PH_DERIVED_ON(1));
  EXPECT_TRUE(l.EPIPHYTON_OUTPUT_ON(1, 1));
  EXPECT_TRUE(l.SUSPENDED_SOLIDS_RESUSPENSION_ON(1));
  EXPECT_TRUE(l.KINETICS_UPDATE_DUE);
  EXPECT_TRUE(l.FLUX_OUTPUT_ON(1));
  // Only water body 1 was given the flux word, so the flag is kept per water body.
  EXPECT_FALSE(l.FLUX_OUTPUT_ON(2));
  // an output flag needs its stock: water body 2 has the output word only
  model.kinetic.SEDIMENT_OUTPUT_WORD(2) = "      ON";
  // l refers to the live model, so the check below sees the result of this second call.
  set_option_flags(model);
  EXPECT_FALSE(l.SEDIMENT_OUTPUT_ON(2));
}

// Word 7 of water body 2 alone raises the model-wide flag. The pH flag follows a different derived
// word, so it stays false for the same water body.
TEST_F(OptionFlags, OneDerivedWordSwitchesTheDerivedConstituentsOn) {
  model.global.CONSTITUENTS_ON = true;
  model.logicc.DERIVED_OUTPUT_WORD(7, 2) = "      ON";
  run();
  EXPECT_TRUE(model.logicc.DERIVED_CONSTITUENTS_ON);
  EXPECT_FALSE(model.logicc.PH_DERIVED_ON(2));
}

// Divisibility by four decides alone: 1900 and 2100 count as leap years here, though the Gregorian
// calendar excludes them. 2001 leaves remainder 1 and 1998 remainder 2, so both are ordinary
// years.
TEST_F(OptionFlags, LeapYearsWithoutTheCenturyRule) {
  const std::pair<int, bool> years[] = {{1900, true}, {2000, true}, {2100, true}, {2001, false}, {1998, false}};
  for (auto [year, leap] : years) {
    model.gdayc.CALENDAR_YEAR = year;
    set_option_flags(model);
    EXPECT_EQ(model.gdayc.LEAP_YEAR, leap) << year;
  }
}

// The comparison is strict. With JDAY equal to END_DAY at 200.0 the run goes on, and it is
// finished at 201.0.
TEST_F(OptionFlags, RunFinishedOnlyPastTheEndDay) {
  model.global.END_DAY = 200.0;
  model.global.JDAY = 200.0;
  set_option_flags(model);
  EXPECT_FALSE(model.global.RUN_FINISHED);
  model.global.JDAY = 201.0;
  set_option_flags(model);
  EXPECT_TRUE(model.global.RUN_FINISHED);
}

// The coefficients themselves are overwritten with zero for the water body whose extinction comes
// from a file. Water body 1 keeps 0.1 and 0.2, which shows that the zeroing is per water body.
TEST_F(OptionFlags, ExtinctionFromFileZeroesTheParticleTerms) {
  auto& s = model.surfhe;
  s.EXTINCTION_INPUT_WORD(2) = "      ON";
  s.SOLIDS_LIGHT_EXTINCTION.fill(0.1);
  s.POM_LIGHT_EXTINCTION.fill(0.2);
  run();
  EXPECT_DOUBLE_EQ(s.SOLIDS_LIGHT_EXTINCTION(1), 0.1);
  EXPECT_DOUBLE_EQ(s.POM_LIGHT_EXTINCTION(1), 0.2);
  EXPECT_DOUBLE_EQ(s.SOLIDS_LIGHT_EXTINCTION(2), 0.0);
  EXPECT_DOUBLE_EQ(s.POM_LIGHT_EXTINCTION(2), 0.0);
}

// These flags have their own function, so neither the reset nor the option words are involved. A
// coefficient of exactly 0.0 leaves wall production off, and a negative roughness coefficient
// leaves computed roughness off.
TEST_F(OptionFlags, TurbulenceFlagsNeedPositiveCoefficients) {
  auto& e = model.eddy;
  e.TKE1_PRODUCTION_COEFFICIENT(1) = 0.0;
  e.TKE1_PRODUCTION_COEFFICIENT(2) = 0.5;
  e.TKE1_ROUGHNESS_COEFFICIENT(1) = -1.0;
  e.TKE1_ROUGHNESS_COEFFICIENT(2) = 0.01;
  set_turbulence_flags(model);
  EXPECT_FALSE(e.TKE_WALL_PRODUCTION_ON(1));
  EXPECT_TRUE(e.TKE_WALL_PRODUCTION_ON(2));
  EXPECT_FALSE(e.TKE1_COMPUTED_ROUGHNESS(1));
  EXPECT_TRUE(e.TKE1_COMPUTED_ROUGHNESS(2));
}

TEST_F(OptionFlags, ScalarOutputWordsAndPlacement) {
  auto& l = model.logicc;
  l.RESTART_OUTPUT_WORD = "      ON";
  // Left-justified on purpose: the scalar output words follow the same eight-character rule as the
  // words held per water body.
  l.TIME_SERIES_OUTPUT_WORD = "ON      ";
  model.structures.TRIBUTARY_PLACEMENT_WORD(1) = " DENSITY";
  run();
  EXPECT_TRUE(l.RESTART_OUT_FLAG);
  EXPECT_FALSE(l.TIME_SERIES_OUTPUT_ON);
  // Its word was never set, so this flag shows the result for an untouched word.
  EXPECT_FALSE(l.WITHDRAWAL_OUTPUT_ON);
  EXPECT_TRUE(model.structures.TRIBUTARY_PLACEMENT_BY_DENSITY(1));
  EXPECT_FALSE(model.structures.TRIBUTARY_PLACEMENT_SPECIFIED(1));
  // the structure slots above the tributaries have no placement word: neither flag
  EXPECT_FALSE(model.structures.TRIBUTARY_PLACEMENT_BY_DENSITY(2));
  EXPECT_FALSE(model.structures.TRIBUTARY_PLACEMENT_SPECIFIED(2));
}

}  // namespace
}  // namespace q5
