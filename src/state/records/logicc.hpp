// LOGICC: switches, option flags, interpolation flags and initial-value flags.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct LOGICC {
  // whole-run words and flags (one-time set-up)
  Word RESTART_OUTPUT_WORD;                  // "      ON": restart files are written
  Word WITHDRAWAL_OUTPUT_WORD;               // "      ON": the withdrawal output is written
  Word TIME_SERIES_OUTPUT_WORD;              // "      ON": the time-series output is written
  Logical INTERNAL_WEIRS_PRESENT = false;    // INTERNAL_WEIR_COUNT >= 1
  Logical GATES_PRESENT = false;             // GATE_COUNT >= 1
  Logical PIPES_PRESENT = false;             // PIPE_COUNT >= 1
  Logical PUMPS_PRESENT = false;             // PUMP_COUNT >= 1
  Logical SPILLWAYS_PRESENT = false;         // SPILLWAY_COUNT >= 1
  Logical TRIBUTARIES_PRESENT = false;       // tributaries, or lateral structures releasing into a segment
  Logical WITHDRAWALS_PRESENT = false;       // withdrawals, or lateral structures
  Logical DERIVED_CONSTITUENTS_ON = false;   // some derived constituent is switched on for some water body
  Logical RESTART_OUT_FLAG = false;          // restart files are written
  Logical WITHDRAWAL_OUTPUT_ON = false;      // the withdrawal output is written
  Logical TIME_SERIES_OUTPUT_ON = false;     // the time-series output is written
  Logical ANY_ICE_CALCULATION = false;       // ice is computed in some water body
  Logical KINETICS_UPDATE_DUE = false;       // the kinetic rates are due in this step
  Logical DISSOLVED_OXYGEN_ON = false;       // dissolved oxygen is simulated
  Logical ZOOPLANKTON_ACTIVE = false;        // the zooplankton groups are simulated (first group's switch)
  Logical WQ_CONSTITUENTS_ACTIVE = false;    // some kinetic constituent is simulated
  Logical PHOSPHATE_ON = false;              // phosphate is simulated
  Logical NITROGEN_ON = false;               // ammonium or nitrate is simulated
  Logical SILICA_ON = false;                 // dissolved silica is simulated
  Logical TIC_FROM_PH = false;               // the inorganic-carbon values are given as pH
  Logical FLUX_TITLE_PENDING = false;        // the next kinetic-flux table is preceded by the title lines
  Logical BALANCE_FIRST_CALL = false;        // no volume warning written yet in this run
  Logical LAYER2_WARNING_WRITTEN = false;    // the layer-2 warning has been written in this run

  // whole-run switch read by the water density (set by the one-time set-up)
  Logical SUSPENDED_SOLIDS_DENSITY_ON = false;  // some suspended-solids group is simulated with water quality on: solids add to the density

  // initial state and grid form (control card #14) (WATER_BODY_COUNT)
  Array<Word, 1> WATER_TYPE_WORD{"WATER_TYPE_WORD"};  // "   FRESH" or "    SALT": selects the fresh-water or the seawater density terms

  // time-step limits (control card #11) (WATER_BODY_COUNT)
  Array<Word, 1> VISCOUS_LIMIT_WORD{"VISCOUS_LIMIT_WORD"};      // "      ON": the horizontal viscous term enters the stable time-step estimate
  Array<Word, 1> CELERITY_LIMIT_WORD{"CELERITY_LIMIT_WORD"};    // "      ON": the internal-wave celerity enters the stable time-step estimate
  Array<Word, 1> SURFACE_CHANGE_CHECK{"SURFACE_CHANGE_CHECK"};  // "      ON": every step the driver checks the relative change of the surface-layer thickness and

  // calculation switches (control cards #15 and #16) (WATER_BODY_COUNT)
  Array<Word, 1> VOLUME_BALANCE_WORD{"VOLUME_BALANCE_WORD"};                      // "      ON": the volume balance is computed (card #15)
  Array<Word, 1> ENERGY_BALANCE_WORD{"ENERGY_BALANCE_WORD"};                      // "      ON": the energy balance is computed (card #15)
  Array<Word, 1> MASS_BALANCE_WORD{"MASS_BALANCE_WORD"};                          // "      ON": the constituent mass balance is computed when water quality is on (card #15)
  Array<Word, 1> INFLOW_DENSITY_PLACEMENT_WORD{"INFLOW_DENSITY_PLACEMENT_WORD"};  // "      ON": inflows enter at the layers of equal density (card #15)
  Array<Word, 1> EVAPORATION_WORD{"EVAPORATION_WORD"};                            // "      ON": evaporation is computed (card #15)
  Array<Word, 1> PRECIPITATION_WORD{"PRECIPITATION_WORD"};                        // "      ON": precipitation input is used (card #15)
  Array<Word, 1> WIND_ACTIVE_WORD{"WIND_ACTIVE_WORD"};                            // "     OFF": no wind on the water body (card #16)
  Array<Word, 1> INFLOW_ACTIVE_WORD{"INFLOW_ACTIVE_WORD"};                        // "     OFF": inflows switched off (card #16)
  Array<Word, 1> OUTFLOW_ACTIVE_WORD{"OUTFLOW_ACTIVE_WORD"};                      // "     OFF": outflows switched off (card #16)
  Array<Word, 1> HEAT_EXCHANGE_ACTIVE_WORD{"HEAT_EXCHANGE_ACTIVE_WORD"};          // "     OFF": surface heat exchange switched off (card #16)

  // output switches and counts read from the control file (WATER_BODY_COUNT)
  Array<Word, 1> SNAPSHOT_OUTPUT_WORD{"SNAPSHOT_OUTPUT_WORD"};           // "      ON": the snapshot listing is written (card #66)
  Array<Word, 1> SCREEN_OUTPUT_WORD{"SCREEN_OUTPUT_WORD"};               // "      ON": the screen summary is written (card #73)
  Array<Word, 1> PROFILE_OUTPUT_WORD{"PROFILE_OUTPUT_WORD"};             // "      ON": the profile file is written (card #78)
  Array<Word, 1> SPREADSHEET_OUTPUT_WORD{"SPREADSHEET_OUTPUT_WORD"};     // "      ON": the spreadsheet file is written (card #85)
  Array<Word, 1> VECTOR_OUTPUT_WORD{"VECTOR_OUTPUT_WORD"};               // "      ON": the vector-plot file is written (card #92)
  Array<Word, 1> CONTOUR_OUTPUT_WORD{"CONTOUR_OUTPUT_WORD"};             // "      ON": the contour file is written (card #97)
  Array<Word, 1> CONTOUR_TECPLOT_WORD{"CONTOUR_TECPLOT_WORD"};           // third field of card #97: "      ON" gives the contour file the Tecplot layout instead of the
  Array<Word, 1> FLUX_OUTPUT_WORD{"FLUX_OUTPUT_WORD"};                   // "      ON": the kinetic-flux output is written, only when water quality is on (card #102)
  Array<Int, 1> SNAPSHOT_DATE_COUNT{"SNAPSHOT_DATE_COUNT"};              // number of snapshot dates and frequencies
  Array<Int, 1> SCREEN_DATE_COUNT{"SCREEN_DATE_COUNT"};                  // number of screen-summary dates and frequencies
  Array<Int, 1> PROFILE_DATE_COUNT{"PROFILE_DATE_COUNT"};                // number of profile dates and frequencies
  Array<Int, 1> SPREADSHEET_DATE_COUNT{"SPREADSHEET_DATE_COUNT"};        // number of spreadsheet dates and frequencies
  Array<Int, 1> VECTOR_DATE_COUNT{"VECTOR_DATE_COUNT"};                  // number of vector-plot dates and frequencies
  Array<Int, 1> CONTOUR_DATE_COUNT{"CONTOUR_DATE_COUNT"};                // number of contour dates and frequencies
  Array<Int, 1> FLUX_DATE_COUNT{"FLUX_DATE_COUNT"};                      // number of kinetic-flux output dates and frequencies
  Array<Int, 1> SNAPSHOT_SEGMENT_COUNT{"SNAPSHOT_SEGMENT_COUNT"};        // number of segments listed for the snapshot
  Array<Int, 1> PROFILE_SEGMENT_COUNT{"PROFILE_SEGMENT_COUNT"};          // number of segments listed for the profile output
  Array<Int, 1> SPREADSHEET_SEGMENT_COUNT{"SPREADSHEET_SEGMENT_COUNT"};  // number of segments listed for the spreadsheet output

  // output selections per water body
  Array<Word, 2> CONSTITUENT_OUTPUT_WORD{"CONSTITUENT_OUTPUT_WORD"};    // (CONSTITUENT_COUNT, WATER_BODY_COUNT) "      ON" writes the constituent in the water body's output files (card #130)
  Array<Word, 2> DERIVED_OUTPUT_WORD{"DERIVED_OUTPUT_WORD"};            // (DERIVED_CONSTITUENT_COUNT, WATER_BODY_COUNT) "      ON" computes and writes the derived constituent for the water body (cards #122-#123)
  Array<Word, 2> KINETIC_FLUX_OUTPUT_WORD{"KINETIC_FLUX_OUTPUT_WORD"};  // (KINETIC_FLUX_COUNT, WATER_BODY_COUNT) "      ON" accumulates and writes the kinetic flux for the water body (cards #124-#126)

  // per branch: boundary and connection flags (BRANCH_COUNT)
  Array<Logical, 1> UPSTREAM_EXTERNAL_HEAD{"UPSTREAM_EXTERNAL_HEAD"};             // UPSTREAM_HEAD_SEGMENT is -1: the upstream end is an external head boundary
  Array<Logical, 1> DOWNSTREAM_EXTERNAL_HEAD{"DOWNSTREAM_EXTERNAL_HEAD"};         // DOWNSTREAM_HEAD_SEGMENT is -1: the downstream end is an external head boundary
  Array<Logical, 1> UPSTREAM_INTERNAL_HEAD{"UPSTREAM_INTERNAL_HEAD"};             // UPSTREAM_HEAD_SEGMENT is 1 or more (internal head boundary)
  Array<Logical, 1> DOWNSTREAM_INTERNAL_HEAD{"DOWNSTREAM_INTERNAL_HEAD"};         // DOWNSTREAM_HEAD_SEGMENT is 1 or more (internal head boundary)
  Array<Logical, 1> UPSTREAM_HEAD_BOUNDARY{"UPSTREAM_HEAD_BOUNDARY"};             // UPSTREAM_HEAD_SEGMENT is not 0 (internal or external head at the upstream end)
  Array<Logical, 1> DOWNSTREAM_HEAD_BOUNDARY{"DOWNSTREAM_HEAD_BOUNDARY"};         // DOWNSTREAM_HEAD_SEGMENT is not 0 (internal or external head at the downstream end)
  Array<Logical, 1> UPSTREAM_NO_HEAD{"UPSTREAM_NO_HEAD"};                         // UPSTREAM_HEAD_SEGMENT is 0
  Array<Logical, 1> DOWNSTREAM_NO_HEAD{"DOWNSTREAM_NO_HEAD"};                     // DOWNSTREAM_HEAD_SEGMENT is 0
  Array<Logical, 1> UPSTREAM_INFLOW_BOUNDARY{"UPSTREAM_INFLOW_BOUNDARY"};         // BRANCH_UPSTREAM_INFLOW_CODE is 1 or more and the upstream end does not receive another branch's
  Array<Logical, 1> DOWNSTREAM_OUTFLOW_BOUNDARY{"DOWNSTREAM_OUTFLOW_BOUNDARY"};   // BRANCH_DOWNSTREAM_OUTFLOW_CODE is 1 or more
  Array<Logical, 1> UPSTREAM_INFLOW{"UPSTREAM_INFLOW"};                           // the upstream end takes an inflow
  Array<Logical, 1> STRUCTURE_OUTFLOW_ON{"STRUCTURE_OUTFLOW_ON"};                 // DOWNSTREAM_HEAD_SEGMENT is 0: the water leaves the branch through its outlet structures
  Array<Logical, 1> UPSTREAM_INTERNAL_FLOW{"UPSTREAM_INTERNAL_FLOW"};             // the branch's upstream inflow comes from another branch
  Array<Logical, 1> UPSTREAM_RECEIVES_BRANCH_OUTFLOW{"UPSTREAM_RECEIVES_BRANCH_OUTFLOW"};  // the negative upstream head segment names the last segment of another branch
  Array<Logical, 1> DOWNSTREAM_FLOWS_INTO_BRANCH{"DOWNSTREAM_FLOWS_INTO_BRANCH"};  // another branch's negative upstream head segment names this branch's last segment
  Array<Logical, 1> UPSTREAM_JOINS_BRANCH_END{"UPSTREAM_JOINS_BRANCH_END"};       // the upstream head segment is the last segment of another branch whose downstream head segment
  Array<Logical, 1> DISTRIBUTED_TRIBUTARY_ON{"DISTRIBUTED_TRIBUTARY_ON"};         // the branch has a distributed tributary (its option word on control card #63 is "      ON")

  // per water body (WATER_BODY_COUNT)
  Array<Logical, 1> FRESH_WATER{"FRESH_WATER"};                                   // water type word "   FRESH" on control card #14
  Array<Logical, 1> SALT_WATER{"SALT_WATER"};                                     // water type word "    SALT" on control card #14
  Array<Logical, 1> TRAPEZOIDAL_LAYERS{"TRAPEZOIDAL_LAYERS"};                     // layer shape word "    TRAP" on control card #14: cells have trapezoidal cross-sections
  Array<Logical, 1> VISCOUS_LIMIT_ON{"VISCOUS_LIMIT_ON"};                         // the horizontal viscous term enters the stable time-step estimate
  Array<Logical, 1> CELERITY_LIMIT_ON{"CELERITY_LIMIT_ON"};                       // the internal-wave celerity enters the stable time-step estimate
  Array<Logical, 1> INFLOW_DENSITY_PLACEMENT_ON{"INFLOW_DENSITY_PLACEMENT_ON"};   // the branch inflows are placed by density including their suspended solids
  Array<Logical, 1> TERM_BY_TERM_HEAT_EXCHANGE{"TERM_BY_TERM_HEAT_EXCHANGE"};     // heat-exchange word "    TERM" on control card #18
  Array<Logical, 1> SOLAR_RADIATION_FROM_FILE{"SOLAR_RADIATION_FROM_FILE"};       // solar-input word "      ON" on control card #18
  Array<Logical, 1> FETCH_CALCULATION_ON{"FETCH_CALCULATION_ON"};                 // fetch word "      ON" on control card #18
  Array<Logical, 1> UPWIND_TRANSPORT{"UPWIND_TRANSPORT"};                         // transport-scheme word "  UPWIND" on control card #20: upwind differencing
  Array<Logical, 1> ULTIMATE_LIMITER{"ULTIMATE_LIMITER"};                         // transport-scheme word "ULTIMATE" on control card #20
  Array<Logical, 1> MANNING_FRICTION{"MANNING_FRICTION"};                         // friction-type word "    MANN" on control card #21
  Array<Logical, 1> IMPLICIT_VERTICAL_VISCOSITY{"IMPLICIT_VERTICAL_VISCOSITY"};   // vertical-viscosity word "     IMP" on control card #22
  Array<Logical, 1> LIMITING_CELL_COUNT_OUTPUT_ON{"LIMITING_CELL_COUNT_OUTPUT_ON"};  // the first hydrodynamic output quantity is switched "      ON" for the water body on control
  Array<Logical, 1> EXTINCTION_FROM_FILE{"EXTINCTION_FROM_FILE"};                 // the water's light extinction is read from the water body's light-extinction file
  Array<Logical, 1> SEDIMENT_OUTPUT_ON{"SEDIMENT_OUTPUT_ON"};                     // the first-order sediment compartment is written to the outputs
  Array<Logical, 1> EXTERNAL_HEAD_PRESENT{"EXTERNAL_HEAD_PRESENT"};               // some branch of the water body has an external head boundary at either end
  Array<Logical, 1> INITIAL_SEDIMENT_UNIFORM{"INITIAL_SEDIMENT_UNIFORM"};         // set by the control-input reader, when water quality is on
  Array<Logical, 1> INITIAL_SEDIMENT_VERTICAL{"INITIAL_SEDIMENT_VERTICAL"};       // as above, initial value exactly -1: initial sediment from the vertical-profile file
  Array<Logical, 1> INITIAL_SEDIMENT_LONGITUDINAL{"INITIAL_SEDIMENT_LONGITUDINAL"};  // as above, initial value below -1: initial sediment from the longitudinal-profile file
  Array<Logical, 1> INITIAL_LABILE_BIOMASS_UNIFORM{"INITIAL_LABILE_BIOMASS_UNIFORM"};  // set by the control-input reader, when water quality is on
  Array<Logical, 1> INITIAL_LABILE_BIOMASS_VERTICAL{"INITIAL_LABILE_BIOMASS_VERTICAL"};  // as above, initial value exactly -1 (vertical-profile file)
  Array<Logical, 1> INITIAL_LABILE_BIOMASS_LONGITUDINAL{"INITIAL_LABILE_BIOMASS_LONGITUDINAL"};  // as above, initial value below -1 (longitudinal-profile file)
  Array<Logical, 1> INITIAL_REFRACTORY_BIOMASS_UNIFORM{"INITIAL_REFRACTORY_BIOMASS_UNIFORM"};  // the same three-way choice for the refractory standing biomass
  Array<Logical, 1> INITIAL_REFRACTORY_BIOMASS_VERTICAL{"INITIAL_REFRACTORY_BIOMASS_VERTICAL"};  // refractory standing biomass, initial value exactly -1
  Array<Logical, 1> INITIAL_REFRACTORY_BIOMASS_LONGITUDINAL{"INITIAL_REFRACTORY_BIOMASS_LONGITUDINAL"};  // refractory standing biomass, initial value below -1

  // per hydrodynamic output quantity (HYDRO_OUTPUT_COUNT, WATER_BODY_COUNT)
  Array<Logical, 2> HYDRO_OUTPUT_ON{"HYDRO_OUTPUT_ON"};  // the quantity is switched "      ON" for the water body on control card #65 (one-time set-up)

  // per constituent and water body (CONSTITUENT_COUNT, WATER_BODY_COUNT)
  Array<Logical, 2> INITIAL_CONSTITUENT_UNIFORM{"INITIAL_CONSTITUENT_UNIFORM"};   // initial concentration 0 or more, whether the constituent is switched on or not
  Array<Logical, 2> INITIAL_CONSTITUENT_VERTICAL{"INITIAL_CONSTITUENT_VERTICAL"};  // active constituent with initial concentration exactly -1 (vertical-profile file)
  Array<Logical, 2> INITIAL_CONSTITUENT_LONGITUDINAL{"INITIAL_CONSTITUENT_LONGITUDINAL"};  // active constituent with initial concentration below -1 (longitudinal-profile file)
  Array<Logical, 2> CONSTITUENT_OUTPUT_ON{"CONSTITUENT_OUTPUT_ON"};               // the constituent is shown in the water body's outputs

  // per water body (WATER_BODY_COUNT), indexed by JW: calculation switches
  Array<Logical, 1> VOLUME_BALANCE_ON{"VOLUME_BALANCE_ON"};                       // the volume balance is computed and tested
  Array<Logical, 1> ENERGY_BALANCE_ON{"ENERGY_BALANCE_ON"};                       // the energy (heat-content) balance is computed
  Array<Logical, 1> MASS_BALANCE_ON{"MASS_BALANCE_ON"};                           // the constituent mass balance is computed
  Array<Logical, 1> EVAPORATION_ON{"EVAPORATION_ON"};                             // evaporation is computed and removes volume and heat
  Array<Logical, 1> PRECIPITATION_ON{"PRECIPITATION_ON"};                         // precipitation is added over the surface of the water body's branches
  Array<Logical, 1> EVAPORATION_FREE_CONVECTION{"EVAPORATION_FREE_CONVECTION"};   // the evaporation wind function with the free-convection term is used instead of the
  Array<Logical, 1> ICE_CALCULATION_ON{"ICE_CALCULATION_ON"};                     // ice cover is computed
  Array<Logical, 1> ICE_DETAIL_ON{"ICE_DETAIL_ON"};                               // the detailed ice heat balance is used
  Array<Logical, 1> NO_INFLOW{"NO_INFLOW"};                                       // branch and tributary inflows of the water body are held at zero
  Array<Logical, 1> NO_OUTFLOW{"NO_OUTFLOW"};                                     // the outflows of the water body are held at zero
  Array<Logical, 1> NO_HEAT_EXCHANGE{"NO_HEAT_EXCHANGE"};                         // surface heat exchange is skipped
  Array<Logical, 1> NO_WIND{"NO_WIND"};                                           // the wind speed of the water body is held at zero
  Array<Logical, 1> SEDIMENT_ON{"SEDIMENT_ON"};                                   // the first-order sediment compartment is simulated
  Array<Logical, 1> LABILE_BIOMASS_ON{"LABILE_BIOMASS_ON"};                       // the labile standing-biomass stock is simulated
  Array<Logical, 1> REFRACTORY_BIOMASS_ON{"REFRACTORY_BIOMASS_ON"};               // the refractory standing-biomass stock is simulated
  Array<Logical, 1> PH_DERIVED_ON{"PH_DERIVED_ON"};                               // the pH and carbonate speciation runs for the water body
  Array<Logical, 1> EXTINCTION_INTERPOLATION_ON{"EXTINCTION_INTERPOLATION_ON"};   // the light-extinction series is interpolated in time
  Array<Logical, 1> METEOROLOGY_INTERPOLATION_ON{"METEOROLOGY_INTERPOLATION_ON"};  // the meteorological series is interpolated in time

  // per water body: output switches (WATER_BODY_COUNT)
  Array<Logical, 1> SNAPSHOT_OUTPUT_ON{"SNAPSHOT_OUTPUT_ON"};                     // the snapshot listing is written
  Array<Logical, 1> PROFILE_OUTPUT_ON{"PROFILE_OUTPUT_ON"};                       // the profile file is written
  Array<Logical, 1> VECTOR_OUTPUT_ON{"VECTOR_OUTPUT_ON"};                         // the vector-plot file is written
  Array<Logical, 1> CONTOUR_OUTPUT_ON{"CONTOUR_OUTPUT_ON"};                       // the contour file is written
  Array<Logical, 1> SPREADSHEET_OUTPUT_ON{"SPREADSHEET_OUTPUT_ON"};               // the spreadsheet (comma-separated) profile file is written
  Array<Logical, 1> SCREEN_OUTPUT_ON{"SCREEN_OUTPUT_ON"};                         // the driver writes a console line for the water body at its screen dates
  Array<Logical, 1> FLUX_OUTPUT_ON{"FLUX_OUTPUT_ON"};                             // the kinetic-flux output is written
  Array<Logical, 1> LABILE_BIOMASS_OUTPUT_ON{"LABILE_BIOMASS_OUTPUT_ON"};         // the labile standing-biomass stock is shown in the snapshot
  Array<Logical, 1> REFRACTORY_BIOMASS_OUTPUT_ON{"REFRACTORY_BIOMASS_OUTPUT_ON"};  // as LABILE_BIOMASS_OUTPUT_ON for the refractory stock

  // per water body: source of the initial temperature and profile files (set by INPUT) (WATER_BODY_COUNT)
  Array<Logical, 1> INITIAL_TEMPERATURE_UNIFORM{"INITIAL_TEMPERATURE_UNIFORM"};   // INITIAL_TEMPERATURE (card #14) is 0 or more
  Array<Logical, 1> INITIAL_TEMPERATURE_VERTICAL{"INITIAL_TEMPERATURE_VERTICAL"};  // INITIAL_TEMPERATURE is exactly -1
  Array<Logical, 1> INITIAL_TEMPERATURE_LONGITUDINAL{"INITIAL_TEMPERATURE_LONGITUDINAL"};  // INITIAL_TEMPERATURE is below -1
  Array<Logical, 1> VERTICAL_PROFILE_NEEDED{"VERTICAL_PROFILE_NEEDED"};           // some quantity of the water body takes its initial values from the vertical-profile file
  Array<Logical, 1> LONGITUDINAL_PROFILE_NEEDED{"LONGITUDINAL_PROFILE_NEEDED"};   // some quantity of the water body takes its initial values from the longitudinal-profile file

  // per water body: run state (WATER_BODY_COUNT)
  Array<Logical, 1> SURFACE_LAYER_CHANGED{"SURFACE_LAYER_CHANGED"};  // set by the surface-layer adjustment in every iteration

  // per derived constituent and water body (DERIVED_CONSTITUENT_COUNT, WATER_BODY_COUNT)
  Array<Logical, 2> DERIVED_OUTPUT_ON{"DERIVED_OUTPUT_ON"};  // the derived constituent is shown in the outputs of the water body

  // per hydrodynamic output quantity and water body (HYDRO_OUTPUT_COUNT, WATER_BODY_COUNT)
  Array<Word, 2> HYDRO_OUTPUT_WORD{"HYDRO_OUTPUT_WORD"};  // control card #65: "      ON" = the hydrodynamic quantity

  // per water body and epiphyton group (WATER_BODY_COUNT, EPIPHYTON_GROUP_DIM)
  Array<Logical, 2> EPIPHYTON_GROUP_ACTIVE{"EPIPHYTON_GROUP_ACTIVE"};             // the epiphyton group is simulated in the water body
  Array<Logical, 2> EPIPHYTON_OUTPUT_ON{"EPIPHYTON_OUTPUT_ON"};                   // the epiphyton group is shown in the outputs
  Array<Logical, 2> INITIAL_EPIPHYTON_UNIFORM{"INITIAL_EPIPHYTON_UNIFORM"};       // the group is "      ON" and INITIAL_EPIPHYTON is 0 or more
  Array<Logical, 2> INITIAL_EPIPHYTON_VERTICAL{"INITIAL_EPIPHYTON_VERTICAL"};     // the group is "      ON" and INITIAL_EPIPHYTON is exactly -1
  Array<Logical, 2> INITIAL_EPIPHYTON_LONGITUDINAL{"INITIAL_EPIPHYTON_LONGITUDINAL"};  // the group is "      ON" and INITIAL_EPIPHYTON is below -1

  // per branch (BRANCH_COUNT): interpolation of the branch series
  Array<Logical, 1> INFLOW_INTERPOLATION_ON{"INFLOW_INTERPOLATION_ON"};           // the branch inflow series is interpolated in time
  Array<Logical, 1> DISTRIBUTED_TRIBUTARY_INTERPOLATION_ON{"DISTRIBUTED_TRIBUTARY_INTERPOLATION_ON"};  // the distributed-tributary series of the branch is interpolated
  Array<Logical, 1> HEAD_INTERPOLATION_ON{"HEAD_INTERPOLATION_ON"};               // the external head elevations of the branch are interpolated

  // per outlet structure and branch (STRUCTURE_COUNT, BRANCH_COUNT)
  Array<Logical, 2> STRUCTURE_INTERPOLATION_ON{"STRUCTURE_INTERPOLATION_ON"};  // the outflow series of structure JS of the branch is interpolated

  // per withdrawal (WITHDRAWAL_COUNT) and per tributary (TRIBUTARY_COUNT)
  Array<Logical, 1> WITHDRAWAL_INTERPOLATION_ON{"WITHDRAWAL_INTERPOLATION_ON"};  // (WITHDRAWAL_COUNT) the withdrawal's flow series is interpolated
  Array<Logical, 1> TRIBUTARY_INTERPOLATION_ON{"TRIBUTARY_INTERPOLATION_ON"};    // (TRIBUTARY_COUNT) the tributary's series are interpolated

  // per constituent group
  Array<Logical, 1> SUSPENDED_SOLIDS_RESUSPENSION_ON{"SUSPENDED_SOLIDS_RESUSPENSION_ON"};  // (SUSPENDED_SOLIDS_COUNT) wind-wave resuspension is added for the suspended-solids group
  Array<Logical, 1> ALGAL_GROUP_ACTIVE{"ALGAL_GROUP_ACTIVE"};                     // (ALGAL_GROUP_COUNT) the algal group's constituent switch (CONSTITUENT_SWITCH, card #120) is "      ON"
  Array<Logical, 1> CBOD_GROUP_ACTIVE{"CBOD_GROUP_ACTIVE"};                       // (CBOD_GROUP_COUNT) the switch of the group's CBOD constituent is "      ON"
  Array<Logical, 1> CBOD_P_GROUP_ACTIVE{"CBOD_P_GROUP_ACTIVE"};                   // (CBOD_GROUP_COUNT) the switch of the group's CBOD phosphorus constituent is "      ON"
  Array<Logical, 1> CBOD_N_GROUP_ACTIVE{"CBOD_N_GROUP_ACTIVE"};                   // (CBOD_GROUP_COUNT) the switch of the group's CBOD nitrogen constituent is "      ON"

  template <class F>
  void for_each_array(F&& f) {
    f(WATER_TYPE_WORD);
    f(VISCOUS_LIMIT_WORD);
    f(CELERITY_LIMIT_WORD);
    f(SURFACE_CHANGE_CHECK);
    f(VOLUME_BALANCE_WORD);
    f(ENERGY_BALANCE_WORD);
    f(MASS_BALANCE_WORD);
    f(INFLOW_DENSITY_PLACEMENT_WORD);
    f(EVAPORATION_WORD);
    f(PRECIPITATION_WORD);
    f(WIND_ACTIVE_WORD);
    f(INFLOW_ACTIVE_WORD);
    f(OUTFLOW_ACTIVE_WORD);
    f(HEAT_EXCHANGE_ACTIVE_WORD);
    f(SNAPSHOT_OUTPUT_WORD);
    f(SCREEN_OUTPUT_WORD);
    f(PROFILE_OUTPUT_WORD);
    f(SPREADSHEET_OUTPUT_WORD);
    f(VECTOR_OUTPUT_WORD);
    f(CONTOUR_OUTPUT_WORD);
    f(CONTOUR_TECPLOT_WORD);
    f(FLUX_OUTPUT_WORD);
    f(SNAPSHOT_DATE_COUNT);
    f(SCREEN_DATE_COUNT);
    f(PROFILE_DATE_COUNT);
    f(SPREADSHEET_DATE_COUNT);
    f(VECTOR_DATE_COUNT);
    f(CONTOUR_DATE_COUNT);
    f(FLUX_DATE_COUNT);
    f(SNAPSHOT_SEGMENT_COUNT);
    f(PROFILE_SEGMENT_COUNT);
    f(SPREADSHEET_SEGMENT_COUNT);
    f(CONSTITUENT_OUTPUT_WORD);
    f(DERIVED_OUTPUT_WORD);
    f(KINETIC_FLUX_OUTPUT_WORD);
    f(UPSTREAM_EXTERNAL_HEAD);
    f(DOWNSTREAM_EXTERNAL_HEAD);
    f(UPSTREAM_INTERNAL_HEAD);
    f(DOWNSTREAM_INTERNAL_HEAD);
    f(UPSTREAM_HEAD_BOUNDARY);
    f(DOWNSTREAM_HEAD_BOUNDARY);
    f(UPSTREAM_NO_HEAD);
    f(DOWNSTREAM_NO_HEAD);
    f(UPSTREAM_INFLOW_BOUNDARY);
    f(DOWNSTREAM_OUTFLOW_BOUNDARY);
    f(UPSTREAM_INFLOW);
    f(STRUCTURE_OUTFLOW_ON);
    f(UPSTREAM_INTERNAL_FLOW);
    f(UPSTREAM_RECEIVES_BRANCH_OUTFLOW);
    f(DOWNSTREAM_FLOWS_INTO_BRANCH);
    f(UPSTREAM_JOINS_BRANCH_END);
    f(DISTRIBUTED_TRIBUTARY_ON);
    f(FRESH_WATER);
    f(SALT_WATER);
    f(TRAPEZOIDAL_LAYERS);
    f(VISCOUS_LIMIT_ON);
    f(CELERITY_LIMIT_ON);
    f(INFLOW_DENSITY_PLACEMENT_ON);
    f(TERM_BY_TERM_HEAT_EXCHANGE);
    f(SOLAR_RADIATION_FROM_FILE);
    f(FETCH_CALCULATION_ON);
    f(UPWIND_TRANSPORT);
    f(ULTIMATE_LIMITER);
    f(MANNING_FRICTION);
    f(IMPLICIT_VERTICAL_VISCOSITY);
    f(LIMITING_CELL_COUNT_OUTPUT_ON);
    f(EXTINCTION_FROM_FILE);
    f(SEDIMENT_OUTPUT_ON);
    f(EXTERNAL_HEAD_PRESENT);
    f(INITIAL_SEDIMENT_UNIFORM);
    f(INITIAL_SEDIMENT_VERTICAL);
    f(INITIAL_SEDIMENT_LONGITUDINAL);
    f(INITIAL_LABILE_BIOMASS_UNIFORM);
    f(INITIAL_LABILE_BIOMASS_VERTICAL);
    f(INITIAL_LABILE_BIOMASS_LONGITUDINAL);
    f(INITIAL_REFRACTORY_BIOMASS_UNIFORM);
    f(INITIAL_REFRACTORY_BIOMASS_VERTICAL);
    f(INITIAL_REFRACTORY_BIOMASS_LONGITUDINAL);
    f(HYDRO_OUTPUT_ON);
    f(INITIAL_CONSTITUENT_UNIFORM);
    f(INITIAL_CONSTITUENT_VERTICAL);
    f(INITIAL_CONSTITUENT_LONGITUDINAL);
    f(CONSTITUENT_OUTPUT_ON);
    f(VOLUME_BALANCE_ON);
    f(ENERGY_BALANCE_ON);
    f(MASS_BALANCE_ON);
    f(EVAPORATION_ON);
    f(PRECIPITATION_ON);
    f(EVAPORATION_FREE_CONVECTION);
    f(ICE_CALCULATION_ON);
    f(ICE_DETAIL_ON);
    f(NO_INFLOW);
    f(NO_OUTFLOW);
    f(NO_HEAT_EXCHANGE);
    f(NO_WIND);
    f(SEDIMENT_ON);
    f(LABILE_BIOMASS_ON);
    f(REFRACTORY_BIOMASS_ON);
    f(PH_DERIVED_ON);
    f(EXTINCTION_INTERPOLATION_ON);
    f(METEOROLOGY_INTERPOLATION_ON);
    f(SNAPSHOT_OUTPUT_ON);
    f(PROFILE_OUTPUT_ON);
    f(VECTOR_OUTPUT_ON);
    f(CONTOUR_OUTPUT_ON);
    f(SPREADSHEET_OUTPUT_ON);
    f(SCREEN_OUTPUT_ON);
    f(FLUX_OUTPUT_ON);
    f(LABILE_BIOMASS_OUTPUT_ON);
    f(REFRACTORY_BIOMASS_OUTPUT_ON);
    f(INITIAL_TEMPERATURE_UNIFORM);
    f(INITIAL_TEMPERATURE_VERTICAL);
    f(INITIAL_TEMPERATURE_LONGITUDINAL);
    f(VERTICAL_PROFILE_NEEDED);
    f(LONGITUDINAL_PROFILE_NEEDED);
    f(SURFACE_LAYER_CHANGED);
    f(DERIVED_OUTPUT_ON);
    f(HYDRO_OUTPUT_WORD);
    f(EPIPHYTON_GROUP_ACTIVE);
    f(EPIPHYTON_OUTPUT_ON);
    f(INITIAL_EPIPHYTON_UNIFORM);
    f(INITIAL_EPIPHYTON_VERTICAL);
    f(INITIAL_EPIPHYTON_LONGITUDINAL);
    f(INFLOW_INTERPOLATION_ON);
    f(DISTRIBUTED_TRIBUTARY_INTERPOLATION_ON);
    f(HEAD_INTERPOLATION_ON);
    f(STRUCTURE_INTERPOLATION_ON);
    f(WITHDRAWAL_INTERPOLATION_ON);
    f(TRIBUTARY_INTERPOLATION_ON);
    f(SUSPENDED_SOLIDS_RESUSPENSION_ON);
    f(ALGAL_GROUP_ACTIVE);
    f(CBOD_GROUP_ACTIVE);
    f(CBOD_P_GROUP_ACTIVE);
    f(CBOD_N_GROUP_ACTIVE);
  }
};

}  // namespace q5
