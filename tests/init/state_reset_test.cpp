// State reset: what a restarted run keeps and what it still clears, the name
// justification, the group counts without water quality, the first light
// extinction, and the error and warning flags of the control input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "init/setup_fixture.hpp"
#include "init/state_reset.hpp"

namespace q5 {
namespace {

// Checks which parts of the model reset_state clears, keeps or sets to a start value, depending on
// RESTART_IN and CONSTITUENTS_ON. The tests put recognisable values into a small fixture model,
// run the reset and read single elements or whole arrays back. Two stages matter throughout: one
// applies to every start, the other to a fresh start only, because a restart has already restored
// those arrays. ResetGroups lists the arrays of both stages once, and the same lists drive the
// filling before the reset and the check after it. The remaining tests cover names, group counts,
// light extinction and the error flags.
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
    // The reset sets this array to 100, not 0, so the zero here makes that write visible on both
    // kinds of start.
    model.bioenergetics.HABITAT.fill(0.0);
  }
  Model model;
};

// Slices of HYDRO_OUTPUT_FIELDS a restart file carries: limiting-cell count,
// U, vertical velocity, T2, vertical eddy viscosity.
bool carried_by_restart(int slot) { return slot == 1 || slot == 2 || slot == 3 || slot == 4 || slot == 6; }

// The model is filled as a whole, so an element that still holds its fill value was kept and a
// changed one was reset.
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
  // the time since the last flux output goes on with the flux sums
  EXPECT_DOUBLE_EQ(model.main.FLUX_ACCUMULATION_TIME(1), 3600.0);
  // cleared on every start although the restart file carried them
  EXPECT_DOUBLE_EQ(model.main.VOLSR(2), 0.0);
  EXPECT_DOUBLE_EQ(model.main.VOLTR(2), 0.0);
  EXPECT_DOUBLE_EQ(model.kinetic.DERIVED_CONSTITUENT_VALUES(2, 4, 18), 0.0);  // total inorganic suspended solids
  // Only slice 18 of the derived values is cleared on a restart; its neighbour 17 keeps the fill
  // value.
  EXPECT_DOUBLE_EQ(model.kinetic.DERIVED_CONSTITUENT_VALUES(2, 4, 17), 7.0);
  EXPECT_DOUBLE_EQ(model.main.Q(4), 0.0);
  // the ice cover stays with the restored ice thickness, and takes the wind
  // stress away from the first step on
  EXPECT_TRUE(model.surfhe.ICE_COVERED(4));
  // The factor follows the kept ice cover: 0 under ice, 1 on open water.
  EXPECT_DOUBLE_EQ(model.surfhe.OPEN_WATER_FACTOR(4), 0.0);
  EXPECT_DOUBLE_EQ(model.bioenergetics.HABITAT(2, 4), 100.0);
}

// The items of the first stage (cleared on every start) and of the fresh-start
// stage (kept on a restart), as the reset is to treat them; every array is
// filled with a non-zero value first. A failure names each array that does not
// hold what its stage asks.
template <class... A>
void fill_nonzero(A&... arrays) {
  (arrays.fill(static_cast<typename A::value_type>(1)), ...);
}

// Adds the name of every array of `arrays` that is empty or holds a zero
// element (`want_zero` false), or that holds a non-zero element (`want_zero`
// true), to `failed`.
template <class... A>
void collect_failures(std::vector<std::string>& failed, bool want_zero, const A&... arrays) {
  // Returns at the first element that breaks the rule. An empty array fails when non-zero values
  // are wanted, since it would otherwise pass without anything being tested; when zeros are wanted
  // it passes.
  auto holds = [&](const auto& array) {
    if (!want_zero && array.size() == 0) return false;
    for (auto value : array) {
      // The value-initialised element is the zero of its type, so one comparison serves numbers
      // and logicals alike; for a logical, zero means false.
      const bool zero = value == decltype(value){};
      if (zero != want_zero) return false;
    }
    return true;
  };
  ((holds(arrays) ? void() : failed.push_back(arrays.name())), ...);
}

// Gives an empty text for an empty list, so a comparison with "" means that no array failed, and
// otherwise the failure message shows the names.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Each method hands its arrays to the callable in several batches, so the callable must take any
// number of arrays of mixed types and add up its results itself. An array moved between the two
// methods changes what the test demands on a restart.
struct ResetGroups {
  Model& m;
  // stage 1, on every start
  template <class F>
  void every_start(F check) {
    auto& geomc = m.geomc;
    auto& main = m.main;
    auto& tvdc = m.tvdc;
    auto& surfhe = m.surfhe;
    auto& st = m.structures;
    auto& k = m.kinetic;
    check(geomc.KB, geomc.LAYER_TOP_ELEVATION, geomc.DEPTH_TO_LAYER_BOTTOM, geomc.DEPTH_TO_LAYER_CENTRE,
          geomc.LAYER_AREA, geomc.LAYER_AREA_NEW, geomc.FACE_LAYER_THICKNESS, geomc.BHR1, geomc.BHR2,
          geomc.DISTANCE_FROM_UPSTREAM, geomc.DISTANCE_FROM_DOWNSTREAM, surfhe.FETCH_LENGTH,
          main.SNAPSHOT_MAX_BOTTOM_LAYER, geomc.WATER_BODY_MAX_BOTTOM_LAYER);
    // DOWNSTREAM_HEAD_LAYER_FLOW is cleared on every start, whereas its upstream counterpart
    // belongs to the fresh-start stage below.
    check(main.HYDROSTATIC_PRESSURE, main.WIND_SHEAR_DEPTH_DECAY, main.LATERAL_INFLOW_MOMENTUM,
          main.BRANCH_INFLOW_MOMENTUM, main.SURFACE_SYSTEM_LOWER, main.SURFACE_SYSTEM_UPPER,
          main.SURFACE_SYSTEM_RHS, main.FACE_EXPLICIT_MOMENTUM_SUM, main.FACE_AREA_OVER_DENSITY_SUM,
          main.CELL_SOURCE_FLOW, main.Q, main.QC, tvdc.DOWNSTREAM_HEAD_LAYER_FLOW, surfhe.ICE_MELT_FLOW,
          tvdc.SEGMENT_EVAPORATION_FLOW);
    // The eddy diffusivity is cleared on every start, but the eddy viscosity is kept on a restart
    // and stands in the other stage.
    check(m.trans.CELL_VERTICAL_DIFFUSIVITY, m.trans.QUICKEST_VERTICAL_DIFFUSIVITY,
          m.trans.LONGITUDINAL_DISPERSION, m.eddy.VERTICAL_EDDY_DIFFUSIVITY, m.eddy.FACE_EDDY_VISCOSITY);
    check(surfhe.CSHE, surfhe.ET, surfhe.SWSolar, surfhe.NetRad, surfhe.BackRad, surfhe.EvapF,
          surfhe.ConducF, surfhe.LWRad, m.trans.HEAT_SOURCE_SINK);
    check(tvdc.QIN, tvdc.TIN, tvdc.CIN, tvdc.QDTR, tvdc.TDTR, st.QWD, st.TTR, st.CTR,
          st.BRANCH_INFLOW_TOP_LAYER, st.BRANCH_INFLOW_BOTTOM_LAYER);
    // Only the SAVED_ pipe arrays belong here; the pipe arrays without that prefix are kept on a
    // restart.
    check(st.GATE_DISCHARGE, st.SPILLWAY_DISCHARGE, st.GATE_SECOND_ELEVATION, st.SAVED_PIPE_NODE_ELEVATION,
          st.SAVED_PIPE_NODE_ELEVATION_START, st.SAVED_PIPE_NODE_VELOCITY, st.SAVED_PIPE_NODE_VELOCITY_START,
          st.SAVED_PIPE_SOLVER_TIME_STEP, st.SAVED_PIPE_DISCHARGE_PREVIOUS);
    // The water body sums are cleared on every start, while KINETIC_FLUX and its cell sums are
    // kept on a restart.
    check(k.CONSTITUENT_SOURCE_SINK, k.ALGAE_PROCESS_RATES, k.EPIPHYTON_PROCESS_RATES, k.SEDIMENT_N_INFLUX,
          k.SEDIMENT_P_INFLUX, k.REAERATION_COEFFICIENT, k.KINETIC_FLUX_WATER_BODY_SUM,
          main.KINETIC_FLUX_ACTIVE_COUNT);
    // VOLSR and VOLTR are easily confused with VOLSBR and VOLTRB, which a restart keeps.
    check(main.DERIVED_OUTPUT_COUNT, tvdc.INFLOW_CONSTITUENT_COUNT, st.TRIBUTARY_CONSTITUENT_COUNT,
          tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT, tvdc.PRECIPITATION_CONSTITUENT_COUNT, main.VOLSR,
          main.VOLTR);
  }
  // stage 2, fresh start only (the derived values are checked on their own:
  // their inorganic-solids slice belongs to stage 1)
  template <class F>
  void fresh_start(F check) {
    auto& geomc = m.geomc;
    auto& main = m.main;
    auto& tvdc = m.tvdc;
    auto& surfhe = m.surfhe;
    auto& st = m.structures;
    auto& k = m.kinetic;
    auto& mac = m.macrophytec;
    check(main.PROFILE_OUTPUT_COUNT, geomc.IZMIN, main.LIMITING_CELL_COUNT, main.U, main.VERTICAL_VELOCITY,
          main.SU, main.SAVED_VERTICAL_VELOCITY, main.VERTICAL_EDDY_VISCOSITY,
          main.SAVED_VERTICAL_EDDY_VISCOSITY, m.eddy.TURBULENCE_K_EPSILON, geomc.Z, geomc.CENTRE_DISTANCE,
          geomc.CENTRE_DISTANCE_NEW, geomc.SAVED_CENTRE_DISTANCE, geomc.SAVED_FACE_LAYER_THICKNESS,
          surfhe.ICETH);
    check(tvdc.UPSTREAM_HEAD_LAYER_FLOW, tvdc.UPSTREAM_HEAD_LAYER_VOLUME, tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME,
          tvdc.UPSTREAM_HEAD_HEAT_FLUX, tvdc.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT,
          tvdc.UPSTREAM_HEAD_CONSTITUENT_FLUX, tvdc.UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT,
          tvdc.DOWNSTREAM_HEAD_HEAT_FLUX, tvdc.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT,
          tvdc.DOWNSTREAM_HEAD_CONSTITUENT_FLUX, tvdc.DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT,
          tvdc.INFLOW_FILE_FLOW, tvdc.INFLOW_FILE_TEMPERATURE, tvdc.INFLOW_FILE_CONCENTRATION);
    check(m.trans.T1, main.T2, surfhe.ESBR, surfhe.ETBR, surfhe.BRANCH_HEAT_CONTENT_SUM, surfhe.SURFACE_HEAT,
          surfhe.SEDIMENT_HEAT, main.EVAPORATION_HEAT, main.PRECIPITATION_HEAT, main.TRIBUTARY_HEAT,
          main.DISTRIBUTED_TRIBUTARY_HEAT, main.WITHDRAWAL_HEAT, main.UPSTREAM_HEAD_HEAT,
          main.DOWNSTREAM_HEAD_HEAT, main.INFLOW_HEAT, main.OUTFLOW_HEAT, surfhe.ICE_HEAT);
    check(main.VOLEV, main.VOLPR, main.VOLDT, main.VOLWD, main.VOLICE, surfhe.SEGMENT_ICE_VOLUME,
          main.UPSTREAM_HEAD_VOLUME, main.DOWNSTREAM_HEAD_VOLUME, main.VOLIN, main.VOLOUT, main.VOLSBR,
          main.VOLTRB);
    // FLUX_ACCUMULATION_TIME stands with the flux arrays because the sums and the time they cover
    // must survive or be cleared together.
    check(k.CONCENTRATION, k.CONCENTRATION_NEW, k.CONCENTRATION_NONNEGATIVE, k.KINETIC_SOURCE_SINK,
          k.KINETIC_FLUX, k.KINETIC_FLUX_CELL_SUMS, k.CMBRT, k.FIRST_ORDER_SEDIMENT, k.FIRST_ORDER_SEDIMENT_C,
          k.FIRST_ORDER_SEDIMENT_N, k.FIRST_ORDER_SEDIMENT_P, main.FLUX_ACCUMULATION_TIME);
    check(k.EPIPHYTON_AREAL_BIOMASS, k.EPIPHYTON_CELL_MASS, mac.MACMBRT, mac.MACROPHYTE_CONCENTRATION,
          mac.MACROPHYTE_CONCENTRATION_PREVIOUS, mac.MACROPHYTE_COLUMN_CONCENTRATION,
          mac.MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS, mac.MACROPHYTE_COLUMN_MASS,
          mac.MACROPHYTE_SOURCE_SINK, mac.MACROPHYTE_SURFACE_LAYER_ACTIVE);
    check(k.OutflowTP, k.TributaryTP, k.DistributedTributaryTP, k.WithdrawalTP, k.PrecipitationTP,
          k.InflowTP, k.OutflowTN, k.TributaryTN, k.DistributedTributaryTN, k.WithdrawalTN,
          k.PrecipitationTN, k.InflowTN, k.SED_SOD_P_RELEASE, k.SED_SOD_N_RELEASE, k.PFluxtoSediments,
          k.NFluxtoSediments);
    // These are the pipe values that a restart carries on with, as opposed to the SAVED_ arrays of
    // the first stage.
    check(st.PIPE_NODE_ELEVATION, st.PIPE_NODE_VELOCITY, st.PIPE_NODE_ELEVATION_START,
          st.PIPE_NODE_VELOCITY_START, st.PIPE_SOLVER_TIME_STEP, st.PIPE_DISCHARGE_PREVIOUS);
  }
};

TEST(StateResetStages, ARestartKeepsTheFreshStartStageOnlyAndAFreshStartClearsBoth) {
  for (bool restart : {true, false}) {
    // A new model for each pass keeps the restart pass from leaving anything behind for the fresh
    // start.
    Model model;
    testing::SetupCounts counts;
    // The fixture defaults to none of these structures. One of each gives their arrays elements,
    // without which the "not filled" checks below would report them.
    counts.gates = 1;
    counts.spillways = 1;
    counts.pipes = 1;
    counts.pumps = 1;
    counts.tributaries = 1;
    counts.withdrawals = 1;
    testing::make_setup_model(model, counts);
    model.global.CONSTITUENTS_ON = true;
    ResetGroups groups{model};
    // The first argument picks the stage, the second says whether its arrays should now hold zeros
    // only or no zeros at all. The names from all batches are gathered in one list.
    const auto names_failing = [&groups](bool fresh, bool want_zero) {
      std::vector<std::string> failed;
      const auto collect = [&](const auto&... a) { collect_failures(failed, want_zero, a...); };
      if (fresh) {
        groups.fresh_start(collect);
      } else {
        groups.every_start(collect);
      }
      return joined(failed);
    };
    // Both stages are filled before either is checked, so the reset meets non-zero values
    // everywhere in the lists.
    groups.every_start([](auto&... a) { fill_nonzero(a...); });
    groups.fresh_start([](auto&... a) { fill_nonzero(a...); });
    // Stops the test here if an array is empty or unfilled, because the checks after the reset
    // would then prove nothing.
    ASSERT_EQ(names_failing(false, false), "") << "not filled";
    ASSERT_EQ(names_failing(true, false), "") << "not filled";
    // A scalar cannot go through the array lists, so it is checked separately; it follows the
    // fresh-start stage.
    model.global.ELAPSED_CPU_TIME = 12.0;
    model.global.RESTART_IN = restart;
    reset_state(model);
    EXPECT_EQ(names_failing(false, true), "") << "not cleared on every start, restart " << restart;
    if (restart) {
      // A name listed here was zeroed, at least in part, although a restart should have left it
      // alone.
      EXPECT_EQ(names_failing(true, false), "") << "cleared although the restart file carried them";
      EXPECT_DOUBLE_EQ(model.global.ELAPSED_CPU_TIME, 12.0);
    } else {
      EXPECT_EQ(names_failing(true, true), "") << "not cleared on a fresh start";
      EXPECT_DOUBLE_EQ(model.global.ELAPSED_CPU_TIME, 0.0);
    }
  }
}

TEST_F(StateReset, FreshStartClearsEverything) {
  fill_restored_state();
  reset_state(model);
  // Covers all slices, including those a restart keeps, and stops at the first wrong element.
  for (Real v : model.main.HYDRO_OUTPUT_FIELDS) ASSERT_DOUBLE_EQ(v, 0.0);
  EXPECT_DOUBLE_EQ(model.geomc.Z(4), 0.0);
  EXPECT_DOUBLE_EQ(model.trans.T1(2, 4), 0.0);
  EXPECT_DOUBLE_EQ(model.kinetic.CONCENTRATION(2, 4, 1), 0.0);
  EXPECT_DOUBLE_EQ(model.main.VOLIN(1), 0.0);
  // Not everything starts at zero: the surface layer goes from the filled 4 to 2, and the
  // deviation below starts at -1000.
  EXPECT_EQ(model.geomc.WATER_BODY_SURFACE_LAYER(1), 2);
  EXPECT_DOUBLE_EQ(model.geomc.WATER_BODY_MAX_DEVIATION(2), -1000.0);
  EXPECT_EQ(model.global.KMIN, 1);
  EXPECT_DOUBLE_EQ(model.kinetic.DERIVED_CONSTITUENT_VALUES(2, 4, 17), 0.0);
  EXPECT_DOUBLE_EQ(model.bioenergetics.HABITAT(2, 4), 100.0);
  EXPECT_FALSE(model.surfhe.ICE_COVERED(4));
}

TEST_F(StateReset, StartValuesOnEveryStart) {
  // The second pass runs on the state the first one left, so it also shows that a repeated reset
  // gives the same start values.
  for (bool restart : {false, true}) {
    model.global.RESTART_IN = restart;
    reset_state(model);
    EXPECT_DOUBLE_EQ(model.kinetic.ANLIM(3, 4, 1), 1.0);
    EXPECT_DOUBLE_EQ(model.kinetic.EPIPHYTON_LIGHT_LIMITATION(3, 4, 1), 1.0);
    // No ice cover is set in this test, hence 1 on a restart too.
    EXPECT_DOUBLE_EQ(model.surfhe.OPEN_WATER_FACTOR(4), 1.0);
    EXPECT_DOUBLE_EQ(model.geomc.MIN_LAYER_HEIGHT, 1.0e10);
    EXPECT_DOUBLE_EQ(model.geomc.MAX_SEGMENT_LENGTH, 0.0);
    // The three text tables are ten characters wide, but only this one starts with a number text
    // instead of blanks.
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
  // Blanks on the right move to the left and the width of eight stays. " PO4    " has four
  // trailing blanks, which join the leading one to give five before PO4. Blanks inside a name
  // stay, and full or blank words do not change.
  const std::pair<const char*, const char*> cases[] = {
      {"NO3     ", "     NO3"}, {"        ", "        "}, {"TDS-SALT", "TDS-SALT"}, {"A B     ", "     A B"},
      {" PO4    ", "     PO4"}};
  for (auto [read, justified] : cases) EXPECT_EQ(right_justified(Word(read)).view(), justified) << read;
  // One entry from each of three name tables shows that the reset itself applies the justification
  // to them.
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
  // Makes sure there is a group to remove; a count that was zero from the start would pass the
  // checks below.
  ASSERT_EQ(model.global.CBOD_GROUP_COUNT, 2);
  reset_state(model);
  const auto& g = model.global;
  EXPECT_EQ(g.ALGAL_GROUP_COUNT, 0);
  EXPECT_EQ(g.EPIPHYTON_GROUP_COUNT, 0);
  EXPECT_EQ(g.SUSPENDED_SOLIDS_COUNT, 0);
  EXPECT_EQ(g.CBOD_GROUP_COUNT, 0);
  // The index lists are released as well, so code that runs after the reset must test the group
  // count before it reads them.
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

// EXT is indexed by layer, then segment. The range of a water body runs from the first segment of
// its first branch to the last segment of its last branch, here 2 to 9 and 12 to 14.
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
  // The shared index ends one past the last of the two water bodies, as a counting loop leaves it.
  EXPECT_EQ(model.global.JW, 3);
}

TEST_F(StateReset, AWaterBodyEndingBeforeItBeginsGetsNoExtinction) {
  // The range now runs from 12 to 10 and is empty, so nothing may be written, neither at its ends
  // nor between them.
  model.geomc.DS(3) = 10;  // last branch ends before its first segment 12
  model.surfhe.WATER_EXTINCTION(2) = 0.25;
  reset_state(model);
  for (int i = 10; i <= 15; ++i) EXPECT_DOUBLE_EQ(model.kinetic.EXT(3, i), 0.0) << i;
}

TEST_F(StateReset, ErrorsAndWarningsOfTheControlInputSurvive) {
  model.global.FATAL_ERROR = true;
  model.global.WARNING_WRITTEN = true;
  // Unlike the two flags, the message is blanked by the reset.
  model.global.END_MESSAGE = "old";
  // Every cell is set first, so the loop at the end shows that the reset clears the whole array.
  model.structures.INTERNAL_WEIR_CELL.fill(true);
  reset_state(model);
  EXPECT_TRUE(model.global.FATAL_ERROR);
  EXPECT_TRUE(model.global.WARNING_WRITTEN);
  EXPECT_TRUE(model.global.END_MESSAGE.blank());
  for (Logical cell : model.structures.INTERNAL_WEIR_CELL) EXPECT_FALSE(cell);
}

}  // namespace
}  // namespace q5
