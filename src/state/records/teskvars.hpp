// TESKVARS: the sediment diagenesis and gas-bubble component.
//
// Its switches and first-call flags, every value of its input file
// "Q5_TESK_Input.npt" (in the order of the file's records), its file units
// and its arrays. Every logical starts false and every number zero until the
// component's reader sets them. The arrays are created by that reader as soon
// as the counts that size them are read, and released by the component's
// release; an array whose record was never reached is never created.
//
// Units: rates and velocities are stored as the notes say. The diagenesis
// steps in days, so its rates stay per day; the bed settling, the window
// settling and the six iron and manganese rates are converted to seconds on
// reading. Gas index n runs over H2S, CH4, NH3, CO2 in this order.
#pragma once

#include <cstdint>

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct TESKVARS {
  // --- Constants of the component ---
  static constexpr Int BUBBLE_GAS_COUNT = 4;          // H2S, CH4, NH3, CO2
  static constexpr Real IDEAL_GAS_CONSTANT = 0.0821;  // litre atmosphere / (mol K)
  static constexpr Int TESK_LOG_FILE_UNIT = 1418;
  static constexpr Int TESK_OUTPUT_FILE_UNIT = 1411;
  static constexpr Int BOTTOM_LAYER_FILE_UNIT = 1414;
  static constexpr Int DIAGENESIS_CONSTITUENT_FILE_UNIT = 1415;
  static constexpr Int DIAGENESIS_SOD_FILE_UNIT = 1416;
  static constexpr Int DIAGENESIS_AEROBIC_LAYER_FILE_UNIT = 1417;
  static constexpr Int SOD_FILE_UNIT = 1419;
  static constexpr Int POC_SEDIMENTS_FILE_UNIT = 1420;
  static constexpr Int PON_SEDIMENTS_FILE_UNIT = 1421;
  static constexpr Int POP_SEDIMENTS_FILE_UNIT = 1422;
  static constexpr Int CH4_SEDIMENTS_FILE_UNIT = 1423;
  static constexpr Int H2S_SEDIMENTS_FILE_UNIT = 1424;
  static constexpr Int BUBBLES_FILE_UNIT = 1426;
  static constexpr Int SEDIMENT_GAS_FILE_UNIT = 1429;
  static constexpr Int BUBBLES_ATMOSPHERE_RELEASE_FILE_UNIT = 1435;
  static constexpr Int GENERIC_BOD_FILE_UNIT = 1438;
  static constexpr Int SEDIMENT_DISSOLVED_GAS_FILE_UNIT = 1439;

  // --- Switches and flags ---
  Logical TESK_INPUT_PRESENT = false;          // the input file exists and its first record is true
  Logical TESK_ACTIVE = false;                 // the diagenesis record is true: the component runs
  Logical TESK_DIAGENESIS_FIRST_CALL = false;  // the first diagenesis step is still to come
  Logical TESK_BUBBLES_FIRST_CALL = false;     // the first bubble formation is still to come
  Logical TESK_FFT_LAYER_FIRST_CALL = false;   // the windows' first call is still to come
  Logical TESK_FFT_LAYER_ACTIVE = false;       // a window is open
  Logical BED_SETTLING_LIMIT_REPORTED = false;  // the settling loop has warned of a cell it emptied
  Int TESK_INPUT_FILE_UNIT = 0;                // unit of the input file (taken from NEXT_FILE_UNIT)
  Int TESK_SEGMENT_INDEX = 0;                  // segment of the component's own loops
  Int FFT_WINDOW_INDEX = 0;                    // current day window
  Int BOTTOM_LAYER_OUTPUT_COUNTER = 0;         // bottom-layer output calls since its segment header

  // --- Generic group numbers of the linked constituents (index - GENERIC_CONSTITUENT_FIRST + 1) ---
  Int H2S_GENERIC_NUMBER = 0;
  Int CH4_GENERIC_NUMBER = 0;
  Int SO4_GENERIC_NUMBER = 0;
  Int TURBIDITY_GENERIC_NUMBER = 0;
  Int FE_II_GENERIC_NUMBER = 0;
  Int FEOOH_GENERIC_NUMBER = 0;
  Int MN_II_GENERIC_NUMBER = 0;
  Int MNO2_GENERIC_NUMBER = 0;
  Int FFT_GENERIC_NUMBER = 0;

  // --- Records #1-#10: component switch and linked constituents (constituent indices) ---
  Logical TESK_ON = false;  // #1 the file asks for the component
  Int H2S_CONSTITUENT_INDEX = 0;        // #2 dissolved sulfide
  Int CH4_CONSTITUENT_INDEX = 0;        // #3 methane
  Int SO4_CONSTITUENT_INDEX = 0;        // #4 sulfate
  Int TURBIDITY_CONSTITUENT_INDEX = 0;  // #5 turbidity
  Int FE_II_CONSTITUENT_INDEX = 0;      // #6 dissolved iron Fe(II)
  Int FEOOH_CONSTITUENT_INDEX = 0;      // #7 particulate iron FeOOH
  Int MN_II_CONSTITUENT_INDEX = 0;      // #8 dissolved manganese Mn(II)
  Int MNO2_CONSTITUENT_INDEX = 0;       // #9 particulate manganese MnO2
  Int FFT_CONSTITUENT_INDEX = 0;        // #10 constituent held in the bottom cell by the windows

  // --- Records #11-#30: sediment bed model ---
  Logical TESK_BED_MODEL_ON = false;    // #11
  Real LAYER_ADDITION_FRACTION = 0.0;   // #12 fraction of the bottom layer the bed lowering must exceed
  Int CONSOLIDATION_ZONE_COUNT = 0;     // #13
  Array<Int, 1> CONSOLIDATION_ZONE_FIRST_SEGMENT{"CONSOLIDATION_ZONE_FIRST_SEGMENT"};  // #14 (zone)
  Array<Int, 1> CONSOLIDATION_ZONE_LAST_SEGMENT{"CONSOLIDATION_ZONE_LAST_SEGMENT"};    // #15 (zone)
  Array<Int, 1> CONSOLIDATION_ZONE_RATE_OPTION{"CONSOLIDATION_ZONE_RATE_OPTION"};      // #16 (zone) 0 constant, 1 file
  Array<Real, 1> CONSOLIDATION_ZONE_RATE{"CONSOLIDATION_ZONE_RATE"};                   // #17 (zone) m/day
  Array<Text<256>, 1> CONSOLIDATION_FILE_NAME{"CONSOLIDATION_FILE_NAME"};              // #18 (zone)
  Real INITIAL_SEDIMENT_LAYER_THICKNESS = 0.0;  // #19 m
  Real INITIAL_BED_POROSITY = 0.0;              // #20 fraction
  Real INITIAL_SEDIMENT_PH = 0.0;               // #21
  Logical SEDIMENT_PH_ON = false;               // #22
  Logical SEDIMENT_ALKALINITY_ON = false;       // #23
  Real SEDIMENT_GRAIN_DIAMETER = 0.0;           // #24 m (read in micrometres)
  Int EROSION_OPTION = 0;                       // #25 1 cohesive, 2 non-cohesive
  Real SEDIMENT_DENSITY = 0.0;                  // #26 kg/m3
  Real BED_SETTLING_VELOCITY = 0.0;             // #27 m/s (read in m/day)
  Logical BED_EROSION_ON = false;               // #28
  Logical BED_ELEVATION_OUTPUT_ON = false;      // #29
  Logical BED_POROSITY_OUTPUT_ON = false;       // #30

  // --- Records #31-#37: bottom-layer constituent windows ---
  Logical TESK_FFT_LAYER_ON = false;    // #31
  Int FFT_WINDOW_COUNT = 0;             // #32
  Array<Int, 1> FFT_WINDOW_START_DAY{"FFT_WINDOW_START_DAY"};  // #33 (window) whole Julian day
  Array<Int, 1> FFT_WINDOW_END_DAY{"FFT_WINDOW_END_DAY"};      // #34 (window)
  Real FFT_LAYER_CONCENTRATION = 0.0;       // #35 g/m3
  Real FFT_LAYER_SETTLING_VELOCITY = 0.0;   // #36 m/s (read in m/day)
  Logical FFT_LAYER_SHIFT_ON = false;       // #37

  Logical TESK_DIAGENESIS_ON = false;  // #38

  // --- Records #39-#56: diagenesis initial conditions (initial-condition region) ---
  Int INITIAL_CONDITION_REGION_COUNT = 0;  // #39
  Array<Int, 1> INITIAL_CONDITION_REGION_FIRST_SEGMENT{"INITIAL_CONDITION_REGION_FIRST_SEGMENT"};  // #40
  Array<Int, 1> INITIAL_CONDITION_REGION_LAST_SEGMENT{"INITIAL_CONDITION_REGION_LAST_SEGMENT"};    // #41
  Array<Real, 1> INITIAL_SEDIMENT_TEMPERATURE{"INITIAL_SEDIMENT_TEMPERATURE"};  // #42 deg C
  Array<Real, 1> INITIAL_SEDIMENT_POC{"INITIAL_SEDIMENT_POC"};                  // #43
  Array<Real, 1> INITIAL_SEDIMENT_PON{"INITIAL_SEDIMENT_PON"};                  // #44
  Array<Real, 1> INITIAL_SEDIMENT_POP{"INITIAL_SEDIMENT_POP"};                  // #45
  Array<Real, 1> INITIAL_SEDIMENT_SO4{"INITIAL_SEDIMENT_SO4"};                  // #46 g/m3
  Array<Real, 1> INITIAL_SEDIMENT_NH4{"INITIAL_SEDIMENT_NH4"};                  // #47
  Array<Real, 1> INITIAL_SEDIMENT_PO4{"INITIAL_SEDIMENT_PO4"};                  // #48
  Array<Real, 1> INITIAL_SEDIMENT_H2S{"INITIAL_SEDIMENT_H2S"};                  // #49
  Array<Real, 1> INITIAL_SEDIMENT_CH4{"INITIAL_SEDIMENT_CH4"};                  // #50
  Array<Real, 1> INITIAL_SEDIMENT_TIC{"INITIAL_SEDIMENT_TIC"};                  // #51
  Array<Real, 1> INITIAL_SEDIMENT_ALKALINITY{"INITIAL_SEDIMENT_ALKALINITY"};    // #52
  Array<Real, 1> INITIAL_SEDIMENT_FE_II{"INITIAL_SEDIMENT_FE_II"};              // #53
  Array<Real, 1> INITIAL_SEDIMENT_FEOOH{"INITIAL_SEDIMENT_FEOOH"};              // #54
  Array<Real, 1> INITIAL_SEDIMENT_MN_II{"INITIAL_SEDIMENT_MN_II"};              // #55
  Array<Real, 1> INITIAL_SEDIMENT_MNO2{"INITIAL_SEDIMENT_MNO2"};                // #56

  // --- Records #57-#68: sediment organic groups ---
  Logical SEDIMENT_ORGANIC_GROUPS_ON = false;  // #57
  Int ORGANIC_GROUP_COUNT = 0;                 // #58
  Array<Text<6>, 1> ORGANIC_GROUP_NAME{"ORGANIC_GROUP_NAME"};  // #59 (group)
  Int ORGANIC_INITIAL_REGION_COUNT = 0;        // #60
  Array<Int, 1> ORGANIC_INITIAL_REGION_FIRST_SEGMENT{"ORGANIC_INITIAL_REGION_FIRST_SEGMENT"};  // #61
  Array<Int, 1> ORGANIC_INITIAL_REGION_LAST_SEGMENT{"ORGANIC_INITIAL_REGION_LAST_SEGMENT"};    // #62
  Array<Real, 2> ORGANIC_GROUP_INITIAL_CONCENTRATION{"ORGANIC_GROUP_INITIAL_CONCENTRATION"};   // #63 (group, region) g/m3
  Int ORGANIC_DECAY_REGION_COUNT = 0;          // #64
  Array<Int, 1> ORGANIC_DECAY_REGION_FIRST_SEGMENT{"ORGANIC_DECAY_REGION_FIRST_SEGMENT"};  // #65
  Array<Int, 1> ORGANIC_DECAY_REGION_LAST_SEGMENT{"ORGANIC_DECAY_REGION_LAST_SEGMENT"};    // #66
  Array<Real, 2> ORGANIC_GROUP_DECAY_RATE{"ORGANIC_GROUP_DECAY_RATE"};    // #67 (group, region) 1/day at 20 deg C
  Array<Real, 2> ORGANIC_GROUP_DECAY_THETA{"ORGANIC_GROUP_DECAY_THETA"};  // #68 (group, region)

  // --- Records #69-#113: diagenesis parameters (parameter region); rates 1/day, velocities m/day ---
  Int PARAMETER_REGION_COUNT = 0;  // #69
  Array<Int, 1> PARAMETER_REGION_FIRST_SEGMENT{"PARAMETER_REGION_FIRST_SEGMENT"};  // #70
  Array<Int, 1> PARAMETER_REGION_LAST_SEGMENT{"PARAMETER_REGION_LAST_SEGMENT"};    // #71
  Array<Real, 1> POC_CLASS1_FRACTION{"POC_CLASS1_FRACTION"};  // #72
  Array<Real, 1> POC_CLASS2_FRACTION{"POC_CLASS2_FRACTION"};  // #73
  Array<Real, 1> PON_CLASS1_FRACTION{"PON_CLASS1_FRACTION"};  // #74
  Array<Real, 1> PON_CLASS2_FRACTION{"PON_CLASS2_FRACTION"};  // #75
  Array<Real, 1> POP_CLASS1_FRACTION{"POP_CLASS1_FRACTION"};  // #76
  Array<Real, 1> POP_CLASS2_FRACTION{"POP_CLASS2_FRACTION"};  // #77
  Array<Real, 1> PORE_WATER_DIFFUSION_COEFFICIENT{"PORE_WATER_DIFFUSION_COEFFICIENT"};        // #78 m2/day
  Array<Real, 1> DIAGENESIS_DO_THRESHOLD{"DIAGENESIS_DO_THRESHOLD"};                          // #79 g/m3
  Array<Real, 1> NITRIFICATION_VELOCITY_LOW_DO{"NITRIFICATION_VELOCITY_LOW_DO"};              // #80
  Array<Real, 1> NITRIFICATION_VELOCITY_HIGH_DO{"NITRIFICATION_VELOCITY_HIGH_DO"};            // #81
  Array<Real, 1> DENITRIFICATION_VELOCITY_1_LOW_DO{"DENITRIFICATION_VELOCITY_1_LOW_DO"};      // #82
  Array<Real, 1> DENITRIFICATION_VELOCITY_1_HIGH_DO{"DENITRIFICATION_VELOCITY_1_HIGH_DO"};    // #83
  Array<Real, 1> DENITRIFICATION_VELOCITY_2{"DENITRIFICATION_VELOCITY_2"};                    // #84
  Array<Real, 1> CH4_OXIDATION_VELOCITY{"CH4_OXIDATION_VELOCITY"};                            // #85
  Array<Real, 1> NITRIFICATION_NH4_HALF_SATURATION{"NITRIFICATION_NH4_HALF_SATURATION"};      // #86 g N/m3
  Array<Real, 1> NITRIFICATION_DO_HALF_SATURATION{"NITRIFICATION_DO_HALF_SATURATION"};        // #87 g O2/m3
  Array<Real, 1> PORE_WATER_DIFFUSION_THETA{"PORE_WATER_DIFFUSION_THETA"};                    // #88
  Array<Real, 1> NITRIFICATION_THETA{"NITRIFICATION_THETA"};                                  // #89
  Array<Real, 1> DENITRIFICATION_THETA{"DENITRIFICATION_THETA"};                              // #90
  Array<Real, 1> CH4_OXIDATION_THETA{"CH4_OXIDATION_THETA"};                                  // #91
  Array<Real, 1> SO4_METHANOGENESIS_THRESHOLD{"SO4_METHANOGENESIS_THRESHOLD"};                // #92 g/m3
  Array<Real, 1> H2S_OXIDATION_VELOCITY{"H2S_OXIDATION_VELOCITY"};                            // #93
  Array<Real, 1> H2S_OXIDATION_THETA{"H2S_OXIDATION_THETA"};                                  // #94
  Array<Real, 1> H2S_OXIDATION_DO_CONSTANT{"H2S_OXIDATION_DO_CONSTANT"};                      // #95 g O2/m3
  Array<Real, 1> PON_DIAGENESIS_RATE_1{"PON_DIAGENESIS_RATE_1"};    // #96
  Array<Real, 1> PON_DIAGENESIS_RATE_2{"PON_DIAGENESIS_RATE_2"};    // #97
  Array<Real, 1> PON_DIAGENESIS_RATE_3{"PON_DIAGENESIS_RATE_3"};    // #98
  Array<Real, 1> POC_DIAGENESIS_RATE_1{"POC_DIAGENESIS_RATE_1"};    // #99
  Array<Real, 1> POC_DIAGENESIS_RATE_2{"POC_DIAGENESIS_RATE_2"};    // #100
  Array<Real, 1> POC_DIAGENESIS_RATE_3{"POC_DIAGENESIS_RATE_3"};    // #101
  Array<Real, 1> POP_DIAGENESIS_RATE_1{"POP_DIAGENESIS_RATE_1"};    // #102
  Array<Real, 1> POP_DIAGENESIS_RATE_2{"POP_DIAGENESIS_RATE_2"};    // #103
  Array<Real, 1> POP_DIAGENESIS_RATE_3{"POP_DIAGENESIS_RATE_3"};    // #104
  Array<Real, 1> PON_DIAGENESIS_THETA_1{"PON_DIAGENESIS_THETA_1"};  // #105
  Array<Real, 1> PON_DIAGENESIS_THETA_2{"PON_DIAGENESIS_THETA_2"};  // #106
  Array<Real, 1> PON_DIAGENESIS_THETA_3{"PON_DIAGENESIS_THETA_3"};  // #107
  Array<Real, 1> POC_DIAGENESIS_THETA_1{"POC_DIAGENESIS_THETA_1"};  // #108
  Array<Real, 1> POC_DIAGENESIS_THETA_2{"POC_DIAGENESIS_THETA_2"};  // #109
  Array<Real, 1> POC_DIAGENESIS_THETA_3{"POC_DIAGENESIS_THETA_3"};  // #110
  Array<Real, 1> POP_DIAGENESIS_THETA_1{"POP_DIAGENESIS_THETA_1"};  // #111
  Array<Real, 1> POP_DIAGENESIS_THETA_2{"POP_DIAGENESIS_THETA_2"};  // #112
  Array<Real, 1> POP_DIAGENESIS_THETA_3{"POP_DIAGENESIS_THETA_3"};  // #113

  // --- Records #114-#124: water-column oxygen ratios, sediment chemistry, Henry constants ---
  Real H2S_DECAY_OXYGEN_RATIO = 0.0;       // #114
  Real CH4_DECAY_OXYGEN_RATIO = 0.0;       // #115
  Real PO4_PARTITION_COEFFICIENT_1 = 0.0;  // #116
  Real PO4_PARTITION_COEFFICIENT_2 = 0.0;  // #117
  Array<Int, 1> CH4_SOLUTION_OPTION{"CH4_SOLUTION_OPTION"};  // #118 (parameter region)
  Real NH4_PKA = 0.0;                      // #119
  Real H2S_PKA = 0.0;                      // #120
  Real NH3_HENRY_CONSTANT = 0.0;           // #121 gas 3
  Real CH4_HENRY_CONSTANT = 0.0;           // #122 gas 2
  Real H2S_HENRY_CONSTANT = 0.0;           // #123 gas 1
  Real CO2_HENRY_CONSTANT = 0.0;           // #124 gas 4

  // --- Records #125-#140: gas bubbles ---
  Real BUBBLE_GAS_DIFFUSION_COEFFICIENT = 0.0;       // #125
  Real BUBBLE_SUPPLY_RADIUS = 0.0;                   // #126
  Real SEDIMENT_YOUNG_MODULUS = 0.0;                 // #127
  Real SEDIMENT_FRACTURE_TOUGHNESS = 0.0;            // #128
  Real CRACK_COEFFICIENT_GAS_PRESSURE = 0.0;         // #129
  Real CRACK_PRESSURE_FRACTION = 0.0;                // #130
  Logical BUBBLE_RADIUS_LIMIT_ON = false;            // #131
  Real MAXIMUM_BUBBLE_RADIUS = 0.0;                  // #132 mm
  Logical CRACK_THRESHOLD_PRESSURE_ON = false;       // #133
  Real CRACK_COEFFICIENT_THRESHOLD_PRESSURE = 0.0;   // #134
  Real GAS_TO_BUBBLE_FRACTION = 0.0;                 // #135
  Int BUBBLE_GROUP_COUNT = 0;                        // #136 slots per segment
  Real BUBBLE_RELEASE_FACTOR = 0.0;                  // #137
  Real BUBBLE_WATER_TRANSFER_COEFFICIENT = 0.0;      // #138
  Logical TESK_BUBBLE_MIXING_ON = false;             // #139
  Real BUBBLE_RELEASE_MIXING_COEFFICIENT = 0.0;      // #140

  // --- Records #141-#145: turbidity, output, sediment layer velocities ---
  Real TURBIDITY_EXPONENT = 0.0;           // #141 a of C := exp(a ln C + b)
  Real TURBIDITY_OFFSET = 0.0;             // #142 b
  Logical DIAGENESIS_OUTPUT_ON = false;    // #143
  Real PARTICLE_MIXING_VELOCITY = 0.0;     // #144 m/day
  Real BURIAL_VELOCITY = 0.0;              // #145 m/day

  // --- Records #146-#161: iron and manganese ---
  Logical SEDIMENT_IRON_ON = false;                  // #146
  Logical SEDIMENT_MANGANESE_ON = false;             // #147
  Real FEOOH_REDUCTION_DO_HALF_SATURATION = 0.0;     // #148 g/m3
  Real FEOOH_REDUCTION_RATE = 0.0;                   // #149 1/s (read per day)
  Real FE_II_OXIDATION_RATE = 0.0;                   // #150 1/s (read per day)
  Real FEOOH_SETTLING_VELOCITY = 0.0;                // #151 m/s (read in m/day)
  Real FE_II_PARTITION_COEFFICIENT_1 = 0.0;          // #152
  Real FE_II_PARTITION_COEFFICIENT_2 = 0.0;          // #153
  Real FE_II_OXIDATION_OXYGEN_RATIO = 0.0;           // #154
  Real MNO2_REDUCTION_DO_HALF_SATURATION = 0.0;      // #155 g/m3
  Real MNO2_REDUCTION_RATE = 0.0;                    // #156 1/s (read per day)
  Real MN_II_OXIDATION_RATE = 0.0;                   // #157 1/s (read per day)
  Real MNO2_SETTLING_VELOCITY = 0.0;                 // #158 m/s (read in m/day)
  Real MN_II_PARTITION_COEFFICIENT_1 = 0.0;          // #159
  Real MN_II_PARTITION_COEFFICIENT_2 = 0.0;          // #160
  Real MN_II_OXIDATION_OXYGEN_RATIO = 0.0;           // #161

  // --- Records #162-#168: resuspension ---
  Logical SEDIMENT_RESUSPENSION_ON = false;                    // #162
  Array<Int, 1> RESUSPENSION_METHOD{"RESUSPENSION_METHOD"};    // #163 (parameter region)
  Real WAVE_CRITICAL_SHEAR_STRESS = 0.0;                       // #164
  Real CRITICAL_SHIELDS_PARAMETER = 0.0;                       // #165
  Logical COMPUTE_CRITICAL_SHIELDS = false;                    // #166
  Real PARTICLE_SPECIFIC_GRAVITY = 0.0;                        // #167
  Real PARTICLE_DIAMETER = 0.0;                                // #168 m

  // --- Bed-model state (created after record #28), per segment unless noted ---
  Array<Real, 1> SEDIMENT_LAYER_THICKNESS{"SEDIMENT_LAYER_THICKNESS"};    // m, starts at #19
  Array<Real, 1> BED_POROSITY{"BED_POROSITY"};                            // fraction, starts at #20
  Array<Real, 1> BOTTOM_LAYER_BED_CHANGE{"BOTTOM_LAYER_BED_CHANGE"};      // m, since the last layer addition
  Array<Real, 1> SEDIMENT_BED_WIDTH{"SEDIMENT_BED_WIDTH"};                // m
  Array<Real, 1> COMPACTION_RATE{"COMPACTION_RATE"};                      // m/s
  Array<Real, 1> PORE_WATER_EXPULSION_RATE{"PORE_WATER_EXPULSION_RATE"};  // m3/s
  Array<Real, 1> PENDING_PORE_WATER_VOLUME{"PENDING_PORE_WATER_VOLUME"};  // m3
  Array<Real, 1> PORE_WATER_RELEASE_PART{"PORE_WATER_RELEASE_PART"};      // m3 per release step
  Array<Int, 1> CONSOLIDATION_ZONE_OF_SEGMENT{"CONSOLIDATION_ZONE_OF_SEGMENT"};  // 0 = none
  Array<Logical, 1> BED_LAYER_ADDED{"BED_LAYER_ADDED"};
  Array<Logical, 1> PORE_WATER_RELEASE_STARTED{"PORE_WATER_RELEASE_STARTED"};
  Array<Int, 1> PORE_WATER_RELEASE_STEPS{"PORE_WATER_RELEASE_STEPS"};
  Array<Logical, 1> PORE_WATER_RELEASE_ON{"PORE_WATER_RELEASE_ON"};
  Array<Logical, 1> BED_MAXIMUM_COMPACTION{"BED_MAXIMUM_COMPACTION"};
  Array<Real, 2> FFT_COLUMN_WORK{"FFT_COLUMN_WORK"};                      // (SEGMENT_COUNT, LAYER_COUNT)
  Array<Real, 1> BRANCH_PORE_WATER_VOLUME{"BRANCH_PORE_WATER_VOLUME"};    // (BRANCH_COUNT) m3 released so far
  Real TOTAL_SEDIMENT_VOLUME = 0.0;     // m3
  Real TOTAL_PORE_WATER_VOLUME = 0.0;   // m3
  Real TOTAL_PORE_WATER_REMOVED = 0.0;  // m3
  // The release state as the last accepted step left it, put back when an
  // attempt of the hydrodynamic step is rejected (its release is repeated).
  Array<Int, 1> SAVED_PORE_WATER_RELEASE_STEPS{"SAVED_PORE_WATER_RELEASE_STEPS"};
  Array<Logical, 1> SAVED_PORE_WATER_RELEASE_ON{"SAVED_PORE_WATER_RELEASE_ON"};
  Array<Logical, 1> SAVED_PORE_WATER_RELEASE_STARTED{"SAVED_PORE_WATER_RELEASE_STARTED"};
  Array<Real, 1> SAVED_PORE_WATER_RELEASE_PART{"SAVED_PORE_WATER_RELEASE_PART"};      // m3
  Array<Real, 1> SAVED_BRANCH_PORE_WATER_VOLUME{"SAVED_BRANCH_PORE_WATER_VOLUME"};    // (BRANCH_COUNT) m3

  // --- Window state (created after record #32) ---
  Array<Real, 1> FFT_SAVED_BOTTOM_CONCENTRATION{"FFT_SAVED_BOTTOM_CONCENTRATION"};  // per segment, g/m3

  // --- Diagenesis state (created after the last record) ---
  Array<Int, 1> PARAMETER_REGION_OF_SEGMENT{"PARAMETER_REGION_OF_SEGMENT"};
  Array<Int, 1> INITIAL_CONDITION_REGION_OF_SEGMENT{"INITIAL_CONDITION_REGION_OF_SEGMENT"};
  Array<Real, 2> DIAGENESIS_STATE{"DIAGENESIS_STATE"};        // (SEGMENT_COUNT, 47) state row of each segment
  Array<Real, 1> AEROBIC_LAYER_DEPTH{"AEROBIC_LAYER_DEPTH"};  // m
  // The sources each segment added to its bottom cell's kinetic rates in the
  // last step (segment, source), g/m3/s: taken back first when the kinetics
  // did not recompute the rates in between.
  Array<Real, 2> SEDIMENT_SOURCES_ADDED{"SEDIMENT_SOURCES_ADDED"};

  // --- Sediment gas and bubble state (created after the last record) ---
  Array<Real, 2> SEDIMENT_GAS_CONTENT{"SEDIMENT_GAS_CONTENT"};                  // (gas, segment) g/m3
  Array<Real, 2> SEDIMENT_GAS_ACCUMULATED{"SEDIMENT_GAS_ACCUMULATED"};          // (gas, segment) g/m3
  Array<Real, 2> SEDIMENT_GAS_PRODUCTION_RATE{"SEDIMENT_GAS_PRODUCTION_RATE"};  // (gas, segment) g/m3/s
  Array<Real, 2> SEDIMENT_GAS_PHASE_SHARE{"SEDIMENT_GAS_PHASE_SHARE"};          // (gas, segment)
  Array<Real, 1> SEDIMENT_BUBBLE_RADIUS{"SEDIMENT_BUBBLE_RADIUS"};              // m
  Array<Real, 1> SEDIMENT_BUBBLE_CG{"SEDIMENT_BUBBLE_CG"};                      // g/m3, gas phase, all gases
  Array<Real, 1> SEDIMENT_BUBBLE_C0{"SEDIMENT_BUBBLE_C0"};                      // g/m3, dissolved
  Array<Real, 1> SEDIMENT_BUBBLE_CT{"SEDIMENT_BUBBLE_CT"};                      // g/m3, total
  Array<Logical, 1> SEDIMENT_CRACK_OPEN{"SEDIMENT_CRACK_OPEN"};
  Array<std::int64_t, 1> CRACK_BUBBLE_COUNT{"CRACK_BUBBLE_COUNT"};
  Array<std::int64_t, 1> CRACK_RELEASE_VOLUME{"CRACK_RELEASE_VOLUME"};
  Array<Real, 1> BOTTOM_RELEASE_MIXING{"BOTTOM_RELEASE_MIXING"};
  Array<Real, 2> BUBBLE_GAS_RELEASE_RATE{"BUBBLE_GAS_RELEASE_RATE"};            // (segment, gas) g/s
  Array<Real, 3> BUBBLE_WATER_EXCHANGE_RATE{"BUBBLE_WATER_EXCHANGE_RATE"};      // (layer, segment, gas) g/s into the water
  // Bubble-group table (segment, group slot[, gas]).
  Array<Int, 2> BUBBLE_GROUP_ACTIVE{"BUBBLE_GROUP_ACTIVE"};                     // 1 in use, 0 free
  Array<Real, 2> BUBBLE_GROUP_BUBBLE_COUNT{"BUBBLE_GROUP_BUBBLE_COUNT"};
  Array<Real, 2> BUBBLE_GROUP_RADIUS{"BUBBLE_GROUP_RADIUS"};                    // m
  Array<Int, 2> BUBBLE_GROUP_LAYER{"BUBBLE_GROUP_LAYER"};
  Array<Real, 2> BUBBLE_GROUP_RISE_VELOCITY{"BUBBLE_GROUP_RISE_VELOCITY"};      // m/s
  Array<Real, 3> BUBBLE_GROUP_GAS_CONCENTRATION{"BUBBLE_GROUP_GAS_CONCENTRATION"};  // g/m3
  Array<Logical, 2> BUBBLE_GROUP_AT_SURFACE{"BUBBLE_GROUP_AT_SURFACE"};
  Array<Real, 2> BUBBLE_GROUP_RELEASE_PER_STEP{"BUBBLE_GROUP_RELEASE_PER_STEP"};
  Array<Real, 3> BUBBLE_GROUP_RELEASED_MASS{"BUBBLE_GROUP_RELEASED_MASS"};      // g
  Array<Real, 3> BUBBLE_GROUP_RELEASE_RATE{"BUBBLE_GROUP_RELEASE_RATE"};        // g/s

  // --- Sediment organic groups (created after the last record) ---
  Array<Real, 3> SEDIMENT_ORGANIC_GROUP_CONCENTRATION{"SEDIMENT_ORGANIC_GROUP_CONCENTRATION"};  // (group, segment, layer) g/m3
  Array<Real, 2> SEDIMENT_ORGANIC_GROUP_DECAY_RATE{"SEDIMENT_ORGANIC_GROUP_DECAY_RATE"};        // (group, segment) 1/day
  Array<Real, 2> SEDIMENT_ORGANIC_GROUP_DECAY_THETA{"SEDIMENT_ORGANIC_GROUP_DECAY_THETA"};      // (group, segment)
  Array<Real, 1> SEDIMENT_ORGANIC_GROUP_FLUX{"SEDIMENT_ORGANIC_GROUP_FLUX"};                    // (group) of the current segment

  // The main program's copy of HEAT_SOURCE_SINK after the balances of an
  // accepted step (created after the last record), deg C x m3/s.
  Array<Real, 2> SAVED_HEAT_SOURCE_SINK{"SAVED_HEAT_SOURCE_SINK"};  // (LAYER_COUNT, SEGMENT_COUNT)

  template <class F>
  void for_each_array(F&& f) {
    f(CONSOLIDATION_ZONE_FIRST_SEGMENT);
    f(CONSOLIDATION_ZONE_LAST_SEGMENT);
    f(CONSOLIDATION_ZONE_RATE_OPTION);
    f(CONSOLIDATION_ZONE_RATE);
    f(CONSOLIDATION_FILE_NAME);
    f(FFT_WINDOW_START_DAY);
    f(FFT_WINDOW_END_DAY);
    f(INITIAL_CONDITION_REGION_FIRST_SEGMENT);
    f(INITIAL_CONDITION_REGION_LAST_SEGMENT);
    f(INITIAL_SEDIMENT_TEMPERATURE);
    f(INITIAL_SEDIMENT_POC);
    f(INITIAL_SEDIMENT_PON);
    f(INITIAL_SEDIMENT_POP);
    f(INITIAL_SEDIMENT_SO4);
    f(INITIAL_SEDIMENT_NH4);
    f(INITIAL_SEDIMENT_PO4);
    f(INITIAL_SEDIMENT_H2S);
    f(INITIAL_SEDIMENT_CH4);
    f(INITIAL_SEDIMENT_TIC);
    f(INITIAL_SEDIMENT_ALKALINITY);
    f(INITIAL_SEDIMENT_FE_II);
    f(INITIAL_SEDIMENT_FEOOH);
    f(INITIAL_SEDIMENT_MN_II);
    f(INITIAL_SEDIMENT_MNO2);
    f(ORGANIC_GROUP_NAME);
    f(ORGANIC_INITIAL_REGION_FIRST_SEGMENT);
    f(ORGANIC_INITIAL_REGION_LAST_SEGMENT);
    f(ORGANIC_GROUP_INITIAL_CONCENTRATION);
    f(ORGANIC_DECAY_REGION_FIRST_SEGMENT);
    f(ORGANIC_DECAY_REGION_LAST_SEGMENT);
    f(ORGANIC_GROUP_DECAY_RATE);
    f(ORGANIC_GROUP_DECAY_THETA);
    for_each_parameter_region_list(f);
    f(CH4_SOLUTION_OPTION);
    f(RESUSPENSION_METHOD);
    f(SEDIMENT_LAYER_THICKNESS);
    f(BED_POROSITY);
    f(BOTTOM_LAYER_BED_CHANGE);
    f(SEDIMENT_BED_WIDTH);
    f(COMPACTION_RATE);
    f(PORE_WATER_EXPULSION_RATE);
    f(PENDING_PORE_WATER_VOLUME);
    f(PORE_WATER_RELEASE_PART);
    f(CONSOLIDATION_ZONE_OF_SEGMENT);
    f(BED_LAYER_ADDED);
    f(PORE_WATER_RELEASE_STARTED);
    f(PORE_WATER_RELEASE_STEPS);
    f(PORE_WATER_RELEASE_ON);
    f(BED_MAXIMUM_COMPACTION);
    f(FFT_COLUMN_WORK);
    f(BRANCH_PORE_WATER_VOLUME);
    f(SAVED_PORE_WATER_RELEASE_STEPS);
    f(SAVED_PORE_WATER_RELEASE_ON);
    f(SAVED_PORE_WATER_RELEASE_STARTED);
    f(SAVED_PORE_WATER_RELEASE_PART);
    f(SAVED_BRANCH_PORE_WATER_VOLUME);
    f(FFT_SAVED_BOTTOM_CONCENTRATION);
    f(PARAMETER_REGION_OF_SEGMENT);
    f(INITIAL_CONDITION_REGION_OF_SEGMENT);
    f(DIAGENESIS_STATE);
    f(AEROBIC_LAYER_DEPTH);
    f(SEDIMENT_SOURCES_ADDED);
    f(SEDIMENT_GAS_CONTENT);
    f(SEDIMENT_GAS_ACCUMULATED);
    f(SEDIMENT_GAS_PRODUCTION_RATE);
    f(SEDIMENT_GAS_PHASE_SHARE);
    f(SEDIMENT_BUBBLE_RADIUS);
    f(SEDIMENT_BUBBLE_CG);
    f(SEDIMENT_BUBBLE_C0);
    f(SEDIMENT_BUBBLE_CT);
    f(SEDIMENT_CRACK_OPEN);
    f(CRACK_BUBBLE_COUNT);
    f(CRACK_RELEASE_VOLUME);
    f(BOTTOM_RELEASE_MIXING);
    f(BUBBLE_GAS_RELEASE_RATE);
    f(BUBBLE_WATER_EXCHANGE_RATE);
    f(BUBBLE_GROUP_ACTIVE);
    f(BUBBLE_GROUP_BUBBLE_COUNT);
    f(BUBBLE_GROUP_RADIUS);
    f(BUBBLE_GROUP_LAYER);
    f(BUBBLE_GROUP_RISE_VELOCITY);
    f(BUBBLE_GROUP_GAS_CONCENTRATION);
    f(BUBBLE_GROUP_AT_SURFACE);
    f(BUBBLE_GROUP_RELEASE_PER_STEP);
    f(BUBBLE_GROUP_RELEASED_MASS);
    f(BUBBLE_GROUP_RELEASE_RATE);
    f(SEDIMENT_ORGANIC_GROUP_CONCENTRATION);
    f(SEDIMENT_ORGANIC_GROUP_DECAY_RATE);
    f(SEDIMENT_ORGANIC_GROUP_DECAY_THETA);
    f(SEDIMENT_ORGANIC_GROUP_FLUX);
    f(SAVED_HEAT_SOURCE_SINK);
  }

  // The parameter-region lists of records #70-#113, in the order of the
  // file (the reader reads and creates them through this list).
  template <class F>
  void for_each_parameter_region_list(F&& f) {
    f(PARAMETER_REGION_FIRST_SEGMENT);
    f(PARAMETER_REGION_LAST_SEGMENT);
    f(POC_CLASS1_FRACTION);
    f(POC_CLASS2_FRACTION);
    f(PON_CLASS1_FRACTION);
    f(PON_CLASS2_FRACTION);
    f(POP_CLASS1_FRACTION);
    f(POP_CLASS2_FRACTION);
    f(PORE_WATER_DIFFUSION_COEFFICIENT);
    f(DIAGENESIS_DO_THRESHOLD);
    f(NITRIFICATION_VELOCITY_LOW_DO);
    f(NITRIFICATION_VELOCITY_HIGH_DO);
    f(DENITRIFICATION_VELOCITY_1_LOW_DO);
    f(DENITRIFICATION_VELOCITY_1_HIGH_DO);
    f(DENITRIFICATION_VELOCITY_2);
    f(CH4_OXIDATION_VELOCITY);
    f(NITRIFICATION_NH4_HALF_SATURATION);
    f(NITRIFICATION_DO_HALF_SATURATION);
    f(PORE_WATER_DIFFUSION_THETA);
    f(NITRIFICATION_THETA);
    f(DENITRIFICATION_THETA);
    f(CH4_OXIDATION_THETA);
    f(SO4_METHANOGENESIS_THRESHOLD);
    f(H2S_OXIDATION_VELOCITY);
    f(H2S_OXIDATION_THETA);
    f(H2S_OXIDATION_DO_CONSTANT);
    f(PON_DIAGENESIS_RATE_1);
    f(PON_DIAGENESIS_RATE_2);
    f(PON_DIAGENESIS_RATE_3);
    f(POC_DIAGENESIS_RATE_1);
    f(POC_DIAGENESIS_RATE_2);
    f(POC_DIAGENESIS_RATE_3);
    f(POP_DIAGENESIS_RATE_1);
    f(POP_DIAGENESIS_RATE_2);
    f(POP_DIAGENESIS_RATE_3);
    f(PON_DIAGENESIS_THETA_1);
    f(PON_DIAGENESIS_THETA_2);
    f(PON_DIAGENESIS_THETA_3);
    f(POC_DIAGENESIS_THETA_1);
    f(POC_DIAGENESIS_THETA_2);
    f(POC_DIAGENESIS_THETA_3);
    f(POP_DIAGENESIS_THETA_1);
    f(POP_DIAGENESIS_THETA_2);
    f(POP_DIAGENESIS_THETA_3);
  }
};

}  // namespace q5
