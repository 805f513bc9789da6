// KINETIC: water-quality kinetics: concentrations, kinetic sources and fluxes, coefficients per group.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

// Process planes of ALGAE_PROCESS_RATES and EPIPHYTON_PROCESS_RATES: growth, respiration,
// excretion, mortality, settling (algae) or burial (epiphyton).
inline constexpr Int PROCESS_RATE_COUNT = 5;

struct KINETIC {
  // active constituents and the named kinetic-flux positions (one-time set-up)
  Int ACTIVE_CONSTITUENT_COUNT = 0;          // entries of ACTIVE_CONSTITUENT_LIST
  Int FLUX_INDEX_PO4_SEDIMENT_DECAY = 0;     // 12
  Int FLUX_INDEX_PO4_SOD_RELEASE = 0;        // 13
  Int FLUX_INDEX_NH4_SEDIMENT_DECAY = 0;     // 25
  Int FLUX_INDEX_NH4_SOD_RELEASE = 0;        // 26

  // pH buffering ("pH_buffering.npt", read at the end of the control input); the arrays
  // are created by its reader only when water quality is on and the file exists
  Logical PH_BUFFERING_FILE_EXISTS = false;  // "pH_buffering.npt" exists
  Logical PH_BUFFERING_ON = false;           // pH by the buffered method instead of the plain one
  Logical ALKALINITY_KINETICS_ON = false;    // alkalinity changes with the nutrient processes
  Logical AMMONIA_BUFFERING_ON = false;      // ammonia takes part in the buffering
  Logical PHOSPHATE_BUFFERING_ON = false;    // phosphate takes part in the buffering
  Logical OM_BUFFERING_ON = false;           // the organic-acid sites take part in the buffering
  Logical POM_BUFFERING_ON = false;          // particulate organic matter joins the organic-acid term
  Word PH_BUFFERING_WORD;                    // "      ON": PH_BUFFERING_ON
  Word ALKALINITY_KINETICS_WORD;             // "      ON": ALKALINITY_KINETICS_ON
  Word AMMONIA_BUFFERING_WORD;               // "      ON": AMMONIA_BUFFERING_ON
  Word PHOSPHATE_BUFFERING_WORD;             // "      ON": PHOSPHATE_BUFFERING_ON
  Word OM_BUFFERING_WORD;                    // "      ON": OM_BUFFERING_ON
  Word POM_BUFFERING_WORD;                   // "      ON" (with OM_BUFFERING_ON): POM_BUFFERING_ON
  Word OM_BUFFER_TYPE;                       // "    DIST" (groups spread over 27 sites) or " MONO   " (one site per group)
  Int OM_BUFFER_GROUP_COUNT = 0;             // groups of acid sites
  Int OM_BUFFER_SITE_COUNT = 0;              // sites: 27 for "    DIST", else the group count; 0 without organic-matter buffering
  Array<Real, 1> OM_BUFFER_GROUP_SITE_DENSITY{"OM_BUFFER_GROUP_SITE_DENSITY"};  // (OM_BUFFER_GROUP_COUNT) site density of the group (made non-negative)
  Array<Real, 1> OM_BUFFER_GROUP_PKA{"OM_BUFFER_GROUP_PKA"};                    // (OM_BUFFER_GROUP_COUNT) pKa of the group
  Array<Real, 1> OM_BUFFER_GROUP_PKA_STD_DEV{"OM_BUFFER_GROUP_PKA_STD_DEV"};    // (OM_BUFFER_GROUP_COUNT) standard deviation of the group's pKa ("    DIST")
  Array<Real, 1> OM_BUFFER_SITE_DENSITY{"OM_BUFFER_SITE_DENSITY"};              // (OM_BUFFER_SITE_COUNT) site density, in the unit of the group densities
  Array<Real, 1> OM_BUFFER_SITE_PKA{"OM_BUFFER_SITE_PKA"};                      // (OM_BUFFER_SITE_COUNT) pKa of the site
  Array<Real, 1> OM_BUFFER_SITE_WEIGHT{"OM_BUFFER_SITE_WEIGHT"};                // (27, "    DIST" only) work list of the spreading

  // per layer, segment and constituent (LAYER_COUNT, SEGMENT_COUNT, CONSTITUENT_COUNT)
  Array<Real, 3> KINETIC_SOURCE_SINK{"KINETIC_SOURCE_SINK"};              // net kinetic source or sink of each constituent in each cell (g/m3/s)
  Array<Real, 3> CONCENTRATION_NEW{"CONCENTRATION_NEW"};                  // concentration of each constituent at the new time level (g/m3)
  Array<Real, 3> CONCENTRATION_NONNEGATIVE{"CONCENTRATION_NONNEGATIVE"};  // copy of CONCENTRATION_NEW with negative values replaced by 0, made by the end-of-step update

  // per layer, segment and derived constituent (LAYER_COUNT, SEGMENT_COUNT, DERIVED_CONSTITUENT_COUNT)
  Array<Real, 3> DERIVED_CONSTITUENT_VALUES{"DERIVED_CONSTITUENT_VALUES"};  // value of each derived constituent in each cell

  // per layer, segment and kinetic flux (LAYER_COUNT, SEGMENT_COUNT, KINETIC_FLUX_COUNT)
  // with water quality on; without it (0, 0, KINETIC_FLUX_COUNT): created at the
  // end of the control input, once CONSTITUENTS_ON is known (create_kinetic_flux_arrays).
  // The restart file keeps its record lengths whatever the switch: its writer
  // writes KINETIC_FLUX_CELL_SUMS (record 13) at (LAYER_COUNT, SEGMENT_COUNT,
  // KINETIC_FLUX_COUNT), as zeros when the array is empty, and its reader reads
  // it at those extents, storing nothing when the array is empty.
  Array<Real, 3> KINETIC_FLUX{"KINETIC_FLUX"};                      // rate of each of the 139 kinetic fluxes in each cell (g/m3/s)
  Array<Real, 3> KINETIC_FLUX_CELL_SUMS{"KINETIC_FLUX_CELL_SUMS"};  // accumulated amount of each flux in each cell

  // per layer, segment and algal group (LAYER_COUNT, SEGMENT_COUNT, ALGAL_GROUP_COUNT)
  Array<Real, 3> ALLIM{"ALLIM"};                                      // light limitation of algal growth
  Array<Real, 3> APLIM{"APLIM"};                                      // phosphorus limitation of algal growth (dissolved phosphate against the group's half-saturation)
  Array<Real, 3> ANLIM{"ANLIM"};                                      // nitrogen limitation of algal growth (ammonium plus nitrate against the group's half-saturation)
  Array<Real, 3> ALGAL_SILICA_LIMITATION{"ALGAL_SILICA_LIMITATION"};  // silica limitation of algal growth

  // per layer, segment and epiphyton group (LAYER_COUNT, SEGMENT_COUNT, EPIPHYTON_GROUP_COUNT)
  Array<Real, 3> EPIPHYTON_LIGHT_LIMITATION{"EPIPHYTON_LIGHT_LIMITATION"};        // light limitation of epiphyton growth
  Array<Real, 3> EPIPHYTON_PHOSPHORUS_LIMITATION{"EPIPHYTON_PHOSPHORUS_LIMITATION"};  // phosphorus limitation of epiphyton growth
  Array<Real, 3> EPIPHYTON_NITROGEN_LIMITATION{"EPIPHYTON_NITROGEN_LIMITATION"};  // nitrogen limitation of epiphyton growth
  Array<Real, 3> EPIPHYTON_SILICA_LIMITATION{"EPIPHYTON_SILICA_LIMITATION"};      // silica limitation of epiphyton growth

  // per layer, segment and CBOD group (LAYER_COUNT, SEGMENT_COUNT, CBOD_GROUP_COUNT)
  Array<Real, 3> CBOD_DECAY_RATE{"CBOD_DECAY_RATE"};  // decay rate of each CBOD group in each cell (1/s)

  // per layer, segment, group and process (LAYER_COUNT, SEGMENT_COUNT, group count, 5)
  Array<Real, 4> ALGAE_PROCESS_RATES{"ALGAE_PROCESS_RATES"};          // (LAYER_COUNT, SEGMENT_COUNT, ALGAL_GROUP_COUNT, 5) algal process rates per cell and algal group (1/s)
  Array<Real, 4> EPIPHYTON_PROCESS_RATES{"EPIPHYTON_PROCESS_RATES"};  // (LAYER_COUNT, SEGMENT_COUNT, EPIPHYTON_GROUP_COUNT, 5) epiphyton process rates per cell and epiphyton group (1/s, group extent EPIPHYTON_GROUP_COUNT)

  // per water body and kinetic flux (WATER_BODY_COUNT, KINETIC_FLUX_COUNT)
  Array<Real, 2> KINETIC_FLUX_WATER_BODY_SUM{"KINETIC_FLUX_WATER_BODY_SUM"};  // each flux summed over the cells of the water body for the flux output

  // sediment compartment (WATER_BODY_COUNT)
  Array<Word, 1> SEDIMENT_COMPARTMENT_WORD{"SEDIMENT_COMPARTMENT_WORD"};          // "      ON": the first-order sediment compartment is simulated
  Array<Word, 1> SEDIMENT_OUTPUT_WORD{"SEDIMENT_OUTPUT_WORD"};                    // "      ON": the sediment is written to the outputs
  Array<Real, 1> INITIAL_SEDIMENT{"INITIAL_SEDIMENT"};                            // initial sediment
  Array<Real, 1> SEDIMENT_DECAY_RATE{"SEDIMENT_DECAY_RATE"};                      // first-order sediment decay rate (1/day, then 1/s)
  Array<Real, 1> SEDIMENT_DOWNSLOPE_TRANSFER_RATE{"SEDIMENT_DOWNSLOPE_TRANSFER_RATE"};  // rate at which sediment moves from the sloping part of a cell to the cell below (1/day, then 1/s)
  Array<Real, 1> SOD_MULTIPLIER{"SOD_MULTIPLIER"};                                // multiplier of the zero-order sediment oxygen demand of every segment of the water body
  Array<Real, 1> INITIAL_SEDIMENT_MULTIPLIER{"INITIAL_SEDIMENT_MULTIPLIER"};      // multiplier of the initial first-order sediment of the water body's segments
  Array<Real, 1> SEDIMENT_BURIAL_RATE{"SEDIMENT_BURIAL_RATE"};                    // burial rate of the first-order sediment (1/day, then 1/s)
  Array<Word, 1> SEDIMENT_DECAY_RATE_UPDATE_SWITCH{"SEDIMENT_DECAY_RATE_UPDATE_SWITCH"};  // "      ON": the sediment decay rate is updated by mass weighting every step

  // standing biomass (WATER_BODY_COUNT)
  Array<Word, 1> LABILE_BIOMASS_WORD{"LABILE_BIOMASS_WORD"};                      // "      ON": labile standing biomass is simulated
  Array<Word, 1> LABILE_BIOMASS_OUTPUT_WORD{"LABILE_BIOMASS_OUTPUT_WORD"};        // "      ON": labile standing biomass is written to the outputs
  Array<Real, 1> INITIAL_LABILE_BIOMASS{"INITIAL_LABILE_BIOMASS"};                // initial labile standing biomass (same convention as INITIAL_SEDIMENT)
  Array<Real, 1> LABILE_STANDING_BIOMASS_DECAY_RATE{"LABILE_STANDING_BIOMASS_DECAY_RATE"};  // decay rate of the labile standing biomass (1/day, then 1/s)
  Array<Word, 1> REFRACTORY_BIOMASS_WORD{"REFRACTORY_BIOMASS_WORD"};              // "      ON": refractory standing biomass is simulated
  Array<Word, 1> REFRACTORY_BIOMASS_OUTPUT_WORD{"REFRACTORY_BIOMASS_OUTPUT_WORD"};  // "      ON": refractory standing biomass is written to the outputs
  Array<Real, 1> INITIAL_REFRACTORY_BIOMASS{"INITIAL_REFRACTORY_BIOMASS"};        // initial refractory standing biomass (same convention)
  Array<Real, 1> REFRACTORY_STANDING_BIOMASS_DECAY_RATE{"REFRACTORY_STANDING_BIOMASS_DECAY_RATE"};  // decay rate of the refractory standing biomass (1/day, then 1/s)
  Logical STANDING_BIOMASS_FILE_PRESENT = false;  // "q5_turven.npt" exists: the standing stocks take part in the kinetics

  // balances: the volume error and the two energies are recomputed by the balances (WATER_BODY_COUNT)
  Array<Real, 1> SED_SOD_P_RELEASE{"SED_SOD_P_RELEASE"};            // cumulative phosphorus released by sediment and sediment oxygen demand (kg)
  Array<Real, 1> SED_SOD_N_RELEASE{"SED_SOD_N_RELEASE"};            // cumulative nitrogen released by sediment and sediment oxygen demand (kg)
  Array<Real, 1> OutflowTP{"OutflowTP"};                            // cumulative total phosphorus leaving through outlet structures (kg)
  Array<Real, 1> TributaryTP{"TributaryTP"};                        // cumulative total phosphorus brought by tributaries (kg)
  Array<Real, 1> DistributedTributaryTP{"DistributedTributaryTP"};  // cumulative total phosphorus brought by distributed tributaries (kg)
  Array<Real, 1> WithdrawalTP{"WithdrawalTP"};                      // cumulative total phosphorus removed by withdrawals (kg)
  Array<Real, 1> PrecipitationTP{"PrecipitationTP"};                // cumulative total phosphorus brought by precipitation (kg)
  Array<Real, 1> InflowTP{"InflowTP"};                              // cumulative total phosphorus brought by branch inflows (kg)
  Array<Real, 1> OutflowTN{"OutflowTN"};                            // cumulative total nitrogen leaving through outlet structures (kg)
  Array<Real, 1> TributaryTN{"TributaryTN"};                        // cumulative total nitrogen brought by tributaries (kg)
  Array<Real, 1> DistributedTributaryTN{"DistributedTributaryTN"};  // cumulative total nitrogen brought by distributed tributaries (kg)
  Array<Real, 1> WithdrawalTN{"WithdrawalTN"};                      // cumulative total nitrogen removed by withdrawals (kg)
  Array<Real, 1> PrecipitationTN{"PrecipitationTN"};                // cumulative total nitrogen brought by precipitation (kg)
  Array<Real, 1> InflowTN{"InflowTN"};                              // cumulative total nitrogen brought by branch inflows (kg)

  // dissolved and particulate organic matter (per water body, cards #177-#180) (WATER_BODY_COUNT)
  Array<Real, 1> LDOM_DECAY_RATE{"LDOM_DECAY_RATE"};                              // decay rate of labile dissolved organic matter, per day (card #177)
  Array<Real, 1> RDOM_DECAY_RATE{"RDOM_DECAY_RATE"};                              // decay rate of refractory dissolved organic matter, per day (card #177)
  Array<Real, 1> LDOM_TO_RDOM_RATE{"LDOM_TO_RDOM_RATE"};                          // conversion rate of labile to refractory dissolved organic matter, per day (card #177)
  Array<Real, 1> LPOM_DECAY_RATE{"LPOM_DECAY_RATE"};                              // decay rate of labile particulate organic matter, per day (card #178)
  Array<Real, 1> RPOM_DECAY_RATE{"RPOM_DECAY_RATE"};                              // decay rate of refractory particulate organic matter, per day (card #178)
  Array<Real, 1> LPOM_TO_RPOM_RATE{"LPOM_TO_RPOM_RATE"};                          // conversion rate of labile to refractory particulate organic matter, per day (card #178)
  Array<Real, 1> POM_SETTLING_VELOCITY{"POM_SETTLING_VELOCITY"};                  // settling velocity of particulate organic matter and its phosphorus and nitrogen
  Array<Real, 1> ORGANIC_MATTER_P_FRACTION{"ORGANIC_MATTER_P_FRACTION"};          // phosphorus content of organic matter (card #179)
  Array<Real, 1> ORGANIC_MATTER_N_FRACTION{"ORGANIC_MATTER_N_FRACTION"};          // nitrogen content of organic matter (card #179)
  Array<Real, 1> ORGANIC_MATTER_C_FRACTION{"ORGANIC_MATTER_C_FRACTION"};          // carbon content of organic matter (card #179)
  Array<Real, 1> ORGANIC_MATTER_SI_FRACTION{"ORGANIC_MATTER_SI_FRACTION"};        // silica content of organic matter (card #179)
  Array<Real, 1> ORGANIC_MATTER_TEMPERATURE_T1{"ORGANIC_MATTER_TEMPERATURE_T1"};  // lower temperature of the organic-matter decay curve (degrees C) (card #180)
  Array<Real, 1> ORGANIC_MATTER_TEMPERATURE_T2{"ORGANIC_MATTER_TEMPERATURE_T2"};  // upper temperature of that curve (card #180)
  Array<Real, 1> ORGANIC_MATTER_TEMPERATURE_K1{"ORGANIC_MATTER_TEMPERATURE_K1"};  // rate multiplier at T1 (card #180)
  Array<Real, 1> ORGANIC_MATTER_TEMPERATURE_K2{"ORGANIC_MATTER_TEMPERATURE_K2"};  // rate multiplier at T2 (card #180)

  // nutrients, silica, iron and inorganic carbon (per water body, cards #183-#190) (WATER_BODY_COUNT)
  Array<Real, 1> PO4_SEDIMENT_RELEASE_FRACTION{"PO4_SEDIMENT_RELEASE_FRACTION"};  // phosphate release as a fraction of the sediment oxygen demand under anaerobic conditions
  Array<Real, 1> PO4_PARTITION_COEFFICIENT{"PO4_PARTITION_COEFFICIENT"};          // partition coefficient of phosphate sorption onto suspended solids and iron (card #183)
  Array<Real, 1> NH4_SEDIMENT_RELEASE_FRACTION{"NH4_SEDIMENT_RELEASE_FRACTION"};  // ammonium release as a fraction of the sediment oxygen demand under anaerobic conditions
  Array<Real, 1> NH4_DECAY_RATE{"NH4_DECAY_RATE"};                                // nitrification rate of ammonium, per day (card #184)
  Array<Real, 1> NITRIFICATION_TEMPERATURE_T1{"NITRIFICATION_TEMPERATURE_T1"};    // lower temperature of the nitrification curve (card #185)
  Array<Real, 1> NITRIFICATION_TEMPERATURE_T2{"NITRIFICATION_TEMPERATURE_T2"};    // upper temperature of the nitrification curve (card #185)
  Array<Real, 1> NITRIFICATION_TEMPERATURE_K1{"NITRIFICATION_TEMPERATURE_K1"};    // rate multiplier at T1 (card #185)
  Array<Real, 1> NITRIFICATION_TEMPERATURE_K2{"NITRIFICATION_TEMPERATURE_K2"};    // rate multiplier at T2 (card #185)
  Array<Real, 1> NO3_DECAY_RATE{"NO3_DECAY_RATE"};                                // denitrification rate of nitrate, per day (card #186)
  Array<Real, 1> NO3_SEDIMENT_UPTAKE_RATE{"NO3_SEDIMENT_UPTAKE_RATE"};            // sediment uptake velocity of nitrate, per day (card #186)
  Array<Real, 1> NO3_SEDIMENT_FRACTION{"NO3_SEDIMENT_FRACTION"};                  // fraction of the nitrate taken up by the sediment that enters the sediment nitrogen compartment
  Array<Real, 1> DENITRIFICATION_TEMPERATURE_T1{"DENITRIFICATION_TEMPERATURE_T1"};  // lower temperature of the denitrification curve (card #187)
  Array<Real, 1> DENITRIFICATION_TEMPERATURE_T2{"DENITRIFICATION_TEMPERATURE_T2"};  // upper temperature of the denitrification curve (card #187)
  Array<Real, 1> DENITRIFICATION_TEMPERATURE_K1{"DENITRIFICATION_TEMPERATURE_K1"};  // rate multiplier at T1 (card #187)
  Array<Real, 1> DENITRIFICATION_TEMPERATURE_K2{"DENITRIFICATION_TEMPERATURE_K2"};  // rate multiplier at T2 (card #187)
  Array<Real, 1> DSI_SEDIMENT_RELEASE_FRACTION{"DSI_SEDIMENT_RELEASE_FRACTION"};  // dissolved silica release as a fraction of the sediment oxygen demand under anaerobic conditions
  Array<Real, 1> PBSI_SETTLING_VELOCITY{"PBSI_SETTLING_VELOCITY"};                // settling velocity of particulate biogenic silica, per day (card #188)
  Array<Real, 1> PBSI_DECAY_RATE{"PBSI_DECAY_RATE"};                              // dissolution rate of particulate biogenic silica, per day (card #188)
  Array<Real, 1> DSI_PARTITION_COEFFICIENT{"DSI_PARTITION_COEFFICIENT"};          // partition coefficient of dissolved silica onto settling suspended solids (card #188)
  Array<Real, 1> FE_SEDIMENT_RELEASE_FRACTION{"FE_SEDIMENT_RELEASE_FRACTION"};    // iron release as a fraction of the sediment oxygen demand under anaerobic conditions (card #189)
  Array<Real, 1> FE_SETTLING_VELOCITY{"FE_SETTLING_VELOCITY"};                    // settling velocity of particulate iron, per day (card #189)
  Array<Real, 1> TIC_SEDIMENT_RELEASE_FRACTION{"TIC_SEDIMENT_RELEASE_FRACTION"};  // inorganic carbon released per unit of sediment oxygen demand (card #190)

  // oxygen ratios and sediment temperature curve (per water body, cards #191 and #198) (WATER_BODY_COUNT)
  Array<Real, 1> NITRIFICATION_OXYGEN_RATIO{"NITRIFICATION_OXYGEN_RATIO"};    // oxygen consumed per unit of ammonium nitrified (card #191)
  Array<Real, 1> ORGANIC_MATTER_OXYGEN_RATIO{"ORGANIC_MATTER_OXYGEN_RATIO"};  // oxygen consumed per unit of organic matter decayed
  Array<Real, 1> SEDIMENT_TEMPERATURE_T1{"SEDIMENT_TEMPERATURE_T1"};          // lower temperature of the sediment decay curve (card #198)
  Array<Real, 1> SEDIMENT_TEMPERATURE_T2{"SEDIMENT_TEMPERATURE_T2"};          // upper temperature of the sediment decay curve (card #198)
  Array<Real, 1> SEDIMENT_TEMPERATURE_K1{"SEDIMENT_TEMPERATURE_K1"};          // rate multiplier at T1 (card #198)
  Array<Real, 1> SEDIMENT_TEMPERATURE_K2{"SEDIMENT_TEMPERATURE_K2"};          // rate multiplier at T2 (card #198)

  // reaeration (per water body, card #200) (WATER_BODY_COUNT)
  Array<Word, 1> WATER_BODY_TYPE{"WATER_BODY_TYPE"};                    // family of the reaeration formula: "   RIVER", "    LAKE" or " ESTUARY"
  Array<Int, 1> REAERATION_EQUATION{"REAERATION_EQUATION"};             // number of the reaeration formula within that family
  Array<Real, 1> REAERATION_COEFFICIENT_1{"REAERATION_COEFFICIENT_1"};  // first coefficient of the user-defined reaeration formula
  Array<Real, 1> REAERATION_COEFFICIENT_2{"REAERATION_COEFFICIENT_2"};  // second coefficient of the user-defined reaeration formula
  Array<Real, 1> REAERATION_COEFFICIENT_3{"REAERATION_COEFFICIENT_3"};  // third coefficient of the user-defined reaeration formula
  Array<Real, 1> REAERATION_COEFFICIENT_4{"REAERATION_COEFFICIENT_4"};  // fourth coefficient of the user-defined reaeration formula

  // oxygen limitation (card #196)
  Real OXYGEN_HALF_SATURATION = 0.0;  // half-saturation of the aerobic factor DO / (DO + value) (g/m3); 0 on the card becomes 0.01

  // generic constituents (GENERIC_CONSTITUENT_COUNT, card #143)
  Array<Real, 1> GENERIC_TEMPERATURE_COEFFICIENT{"GENERIC_TEMPERATURE_COEFFICIENT"};  // temperature coefficient theta of the decay rates (rate x theta raised to (T - 20))
  Array<Real, 1> GENERIC_ZERO_ORDER_DECAY_RATE{"GENERIC_ZERO_ORDER_DECAY_RATE"};  // zero-order decay rate, per day
  Array<Real, 1> GENERIC_FIRST_ORDER_DECAY_RATE{"GENERIC_FIRST_ORDER_DECAY_RATE"};  // first-order decay rate, per day
  Array<Real, 1> GENERIC_SETTLING_VELOCITY{"GENERIC_SETTLING_VELOCITY"};          // settling velocity, per day
  Array<Real, 1> GENERIC_LIGHT_DECAY_RATE{"GENERIC_LIGHT_DECAY_RATE"};            // decay rate per unit of mean light in the layer
  Array<Real, 1> GENERIC_GAS_EXCHANGE_FACTOR{"GENERIC_GAS_EXCHANGE_FACTOR"};      // multiplier of the reaeration coefficient for surface gas exchange of the constituent
  Array<Real, 1> GENERIC_EQUILIBRIUM_CONCENTRATION{"GENERIC_EQUILIBRIUM_CONCENTRATION"};  // equilibrium concentration of the surface gas exchange (g/m3)

  // suspended-solids groups (SUSPENDED_SOLIDS_COUNT, card #144)
  Array<Real, 1> SUSPENDED_SOLIDS_SETTLING_VELOCITY{"SUSPENDED_SOLIDS_SETTLING_VELOCITY"};  // settling velocity of the group, per day
  Array<Word, 1> SUSPENDED_SOLIDS_RESUSPENSION_WORD{"SUSPENDED_SOLIDS_RESUSPENSION_WORD"};  // "      ON": wind-wave resuspension of the group, when water quality is on
  Array<Real, 1> SUSPENDED_SOLIDS_CRITICAL_SHEAR{"SUSPENDED_SOLIDS_CRITICAL_SHEAR"};  // critical shear stress of resuspension

  // CBOD groups (CBOD_GROUP_COUNT, cards #181 and #182)
  Array<Real, 1> CBOD_DECAY_COEFFICIENT{"CBOD_DECAY_COEFFICIENT"};              // decay rate of the group at 20 degrees C, per day (card #181)
  Array<Real, 1> CBOD_TEMPERATURE_COEFFICIENT{"CBOD_TEMPERATURE_COEFFICIENT"};  // temperature coefficient theta of the decay rate (card #181)
  Array<Real, 1> CBOD_OXYGEN_RATIO{"CBOD_OXYGEN_RATIO"};                        // oxygen consumed per unit of CBOD decayed (card #181)
  Array<Real, 1> CBOD_P_FRACTION{"CBOD_P_FRACTION"};                            // phosphorus content of the group's CBOD (card #182)
  Array<Real, 1> CBOD_N_FRACTION{"CBOD_N_FRACTION"};                            // nitrogen content of the group's CBOD (card #182)
  Array<Real, 1> CBOD_C_FRACTION{"CBOD_C_FRACTION"};                            // carbon content of the group's CBOD (card #182)

  // algal and epiphyton oxygen ratios (cards #192 and #193)
  Array<Real, 1> ALGAE_OXYGEN_RESPIRATION_RATIO{"ALGAE_OXYGEN_RESPIRATION_RATIO"};  // (ALGAL_GROUP_COUNT) oxygen consumed per unit of algal respiration, per algal group (extent ALGAL_GROUP_COUNT)
  Array<Real, 1> ALGAE_OXYGEN_PRODUCTION_RATIO{"ALGAE_OXYGEN_PRODUCTION_RATIO"};  // (ALGAL_GROUP_COUNT) oxygen produced per unit of algal growth, per algal group
  Array<Real, 1> EPIPHYTON_OXYGEN_RESPIRATION_RATIO{"EPIPHYTON_OXYGEN_RESPIRATION_RATIO"};  // (EPIPHYTON_GROUP_DIM) oxygen consumed per unit of epiphyton respiration
  Array<Real, 1> EPIPHYTON_OXYGEN_PRODUCTION_RATIO{"EPIPHYTON_OXYGEN_PRODUCTION_RATIO"};  // (EPIPHYTON_GROUP_DIM) oxygen produced per unit of epiphyton growth, per epiphyton group

  // per constituent (CONSTITUENT_COUNT)
  Array<Int, 1> ACTIVE_CONSTITUENT_LIST{"ACTIVE_CONSTITUENT_LIST"};  // constituent indices of the simulated constituents

  // per segment (SEGMENT_COUNT): grid and water surface
  Array<Real, 1> PRESSURE_FACTOR{"PRESSURE_FACTOR"};  // altitude correction of the atmospheric pressure = (1 - ELWS/1000/44.3)^5.25

  // per segment: surface exchange, wind, ice and sources (SEGMENT_COUNT)
  Array<Real, 1> REAERATION_COEFFICIENT{"REAERATION_COEFFICIENT"};  // surface gas-transfer velocity of the segment (m/s) from the gas-transfer formulas
  Array<Real, 1> SOD_RATE{"SOD_RATE"};                              // zero-order sediment oxygen demand of the segment, read per day

  // per algal group (ALGAL_GROUP_COUNT)
  Array<Real, 1> ALGAE_MAX_GROWTH_RATE{"ALGAE_MAX_GROWTH_RATE"};                  // maximum growth rate (read per day, converted to per second by the one-time set-up)
  Array<Real, 1> ALGAE_MAX_RESPIRATION_RATE{"ALGAE_MAX_RESPIRATION_RATE"};        // maximum respiration rate (per day, converted to per second)
  Array<Real, 1> ALGAE_MAX_EXCRETION_RATE{"ALGAE_MAX_EXCRETION_RATE"};            // maximum excretion rate (per day, converted to per second)
  Array<Real, 1> ALGAE_MAX_MORTALITY_RATE{"ALGAE_MAX_MORTALITY_RATE"};            // maximum mortality rate (per day, converted to per second)
  Array<Real, 1> ALGAE_SETTLING_VELOCITY{"ALGAE_SETTLING_VELOCITY"};              // settling velocity (m per day, converted to m/s)
  Array<Real, 1> ALGAE_P_HALF_SATURATION{"ALGAE_P_HALF_SATURATION"};              // dissolved-phosphate half-saturation of growth (g/m3)
  Array<Real, 1> ALGAE_N_HALF_SATURATION{"ALGAE_N_HALF_SATURATION"};              // ammonium-plus-nitrate half-saturation of growth (g/m3)
  Array<Real, 1> ALGAE_SI_HALF_SATURATION{"ALGAE_SI_HALF_SATURATION"};            // dissolved-silica half-saturation of growth (g/m3)
  Array<Real, 1> ALGAE_LIGHT_SATURATION{"ALGAE_LIGHT_SATURATION"};                // saturating light intensity of the light-limitation formula (W/m2)
  Array<Real, 1> ALGAE_TEMPERATURE_T1{"ALGAE_TEMPERATURE_T1"};                    // lower temperature of the rising limb (deg C)
  Array<Real, 1> ALGAE_TEMPERATURE_T2{"ALGAE_TEMPERATURE_T2"};                    // upper temperature of the rising limb (deg C)
  Array<Real, 1> ALGAE_TEMPERATURE_T3{"ALGAE_TEMPERATURE_T3"};                    // lower temperature of the falling limb (deg C)
  Array<Real, 1> ALGAE_TEMPERATURE_T4{"ALGAE_TEMPERATURE_T4"};                    // upper temperature of the falling limb (deg C)
  Array<Real, 1> ALGAE_TEMPERATURE_K1{"ALGAE_TEMPERATURE_K1"};                    // rate multiplier at T1
  Array<Real, 1> ALGAE_TEMPERATURE_K2{"ALGAE_TEMPERATURE_K2"};                    // rate multiplier at T2
  Array<Real, 1> ALGAE_TEMPERATURE_K3{"ALGAE_TEMPERATURE_K3"};                    // rate multiplier at T3
  Array<Real, 1> ALGAE_TEMPERATURE_K4{"ALGAE_TEMPERATURE_K4"};                    // rate multiplier at T4
  Array<Real, 1> ALGAE_P_FRACTION{"ALGAE_P_FRACTION"};                            // phosphorus content of algal biomass (fraction)
  Array<Real, 1> ALGAE_N_FRACTION{"ALGAE_N_FRACTION"};                            // nitrogen content (fraction)
  Array<Real, 1> ALGAE_C_FRACTION{"ALGAE_C_FRACTION"};                            // carbon content (fraction)
  Array<Real, 1> ALGAE_SI_FRACTION{"ALGAE_SI_FRACTION"};                          // silica content (fraction)
  Array<Real, 1> ALGAE_CHLOROPHYLL_RATIO{"ALGAE_CHLOROPHYLL_RATIO"};              // algal biomass per unit chlorophyll a
  Array<Real, 1> ALGAE_POM_FRACTION{"ALGAE_POM_FRACTION"};                        // fraction of algal mortality that becomes particulate organic matter, the rest dissolved
  Array<Int, 1> ALGAE_AMMONIUM_PREFERENCE_OPTION{"ALGAE_AMMONIUM_PREFERENCE_OPTION"};  // 2 = ammonium preference with the half-saturation ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION
  Array<Real, 1> ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION{"ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION"};  // half-saturation of the ammonium preference formula (g/m3)
  Array<Real, 1> ALGAE_LIGHT_EXTINCTION{"ALGAE_LIGHT_EXTINCTION"};                // light extinction per unit algal concentration, added to the total extinction (m2/g)
  Array<Logical, 1> ALGAL_LIMITATION_OUTPUT_ON{"ALGAL_LIMITATION_OUTPUT_ON"};     // set by the one-time set-up: the group's constituent is switched on

  // per epiphyton group (EPIPHYTON_GROUP_DIM)
  Array<Real, 1> EPIPHYTON_MAX_GROWTH_RATE{"EPIPHYTON_MAX_GROWTH_RATE"};          // maximum growth rate (per day, converted to per second by the one-time set-up)
  Array<Real, 1> EPIPHYTON_MAX_RESPIRATION_RATE{"EPIPHYTON_MAX_RESPIRATION_RATE"};  // maximum respiration rate (per day, converted to per second)
  Array<Real, 1> EPIPHYTON_MAX_EXCRETION_RATE{"EPIPHYTON_MAX_EXCRETION_RATE"};    // maximum excretion rate (per day, converted to per second)
  Array<Real, 1> EPIPHYTON_MAX_MORTALITY_RATE{"EPIPHYTON_MAX_MORTALITY_RATE"};    // maximum mortality rate (per day, converted to per second)
  Array<Real, 1> EPIPHYTON_BURIAL_COEFFICIENT{"EPIPHYTON_BURIAL_COEFFICIENT"};    // burial rate (per day, converted to per second)
  Array<Real, 1> EPIPHYTON_P_HALF_SATURATION{"EPIPHYTON_P_HALF_SATURATION"};      // dissolved-phosphate half-saturation of growth (g/m3)
  Array<Real, 1> EPIPHYTON_N_HALF_SATURATION{"EPIPHYTON_N_HALF_SATURATION"};      // ammonium-plus-nitrate half-saturation of growth (g/m3)
  Array<Real, 1> EPIPHYTON_SI_HALF_SATURATION{"EPIPHYTON_SI_HALF_SATURATION"};    // dissolved-silica half-saturation of growth (g/m3)
  Array<Real, 1> EPIPHYTON_LIGHT_SATURATION{"EPIPHYTON_LIGHT_SATURATION"};        // saturating light intensity of the light-limitation formula (W/m2)
  Array<Real, 1> EPIPHYTON_BIOMASS_HALF_SATURATION{"EPIPHYTON_BIOMASS_HALF_SATURATION"};  // half-saturation k of the crowding factor
  Array<Int, 1> EPIPHYTON_AMMONIUM_PREFERENCE_OPTION{"EPIPHYTON_AMMONIUM_PREFERENCE_OPTION"};  // 2 = ammonium preference with the half-saturation EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION
  Array<Real, 1> EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION{"EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION"};  // half-saturation of the ammonium preference formula (g/m3)
  Array<Real, 1> EPIPHYTON_TEMPERATURE_T1{"EPIPHYTON_TEMPERATURE_T1"};            // lower temperature of the rising limb (deg C)
  Array<Real, 1> EPIPHYTON_TEMPERATURE_T2{"EPIPHYTON_TEMPERATURE_T2"};            // upper temperature of the rising limb (deg C)
  Array<Real, 1> EPIPHYTON_TEMPERATURE_T3{"EPIPHYTON_TEMPERATURE_T3"};            // lower temperature of the falling limb (deg C)
  Array<Real, 1> EPIPHYTON_TEMPERATURE_T4{"EPIPHYTON_TEMPERATURE_T4"};            // upper temperature of the falling limb (deg C)
  Array<Real, 1> EPIPHYTON_TEMPERATURE_K1{"EPIPHYTON_TEMPERATURE_K1"};            // rate multiplier at T1
  Array<Real, 1> EPIPHYTON_TEMPERATURE_K2{"EPIPHYTON_TEMPERATURE_K2"};            // rate multiplier at T2
  Array<Real, 1> EPIPHYTON_TEMPERATURE_K3{"EPIPHYTON_TEMPERATURE_K3"};            // rate multiplier at T3
  Array<Real, 1> EPIPHYTON_TEMPERATURE_K4{"EPIPHYTON_TEMPERATURE_K4"};            // rate multiplier at T4
  Array<Real, 1> EPIPHYTON_P_FRACTION{"EPIPHYTON_P_FRACTION"};                    // phosphorus content of epiphyton biomass (fraction)
  Array<Real, 1> EPIPHYTON_N_FRACTION{"EPIPHYTON_N_FRACTION"};                    // nitrogen content (fraction)
  Array<Real, 1> EPIPHYTON_C_FRACTION{"EPIPHYTON_C_FRACTION"};                    // carbon content (fraction)
  Array<Real, 1> EPIPHYTON_SI_FRACTION{"EPIPHYTON_SI_FRACTION"};                  // silica content (fraction)
  Array<Real, 1> EPIPHYTON_CHLOROPHYLL_RATIO{"EPIPHYTON_CHLOROPHYLL_RATIO"};      // the fifth value of card #157, in the place that the chlorophyll ratio has on the algal card
  Array<Real, 1> EPIPHYTON_POM_FRACTION{"EPIPHYTON_POM_FRACTION"};                // fraction of epiphyton mortality that becomes particulate organic matter, the rest dissolved

  // per water body and epiphyton group (WATER_BODY_COUNT, EPIPHYTON_GROUP_DIM)
  Array<Word, 2> EPIPHYTON_GROUP_WORD{"EPIPHYTON_GROUP_WORD"};    // "      ON" = the group is simulated in the water body
  Array<Word, 2> EPIPHYTON_OUTPUT_WORD{"EPIPHYTON_OUTPUT_WORD"};  // "      ON" = the group is written to the outputs of the water body
  Array<Real, 2> INITIAL_EPIPHYTON{"INITIAL_EPIPHYTON"};          // initial areal biomass of the group in the water body (g/m2)

  // per constituent and water body (CONSTITUENT_COUNT, WATER_BODY_COUNT)
  Array<Real, 2> INITIAL_CONCENTRATION{"INITIAL_CONCENTRATION"};  // initial concentration of the constituent in the water body (g/m3)

  // per constituent and boundary (CONSTITUENT_COUNT, BRANCH_COUNT unless stated)
  Array<Real, 2> CMBRS{"CMBRS"};  // spatially integrated mass of each constituent in the branch (g)
  Array<Real, 2> CMBRT{"CMBRT"};  // temporally integrated mass of each constituent in the branch (g)

  // per cell: transport and heat (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> EXT{"EXT"};  // light extinction coefficient of the cell (1/m)

  // per cell: water-quality factors and stocks (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> AEROBIC_FACTOR{"AEROBIC_FACTOR"};                            // dissolved oxygen / (dissolved oxygen + oxygen half-saturation), per step from the kinetics
  Array<Real, 2> ANAEROBIC_FACTOR{"ANAEROBIC_FACTOR"};                        // 1 - AEROBIC_FACTOR
  Array<Real, 2> DO_PRESENT_SWITCH{"DO_PRESENT_SWITCH"};                      // 1.0 when dissolved oxygen exceeds 1e-10 g/m3, else 0.0
  Array<Real, 2> PO4_SOLIDS_SORBED_FRACTION{"PO4_SOLIDS_SORBED_FRACTION"};    // fraction of phosphate sorbed to inorganic suspended solids
  Array<Real, 2> PO4_IRON_SORBED_FRACTION{"PO4_IRON_SORBED_FRACTION"};        // fraction of phosphate sorbed to iron
  Array<Real, 2> FIRST_ORDER_SEDIMENT{"FIRST_ORDER_SEDIMENT"};                // organic matter of the first-order sediment compartment of the cell
  Array<Real, 2> LABILE_STANDING_BIOMASS{"LABILE_STANDING_BIOMASS"};          // labile standing biomass of the cell (standing-biomass file option)
  Array<Real, 2> REFRACTORY_STANDING_BIOMASS{"REFRACTORY_STANDING_BIOMASS"};  // refractory standing biomass of the cell

  // three-dimensional arrays
  Array<Real, 3> CONCENTRATION{"CONCENTRATION"};                      // (LAYER_COUNT, SEGMENT_COUNT, CONSTITUENT_COUNT) concentrations at the previous time level (g/m3)
  Array<Real, 3> CONSTITUENT_SOURCE_SINK{"CONSTITUENT_SOURCE_SINK"};  // (LAYER_COUNT, SEGMENT_COUNT, CONSTITUENT_COUNT) external source or sink of each constituent in each cell (g/s) from inflows, tributaries
  Array<Real, 3> EPIPHYTON_AREAL_BIOMASS{"EPIPHYTON_AREAL_BIOMASS"};  // (LAYER_COUNT, SEGMENT_COUNT, EPIPHYTON_GROUP_DIM) epiphyton biomass per unit wetted area (g/m2) [also called EPIPHYTON_BIOMASS]
  Array<Real, 3> EPIPHYTON_CELL_MASS{"EPIPHYTON_CELL_MASS"};          // (LAYER_COUNT, SEGMENT_COUNT, EPIPHYTON_GROUP_DIM) epiphyton mass in the cell (g) = DLX x areal biomass x wetted perimeter of the layer [also called EPIPHYTON_MASS]
  Array<Real, 3> EPIPHYTON_CONCENTRATION{"EPIPHYTON_CONCENTRATION"};  // (LAYER_COUNT, SEGMENT_COUNT, EPIPHYTON_GROUP_DIM) EPIPHYTON_CELL_MASS / CELL_VOLUME (g/m3), the form in which the nutrient

  // grazing (computed by the kinetic rates, used by the algae and zooplankton kinetics) (LAYER_COUNT, SEGMENT_COUNT, ALGAL_GROUP_COUNT)
  Array<Real, 3> ALGAE_GRAZING_LOSS{"ALGAE_GRAZING_LOSS"};  // loss of each algal group to all zooplankton groups together (g/m3/s)

  // per cell: organic-matter stoichiometry and macrophyte mortality terms (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> LDOM_P_FRACTION{"LDOM_P_FRACTION"};                    // phosphorus-to-matter ratio of labile dissolved organic matter
  Array<Real, 2> RDOM_P_FRACTION{"RDOM_P_FRACTION"};                    // the same for refractory dissolved organic matter
  Array<Real, 2> LPOM_P_FRACTION{"LPOM_P_FRACTION"};                    // the same for labile particulate organic matter
  Array<Real, 2> RPOM_P_FRACTION{"RPOM_P_FRACTION"};                    // the same for refractory particulate organic matter
  Array<Real, 2> LDOM_N_FRACTION{"LDOM_N_FRACTION"};                    // nitrogen-to-matter ratio of labile dissolved organic matter
  Array<Real, 2> RDOM_N_FRACTION{"RDOM_N_FRACTION"};                    // the same for refractory dissolved organic matter
  Array<Real, 2> LPOM_N_FRACTION{"LPOM_N_FRACTION"};                    // the same for labile particulate organic matter
  Array<Real, 2> RPOM_N_FRACTION{"RPOM_N_FRACTION"};                    // the same for refractory particulate organic matter
  Array<Real, 2> LDOM_P_MACROPHYTE_SOURCE{"LDOM_P_MACROPHYTE_SOURCE"};  // phosphorus of labile dissolved organic matter formed by macrophyte mortality (g/m3/s)
  Array<Real, 2> LDOM_N_MACROPHYTE_SOURCE{"LDOM_N_MACROPHYTE_SOURCE"};  // nitrogen of labile dissolved organic matter formed by macrophyte mortality
  Array<Real, 2> LPOM_P_MACROPHYTE_SOURCE{"LPOM_P_MACROPHYTE_SOURCE"};  // phosphorus of labile particulate organic matter formed by macrophyte mortality
  Array<Real, 2> LPOM_N_MACROPHYTE_SOURCE{"LPOM_N_MACROPHYTE_SOURCE"};  // nitrogen of labile particulate organic matter formed by macrophyte mortality
  Array<Real, 2> RPOM_P_MACROPHYTE_SOURCE{"RPOM_P_MACROPHYTE_SOURCE"};  // phosphorus of refractory particulate organic matter formed by macrophyte mortality
  Array<Real, 2> RPOM_N_MACROPHYTE_SOURCE{"RPOM_N_MACROPHYTE_SOURCE"};  // nitrogen of refractory particulate organic matter formed by macrophyte mortality

  // per cell: first-order sediment compartment (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> FIRST_ORDER_SEDIMENT_P{"FIRST_ORDER_SEDIMENT_P"};      // phosphorus in the first-order sediment of the cell (g/m3)
  Array<Real, 2> FIRST_ORDER_SEDIMENT_N{"FIRST_ORDER_SEDIMENT_N"};      // nitrogen in the first-order sediment
  Array<Real, 2> FIRST_ORDER_SEDIMENT_C{"FIRST_ORDER_SEDIMENT_C"};      // carbon in the first-order sediment
  Array<Real, 2> SEDIMENT_P_INFLUX{"SEDIMENT_P_INFLUX"};                // phosphorus added to the cell's sediment during the step (g/m3)
  Array<Real, 2> SEDIMENT_N_INFLUX{"SEDIMENT_N_INFLUX"};                // nitrogen added during the step, likewise
  Array<Real, 2> SEDIMENT_CELL_DECAY_RATE{"SEDIMENT_CELL_DECAY_RATE"};  // first-order decay rate of the cell's sediment (1/s)

  // per water body (WATER_BODY_COUNT)
  Array<Real, 1> PFluxtoSediments{"PFluxtoSediments"};  // cumulative phosphorus flux to the sediments (kg)
  Array<Real, 1> NFluxtoSediments{"NFluxtoSediments"};  // cumulative nitrogen flux to the sediments (kg), likewise

  // per CBOD group (CBOD_GROUP_COUNT)
  Array<Real, 1> CBOD_SETTLING_VELOCITY{"CBOD_SETTLING_VELOCITY"};  // settling velocity of the group's CBOD and of its phosphorus and nitrogen parts

  // --- Named views (associated once by associate_named_views, never re-associated) ---
  // concentrations read through CONCENTRATION_NONNEGATIVE (layer, segment) (g/m3)
  View<Real, 2> TDS_CONCENTRATION{"TDS_CONCENTRATION"};  // dissolved solids
  View<Real, 2> PO4_CONCENTRATION{"PO4_CONCENTRATION"};  // phosphate
  View<Real, 2> NH4_CONCENTRATION{"NH4_CONCENTRATION"};  // ammonium
  View<Real, 2> NO3_CONCENTRATION{"NO3_CONCENTRATION"};  // nitrate
  View<Real, 2> DSI_CONCENTRATION{"DSI_CONCENTRATION"};  // dissolved silica
  View<Real, 2> PBSI_CONCENTRATION{"PBSI_CONCENTRATION"};  // particulate biogenic silica
  View<Real, 2> FE_CONCENTRATION{"FE_CONCENTRATION"};  // iron
  View<Real, 2> LDOM_CONCENTRATION{"LDOM_CONCENTRATION"};  // labile dissolved organic matter
  View<Real, 2> RDOM_CONCENTRATION{"RDOM_CONCENTRATION"};  // refractory dissolved organic matter
  View<Real, 2> LPOM_CONCENTRATION{"LPOM_CONCENTRATION"};  // labile particulate organic matter
  View<Real, 2> RPOM_CONCENTRATION{"RPOM_CONCENTRATION"};  // refractory particulate organic matter
  View<Real, 2> DO_CONCENTRATION{"DO_CONCENTRATION"};  // dissolved oxygen
  View<Real, 2> TIC_CONCENTRATION{"TIC_CONCENTRATION"};  // total inorganic carbon
  View<Real, 2> ALK_CONCENTRATION{"ALK_CONCENTRATION"};  // alkalinity
  View<Real, 2> LDOM_P_CONCENTRATION{"LDOM_P_CONCENTRATION"};  // LDOM phosphorus
  View<Real, 2> RDOM_P_CONCENTRATION{"RDOM_P_CONCENTRATION"};  // RDOM phosphorus
  View<Real, 2> LPOM_P_CONCENTRATION{"LPOM_P_CONCENTRATION"};  // LPOM phosphorus
  View<Real, 2> RPOM_P_CONCENTRATION{"RPOM_P_CONCENTRATION"};  // RPOM phosphorus
  View<Real, 2> LDOM_N_CONCENTRATION{"LDOM_N_CONCENTRATION"};  // LDOM nitrogen
  View<Real, 2> RDOM_N_CONCENTRATION{"RDOM_N_CONCENTRATION"};  // RDOM nitrogen
  View<Real, 2> LPOM_N_CONCENTRATION{"LPOM_N_CONCENTRATION"};  // LPOM nitrogen
  View<Real, 2> RPOM_N_CONCENTRATION{"RPOM_N_CONCENTRATION"};  // RPOM nitrogen
  // net kinetic rates written into KINETIC_SOURCE_SINK (layer, segment) (g/m3/s); dissolved solids have none
  View<Real, 2> PO4_KINETIC_SOURCE{"PO4_KINETIC_SOURCE"};  // phosphate
  View<Real, 2> NH4_KINETIC_SOURCE{"NH4_KINETIC_SOURCE"};  // ammonium
  View<Real, 2> NO3_KINETIC_SOURCE{"NO3_KINETIC_SOURCE"};  // nitrate
  View<Real, 2> DSI_KINETIC_SOURCE{"DSI_KINETIC_SOURCE"};  // dissolved silica
  View<Real, 2> PBSI_KINETIC_SOURCE{"PBSI_KINETIC_SOURCE"};  // particulate biogenic silica
  View<Real, 2> FE_KINETIC_SOURCE{"FE_KINETIC_SOURCE"};  // iron
  View<Real, 2> LDOM_KINETIC_SOURCE{"LDOM_KINETIC_SOURCE"};  // labile dissolved organic matter
  View<Real, 2> RDOM_KINETIC_SOURCE{"RDOM_KINETIC_SOURCE"};  // refractory dissolved organic matter
  View<Real, 2> LPOM_KINETIC_SOURCE{"LPOM_KINETIC_SOURCE"};  // labile particulate organic matter
  View<Real, 2> RPOM_KINETIC_SOURCE{"RPOM_KINETIC_SOURCE"};  // refractory particulate organic matter
  View<Real, 2> DO_KINETIC_SOURCE{"DO_KINETIC_SOURCE"};  // dissolved oxygen
  View<Real, 2> TIC_KINETIC_SOURCE{"TIC_KINETIC_SOURCE"};  // total inorganic carbon
  View<Real, 2> ALK_KINETIC_SOURCE{"ALK_KINETIC_SOURCE"};  // alkalinity
  View<Real, 2> LDOM_P_KINETIC_SOURCE{"LDOM_P_KINETIC_SOURCE"};  // LDOM phosphorus
  View<Real, 2> RDOM_P_KINETIC_SOURCE{"RDOM_P_KINETIC_SOURCE"};  // RDOM phosphorus
  View<Real, 2> LPOM_P_KINETIC_SOURCE{"LPOM_P_KINETIC_SOURCE"};  // LPOM phosphorus
  View<Real, 2> RPOM_P_KINETIC_SOURCE{"RPOM_P_KINETIC_SOURCE"};  // RPOM phosphorus
  View<Real, 2> LDOM_N_KINETIC_SOURCE{"LDOM_N_KINETIC_SOURCE"};  // LDOM nitrogen
  View<Real, 2> RDOM_N_KINETIC_SOURCE{"RDOM_N_KINETIC_SOURCE"};  // RDOM nitrogen
  View<Real, 2> LPOM_N_KINETIC_SOURCE{"LPOM_N_KINETIC_SOURCE"};  // LPOM nitrogen
  View<Real, 2> RPOM_N_KINETIC_SOURCE{"RPOM_N_KINETIC_SOURCE"};  // RPOM nitrogen
  // group blocks (layer, segment, group): the group number is the third index; empty with no groups
  View<Real, 3> GENERIC_CONCENTRATION{"GENERIC_CONCENTRATION"};  // generic constituents
  View<Real, 3> SUSPENDED_SOLIDS_CONCENTRATION{"SUSPENDED_SOLIDS_CONCENTRATION"};  // inorganic suspended-solids groups
  View<Real, 3> CBOD_CONCENTRATION{"CBOD_CONCENTRATION"};  // CBOD groups
  View<Real, 3> CBOD_P_CONCENTRATION{"CBOD_P_CONCENTRATION"};  // phosphorus of the CBOD groups
  View<Real, 3> CBOD_N_CONCENTRATION{"CBOD_N_CONCENTRATION"};  // nitrogen of the CBOD groups
  View<Real, 3> ALGAE_CONCENTRATION{"ALGAE_CONCENTRATION"};  // algal groups
  View<Real, 3> ZOOPLANKTON_CONCENTRATION{"ZOOPLANKTON_CONCENTRATION"};  // zooplankton groups
  View<Real, 3> GENERIC_KINETIC_SOURCE{"GENERIC_KINETIC_SOURCE"};  // generic constituents
  View<Real, 3> SUSPENDED_SOLIDS_KINETIC_SOURCE{"SUSPENDED_SOLIDS_KINETIC_SOURCE"};  // inorganic suspended-solids groups
  View<Real, 3> CBOD_KINETIC_SOURCE{"CBOD_KINETIC_SOURCE"};  // CBOD groups
  View<Real, 3> CBOD_P_KINETIC_SOURCE{"CBOD_P_KINETIC_SOURCE"};  // phosphorus of the CBOD groups
  View<Real, 3> CBOD_N_KINETIC_SOURCE{"CBOD_N_KINETIC_SOURCE"};  // nitrogen of the CBOD groups
  View<Real, 3> ALGAE_KINETIC_SOURCE{"ALGAE_KINETIC_SOURCE"};  // algal groups
  View<Real, 3> ZOOPLANKTON_KINETIC_SOURCE{"ZOOPLANKTON_KINETIC_SOURCE"};  // zooplankton groups
  // kinetic fluxes, one slot of KINETIC_FLUX each (layer, segment) (g/m3/s)
  View<Real, 2> TISS_SETTLING_IN_FLUX{"TISS_SETTLING_IN_FLUX"};  // slot 1
  View<Real, 2> TISS_SETTLING_OUT_FLUX{"TISS_SETTLING_OUT_FLUX"};  // slot 2
  View<Real, 2> PO4_ALGAL_RESPIRATION_FLUX{"PO4_ALGAL_RESPIRATION_FLUX"};  // slot 3
  View<Real, 2> PO4_ALGAL_GROWTH_FLUX{"PO4_ALGAL_GROWTH_FLUX"};  // slot 4
  View<Real, 2> PO4_ALGAL_NET_FLUX{"PO4_ALGAL_NET_FLUX"};  // slot 5
  View<Real, 2> PO4_EPIPHYTON_RESPIRATION_FLUX{"PO4_EPIPHYTON_RESPIRATION_FLUX"};  // slot 6
  View<Real, 2> PO4_EPIPHYTON_GROWTH_FLUX{"PO4_EPIPHYTON_GROWTH_FLUX"};  // slot 7
  View<Real, 2> PO4_EPIPHYTON_NET_FLUX{"PO4_EPIPHYTON_NET_FLUX"};  // slot 8
  View<Real, 2> PO4_POM_DECAY_FLUX{"PO4_POM_DECAY_FLUX"};  // slot 9
  View<Real, 2> PO4_DOM_DECAY_FLUX{"PO4_DOM_DECAY_FLUX"};  // slot 10
  View<Real, 2> PO4_OM_DECAY_FLUX{"PO4_OM_DECAY_FLUX"};  // slot 11
  View<Real, 2> PO4_SEDIMENT_DECAY_FLUX{"PO4_SEDIMENT_DECAY_FLUX"};  // slot 12
  View<Real, 2> PO4_SOD_RELEASE_FLUX{"PO4_SOD_RELEASE_FLUX"};  // slot 13
  View<Real, 2> PO4_NET_SETTLING_FLUX{"PO4_NET_SETTLING_FLUX"};  // slot 14
  View<Real, 2> NH4_NITRIFICATION_FLUX{"NH4_NITRIFICATION_FLUX"};  // slot 15
  View<Real, 2> NH4_ALGAL_RESPIRATION_FLUX{"NH4_ALGAL_RESPIRATION_FLUX"};  // slot 16
  View<Real, 2> NH4_ALGAL_GROWTH_FLUX{"NH4_ALGAL_GROWTH_FLUX"};  // slot 17
  View<Real, 2> NH4_ALGAL_NET_FLUX{"NH4_ALGAL_NET_FLUX"};  // slot 18
  View<Real, 2> NH4_EPIPHYTON_RESPIRATION_FLUX{"NH4_EPIPHYTON_RESPIRATION_FLUX"};  // slot 19
  View<Real, 2> NH4_EPIPHYTON_GROWTH_FLUX{"NH4_EPIPHYTON_GROWTH_FLUX"};  // slot 20
  View<Real, 2> NH4_EPIPHYTON_NET_FLUX{"NH4_EPIPHYTON_NET_FLUX"};  // slot 21
  View<Real, 2> NH4_POM_DECAY_FLUX{"NH4_POM_DECAY_FLUX"};  // slot 22
  View<Real, 2> NH4_DOM_DECAY_FLUX{"NH4_DOM_DECAY_FLUX"};  // slot 23
  View<Real, 2> NH4_OM_DECAY_FLUX{"NH4_OM_DECAY_FLUX"};  // slot 24
  View<Real, 2> NH4_SEDIMENT_DECAY_FLUX{"NH4_SEDIMENT_DECAY_FLUX"};  // slot 25
  View<Real, 2> NH4_SOD_RELEASE_FLUX{"NH4_SOD_RELEASE_FLUX"};  // slot 26
  View<Real, 2> NO3_DENITRIFICATION_FLUX{"NO3_DENITRIFICATION_FLUX"};  // slot 27
  View<Real, 2> NO3_ALGAL_GROWTH_FLUX{"NO3_ALGAL_GROWTH_FLUX"};  // slot 28
  View<Real, 2> NO3_EPIPHYTON_GROWTH_FLUX{"NO3_EPIPHYTON_GROWTH_FLUX"};  // slot 29
  View<Real, 2> NO3_SEDIMENT_UPTAKE_FLUX{"NO3_SEDIMENT_UPTAKE_FLUX"};  // slot 30
  View<Real, 2> DSI_ALGAL_GROWTH_FLUX{"DSI_ALGAL_GROWTH_FLUX"};  // slot 31
  View<Real, 2> DSI_EPIPHYTON_GROWTH_FLUX{"DSI_EPIPHYTON_GROWTH_FLUX"};  // slot 32
  View<Real, 2> DSI_PBSI_DECAY_FLUX{"DSI_PBSI_DECAY_FLUX"};  // slot 33
  View<Real, 2> DSI_SEDIMENT_DECAY_FLUX{"DSI_SEDIMENT_DECAY_FLUX"};  // slot 34
  View<Real, 2> DSI_SOD_RELEASE_FLUX{"DSI_SOD_RELEASE_FLUX"};  // slot 35
  View<Real, 2> DSI_NET_SETTLING_FLUX{"DSI_NET_SETTLING_FLUX"};  // slot 36
  View<Real, 2> PBSI_ALGAL_MORTALITY_FLUX{"PBSI_ALGAL_MORTALITY_FLUX"};  // slot 37
  View<Real, 2> PBSI_NET_SETTLING_FLUX{"PBSI_NET_SETTLING_FLUX"};  // slot 38
  View<Real, 2> PBSI_DECAY_FLUX{"PBSI_DECAY_FLUX"};  // slot 39
  View<Real, 2> FE_NET_SETTLING_FLUX{"FE_NET_SETTLING_FLUX"};  // slot 40
  View<Real, 2> FE_SEDIMENT_RELEASE_FLUX{"FE_SEDIMENT_RELEASE_FLUX"};  // slot 41
  View<Real, 2> LDOM_DECAY_FLUX{"LDOM_DECAY_FLUX"};  // slot 42
  View<Real, 2> LDOM_DECAY_TO_RDOM_FLUX{"LDOM_DECAY_TO_RDOM_FLUX"};  // slot 43
  View<Real, 2> RDOM_DECAY_FLUX{"RDOM_DECAY_FLUX"};  // slot 44
  View<Real, 2> LDOM_ALGAL_MORTALITY_FLUX{"LDOM_ALGAL_MORTALITY_FLUX"};  // slot 45
  View<Real, 2> LDOM_EPIPHYTON_MORTALITY_FLUX{"LDOM_EPIPHYTON_MORTALITY_FLUX"};  // slot 46
  View<Real, 2> LPOM_DECAY_FLUX{"LPOM_DECAY_FLUX"};  // slot 47
  View<Real, 2> LPOM_DECAY_TO_RPOM_FLUX{"LPOM_DECAY_TO_RPOM_FLUX"};  // slot 48
  View<Real, 2> RPOM_DECAY_FLUX{"RPOM_DECAY_FLUX"};  // slot 49
  View<Real, 2> LPOM_ALGAL_PRODUCTION_FLUX{"LPOM_ALGAL_PRODUCTION_FLUX"};  // slot 50
  View<Real, 2> LPOM_EPIPHYTON_PRODUCTION_FLUX{"LPOM_EPIPHYTON_PRODUCTION_FLUX"};  // slot 51
  View<Real, 2> LPOM_NET_SETTLING_FLUX{"LPOM_NET_SETTLING_FLUX"};  // slot 52
  View<Real, 2> RPOM_NET_SETTLING_FLUX{"RPOM_NET_SETTLING_FLUX"};  // slot 53
  View<Real, 2> CBOD_DECAY_FLUX{"CBOD_DECAY_FLUX"};  // slot 54
  View<Real, 2> DO_ALGAL_PRODUCTION_FLUX{"DO_ALGAL_PRODUCTION_FLUX"};  // slot 55
  View<Real, 2> DO_ALGAL_RESPIRATION_FLUX{"DO_ALGAL_RESPIRATION_FLUX"};  // slot 56
  View<Real, 2> DO_EPIPHYTON_PRODUCTION_FLUX{"DO_EPIPHYTON_PRODUCTION_FLUX"};  // slot 57
  View<Real, 2> DO_EPIPHYTON_RESPIRATION_FLUX{"DO_EPIPHYTON_RESPIRATION_FLUX"};  // slot 58
  View<Real, 2> DO_POM_DECAY_FLUX{"DO_POM_DECAY_FLUX"};  // slot 59
  View<Real, 2> DO_DOM_DECAY_FLUX{"DO_DOM_DECAY_FLUX"};  // slot 60
  View<Real, 2> DO_OM_DECAY_FLUX{"DO_OM_DECAY_FLUX"};  // slot 61
  View<Real, 2> DO_NITRIFICATION_FLUX{"DO_NITRIFICATION_FLUX"};  // slot 62
  View<Real, 2> DO_CBOD_UPTAKE_FLUX{"DO_CBOD_UPTAKE_FLUX"};  // slot 63
  View<Real, 2> DO_REAERATION_FLUX{"DO_REAERATION_FLUX"};  // slot 64
  View<Real, 2> DO_SEDIMENT_UPTAKE_FLUX{"DO_SEDIMENT_UPTAKE_FLUX"};  // slot 65
  View<Real, 2> DO_SOD_UPTAKE_FLUX{"DO_SOD_UPTAKE_FLUX"};  // slot 66
  View<Real, 2> TIC_ALGAL_UPTAKE_FLUX{"TIC_ALGAL_UPTAKE_FLUX"};  // slot 67
  View<Real, 2> TIC_EPIPHYTON_UPTAKE_FLUX{"TIC_EPIPHYTON_UPTAKE_FLUX"};  // slot 68
  View<Real, 2> SEDIMENT_DECAY_FLUX{"SEDIMENT_DECAY_FLUX"};  // slot 69
  View<Real, 2> SEDIMENT_ALGAL_SETTLING_FLUX{"SEDIMENT_ALGAL_SETTLING_FLUX"};  // slot 70
  View<Real, 2> SEDIMENT_LPOM_SETTLING_FLUX{"SEDIMENT_LPOM_SETTLING_FLUX"};  // slot 71
  View<Real, 2> SEDIMENT_NET_SETTLING_FLUX{"SEDIMENT_NET_SETTLING_FLUX"};  // slot 72
  View<Real, 2> SOD_DECAY_FLUX{"SOD_DECAY_FLUX"};  // slot 73
  View<Real, 2> LDOM_P_ALGAL_MORTALITY_FLUX{"LDOM_P_ALGAL_MORTALITY_FLUX"};  // slot 74
  View<Real, 2> LDOM_P_EPIPHYTON_MORTALITY_FLUX{"LDOM_P_EPIPHYTON_MORTALITY_FLUX"};  // slot 75
  View<Real, 2> LPOM_P_ALGAL_PRODUCTION_FLUX{"LPOM_P_ALGAL_PRODUCTION_FLUX"};  // slot 76
  View<Real, 2> LPOM_P_NET_SETTLING_FLUX{"LPOM_P_NET_SETTLING_FLUX"};  // slot 77
  View<Real, 2> RPOM_P_NET_SETTLING_FLUX{"RPOM_P_NET_SETTLING_FLUX"};  // slot 78
  View<Real, 2> LDOM_N_ALGAL_MORTALITY_FLUX{"LDOM_N_ALGAL_MORTALITY_FLUX"};  // slot 79
  View<Real, 2> LDOM_N_EPIPHYTON_MORTALITY_FLUX{"LDOM_N_EPIPHYTON_MORTALITY_FLUX"};  // slot 80
  View<Real, 2> LPOM_N_ALGAL_PRODUCTION_FLUX{"LPOM_N_ALGAL_PRODUCTION_FLUX"};  // slot 81
  View<Real, 2> LPOM_N_NET_SETTLING_FLUX{"LPOM_N_NET_SETTLING_FLUX"};  // slot 82
  View<Real, 2> RPOM_N_NET_SETTLING_FLUX{"RPOM_N_NET_SETTLING_FLUX"};  // slot 83
  View<Real, 2> SEDIMENT_P_DECAY_FLUX{"SEDIMENT_P_DECAY_FLUX"};  // slot 84
  View<Real, 2> SEDIMENT_ALGAL_P_SETTLING_FLUX{"SEDIMENT_ALGAL_P_SETTLING_FLUX"};  // slot 85
  View<Real, 2> SEDIMENT_P_LPOM_SETTLING_FLUX{"SEDIMENT_P_LPOM_SETTLING_FLUX"};  // slot 86
  View<Real, 2> SEDIMENT_NET_P_SETTLING_FLUX{"SEDIMENT_NET_P_SETTLING_FLUX"};  // slot 87
  View<Real, 2> SEDIMENT_EPIPHYTON_P_SETTLING_FLUX{"SEDIMENT_EPIPHYTON_P_SETTLING_FLUX"};  // slot 88
  View<Real, 2> SEDIMENT_N_DECAY_FLUX{"SEDIMENT_N_DECAY_FLUX"};  // slot 89
  View<Real, 2> SEDIMENT_ALGAL_N_SETTLING_FLUX{"SEDIMENT_ALGAL_N_SETTLING_FLUX"};  // slot 90
  View<Real, 2> SEDIMENT_N_LPOM_SETTLING_FLUX{"SEDIMENT_N_LPOM_SETTLING_FLUX"};  // slot 91
  View<Real, 2> SEDIMENT_NET_N_SETTLING_FLUX{"SEDIMENT_NET_N_SETTLING_FLUX"};  // slot 92
  View<Real, 2> SEDIMENT_EPIPHYTON_N_SETTLING_FLUX{"SEDIMENT_EPIPHYTON_N_SETTLING_FLUX"};  // slot 93
  View<Real, 2> SEDIMENT_C_DECAY_FLUX{"SEDIMENT_C_DECAY_FLUX"};  // slot 94
  View<Real, 2> SEDIMENT_ALGAL_C_SETTLING_FLUX{"SEDIMENT_ALGAL_C_SETTLING_FLUX"};  // slot 95
  View<Real, 2> SEDIMENT_C_LPOM_SETTLING_FLUX{"SEDIMENT_C_LPOM_SETTLING_FLUX"};  // slot 96
  View<Real, 2> SEDIMENT_NET_C_SETTLING_FLUX{"SEDIMENT_NET_C_SETTLING_FLUX"};  // slot 97
  View<Real, 2> SEDIMENT_EPIPHYTON_C_SETTLING_FLUX{"SEDIMENT_EPIPHYTON_C_SETTLING_FLUX"};  // slot 98
  View<Real, 2> SEDIMENT_N_DENITRIFICATION_FLUX{"SEDIMENT_N_DENITRIFICATION_FLUX"};  // slot 99
  View<Real, 2> PO4_MACROPHYTE_RESPIRATION_FLUX{"PO4_MACROPHYTE_RESPIRATION_FLUX"};  // slot 100
  View<Real, 2> PO4_MACROPHYTE_GROWTH_FLUX{"PO4_MACROPHYTE_GROWTH_FLUX"};  // slot 101
  View<Real, 2> NH4_MACROPHYTE_RESPIRATION_FLUX{"NH4_MACROPHYTE_RESPIRATION_FLUX"};  // slot 102
  View<Real, 2> NH4_MACROPHYTE_GROWTH_FLUX{"NH4_MACROPHYTE_GROWTH_FLUX"};  // slot 103
  View<Real, 2> LDOM_MACROPHYTE_MORTALITY_FLUX{"LDOM_MACROPHYTE_MORTALITY_FLUX"};  // slot 104
  View<Real, 2> LPOM_MACROPHYTE_MORTALITY_FLUX{"LPOM_MACROPHYTE_MORTALITY_FLUX"};  // slot 105
  View<Real, 2> RPOM_MACROPHYTE_MORTALITY_FLUX{"RPOM_MACROPHYTE_MORTALITY_FLUX"};  // slot 106
  View<Real, 2> DO_MACROPHYTE_PRODUCTION_FLUX{"DO_MACROPHYTE_PRODUCTION_FLUX"};  // slot 107
  View<Real, 2> DO_MACROPHYTE_RESPIRATION_FLUX{"DO_MACROPHYTE_RESPIRATION_FLUX"};  // slot 108
  View<Real, 2> TIC_MACROPHYTE_GROWTH_RESPIRATION_FLUX{"TIC_MACROPHYTE_GROWTH_RESPIRATION_FLUX"};  // slot 109
  View<Real, 2> CBOD_SETTLING_FLUX{"CBOD_SETTLING_FLUX"};  // slot 110
  View<Real, 2> SEDIMENT_CBOD_SETTLING_FLUX{"SEDIMENT_CBOD_SETTLING_FLUX"};  // slot 111
  View<Real, 2> SEDIMENT_CBOD_P_SETTLING_FLUX{"SEDIMENT_CBOD_P_SETTLING_FLUX"};  // slot 112
  View<Real, 2> SEDIMENT_CBOD_N_SETTLING_FLUX{"SEDIMENT_CBOD_N_SETTLING_FLUX"};  // slot 113
  View<Real, 2> SEDIMENT_CBOD_C_SETTLING_FLUX{"SEDIMENT_CBOD_C_SETTLING_FLUX"};  // slot 114
  View<Real, 2> SEDIMENT_BURIAL_FLUX{"SEDIMENT_BURIAL_FLUX"};  // slot 115
  View<Real, 2> SEDIMENT_P_BURIAL_FLUX{"SEDIMENT_P_BURIAL_FLUX"};  // slot 116
  View<Real, 2> SEDIMENT_N_BURIAL_FLUX{"SEDIMENT_N_BURIAL_FLUX"};  // slot 117
  View<Real, 2> SEDIMENT_C_BURIAL_FLUX{"SEDIMENT_C_BURIAL_FLUX"};  // slot 118
  View<Real, 2> CBOD_P_SETTLING_FLUX{"CBOD_P_SETTLING_FLUX"};  // slot 119
  View<Real, 2> CBOD_N_SETTLING_FLUX{"CBOD_N_SETTLING_FLUX"};  // slot 120
  View<Real, 2> CO2_GAS_EXCHANGE_FLUX{"CO2_GAS_EXCHANGE_FLUX"};  // slot 121
  View<Real, 2> DO_H2S_DECAY_FLUX{"DO_H2S_DECAY_FLUX"};  // slot 122
  View<Real, 2> DO_CH4_DECAY_FLUX{"DO_CH4_DECAY_FLUX"};  // slot 123
  View<Real, 2> H2S_GAS_EXCHANGE_FLUX{"H2S_GAS_EXCHANGE_FLUX"};  // slot 124
  View<Real, 2> CH4_GAS_EXCHANGE_FLUX{"CH4_GAS_EXCHANGE_FLUX"};  // slot 125
  View<Real, 2> H2S_DECAY_FLUX{"H2S_DECAY_FLUX"};  // slot 126
  View<Real, 2> CH4_DECAY_FLUX{"CH4_DECAY_FLUX"};  // slot 127
  View<Real, 2> C_TO_SEDIMENT_DIAGENESIS_FLUX{"C_TO_SEDIMENT_DIAGENESIS_FLUX"};  // slot 128
  View<Real, 2> N_TO_SEDIMENT_DIAGENESIS_FLUX{"N_TO_SEDIMENT_DIAGENESIS_FLUX"};  // slot 129
  View<Real, 2> P_TO_SEDIMENT_DIAGENESIS_FLUX{"P_TO_SEDIMENT_DIAGENESIS_FLUX"};  // slot 130
  View<Real, 2> DO_SEDIMENT_DIAGENESIS_UPTAKE_FLUX{"DO_SEDIMENT_DIAGENESIS_UPTAKE_FLUX"};  // slot 131
  View<Real, 2> FE_II_OXIDATION_FLUX{"FE_II_OXIDATION_FLUX"};  // slot 132
  View<Real, 2> DO_FE_II_OXIDATION_FLUX{"DO_FE_II_OXIDATION_FLUX"};  // slot 133
  View<Real, 2> FEOOH_SETTLING_FLUX{"FEOOH_SETTLING_FLUX"};  // slot 134
  View<Real, 2> MNO2_SETTLING_FLUX{"MNO2_SETTLING_FLUX"};  // slot 135
  View<Real, 2> MN_II_OXIDATION_FLUX{"MN_II_OXIDATION_FLUX"};  // slot 136
  View<Real, 2> DO_MN_II_OXIDATION_FLUX{"DO_MN_II_OXIDATION_FLUX"};  // slot 137
  View<Real, 2> LABILE_STANDING_BIOMASS_DECAY_FLUX{"LABILE_STANDING_BIOMASS_DECAY_FLUX"};  // slot 138
  View<Real, 2> REFRACTORY_STANDING_BIOMASS_DECAY_FLUX{"REFRACTORY_STANDING_BIOMASS_DECAY_FLUX"};  // slot 139
  // derived constituents, one slot of DERIVED_CONSTITUENT_VALUES each (layer, segment)
  View<Real, 2> DISSOLVED_ORGANIC_CARBON{"DISSOLVED_ORGANIC_CARBON"};  // slot 1
  View<Real, 2> PARTICULATE_ORGANIC_CARBON{"PARTICULATE_ORGANIC_CARBON"};  // slot 2
  View<Real, 2> TOTAL_ORGANIC_CARBON{"TOTAL_ORGANIC_CARBON"};  // slot 3
  View<Real, 2> DISSOLVED_ORGANIC_NITROGEN{"DISSOLVED_ORGANIC_NITROGEN"};  // slot 4
  View<Real, 2> PARTICULATE_ORGANIC_NITROGEN{"PARTICULATE_ORGANIC_NITROGEN"};  // slot 5
  View<Real, 2> TOTAL_ORGANIC_NITROGEN{"TOTAL_ORGANIC_NITROGEN"};  // slot 6
  View<Real, 2> TOTAL_KJELDAHL_NITROGEN{"TOTAL_KJELDAHL_NITROGEN"};  // slot 7
  View<Real, 2> TOTAL_NITROGEN{"TOTAL_NITROGEN"};  // slot 8
  View<Real, 2> DISSOLVED_ORGANIC_PHOSPHORUS{"DISSOLVED_ORGANIC_PHOSPHORUS"};  // slot 9
  View<Real, 2> PARTICULATE_ORGANIC_PHOSPHORUS{"PARTICULATE_ORGANIC_PHOSPHORUS"};  // slot 10
  View<Real, 2> TOTAL_ORGANIC_PHOSPHORUS{"TOTAL_ORGANIC_PHOSPHORUS"};  // slot 11
  View<Real, 2> TOTAL_PHOSPHORUS{"TOTAL_PHOSPHORUS"};  // slot 12
  View<Real, 2> ALGAL_NET_PRODUCTION{"ALGAL_NET_PRODUCTION"};  // slot 13
  View<Real, 2> CHLOROPHYLL_A{"CHLOROPHYLL_A"};  // slot 14
  View<Real, 2> TOTAL_ALGAE{"TOTAL_ALGAE"};  // slot 15
  View<Real, 2> DO_PERCENT_SATURATION{"DO_PERCENT_SATURATION"};  // slot 16
  View<Real, 2> TOTAL_SUSPENDED_SOLIDS{"TOTAL_SUSPENDED_SOLIDS"};  // slot 17
  View<Real, 2> TOTAL_INORGANIC_SUSPENDED_SOLIDS{"TOTAL_INORGANIC_SUSPENDED_SOLIDS"};  // slot 18
  View<Real, 2> TOTAL_CBOD{"TOTAL_CBOD"};  // slot 19
  View<Real, 2> PH_VALUE{"PH_VALUE"};  // slot 20
  View<Real, 2> CARBON_DIOXIDE{"CARBON_DIOXIDE"};  // slot 21
  View<Real, 2> BICARBONATE{"BICARBONATE"};  // slot 22
  View<Real, 2> CARBONATE{"CARBONATE"};  // slot 23
  View<Real, 2> TDG_PERCENT{"TDG_PERCENT"};  // slot 24
  // process rates of each group, one process plane of ALGAE_PROCESS_RATES / EPIPHYTON_PROCESS_RATES (layer, segment, group) (1/s)
  View<Real, 3> ALGAE_GROWTH_RATE{"ALGAE_GROWTH_RATE"};  // process 1
  View<Real, 3> ALGAE_RESPIRATION_RATE{"ALGAE_RESPIRATION_RATE"};  // process 2
  View<Real, 3> ALGAE_EXCRETION_RATE{"ALGAE_EXCRETION_RATE"};  // process 3
  View<Real, 3> ALGAE_MORTALITY_RATE{"ALGAE_MORTALITY_RATE"};  // process 4
  View<Real, 3> ALGAE_NET_SETTLING{"ALGAE_NET_SETTLING"};  // process 5
  View<Real, 3> EPIPHYTON_GROWTH_RATE{"EPIPHYTON_GROWTH_RATE"};  // process 1
  View<Real, 3> EPIPHYTON_RESPIRATION_RATE{"EPIPHYTON_RESPIRATION_RATE"};  // process 2
  View<Real, 3> EPIPHYTON_EXCRETION_RATE{"EPIPHYTON_EXCRETION_RATE"};  // process 3
  View<Real, 3> EPIPHYTON_MORTALITY_RATE{"EPIPHYTON_MORTALITY_RATE"};  // process 4
  View<Real, 3> EPIPHYTON_BURIAL_RATE{"EPIPHYTON_BURIAL_RATE"};  // process 5 (a velocity, m/s: divided by the layer thickness where used)

  template <class F>
  void for_each_array(F&& f) {
    f(OM_BUFFER_GROUP_SITE_DENSITY);
    f(OM_BUFFER_GROUP_PKA);
    f(OM_BUFFER_GROUP_PKA_STD_DEV);
    f(OM_BUFFER_SITE_DENSITY);
    f(OM_BUFFER_SITE_PKA);
    f(OM_BUFFER_SITE_WEIGHT);
    f(KINETIC_SOURCE_SINK);
    f(CONCENTRATION_NEW);
    f(CONCENTRATION_NONNEGATIVE);
    f(DERIVED_CONSTITUENT_VALUES);
    f(KINETIC_FLUX);
    f(KINETIC_FLUX_CELL_SUMS);
    f(ALLIM);
    f(APLIM);
    f(ANLIM);
    f(ALGAL_SILICA_LIMITATION);
    f(EPIPHYTON_LIGHT_LIMITATION);
    f(EPIPHYTON_PHOSPHORUS_LIMITATION);
    f(EPIPHYTON_NITROGEN_LIMITATION);
    f(EPIPHYTON_SILICA_LIMITATION);
    f(CBOD_DECAY_RATE);
    f(ALGAE_PROCESS_RATES);
    f(EPIPHYTON_PROCESS_RATES);
    f(KINETIC_FLUX_WATER_BODY_SUM);
    f(SEDIMENT_COMPARTMENT_WORD);
    f(SEDIMENT_OUTPUT_WORD);
    f(INITIAL_SEDIMENT);
    f(SEDIMENT_DECAY_RATE);
    f(SEDIMENT_DOWNSLOPE_TRANSFER_RATE);
    f(SOD_MULTIPLIER);
    f(INITIAL_SEDIMENT_MULTIPLIER);
    f(SEDIMENT_BURIAL_RATE);
    f(SEDIMENT_DECAY_RATE_UPDATE_SWITCH);
    f(LABILE_BIOMASS_WORD);
    f(LABILE_BIOMASS_OUTPUT_WORD);
    f(INITIAL_LABILE_BIOMASS);
    f(LABILE_STANDING_BIOMASS_DECAY_RATE);
    f(REFRACTORY_BIOMASS_WORD);
    f(REFRACTORY_BIOMASS_OUTPUT_WORD);
    f(INITIAL_REFRACTORY_BIOMASS);
    f(REFRACTORY_STANDING_BIOMASS_DECAY_RATE);
    f(SED_SOD_P_RELEASE);
    f(SED_SOD_N_RELEASE);
    f(OutflowTP);
    f(TributaryTP);
    f(DistributedTributaryTP);
    f(WithdrawalTP);
    f(PrecipitationTP);
    f(InflowTP);
    f(OutflowTN);
    f(TributaryTN);
    f(DistributedTributaryTN);
    f(WithdrawalTN);
    f(PrecipitationTN);
    f(InflowTN);
    f(LDOM_DECAY_RATE);
    f(RDOM_DECAY_RATE);
    f(LDOM_TO_RDOM_RATE);
    f(LPOM_DECAY_RATE);
    f(RPOM_DECAY_RATE);
    f(LPOM_TO_RPOM_RATE);
    f(POM_SETTLING_VELOCITY);
    f(ORGANIC_MATTER_P_FRACTION);
    f(ORGANIC_MATTER_N_FRACTION);
    f(ORGANIC_MATTER_C_FRACTION);
    f(ORGANIC_MATTER_SI_FRACTION);
    f(ORGANIC_MATTER_TEMPERATURE_T1);
    f(ORGANIC_MATTER_TEMPERATURE_T2);
    f(ORGANIC_MATTER_TEMPERATURE_K1);
    f(ORGANIC_MATTER_TEMPERATURE_K2);
    f(PO4_SEDIMENT_RELEASE_FRACTION);
    f(PO4_PARTITION_COEFFICIENT);
    f(NH4_SEDIMENT_RELEASE_FRACTION);
    f(NH4_DECAY_RATE);
    f(NITRIFICATION_TEMPERATURE_T1);
    f(NITRIFICATION_TEMPERATURE_T2);
    f(NITRIFICATION_TEMPERATURE_K1);
    f(NITRIFICATION_TEMPERATURE_K2);
    f(NO3_DECAY_RATE);
    f(NO3_SEDIMENT_UPTAKE_RATE);
    f(NO3_SEDIMENT_FRACTION);
    f(DENITRIFICATION_TEMPERATURE_T1);
    f(DENITRIFICATION_TEMPERATURE_T2);
    f(DENITRIFICATION_TEMPERATURE_K1);
    f(DENITRIFICATION_TEMPERATURE_K2);
    f(DSI_SEDIMENT_RELEASE_FRACTION);
    f(PBSI_SETTLING_VELOCITY);
    f(PBSI_DECAY_RATE);
    f(DSI_PARTITION_COEFFICIENT);
    f(FE_SEDIMENT_RELEASE_FRACTION);
    f(FE_SETTLING_VELOCITY);
    f(TIC_SEDIMENT_RELEASE_FRACTION);
    f(NITRIFICATION_OXYGEN_RATIO);
    f(ORGANIC_MATTER_OXYGEN_RATIO);
    f(SEDIMENT_TEMPERATURE_T1);
    f(SEDIMENT_TEMPERATURE_T2);
    f(SEDIMENT_TEMPERATURE_K1);
    f(SEDIMENT_TEMPERATURE_K2);
    f(WATER_BODY_TYPE);
    f(REAERATION_EQUATION);
    f(REAERATION_COEFFICIENT_1);
    f(REAERATION_COEFFICIENT_2);
    f(REAERATION_COEFFICIENT_3);
    f(REAERATION_COEFFICIENT_4);
    f(GENERIC_TEMPERATURE_COEFFICIENT);
    f(GENERIC_ZERO_ORDER_DECAY_RATE);
    f(GENERIC_FIRST_ORDER_DECAY_RATE);
    f(GENERIC_SETTLING_VELOCITY);
    f(GENERIC_LIGHT_DECAY_RATE);
    f(GENERIC_GAS_EXCHANGE_FACTOR);
    f(GENERIC_EQUILIBRIUM_CONCENTRATION);
    f(SUSPENDED_SOLIDS_SETTLING_VELOCITY);
    f(SUSPENDED_SOLIDS_RESUSPENSION_WORD);
    f(SUSPENDED_SOLIDS_CRITICAL_SHEAR);
    f(CBOD_DECAY_COEFFICIENT);
    f(CBOD_TEMPERATURE_COEFFICIENT);
    f(CBOD_OXYGEN_RATIO);
    f(CBOD_P_FRACTION);
    f(CBOD_N_FRACTION);
    f(CBOD_C_FRACTION);
    f(ALGAE_OXYGEN_RESPIRATION_RATIO);
    f(ALGAE_OXYGEN_PRODUCTION_RATIO);
    f(EPIPHYTON_OXYGEN_RESPIRATION_RATIO);
    f(EPIPHYTON_OXYGEN_PRODUCTION_RATIO);
    f(ACTIVE_CONSTITUENT_LIST);
    f(PRESSURE_FACTOR);
    f(REAERATION_COEFFICIENT);
    f(SOD_RATE);
    f(ALGAE_MAX_GROWTH_RATE);
    f(ALGAE_MAX_RESPIRATION_RATE);
    f(ALGAE_MAX_EXCRETION_RATE);
    f(ALGAE_MAX_MORTALITY_RATE);
    f(ALGAE_SETTLING_VELOCITY);
    f(ALGAE_P_HALF_SATURATION);
    f(ALGAE_N_HALF_SATURATION);
    f(ALGAE_SI_HALF_SATURATION);
    f(ALGAE_LIGHT_SATURATION);
    f(ALGAE_TEMPERATURE_T1);
    f(ALGAE_TEMPERATURE_T2);
    f(ALGAE_TEMPERATURE_T3);
    f(ALGAE_TEMPERATURE_T4);
    f(ALGAE_TEMPERATURE_K1);
    f(ALGAE_TEMPERATURE_K2);
    f(ALGAE_TEMPERATURE_K3);
    f(ALGAE_TEMPERATURE_K4);
    f(ALGAE_P_FRACTION);
    f(ALGAE_N_FRACTION);
    f(ALGAE_C_FRACTION);
    f(ALGAE_SI_FRACTION);
    f(ALGAE_CHLOROPHYLL_RATIO);
    f(ALGAE_POM_FRACTION);
    f(ALGAE_AMMONIUM_PREFERENCE_OPTION);
    f(ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION);
    f(ALGAE_LIGHT_EXTINCTION);
    f(ALGAL_LIMITATION_OUTPUT_ON);
    f(EPIPHYTON_MAX_GROWTH_RATE);
    f(EPIPHYTON_MAX_RESPIRATION_RATE);
    f(EPIPHYTON_MAX_EXCRETION_RATE);
    f(EPIPHYTON_MAX_MORTALITY_RATE);
    f(EPIPHYTON_BURIAL_COEFFICIENT);
    f(EPIPHYTON_P_HALF_SATURATION);
    f(EPIPHYTON_N_HALF_SATURATION);
    f(EPIPHYTON_SI_HALF_SATURATION);
    f(EPIPHYTON_LIGHT_SATURATION);
    f(EPIPHYTON_BIOMASS_HALF_SATURATION);
    f(EPIPHYTON_AMMONIUM_PREFERENCE_OPTION);
    f(EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION);
    f(EPIPHYTON_TEMPERATURE_T1);
    f(EPIPHYTON_TEMPERATURE_T2);
    f(EPIPHYTON_TEMPERATURE_T3);
    f(EPIPHYTON_TEMPERATURE_T4);
    f(EPIPHYTON_TEMPERATURE_K1);
    f(EPIPHYTON_TEMPERATURE_K2);
    f(EPIPHYTON_TEMPERATURE_K3);
    f(EPIPHYTON_TEMPERATURE_K4);
    f(EPIPHYTON_P_FRACTION);
    f(EPIPHYTON_N_FRACTION);
    f(EPIPHYTON_C_FRACTION);
    f(EPIPHYTON_SI_FRACTION);
    f(EPIPHYTON_CHLOROPHYLL_RATIO);
    f(EPIPHYTON_POM_FRACTION);
    f(EPIPHYTON_GROUP_WORD);
    f(EPIPHYTON_OUTPUT_WORD);
    f(INITIAL_EPIPHYTON);
    f(INITIAL_CONCENTRATION);
    f(CMBRS);
    f(CMBRT);
    f(EXT);
    f(AEROBIC_FACTOR);
    f(ANAEROBIC_FACTOR);
    f(DO_PRESENT_SWITCH);
    f(PO4_SOLIDS_SORBED_FRACTION);
    f(PO4_IRON_SORBED_FRACTION);
    f(FIRST_ORDER_SEDIMENT);
    f(LABILE_STANDING_BIOMASS);
    f(REFRACTORY_STANDING_BIOMASS);
    f(CONCENTRATION);
    f(CONSTITUENT_SOURCE_SINK);
    f(EPIPHYTON_AREAL_BIOMASS);
    f(EPIPHYTON_CELL_MASS);
    f(EPIPHYTON_CONCENTRATION);
    f(ALGAE_GRAZING_LOSS);
    f(LDOM_P_FRACTION);
    f(RDOM_P_FRACTION);
    f(LPOM_P_FRACTION);
    f(RPOM_P_FRACTION);
    f(LDOM_N_FRACTION);
    f(RDOM_N_FRACTION);
    f(LPOM_N_FRACTION);
    f(RPOM_N_FRACTION);
    f(LDOM_P_MACROPHYTE_SOURCE);
    f(LDOM_N_MACROPHYTE_SOURCE);
    f(LPOM_P_MACROPHYTE_SOURCE);
    f(LPOM_N_MACROPHYTE_SOURCE);
    f(RPOM_P_MACROPHYTE_SOURCE);
    f(RPOM_N_MACROPHYTE_SOURCE);
    f(FIRST_ORDER_SEDIMENT_P);
    f(FIRST_ORDER_SEDIMENT_N);
    f(FIRST_ORDER_SEDIMENT_C);
    f(SEDIMENT_P_INFLUX);
    f(SEDIMENT_N_INFLUX);
    f(SEDIMENT_CELL_DECAY_RATE);
    f(PFluxtoSediments);
    f(NFluxtoSediments);
    f(CBOD_SETTLING_VELOCITY);
  }
};

}  // namespace q5
