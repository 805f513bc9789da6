// STRUCTURES: hydraulic structures: outlets, gates, spillways, pipes, pumps, internal weirs, withdrawals.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
//
// The five structure input tables (STRUCTURE_..._INPUT) are released by the one-time
// set-up once it has copied them into the outlet tables.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

// Nodes of the open-channel solution of a partly full pipe, whatever its length.
inline constexpr Int PIPE_NODE_DIM = 19;

struct STRUCTURES {
  // per outlet and branch (STRUCTURE_COUNT after the outlet room, BRANCH_COUNT), created by the
  // structure links of the one-time set-up: entries 1..BRANCH_OUTLET_COUNT are the control file's outlets
  Array<Real, 2> STRUCTURE_ELEVATION{"STRUCTURE_ELEVATION"};          // centre-line elevation of the outlet (m)
  Array<Real, 2> STRUCTURE_WIDTH{"STRUCTURE_WIDTH"};                  // width of a line-sink outlet (m)
  Array<Real, 2> QSTR{"QSTR"};                                        // outflow of the outlet (m3/s)
  Array<Int, 2> STRUCTURE_TOP_LAYER{"STRUCTURE_TOP_LAYER"};           // top-layer limit of the withdrawal zone
  Array<Int, 2> STRUCTURE_BOTTOM_LAYER{"STRUCTURE_BOTTOM_LAYER"};     // bottom-layer limit of the withdrawal zone
  Array<Word, 2> STRUCTURE_SINK_TYPE{"STRUCTURE_SINK_TYPE"};          // sink-type word as read
  Array<Logical, 2> STRUCTURE_POINT_SINK{"STRUCTURE_POINT_SINK"};     // the sink type is "   POINT"
  Array<Real, 2> STRUCTURE_OUTFLOW_TEMPERATURE{"STRUCTURE_OUTFLOW_TEMPERATURE"};    // flow-weighted outflow temperature (deg C)
  Array<Real, 3> STRUCTURE_OUTFLOW_CONCENTRATION{"STRUCTURE_OUTFLOW_CONCENTRATION"};  // (.., .., CONSTITUENT_COUNT) outflow concentration (g/m3)
  Array<Real, 3> STRUCTURE_OUTFLOW_DERIVED{"STRUCTURE_OUTFLOW_DERIVED"};              // (.., .., DERIVED_CONSTITUENT_COUNT) derived value of the outflow
  // per layer (LAYER_COUNT): outflow of the outlet whose withdrawal zone is being computed (m3/s)
  Array<Real, 1> OUTLET_LAYER_OUTFLOW{"OUTLET_LAYER_OUTFLOW"};
  // per withdrawal slot (WITHDRAWAL_TOTAL_COUNT), created by the structure links of the set-up
  Array<Real, 1> WITHDRAWAL_OUTFLOW_TEMPERATURE{"WITHDRAWAL_OUTFLOW_TEMPERATURE"};  // outflow temperature (deg C)
  Array<Real, 2> LATERAL_OUTFLOW_CONCENTRATION{"LATERAL_OUTFLOW_CONCENTRATION"};    // (WITHDRAWAL_TOTAL_COUNT, CONSTITUENT_COUNT) outflow concentration (g/m3)
  Array<Real, 2> LATERAL_OUTFLOW_DERIVED{"LATERAL_OUTFLOW_DERIVED"};                // (WITHDRAWAL_TOTAL_COUNT, DERIVED_CONSTITUENT_COUNT) derived value of the outflow
  // per pump (PUMP_COUNT): water body of the pump's outlet segment (structure links)
  Array<Int, 1> PUMP_DOWNSTREAM_WATER_BODY{"PUMP_DOWNSTREAM_WATER_BODY"};

  // per branch (BRANCH_COUNT), option words and structure counts from the control file
  Array<Int, 1> BRANCH_OUTLET_COUNT{"BRANCH_OUTLET_COUNT"};                       // number of outlet structures at the downstream end of the branch (card #23)
  Array<Word, 1> DYNAMIC_STRUCTURE_ELEVATION_OPTION{"DYNAMIC_STRUCTURE_ELEVATION_OPTION"};  // "      ON": the boundary data open the file "dynselev" + branch number + ".npt" with

  // per branch, topology and inflow bookkeeping written by the grid set-up, the set-up and the driver (BRANCH_COUNT)
  Array<Int, 1> BRANCH_OUTLET_COUNT_THIS_STEP{"BRANCH_OUTLET_COUNT_THIS_STEP"};  // outlet structures in use this step
  Array<Int, 1> BRANCH_INFLOW_TOP_LAYER{"BRANCH_INFLOW_TOP_LAYER"};              // top layer of the range over which the branch's upstream inflow enters this step
  Array<Int, 1> BRANCH_INFLOW_BOTTOM_LAYER{"BRANCH_INFLOW_BOTTOM_LAYER"};        // bottom layer of that range

  // per branch, current boundary flows and temperatures (BRANCH_COUNT)
  Array<Real, 1> OUTFLOW_TEMPERATURE{"OUTFLOW_TEMPERATURE"};    // flow-weighted temperature of the water drawn through the branch's outlets
  Array<Real, 1> BRANCH_TOTAL_OUTFLOW{"BRANCH_TOTAL_OUTFLOW"};  // total outflow through the branch's outlet structures

  // per tributary (TRIBUTARY_COUNT)
  Array<Word, 1> TRIBUTARY_INTERPOLATION_WORD{"TRIBUTARY_INTERPOLATION_WORD"};  // "      ON": the tributary's series are interpolated in time (card #59)
  Array<Int, 1> TRIBUTARY_CONSTITUENT_COUNT{"TRIBUTARY_CONSTITUENT_COUNT"};     // number of constituents switched on for the tributary (value columns of its concentration file)
  Array<Logical, 1> TRIBUTARY_TIC_FROM_PH{"TRIBUTARY_TIC_FROM_PH"};             // the tributary switch of the inorganic-carbon constituent is "      PH"

  // per withdrawal (WITHDRAWAL_COUNT)
  Array<Word, 1> WITHDRAWAL_INTERPOLATION_WORD{"WITHDRAWAL_INTERPOLATION_WORD"};  // "      ON": the withdrawal flows are interpolated in time (card #53)

  // per gate (GATE_COUNT)
  Array<Word, 1> GATE_POSITION_WORD{"GATE_POSITION_WORD"};              // "    DOWN": the gate is an outlet at the downstream end of its branch
  Array<Word, 1> GATE_SCHEDULE_TYPE{"GATE_SCHEDULE_TYPE"};              // meaning of the gate-file value (card #44)
  Array<Word, 1> GATE_INTERPOLATION_WORD{"GATE_INTERPOLATION_WORD"};    // "      ON": gate values are interpolated in time (card #44)
  Array<Logical, 1> GATE_INTERPOLATION_ON{"GATE_INTERPOLATION_ON"};     // GATE_INTERPOLATION_WORD is "      ON"
  Array<Real, 1> GATE_OPENING_LAST_RECORD{"GATE_OPENING_LAST_RECORD"};  // gate-file value of the last record passed (gates not of type "     ZGT")
  Array<Real, 1> GATE_CREST_LAST_RECORD{"GATE_CREST_LAST_RECORD"};      // crest elevation of the last record passed, for gates of type "     ZGT"

  // per spillway (SPILLWAY_COUNT)
  Array<Word, 1> SPILLWAY_POSITION_WORD{"SPILLWAY_POSITION_WORD"};  // "    DOWN": the spillway is an outlet at the downstream end of its branch

  // per pipe (PIPE_COUNT)
  Array<Word, 1> PIPE_POSITION_WORD{"PIPE_POSITION_WORD"};                        // "    DOWN": the pipe is an outlet at the downstream end of its branch
  Array<Word, 1> PIPE_DYNAMIC_OPTION{"PIPE_DYNAMIC_OPTION"};                      // "      ON": the pipe discharge is multiplied by a time-varying factor
  Array<Real, 1> PIPE_DISCHARGE_PREVIOUS{"PIPE_DISCHARGE_PREVIOUS"};              // discharge of the last pipe solution, start value of the next
  Array<Real, 1> PIPE_SOLVER_TIME_STEP{"PIPE_SOLVER_TIME_STEP"};                  // last internal time step of the pipe's open-channel solution (s)
  Array<Real, 1> SAVED_PIPE_DISCHARGE_PREVIOUS{"SAVED_PIPE_DISCHARGE_PREVIOUS"};  // copy of PIPE_DISCHARGE_PREVIOUS taken before the pipe computation and restored when a time step
  Array<Real, 1> SAVED_PIPE_SOLVER_TIME_STEP{"SAVED_PIPE_SOLVER_TIME_STEP"};      // copy of PIPE_SOLVER_TIME_STEP, handled the same way

  // per pipe node and pipe (PIPE_NODE_DIM = 19, PIPE_COUNT)
  Array<Real, 2> PIPE_NODE_ELEVATION{"PIPE_NODE_ELEVATION"};                      // water-surface elevations at the depth nodes of the pipe's open-channel solution, current values [also called PIPE_NODE_DEPTH]
  Array<Real, 2> PIPE_NODE_VELOCITY{"PIPE_NODE_VELOCITY"};                        // velocities at the velocity nodes of the pipe's open-channel solution, current values
  Array<Real, 2> PIPE_NODE_ELEVATION_START{"PIPE_NODE_ELEVATION_START"};          // nodal elevations of the last accepted pipe-solution step (old time level) [also called PIPE_NODE_DEPTH_START]
  Array<Real, 2> PIPE_NODE_VELOCITY_START{"PIPE_NODE_VELOCITY_START"};            // nodal velocities of the last accepted pipe-solution step
  Array<Real, 2> SAVED_PIPE_NODE_ELEVATION{"SAVED_PIPE_NODE_ELEVATION"};          // copy of PIPE_NODE_ELEVATION taken before the pipe computation [also called SAVED_PIPE_NODE_DEPTH]
  Array<Real, 2> SAVED_PIPE_NODE_VELOCITY{"SAVED_PIPE_NODE_VELOCITY"};            // copy of PIPE_NODE_VELOCITY, handled the same way
  Array<Real, 2> SAVED_PIPE_NODE_ELEVATION_START{"SAVED_PIPE_NODE_ELEVATION_START"};  // copy of PIPE_NODE_ELEVATION_START, handled the same way [also called SAVED_PIPE_NODE_DEPTH_START]
  Array<Real, 2> SAVED_PIPE_NODE_VELOCITY_START{"SAVED_PIPE_NODE_VELOCITY_START"};  // copy of PIPE_NODE_VELOCITY_START, handled the same way

  // per pump (PUMP_COUNT)
  Array<Word, 1> PUMP_POSITION_WORD{"PUMP_POSITION_WORD"};    // "    DOWN": the pump is an outlet at the downstream end of its branch
  Array<Word, 1> PUMP_DYNAMIC_OPTION{"PUMP_DYNAMIC_OPTION"};  // "      ON": the boundary data open the file "dynpump" + pump number + ".npt" with time-varying

  // slots of the current step attempt, handed out by the sources-and-sinks step:
  // the control file's items keep the first numbers, the structures append theirs
  Int TRIBUTARY_COUNT_THIS_STEP = 0;   // inflow slots in use (at most TRIBUTARY_TOTAL_COUNT)
  Int WITHDRAWAL_COUNT_THIS_STEP = 0;  // withdrawal slots in use (at most WITHDRAWAL_TOTAL_COUNT)
  // gas context of the withdrawal-zone calls, set before each call for a spillway or gate
  // [also called OUTLET_GAS_TRANSFER_ON, OUTLET_GAS_GATE_FLAG, OUTLET_GAS_STRUCTURE_NUMBER]
  Logical STRUCTURE_GAS_TRANSFER_ON = false;  // the outflow's dissolved gas is changed by the structure
  Int STRUCTURE_GAS_KIND = 0;                 // 0 spillway, 1 gate
  Int STRUCTURE_GAS_NUMBER = 0;               // number of that spillway or gate
  Real AIR_VAPOR_PRESSURE = 0.0;              // vapour pressure at the dew point of the last outflow record given gas (atm)

  // per constituent (CONSTITUENT_COUNT)
  Array<Real, 1> OUTFLOW_MASS_SUM{"OUTFLOW_MASS_SUM"};  // work sum of the sources and sinks

  // per layer (LAYER_COUNT)
  Array<Real, 1> OUTLET_LAYER_WEIGHT{"OUTLET_LAYER_WEIGHT"};  // per-layer weight of the current outlet's withdrawal zone

  // per inflow slot (TRIBUTARY_TOTAL_COUNT)
  Array<Logical, 1> TRIBUTARY_PLACEMENT_BY_DENSITY{"TRIBUTARY_PLACEMENT_BY_DENSITY"};  // the inflow slot's placement word on control card #58 is " DENSITY"
  Array<Logical, 1> TRIBUTARY_PLACEMENT_SPECIFIED{"TRIBUTARY_PLACEMENT_SPECIFIED"};  // the placement word is " SPECIFY": the inflow enters between given elevations

  // per constituent and boundary (CONSTITUENT_COUNT, BRANCH_COUNT unless stated)
  Array<Real, 2> OUTFLOW_CONCENTRATION{"OUTFLOW_CONCENTRATION"};  // flow-weighted concentration of the water drawn through the branch's outlet structures (g/m3)

  // structure input tables (STRUCTURE_COUNT, BRANCH_COUNT)
  Array<Word, 2> STRUCTURE_INTERPOLATION_WORD{"STRUCTURE_INTERPOLATION_WORD"};  // "      ON" = the structure's outflow is interpolated in time
  Array<Int, 2> STRUCTURE_TOP_LAYER_INPUT{"STRUCTURE_TOP_LAYER_INPUT"};         // top-layer limit of the structure's withdrawal zone
  Array<Int, 2> STRUCTURE_BOTTOM_LAYER_INPUT{"STRUCTURE_BOTTOM_LAYER_INPUT"};   // bottom-layer limit of the structure's withdrawal zone
  Array<Word, 2> STRUCTURE_SINK_TYPE_INPUT{"STRUCTURE_SINK_TYPE_INPUT"};        // sink type of the structure: "   POINT" = point sink, any other word = line sink
  Array<Real, 2> STRUCTURE_ELEVATION_INPUT{"STRUCTURE_ELEVATION_INPUT"};        // centre-line elevation of the structure (m)
  Array<Real, 2> STRUCTURE_WIDTH_INPUT{"STRUCTURE_WIDTH_INPUT"};                // width of a line-sink structure (m)

  // per layer and branch (LAYER_COUNT, BRANCH_COUNT): head boundaries and branch ends
  Array<Real, 2> QOUT{"QOUT"};  // outflow per layer through the outlet structures at the branch's downstream end (m3/s)

  // per internal weir (INTERNAL_WEIR_COUNT)
  Array<Int, 1> INTERNAL_WEIR_SEGMENT{"INTERNAL_WEIR_SEGMENT"};             // segment at which the weir stands
  Array<Real, 1> INTERNAL_WEIR_TOP_INPUT{"INTERNAL_WEIR_TOP_INPUT"};        // top of the weir, control card #51
  Array<Real, 1> INTERNAL_WEIR_BOTTOM_INPUT{"INTERNAL_WEIR_BOTTOM_INPUT"};  // bottom of the weir, control card #52: a positive value is a layer number
  Array<Int, 1> INTERNAL_WEIR_TOP_LAYER{"INTERNAL_WEIR_TOP_LAYER"};         // top layer blocked by the weir
  Array<Int, 1> INTERNAL_WEIR_BOTTOM_LAYER{"INTERNAL_WEIR_BOTTOM_LAYER"};   // bottom layer blocked by the weir

  // per cell (LAYER_COUNT, SEGMENT_COUNT)
  Array<Logical, 2> INTERNAL_WEIR_CELL{"INTERNAL_WEIR_CELL"};  // true in the cells that an internal weir blocks

  // per spillway or weir (SPILLWAY_COUNT)
  Array<Int, 1> SPILLWAY_UPSTREAM_SEGMENT{"SPILLWAY_UPSTREAM_SEGMENT"};           // segment from which the spillway draws
  Array<Int, 1> SPILLWAY_DOWNSTREAM_SEGMENT{"SPILLWAY_DOWNSTREAM_SEGMENT"};       // segment that receives the flow, 0 = none
  Array<Real, 1> SPILLWAY_CREST_ELEVATION{"SPILLWAY_CREST_ELEVATION"};            // crest elevation
  Array<Real, 1> SPILLWAY_FREE_FLOW_COEFFICIENT{"SPILLWAY_FREE_FLOW_COEFFICIENT"};  // coefficient a of free flow a x head^b
  Array<Real, 1> SPILLWAY_FREE_FLOW_EXPONENT{"SPILLWAY_FREE_FLOW_EXPONENT"};      // exponent b of free flow
  Array<Real, 1> SPILLWAY_SUBMERGED_FLOW_COEFFICIENT{"SPILLWAY_SUBMERGED_FLOW_COEFFICIENT"};  // coefficient of submerged flow a x (difference of the two levels)^b
  Array<Real, 1> SPILLWAY_SUBMERGED_FLOW_EXPONENT{"SPILLWAY_SUBMERGED_FLOW_EXPONENT"};  // exponent of submerged flow
  Array<Word, 1> SPILLWAY_UPSTREAM_INFLOW_PLACEMENT{"SPILLWAY_UPSTREAM_INFLOW_PLACEMENT"};  // placement of reverse flow entering the upstream segment (" DENSITY" or " SPECIFY")
  Array<Real, 1> SPILLWAY_UPSTREAM_INFLOW_TOP_ELEVATION{"SPILLWAY_UPSTREAM_INFLOW_TOP_ELEVATION"};  // top of the " SPECIFY" range on the upstream side
  Array<Real, 1> SPILLWAY_UPSTREAM_INFLOW_BOTTOM_ELEVATION{"SPILLWAY_UPSTREAM_INFLOW_BOTTOM_ELEVATION"};  // bottom of that range
  Array<Int, 1> SPILLWAY_UPSTREAM_TOP_LAYER{"SPILLWAY_UPSTREAM_TOP_LAYER"};       // top-layer limit of the withdrawal zone when the spillway draws from its upstream segment
  Array<Int, 1> SPILLWAY_UPSTREAM_BOTTOM_LAYER{"SPILLWAY_UPSTREAM_BOTTOM_LAYER"};  // bottom-layer limit of that zone
  Array<Word, 1> SPILLWAY_DOWNSTREAM_INFLOW_PLACEMENT{"SPILLWAY_DOWNSTREAM_INFLOW_PLACEMENT"};  // placement of the flow entering the downstream segment
  Array<Real, 1> SPILLWAY_DOWNSTREAM_INFLOW_TOP_ELEVATION{"SPILLWAY_DOWNSTREAM_INFLOW_TOP_ELEVATION"};  // top of the " SPECIFY" range on the downstream side
  Array<Real, 1> SPILLWAY_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION{"SPILLWAY_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION"};  // bottom of that range
  Array<Int, 1> SPILLWAY_DOWNSTREAM_TOP_LAYER{"SPILLWAY_DOWNSTREAM_TOP_LAYER"};   // top-layer limit when the spillway draws from its downstream segment (reverse flow)
  Array<Int, 1> SPILLWAY_DOWNSTREAM_BOTTOM_LAYER{"SPILLWAY_DOWNSTREAM_BOTTOM_LAYER"};  // bottom-layer limit of that zone
  Array<Int, 1> SPILLWAY_UPSTREAM_BRANCH{"SPILLWAY_UPSTREAM_BRANCH"};             // branch whose segment range holds the upstream segment
  Array<Int, 1> SPILLWAY_DOWNSTREAM_BRANCH{"SPILLWAY_DOWNSTREAM_BRANCH"};         // branch holding the downstream segment
  Array<Int, 1> SPILLWAY_UPSTREAM_WATER_BODY{"SPILLWAY_UPSTREAM_WATER_BODY"};     // water body of the upstream segment
  Array<Int, 1> SPILLWAY_DOWNSTREAM_WATER_BODY{"SPILLWAY_DOWNSTREAM_WATER_BODY"};  // water body of the downstream segment, 1 when that segment is 0
  Array<Logical, 1> SPILLWAY_LATERAL{"SPILLWAY_LATERAL"};                         // the spillway is a lateral outlet (its position word is not "    DOWN")
  Array<Real, 1> SPILLWAY_DISCHARGE{"SPILLWAY_DISCHARGE"};                        // current flow through the spillway (m3/s, negative = reverse flow)

  // per gate (GATE_COUNT)
  Array<Int, 1> GATE_UPSTREAM_SEGMENT{"GATE_UPSTREAM_SEGMENT"};                   // segment from which the gate draws
  Array<Int, 1> GATE_DOWNSTREAM_SEGMENT{"GATE_DOWNSTREAM_SEGMENT"};               // segment that receives the gate flow, 0 = none
  Array<Real, 1> GATE_CREST_ELEVATION{"GATE_CREST_ELEVATION"};                    // crest (sill) elevation of the gate
  Array<Real, 1> GATE_FREE_FLOW_COEFFICIENT{"GATE_FREE_FLOW_COEFFICIENT"};        // coefficient c of free gate flow c x head^e x opening^f
  Array<Real, 1> GATE_FREE_FLOW_HEAD_EXPONENT{"GATE_FREE_FLOW_HEAD_EXPONENT"};    // head exponent e of free gate flow
  Array<Real, 1> GATE_FREE_FLOW_OPENING_EXPONENT{"GATE_FREE_FLOW_OPENING_EXPONENT"};  // opening exponent f of free gate flow
  Array<Real, 1> GATE_SUBMERGED_FLOW_COEFFICIENT{"GATE_SUBMERGED_FLOW_COEFFICIENT"};  // coefficient of submerged gate flow
  Array<Real, 1> GATE_SUBMERGED_FLOW_HEAD_EXPONENT{"GATE_SUBMERGED_FLOW_HEAD_EXPONENT"};  // head exponent of submerged gate flow
  Array<Real, 1> GATE_SUBMERGED_FLOW_OPENING_EXPONENT{"GATE_SUBMERGED_FLOW_OPENING_EXPONENT"};  // opening exponent of submerged gate flow
  Array<Real, 1> GATE_WEIR_FREE_FLOW_COEFFICIENT{"GATE_WEIR_FREE_FLOW_COEFFICIENT"};  // coefficient a of free weir flow a x head^b
  Array<Real, 1> GATE_WEIR_FREE_FLOW_EXPONENT{"GATE_WEIR_FREE_FLOW_EXPONENT"};    // exponent of free weir flow
  Array<Real, 1> GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT{"GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT"};  // coefficient of submerged weir flow
  Array<Real, 1> GATE_WEIR_SUBMERGED_FLOW_EXPONENT{"GATE_WEIR_SUBMERGED_FLOW_EXPONENT"};  // exponent of submerged weir flow
  Array<Word, 1> GATE_UPSTREAM_INFLOW_PLACEMENT{"GATE_UPSTREAM_INFLOW_PLACEMENT"};  // placement of reverse flow entering the upstream segment
  Array<Real, 1> GATE_UPSTREAM_INFLOW_TOP_ELEVATION{"GATE_UPSTREAM_INFLOW_TOP_ELEVATION"};  // top of the " SPECIFY" range on the upstream side
  Array<Real, 1> GATE_UPSTREAM_INFLOW_BOTTOM_ELEVATION{"GATE_UPSTREAM_INFLOW_BOTTOM_ELEVATION"};  // bottom of that range
  Array<Int, 1> GATE_UPSTREAM_TOP_LAYER{"GATE_UPSTREAM_TOP_LAYER"};               // top-layer limit of the withdrawal zone when the gate draws from its upstream segment
  Array<Int, 1> GATE_UPSTREAM_BOTTOM_LAYER{"GATE_UPSTREAM_BOTTOM_LAYER"};         // bottom-layer limit of that zone
  Array<Word, 1> GATE_DOWNSTREAM_INFLOW_PLACEMENT{"GATE_DOWNSTREAM_INFLOW_PLACEMENT"};  // placement of the gate flow entering the downstream segment
  Array<Real, 1> GATE_DOWNSTREAM_INFLOW_TOP_ELEVATION{"GATE_DOWNSTREAM_INFLOW_TOP_ELEVATION"};  // top of the " SPECIFY" range on the downstream side
  Array<Real, 1> GATE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION{"GATE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION"};  // bottom of that range
  Array<Int, 1> GATE_DOWNSTREAM_TOP_LAYER{"GATE_DOWNSTREAM_TOP_LAYER"};           // top-layer limit when the gate draws from its downstream segment (reverse flow)
  Array<Int, 1> GATE_DOWNSTREAM_BOTTOM_LAYER{"GATE_DOWNSTREAM_BOTTOM_LAYER"};     // bottom-layer limit of that zone
  Array<Int, 1> GATE_UPSTREAM_BRANCH{"GATE_UPSTREAM_BRANCH"};                     // branch holding the upstream segment
  Array<Int, 1> GATE_DOWNSTREAM_BRANCH{"GATE_DOWNSTREAM_BRANCH"};                 // branch holding the downstream segment
  Array<Int, 1> GATE_UPSTREAM_WATER_BODY{"GATE_UPSTREAM_WATER_BODY"};             // water body of the upstream segment
  Array<Int, 1> GATE_DOWNSTREAM_WATER_BODY{"GATE_DOWNSTREAM_WATER_BODY"};         // water body of the downstream segment, 1 when that segment is 0
  Array<Logical, 1> GATE_LATERAL{"GATE_LATERAL"};                                 // the gate is a lateral outlet (its position word is not "    DOWN")
  Array<Real, 1> GATE_OPENING{"GATE_OPENING"};                                    // current gate opening (m) from the gate series
  Word GATE_FILE_KEYWORD;  // first 8 characters of line 2 of the gate file; "EGT2ELEV" when that line carries GATE_SECOND_ELEVATION
  Array<Real, 1> GATE_SECOND_ELEVATION{"GATE_SECOND_ELEVATION"};                  // a second elevation per gate, read from the gate file when that file carries it
  Array<Real, 1> GATE_DISCHARGE{"GATE_DISCHARGE"};                                // current flow through the gate (m3/s, negative = reverse flow)

  // per pipe (PIPE_COUNT)
  Array<Int, 1> PIPE_UPSTREAM_SEGMENT{"PIPE_UPSTREAM_SEGMENT"};                   // segment at the pipe inlet
  Array<Int, 1> PIPE_DOWNSTREAM_SEGMENT{"PIPE_DOWNSTREAM_SEGMENT"};               // segment at the pipe outlet, 0 = none
  Array<Real, 1> PIPE_UPSTREAM_INVERT{"PIPE_UPSTREAM_INVERT"};                    // invert elevation at the inlet
  Array<Real, 1> PIPE_DOWNSTREAM_INVERT{"PIPE_DOWNSTREAM_INVERT"};                // invert elevation at the outlet (centre line of the withdrawal under reverse flow)
  Array<Real, 1> PIPE_DIAMETER{"PIPE_DIAMETER"};                                  // diameter (m), 0 = no flow
  Array<Real, 1> PIPE_LENGTH{"PIPE_LENGTH"};                                      // length (m)
  Array<Real, 1> PIPE_ROUGHNESS{"PIPE_ROUGHNESS"};                                // Manning roughness of the pipe wall
  Array<Real, 1> PIPE_MINOR_LOSS{"PIPE_MINOR_LOSS"};                              // sum of the minor-loss coefficients
  Array<Word, 1> PIPE_UPSTREAM_INFLOW_PLACEMENT{"PIPE_UPSTREAM_INFLOW_PLACEMENT"};  // placement of reverse flow entering the inlet segment
  Array<Real, 1> PIPE_UPSTREAM_INFLOW_TOP_ELEVATION{"PIPE_UPSTREAM_INFLOW_TOP_ELEVATION"};  // top of the " SPECIFY" range at the inlet
  Array<Real, 1> PIPE_UPSTREAM_INFLOW_BOTTOM_ELEVATION{"PIPE_UPSTREAM_INFLOW_BOTTOM_ELEVATION"};  // bottom of that range
  Array<Int, 1> PIPE_UPSTREAM_TOP_LAYER{"PIPE_UPSTREAM_TOP_LAYER"};               // top-layer limit when the pipe draws from its inlet segment
  Array<Int, 1> PIPE_UPSTREAM_BOTTOM_LAYER{"PIPE_UPSTREAM_BOTTOM_LAYER"};         // bottom-layer limit of that zone
  Array<Word, 1> PIPE_DOWNSTREAM_INFLOW_PLACEMENT{"PIPE_DOWNSTREAM_INFLOW_PLACEMENT"};  // placement of the pipe flow entering the outlet segment
  Array<Real, 1> PIPE_DOWNSTREAM_INFLOW_TOP_ELEVATION{"PIPE_DOWNSTREAM_INFLOW_TOP_ELEVATION"};  // top of the " SPECIFY" range at the outlet
  Array<Real, 1> PIPE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION{"PIPE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION"};  // bottom of that range
  Array<Int, 1> PIPE_DOWNSTREAM_TOP_LAYER{"PIPE_DOWNSTREAM_TOP_LAYER"};           // top-layer limit when the pipe draws from its outlet segment (reverse flow)
  Array<Int, 1> PIPE_DOWNSTREAM_BOTTOM_LAYER{"PIPE_DOWNSTREAM_BOTTOM_LAYER"};     // bottom-layer limit of that zone
  Array<Int, 1> PIPE_UPSTREAM_BRANCH{"PIPE_UPSTREAM_BRANCH"};                     // branch holding the inlet segment
  Array<Int, 1> PIPE_DOWNSTREAM_BRANCH{"PIPE_DOWNSTREAM_BRANCH"};                 // branch holding the outlet segment
  Array<Int, 1> PIPE_UPSTREAM_WATER_BODY{"PIPE_UPSTREAM_WATER_BODY"};             // water body of the inlet segment
  Array<Int, 1> PIPE_DOWNSTREAM_WATER_BODY{"PIPE_DOWNSTREAM_WATER_BODY"};         // water body of the outlet segment, 1 when that segment is 0
  Array<Logical, 1> PIPE_LATERAL{"PIPE_LATERAL"};                                 // the pipe is a lateral outlet (its position word is not "    DOWN")
  Array<Real, 1> PIPE_FLOW_FACTOR{"PIPE_FLOW_FACTOR"};                            // multiplier of the computed discharge
  Array<Real, 1> PIPE_DISCHARGE{"PIPE_DISCHARGE"};                                // current pipe discharge (m3/s, negative = reverse flow)

  // per pump (PUMP_COUNT)
  Array<Int, 1> PUMP_UPSTREAM_SEGMENT{"PUMP_UPSTREAM_SEGMENT"};                 // segment from which the pump withdraws
  Array<Int, 1> PUMP_DOWNSTREAM_SEGMENT{"PUMP_DOWNSTREAM_SEGMENT"};             // segment that receives the pumped flow, 0 = none
  Array<Real, 1> PUMP_ELEVATION{"PUMP_ELEVATION"};                              // centre-line elevation of the pump intake
  Array<Real, 1> PUMP_START_DAY{"PUMP_START_DAY"};                              // first day of operation
  Array<Real, 1> PUMP_END_DAY{"PUMP_END_DAY"};                                  // the pump is off from this day on
  Array<Real, 1> PUMP_ON_ELEVATION{"PUMP_ON_ELEVATION"};                        // the pump switches on when the water level at its segment reaches this elevation
  Array<Real, 1> PUMP_OFF_ELEVATION{"PUMP_OFF_ELEVATION"};                      // the pump switches off when the level falls to this elevation
  Array<Real, 1> PUMP_DISCHARGE{"PUMP_DISCHARGE"};                              // pumped flow (m3/s) while the pump runs
  Array<Word, 1> PUMP_INFLOW_PLACEMENT{"PUMP_INFLOW_PLACEMENT"};                // placement of the pumped flow in the receiving segment
  Array<Real, 1> PUMP_INFLOW_TOP_ELEVATION{"PUMP_INFLOW_TOP_ELEVATION"};        // top of the " SPECIFY" range
  Array<Real, 1> PUMP_INFLOW_BOTTOM_ELEVATION{"PUMP_INFLOW_BOTTOM_ELEVATION"};  // bottom of that range
  Array<Int, 1> PUMP_TOP_LAYER{"PUMP_TOP_LAYER"};                               // top-layer limit of the pump's withdrawal zone
  Array<Int, 1> PUMP_BOTTOM_LAYER{"PUMP_BOTTOM_LAYER"};                         // bottom-layer limit of that zone
  Array<Int, 1> PUMP_UPSTREAM_BRANCH{"PUMP_UPSTREAM_BRANCH"};                   // branch holding the intake segment
  Array<Int, 1> PUMP_DOWNSTREAM_BRANCH{"PUMP_DOWNSTREAM_BRANCH"};               // branch holding the receiving segment, 1 when that segment is 0
  Array<Int, 1> PUMP_UPSTREAM_WATER_BODY{"PUMP_UPSTREAM_WATER_BODY"};           // water body of the intake segment
  Array<Logical, 1> PUMP_LATERAL{"PUMP_LATERAL"};                               // the pump is a lateral outlet (its position word is not "    DOWN")
  Array<Logical, 1> PUMP_RUNNING{"PUMP_RUNNING"};                               // the pump is running

  // the slot each spillway, pump, pipe and gate took for its outflow in the last
  // step attempt (0: none): a withdrawal slot (lateral or reverse flow) or an
  // outlet added to its upstream branch; the withdrawal output reads the
  // outflow temperature and concentrations there
  Array<Int, 1> SPILLWAY_WITHDRAWAL_SLOT{"SPILLWAY_WITHDRAWAL_SLOT"};  // (SPILLWAY_COUNT)
  Array<Int, 1> SPILLWAY_BRANCH_OUTLET{"SPILLWAY_BRANCH_OUTLET"};      // (SPILLWAY_COUNT)
  Array<Int, 1> PUMP_WITHDRAWAL_SLOT{"PUMP_WITHDRAWAL_SLOT"};          // (PUMP_COUNT)
  Array<Int, 1> PUMP_BRANCH_OUTLET{"PUMP_BRANCH_OUTLET"};              // (PUMP_COUNT)
  Array<Int, 1> PIPE_WITHDRAWAL_SLOT{"PIPE_WITHDRAWAL_SLOT"};          // (PIPE_COUNT)
  Array<Int, 1> PIPE_BRANCH_OUTLET{"PIPE_BRANCH_OUTLET"};              // (PIPE_COUNT)
  Array<Int, 1> GATE_WITHDRAWAL_SLOT{"GATE_WITHDRAWAL_SLOT"};          // (GATE_COUNT)
  Array<Int, 1> GATE_BRANCH_OUTLET{"GATE_BRANCH_OUTLET"};              // (GATE_COUNT)

  // per withdrawal slot (WITHDRAWAL_TOTAL_COUNT)
  Array<Int, 1> WITHDRAWAL_SEGMENT{"WITHDRAWAL_SEGMENT"};            // segment from which the slot takes water
  Array<Real, 1> WITHDRAWAL_ELEVATION{"WITHDRAWAL_ELEVATION"};       // centre-line elevation of the withdrawal
  Array<Int, 1> WITHDRAWAL_TOP_LAYER{"WITHDRAWAL_TOP_LAYER"};        // top-layer limit of the withdrawal zone
  Array<Int, 1> WITHDRAWAL_BOTTOM_LAYER{"WITHDRAWAL_BOTTOM_LAYER"};  // bottom-layer limit of the withdrawal zone
  Array<Int, 1> WITHDRAWAL_BRANCH{"WITHDRAWAL_BRANCH"};              // branch whose segment range holds WITHDRAWAL_SEGMENT
  Array<Real, 1> QWD{"QWD"};                                         // outflow of the slot (m3/s): the withdrawal series for the lateral withdrawals
  Array<Int, 1> WITHDRAWAL_ZONE_TOP{"WITHDRAWAL_ZONE_TOP"};          // top layer of the slot's current withdrawal zone
  Array<Int, 1> WITHDRAWAL_ZONE_BOTTOM{"WITHDRAWAL_ZONE_BOTTOM"};    // bottom layer of that zone

  // per layer and withdrawal slot (LAYER_COUNT, WITHDRAWAL_TOTAL_COUNT)
  Array<Real, 2> QSW{"QSW"};  // outflow of the slot from each layer (m3/s)

  // per inflow slot (TRIBUTARY_TOTAL_COUNT)
  Array<Int, 1> ITR{"ITR"};                                                 // segment that receives the inflow
  Array<Word, 1> TRIBUTARY_PLACEMENT_WORD{"TRIBUTARY_PLACEMENT_WORD"};      // placement of the tributary's inflow
  Array<Real, 1> TRIBUTARY_TOP_ELEVATION{"TRIBUTARY_TOP_ELEVATION"};        // top of the " SPECIFY" range
  Array<Real, 1> TRIBUTARY_BOTTOM_ELEVATION{"TRIBUTARY_BOTTOM_ELEVATION"};  // bottom of the " SPECIFY" range
  Array<Int, 1> TRIBUTARY_BRANCH{"TRIBUTARY_BRANCH"};                       // branch whose segment range holds ITR
  Array<Real, 1> QTR{"QTR"};                                                // inflow of the slot (m3/s): the tributary series, or the inflow side of a link
  Array<Real, 1> TTR{"TTR"};                                                // temperature of the inflow (degrees C)
  Array<Int, 1> TRIBUTARY_TOP_LAYER{"TRIBUTARY_TOP_LAYER"};                 // top layer over which the inflow is placed in the current step
  Array<Int, 1> TRIBUTARY_BOTTOM_LAYER{"TRIBUTARY_BOTTOM_LAYER"};           // bottom layer of that placement

  // per layer and inflow slot (LAYER_COUNT, TRIBUTARY_TOTAL_COUNT)
  Array<Real, 2> TRIBUTARY_LAYER_FRACTION{"TRIBUTARY_LAYER_FRACTION"};  // fraction of the slot's inflow that enters each layer

  // per constituent and inflow slot (CONSTITUENT_COUNT, TRIBUTARY_TOTAL_COUNT)
  Array<Real, 2> CTR{"CTR"};  // concentration of each constituent in the inflow (g/m3)

  template <class F>
  void for_each_array(F&& f) {
    f(STRUCTURE_ELEVATION);
    f(STRUCTURE_WIDTH);
    f(QSTR);
    f(STRUCTURE_TOP_LAYER);
    f(STRUCTURE_BOTTOM_LAYER);
    f(STRUCTURE_SINK_TYPE);
    f(STRUCTURE_POINT_SINK);
    f(STRUCTURE_OUTFLOW_TEMPERATURE);
    f(STRUCTURE_OUTFLOW_CONCENTRATION);
    f(STRUCTURE_OUTFLOW_DERIVED);
    f(OUTLET_LAYER_OUTFLOW);
    f(WITHDRAWAL_OUTFLOW_TEMPERATURE);
    f(LATERAL_OUTFLOW_CONCENTRATION);
    f(LATERAL_OUTFLOW_DERIVED);
    f(PUMP_DOWNSTREAM_WATER_BODY);
    f(BRANCH_OUTLET_COUNT);
    f(DYNAMIC_STRUCTURE_ELEVATION_OPTION);
    f(BRANCH_OUTLET_COUNT_THIS_STEP);
    f(BRANCH_INFLOW_TOP_LAYER);
    f(BRANCH_INFLOW_BOTTOM_LAYER);
    f(OUTFLOW_TEMPERATURE);
    f(BRANCH_TOTAL_OUTFLOW);
    f(TRIBUTARY_INTERPOLATION_WORD);
    f(TRIBUTARY_CONSTITUENT_COUNT);
    f(TRIBUTARY_TIC_FROM_PH);
    f(WITHDRAWAL_INTERPOLATION_WORD);
    f(GATE_POSITION_WORD);
    f(GATE_SCHEDULE_TYPE);
    f(GATE_INTERPOLATION_WORD);
    f(GATE_INTERPOLATION_ON);
    f(GATE_OPENING_LAST_RECORD);
    f(GATE_CREST_LAST_RECORD);
    f(SPILLWAY_POSITION_WORD);
    f(PIPE_POSITION_WORD);
    f(PIPE_DYNAMIC_OPTION);
    f(PIPE_DISCHARGE_PREVIOUS);
    f(PIPE_SOLVER_TIME_STEP);
    f(SAVED_PIPE_DISCHARGE_PREVIOUS);
    f(SAVED_PIPE_SOLVER_TIME_STEP);
    f(PIPE_NODE_ELEVATION);
    f(PIPE_NODE_VELOCITY);
    f(PIPE_NODE_ELEVATION_START);
    f(PIPE_NODE_VELOCITY_START);
    f(SAVED_PIPE_NODE_ELEVATION);
    f(SAVED_PIPE_NODE_VELOCITY);
    f(SAVED_PIPE_NODE_ELEVATION_START);
    f(SAVED_PIPE_NODE_VELOCITY_START);
    f(PUMP_POSITION_WORD);
    f(PUMP_DYNAMIC_OPTION);
    f(OUTFLOW_MASS_SUM);
    f(OUTLET_LAYER_WEIGHT);
    f(TRIBUTARY_PLACEMENT_BY_DENSITY);
    f(TRIBUTARY_PLACEMENT_SPECIFIED);
    f(OUTFLOW_CONCENTRATION);
    f(STRUCTURE_INTERPOLATION_WORD);
    f(STRUCTURE_TOP_LAYER_INPUT);
    f(STRUCTURE_BOTTOM_LAYER_INPUT);
    f(STRUCTURE_SINK_TYPE_INPUT);
    f(STRUCTURE_ELEVATION_INPUT);
    f(STRUCTURE_WIDTH_INPUT);
    f(QOUT);
    f(INTERNAL_WEIR_SEGMENT);
    f(INTERNAL_WEIR_TOP_INPUT);
    f(INTERNAL_WEIR_BOTTOM_INPUT);
    f(INTERNAL_WEIR_TOP_LAYER);
    f(INTERNAL_WEIR_BOTTOM_LAYER);
    f(INTERNAL_WEIR_CELL);
    f(SPILLWAY_UPSTREAM_SEGMENT);
    f(SPILLWAY_DOWNSTREAM_SEGMENT);
    f(SPILLWAY_CREST_ELEVATION);
    f(SPILLWAY_FREE_FLOW_COEFFICIENT);
    f(SPILLWAY_FREE_FLOW_EXPONENT);
    f(SPILLWAY_SUBMERGED_FLOW_COEFFICIENT);
    f(SPILLWAY_SUBMERGED_FLOW_EXPONENT);
    f(SPILLWAY_UPSTREAM_INFLOW_PLACEMENT);
    f(SPILLWAY_UPSTREAM_INFLOW_TOP_ELEVATION);
    f(SPILLWAY_UPSTREAM_INFLOW_BOTTOM_ELEVATION);
    f(SPILLWAY_UPSTREAM_TOP_LAYER);
    f(SPILLWAY_UPSTREAM_BOTTOM_LAYER);
    f(SPILLWAY_DOWNSTREAM_INFLOW_PLACEMENT);
    f(SPILLWAY_DOWNSTREAM_INFLOW_TOP_ELEVATION);
    f(SPILLWAY_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION);
    f(SPILLWAY_DOWNSTREAM_TOP_LAYER);
    f(SPILLWAY_DOWNSTREAM_BOTTOM_LAYER);
    f(SPILLWAY_UPSTREAM_BRANCH);
    f(SPILLWAY_DOWNSTREAM_BRANCH);
    f(SPILLWAY_UPSTREAM_WATER_BODY);
    f(SPILLWAY_DOWNSTREAM_WATER_BODY);
    f(SPILLWAY_LATERAL);
    f(SPILLWAY_DISCHARGE);
    f(GATE_UPSTREAM_SEGMENT);
    f(GATE_DOWNSTREAM_SEGMENT);
    f(GATE_CREST_ELEVATION);
    f(GATE_FREE_FLOW_COEFFICIENT);
    f(GATE_FREE_FLOW_HEAD_EXPONENT);
    f(GATE_FREE_FLOW_OPENING_EXPONENT);
    f(GATE_SUBMERGED_FLOW_COEFFICIENT);
    f(GATE_SUBMERGED_FLOW_HEAD_EXPONENT);
    f(GATE_SUBMERGED_FLOW_OPENING_EXPONENT);
    f(GATE_WEIR_FREE_FLOW_COEFFICIENT);
    f(GATE_WEIR_FREE_FLOW_EXPONENT);
    f(GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT);
    f(GATE_WEIR_SUBMERGED_FLOW_EXPONENT);
    f(GATE_UPSTREAM_INFLOW_PLACEMENT);
    f(GATE_UPSTREAM_INFLOW_TOP_ELEVATION);
    f(GATE_UPSTREAM_INFLOW_BOTTOM_ELEVATION);
    f(GATE_UPSTREAM_TOP_LAYER);
    f(GATE_UPSTREAM_BOTTOM_LAYER);
    f(GATE_DOWNSTREAM_INFLOW_PLACEMENT);
    f(GATE_DOWNSTREAM_INFLOW_TOP_ELEVATION);
    f(GATE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION);
    f(GATE_DOWNSTREAM_TOP_LAYER);
    f(GATE_DOWNSTREAM_BOTTOM_LAYER);
    f(GATE_UPSTREAM_BRANCH);
    f(GATE_DOWNSTREAM_BRANCH);
    f(GATE_UPSTREAM_WATER_BODY);
    f(GATE_DOWNSTREAM_WATER_BODY);
    f(GATE_LATERAL);
    f(GATE_OPENING);
    f(GATE_SECOND_ELEVATION);
    f(GATE_DISCHARGE);
    f(PIPE_UPSTREAM_SEGMENT);
    f(PIPE_DOWNSTREAM_SEGMENT);
    f(PIPE_UPSTREAM_INVERT);
    f(PIPE_DOWNSTREAM_INVERT);
    f(PIPE_DIAMETER);
    f(PIPE_LENGTH);
    f(PIPE_ROUGHNESS);
    f(PIPE_MINOR_LOSS);
    f(PIPE_UPSTREAM_INFLOW_PLACEMENT);
    f(PIPE_UPSTREAM_INFLOW_TOP_ELEVATION);
    f(PIPE_UPSTREAM_INFLOW_BOTTOM_ELEVATION);
    f(PIPE_UPSTREAM_TOP_LAYER);
    f(PIPE_UPSTREAM_BOTTOM_LAYER);
    f(PIPE_DOWNSTREAM_INFLOW_PLACEMENT);
    f(PIPE_DOWNSTREAM_INFLOW_TOP_ELEVATION);
    f(PIPE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION);
    f(PIPE_DOWNSTREAM_TOP_LAYER);
    f(PIPE_DOWNSTREAM_BOTTOM_LAYER);
    f(PIPE_UPSTREAM_BRANCH);
    f(PIPE_DOWNSTREAM_BRANCH);
    f(PIPE_UPSTREAM_WATER_BODY);
    f(PIPE_DOWNSTREAM_WATER_BODY);
    f(PIPE_LATERAL);
    f(PIPE_FLOW_FACTOR);
    f(PIPE_DISCHARGE);
    f(PUMP_UPSTREAM_SEGMENT);
    f(PUMP_DOWNSTREAM_SEGMENT);
    f(PUMP_ELEVATION);
    f(PUMP_START_DAY);
    f(PUMP_END_DAY);
    f(PUMP_ON_ELEVATION);
    f(PUMP_OFF_ELEVATION);
    f(PUMP_DISCHARGE);
    f(PUMP_INFLOW_PLACEMENT);
    f(PUMP_INFLOW_TOP_ELEVATION);
    f(PUMP_INFLOW_BOTTOM_ELEVATION);
    f(PUMP_TOP_LAYER);
    f(PUMP_BOTTOM_LAYER);
    f(PUMP_UPSTREAM_BRANCH);
    f(PUMP_DOWNSTREAM_BRANCH);
    f(PUMP_UPSTREAM_WATER_BODY);
    f(PUMP_LATERAL);
    f(PUMP_RUNNING);
    f(SPILLWAY_WITHDRAWAL_SLOT);
    f(SPILLWAY_BRANCH_OUTLET);
    f(PUMP_WITHDRAWAL_SLOT);
    f(PUMP_BRANCH_OUTLET);
    f(PIPE_WITHDRAWAL_SLOT);
    f(PIPE_BRANCH_OUTLET);
    f(GATE_WITHDRAWAL_SLOT);
    f(GATE_BRANCH_OUTLET);
    f(WITHDRAWAL_SEGMENT);
    f(WITHDRAWAL_ELEVATION);
    f(WITHDRAWAL_TOP_LAYER);
    f(WITHDRAWAL_BOTTOM_LAYER);
    f(WITHDRAWAL_BRANCH);
    f(QWD);
    f(WITHDRAWAL_ZONE_TOP);
    f(WITHDRAWAL_ZONE_BOTTOM);
    f(QSW);
    f(ITR);
    f(TRIBUTARY_PLACEMENT_WORD);
    f(TRIBUTARY_TOP_ELEVATION);
    f(TRIBUTARY_BOTTOM_ELEVATION);
    f(TRIBUTARY_BRANCH);
    f(QTR);
    f(TTR);
    f(TRIBUTARY_TOP_LAYER);
    f(TRIBUTARY_BOTTOM_LAYER);
    f(TRIBUTARY_LAYER_FRACTION);
    f(CTR);
  }
};

}  // namespace q5
