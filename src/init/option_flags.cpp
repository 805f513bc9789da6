#include "init/option_flags.hpp"

#include "init/option_match.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr const char* ON = "      ON";
constexpr const char* OFF = "     OFF";
constexpr const char* DOWN = "    DOWN";

// Element of HYDRO_OUTPUT_WORD that carries the limiting-cell count, and of
// DERIVED_OUTPUT_WORD that carries the pH.
constexpr int LIMITING_CELL_COUNT_QUANTITY = 1;
constexpr int PH_DERIVED_CONSTITUENT = 20;

// Table A: presence flags from the counts.
void set_presence_flags(Model& model) {
  const auto& g = model.global;
  auto& logicc = model.logicc;
  logicc.INTERNAL_WEIRS_PRESENT = g.INTERNAL_WEIR_COUNT >= 1;
  logicc.GATES_PRESENT = g.GATE_COUNT >= 1;
  logicc.PIPES_PRESENT = g.PIPE_COUNT >= 1;
  logicc.PUMPS_PRESENT = g.PUMP_COUNT >= 1;
  logicc.SPILLWAYS_PRESENT = g.SPILLWAY_COUNT >= 1;
  logicc.TRIBUTARIES_PRESENT = g.TRIBUTARY_COUNT >= 1;
  logicc.WITHDRAWALS_PRESENT = g.WITHDRAWAL_COUNT >= 1;
}

// Table B: flags per water body.
void set_water_body_flags(Model& model) {
  const bool wq = model.global.CONSTITUENTS_ON;
  auto& l = model.logicc;
  const auto& s = model.surfhe;
  const auto& k = model.kinetic;

  match_words(l.VOLUME_BALANCE_ON, l.VOLUME_BALANCE_WORD, ON);
  match_words(l.INFLOW_DENSITY_PLACEMENT_ON, l.INFLOW_DENSITY_PLACEMENT_WORD, ON);
  match_words(l.EVAPORATION_ON, l.EVAPORATION_WORD, ON);
  match_words(l.ENERGY_BALANCE_ON, l.ENERGY_BALANCE_WORD, ON);
  match_words(l.EVAPORATION_FREE_CONVECTION, s.EVAPORATION_FORMULA_WORD, ON);
  match_words(l.PRECIPITATION_ON, l.PRECIPITATION_WORD, ON);
  match_words(l.METEOROLOGY_INTERPOLATION_ON, s.METEOROLOGY_INTERPOLATION_WORD, ON);
  match_words(l.CELERITY_LIMIT_ON, l.CELERITY_LIMIT_WORD, ON);
  match_words(l.VISCOUS_LIMIT_ON, l.VISCOUS_LIMIT_WORD, ON);
  match_words(l.FETCH_CALCULATION_ON, s.FETCH_WORD, ON);
  match_words(l.SCREEN_OUTPUT_ON, l.SCREEN_OUTPUT_WORD, ON);
  match_words(l.SNAPSHOT_OUTPUT_ON, l.SNAPSHOT_OUTPUT_WORD, ON);
  match_words(l.CONTOUR_OUTPUT_ON, l.CONTOUR_OUTPUT_WORD, ON);
  match_words(l.VECTOR_OUTPUT_ON, l.VECTOR_OUTPUT_WORD, ON);
  match_words(l.PROFILE_OUTPUT_ON, l.PROFILE_OUTPUT_WORD, ON);
  match_words(l.SPREADSHEET_OUTPUT_ON, l.SPREADSHEET_OUTPUT_WORD, ON);
  match_words(l.SOLAR_RADIATION_FROM_FILE, s.SOLAR_INPUT_WORD, ON);
  match_words(l.EXTINCTION_INTERPOLATION_ON, s.EXTINCTION_INTERPOLATION_WORD, ON);
  match_words(l.EXTINCTION_FROM_FILE, s.EXTINCTION_INPUT_WORD, ON);
  match_words(l.NO_INFLOW, l.INFLOW_ACTIVE_WORD, OFF);
  match_words(l.NO_OUTFLOW, l.OUTFLOW_ACTIVE_WORD, OFF);
  match_words(l.NO_HEAT_EXCHANGE, l.HEAT_EXCHANGE_ACTIVE_WORD, OFF);
  match_words(l.NO_WIND, l.WIND_ACTIVE_WORD, OFF);
  match_words(l.IMPLICIT_VERTICAL_VISCOSITY, model.eddy.VERTICAL_VISCOSITY_SOLUTION_WORD, "     IMP");
  match_words(l.UPWIND_TRANSPORT, model.trans.TRANSPORT_SCHEME_WORD, "  UPWIND");
  match_words(l.ULTIMATE_LIMITER, model.trans.TRANSPORT_SCHEME_WORD, "ULTIMATE");
  match_words(l.TERM_BY_TERM_HEAT_EXCHANGE, s.HEAT_EXCHANGE_METHOD_WORD, "    TERM");
  match_words(l.MANNING_FRICTION, model.geomc.FRICTION_TYPE_WORD, "    MANN");
  match_words(l.TRAPEZOIDAL_LAYERS, model.geomc.LAYER_SHAPE_WORD, "    TRAP");

  // ice: "    ONWB" switches ice on like "      ON"; the detailed balance needs ice on
  auto& ice_on = l.ICE_CALCULATION_ON;
  const auto& ice_word = s.ICE_OPTION_WORD;
  for (int jw = 1; jw <= ice_on.extent(1); ++jw)
    ice_on(jw) = jw <= ice_word.extent(1) && (ice_word(jw) == ON || ice_word(jw) == "    ONWB");
  match_words(l.ICE_DETAIL_ON, s.ICE_DETAIL_WORD, "  DETAIL");
  require_also(l.ICE_DETAIL_ON, ice_on);

  // words of one element of a per-water-body item list
  const auto& hydro_word = l.HYDRO_OUTPUT_WORD;
  const auto& derived_word = l.DERIVED_OUTPUT_WORD;
  for (int jw = 1; jw <= l.LIMITING_CELL_COUNT_OUTPUT_ON.extent(1); ++jw)
    l.LIMITING_CELL_COUNT_OUTPUT_ON(jw) = hydro_word.extent(1) >= LIMITING_CELL_COUNT_QUANTITY &&
                                          jw <= hydro_word.extent(2) &&
                                          hydro_word(LIMITING_CELL_COUNT_QUANTITY, jw) == ON;
  for (int jw = 1; jw <= l.PH_DERIVED_ON.extent(1); ++jw)
    l.PH_DERIVED_ON(jw) = wq && derived_word.extent(1) >= PH_DERIVED_CONSTITUENT && jw <= derived_word.extent(2) &&
                          derived_word(PH_DERIVED_CONSTITUENT, jw) == ON;

  // flags that exist only with water quality
  match_words(l.MASS_BALANCE_ON, l.MASS_BALANCE_WORD, ON);
  require_also(l.MASS_BALANCE_ON, wq);
  match_words(l.SEDIMENT_ON, k.SEDIMENT_COMPARTMENT_WORD, ON);
  require_also(l.SEDIMENT_ON, wq);
  match_words(l.SEDIMENT_OUTPUT_ON, k.SEDIMENT_OUTPUT_WORD, ON);
  require_also(l.SEDIMENT_OUTPUT_ON, l.SEDIMENT_ON);
  match_words(l.LABILE_BIOMASS_ON, k.LABILE_BIOMASS_WORD, ON);
  require_also(l.LABILE_BIOMASS_ON, wq);
  match_words(l.REFRACTORY_BIOMASS_ON, k.REFRACTORY_BIOMASS_WORD, ON);
  require_also(l.REFRACTORY_BIOMASS_ON, wq);
  match_words(l.LABILE_BIOMASS_OUTPUT_ON, k.LABILE_BIOMASS_OUTPUT_WORD, ON);
  require_also(l.LABILE_BIOMASS_OUTPUT_ON, l.LABILE_BIOMASS_ON);
  match_words(l.REFRACTORY_BIOMASS_OUTPUT_ON, k.REFRACTORY_BIOMASS_OUTPUT_WORD, ON);
  require_also(l.REFRACTORY_BIOMASS_OUTPUT_ON, l.REFRACTORY_BIOMASS_ON);
}

// Table C: flags per water body and item.
void set_water_body_item_flags(Model& model) {
  const bool wq = model.global.CONSTITUENTS_ON;
  auto& l = model.logicc;
  match_words(l.HYDRO_OUTPUT_ON, l.HYDRO_OUTPUT_WORD, ON);
  match_words(l.EPIPHYTON_GROUP_ACTIVE, model.kinetic.EPIPHYTON_GROUP_WORD, ON);
  require_also(l.EPIPHYTON_GROUP_ACTIVE, wq);
  match_words(l.EPIPHYTON_OUTPUT_ON, model.kinetic.EPIPHYTON_OUTPUT_WORD, ON);
  require_also(l.EPIPHYTON_OUTPUT_ON, l.EPIPHYTON_GROUP_ACTIVE);
}

// Tables D and E: flags per branch, per outlet structure, per tributary,
// withdrawal and hydraulic structure.
void set_branch_and_item_flags(Model& model) {
  auto& l = model.logicc;
  auto& st = model.structures;
  const auto& tv = model.tvdc;
  match_words(l.INFLOW_INTERPOLATION_ON, tv.INFLOW_INTERPOLATION_WORD, ON);
  match_words(l.DISTRIBUTED_TRIBUTARY_INTERPOLATION_ON, tv.DISTRIBUTED_TRIBUTARY_INTERPOLATION_WORD, ON);
  match_words(l.HEAD_INTERPOLATION_ON, tv.HEAD_INTERPOLATION_WORD, ON);
  match_words(l.DISTRIBUTED_TRIBUTARY_ON, tv.DISTRIBUTED_TRIBUTARY_WORD, ON);
  match_words(l.STRUCTURE_INTERPOLATION_ON, st.STRUCTURE_INTERPOLATION_WORD, ON);

  match_words(l.TRIBUTARY_INTERPOLATION_ON, st.TRIBUTARY_INTERPOLATION_WORD, ON);
  match_words(st.TRIBUTARY_PLACEMENT_SPECIFIED, st.TRIBUTARY_PLACEMENT_WORD, " SPECIFY");
  match_words(st.TRIBUTARY_PLACEMENT_BY_DENSITY, st.TRIBUTARY_PLACEMENT_WORD, " DENSITY");
  match_words(l.WITHDRAWAL_INTERPOLATION_ON, st.WITHDRAWAL_INTERPOLATION_WORD, ON);
  match_words(st.GATE_INTERPOLATION_ON, st.GATE_INTERPOLATION_WORD, ON);

  // a structure is an outlet at its branch's end only when its position word
  // is "    DOWN"; any other word, a blank one included, makes it lateral
  for (auto [lateral, position] : {std::pair{&st.SPILLWAY_LATERAL, &st.SPILLWAY_POSITION_WORD},
                                   std::pair{&st.PUMP_LATERAL, &st.PUMP_POSITION_WORD},
                                   std::pair{&st.GATE_LATERAL, &st.GATE_POSITION_WORD},
                                   std::pair{&st.PIPE_LATERAL, &st.PIPE_POSITION_WORD}}) {
    match_words(*lateral, *position, DOWN);
    for (Logical& flag : *lateral) flag = !flag;
  }
}

// Table F: other item kinds and the scalar output switches.
void set_scalar_flags(Model& model) {
  const bool wq = model.global.CONSTITUENTS_ON;
  auto& l = model.logicc;
  match_words(l.SUSPENDED_SOLIDS_RESUSPENSION_ON, model.kinetic.SUSPENDED_SOLIDS_RESUSPENSION_WORD, ON);
  require_also(l.SUSPENDED_SOLIDS_RESUSPENSION_ON, wq);

  bool any_derived = false;
  for (const Word& word : l.DERIVED_OUTPUT_WORD) any_derived = any_derived || word == ON;
  l.DERIVED_CONSTITUENTS_ON = wq && any_derived;

  l.RESTART_OUT_FLAG = l.RESTART_OUTPUT_WORD == ON;
  l.WITHDRAWAL_OUTPUT_ON = l.WITHDRAWAL_OUTPUT_WORD == ON;
  l.TIME_SERIES_OUTPUT_ON = l.TIME_SERIES_OUTPUT_WORD == ON;
}

// Table G and the extinction rule: calendar and run flags.
void set_calendar_and_run_flags(Model& model) {
  auto& g = model.global;
  auto& l = model.logicc;
  auto& s = model.surfhe;
  // every fourth year is a leap year, without the century rule
  model.gdayc.LEAP_YEAR = model.gdayc.CALENDAR_YEAR % 4 == 0;
  bool any_ice = false;
  for (Logical ice : l.ICE_CALCULATION_ON) any_ice = any_ice || ice;
  l.ANY_ICE_CALCULATION = any_ice;
  g.RUN_FINISHED = g.JDAY > g.END_DAY;
  // Due when the step count is a multiple of the update interval, as the end
  // of every step decides it: a fresh start (NIT 0) updates at its first
  // step, a restarted run where the straight run would have.
  l.KINETICS_UPDATE_DUE = g.CONSTITUENTS_ON && g.NIT % g.WQ_UPDATE_INTERVAL == 0;

  // with the extinction from a file the particle terms are part of that series
  for (int jw = 1; jw <= l.EXTINCTION_FROM_FILE.extent(1); ++jw) {
    if (!l.EXTINCTION_FROM_FILE(jw)) continue;
    if (jw <= s.SOLIDS_LIGHT_EXTINCTION.extent(1)) s.SOLIDS_LIGHT_EXTINCTION(jw) = 0.0;
    if (jw <= s.POM_LIGHT_EXTINCTION.extent(1)) s.POM_LIGHT_EXTINCTION(jw) = 0.0;
  }
}

// Table H: output flags assigned only with water quality; otherwise they keep
// the false preset of the state reset.
void set_water_quality_output_flags(Model& model) {
  if (!model.global.CONSTITUENTS_ON) return;
  auto& l = model.logicc;
  match_words(l.FLUX_OUTPUT_ON, l.FLUX_OUTPUT_WORD, ON);
  match_words(l.CONSTITUENT_OUTPUT_ON, l.CONSTITUENT_OUTPUT_WORD, ON);
  match_words(l.DERIVED_OUTPUT_ON, l.DERIVED_OUTPUT_WORD, ON);
}

}  // namespace

void set_option_flags(Model& model) {
  set_presence_flags(model);
  set_water_body_flags(model);
  set_water_body_item_flags(model);
  set_branch_and_item_flags(model);
  set_scalar_flags(model);
  set_calendar_and_run_flags(model);
  set_water_quality_output_flags(model);
}

void set_turbulence_flags(Model& model) {
  auto& e = model.eddy;
  for (int jw = 1; jw <= e.TKE_WALL_PRODUCTION_ON.extent(1); ++jw)
    e.TKE_WALL_PRODUCTION_ON(jw) = jw <= e.TKE1_PRODUCTION_COEFFICIENT.extent(1) && e.TKE1_PRODUCTION_COEFFICIENT(jw) > 0.0;
  for (int jw = 1; jw <= e.TKE1_COMPUTED_ROUGHNESS.extent(1); ++jw)
    e.TKE1_COMPUTED_ROUGHNESS(jw) = jw <= e.TKE1_ROUGHNESS_COEFFICIENT.extent(1) && e.TKE1_ROUGHNESS_COEFFICIENT(jw) > 0.0;
}

}  // namespace q5
