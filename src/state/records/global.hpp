// GLOBAL: dimension counts, the current position, time, run status and the
// constants and file units that every subsystem shares.
//
// This is the one place that lists the shared scalars no single component
// owns: the current-position indices that callers set before calling a
// routine without arguments, the loop counters, the time of the run, and the
// status flags of warnings, errors and the end of the run.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct GLOBAL {
  // --- Dimension counts (control cards #2-#5) ---
  Int WATER_BODY_COUNT = 0;           // water bodies
  Int BRANCH_COUNT = 0;               // branches of all water bodies
  Int SEGMENT_COUNT = 0;              // segments incl. the boundary segment at each branch end
  Int LAYER_COUNT = 0;                // layers incl. the top and bottom boundary layers
  Int TRIBUTARY_COUNT = 0;            // tributaries
  Int STRUCTURE_COUNT = 0;            // largest number of outlet structures of one branch
  Int INTERNAL_WEIR_COUNT = 0;        // internal weirs
  Int WITHDRAWAL_COUNT = 0;           // withdrawals
  Int GATE_COUNT = 0;                 // gates
  Int SPILLWAY_COUNT = 0;             // spillways and weirs
  Int PIPE_COUNT = 0;                 // pipes
  Int PUMP_COUNT = 0;                 // pumps
  Int GENERIC_CONSTITUENT_COUNT = 0;  // generic constituents
  Int SUSPENDED_SOLIDS_COUNT = 0;     // inorganic suspended-solids groups
  Int ALGAL_GROUP_COUNT = 0;          // algal groups
  Int EPIPHYTON_GROUP_COUNT = 0;      // epiphyton groups
  Int CBOD_GROUP_COUNT = 0;           // CBOD groups
  Int MACROPHYTE_GROUP_COUNT = 0;     // macrophyte groups
  Int ZOOPLANKTON_GROUP_COUNT = 0;    // zooplankton groups
  Int DATE_LIST_CAPACITY = 0;         // entries of every date and frequency list

  // --- Derived counts with fixed defaults ---
  Int CONSTITUENT_COUNT = 0;           // all water-quality constituents
  Int KINETIC_FLUX_COUNT = 139;        // kinetic fluxes
  Int DERIVED_CONSTITUENT_COUNT = 23;  // derived constituents (raised to 24 for "TDG(%)")
  Int HYDRO_OUTPUT_COUNT = 15;         // hydrodynamic output quantities

  // --- Constituent layout: fixed numbers 1..CONSTITUENT_COUNT (third index of
  //     every per-cell constituent array). An empty block has last = first - 1.
  Int DISSOLVED_SOLIDS_CONSTITUENT_INDEX = 0;   // dissolved solids (TDS or salinity), always 1
  Int GENERIC_CONSTITUENT_FIRST = 0;            // generic constituents, first (always 2)
  Int GENERIC_CONSTITUENT_LAST = 0;
  Int SUSPENDED_SOLIDS_CONSTITUENT_FIRST = 0;   // inorganic suspended-solids groups
  Int SUSPENDED_SOLIDS_CONSTITUENT_LAST = 0;
  Int PO4_CONSTITUENT_INDEX = 0;                // phosphate
  Int NH4_CONSTITUENT_INDEX = 0;                // ammonium
  Int NO3_CONSTITUENT_INDEX = 0;                // nitrate
  Int DSI_CONSTITUENT_INDEX = 0;                // dissolved silica
  Int PBSI_CONSTITUENT_INDEX = 0;               // particulate biogenic silica
  Int FE_CONSTITUENT_INDEX = 0;                 // iron
  Int LDOM_CONSTITUENT_INDEX = 0;               // labile dissolved organic matter
  Int RDOM_CONSTITUENT_INDEX = 0;               // refractory dissolved organic matter
  Int LPOM_CONSTITUENT_INDEX = 0;               // labile particulate organic matter
  Int RPOM_CONSTITUENT_INDEX = 0;               // refractory particulate organic matter
  Int CBOD_BLOCK_START = 0;                     // first CBOD constituent
  Int CBOD_CONSTITUENT_LAST = 0;
  Int CBOD_P_CONSTITUENT_FIRST = 0;             // phosphorus of the CBOD groups
  Int CBOD_P_CONSTITUENT_LAST = 0;
  Int CBOD_N_CONSTITUENT_FIRST = 0;             // nitrogen of the CBOD groups
  Int CBOD_N_CONSTITUENT_LAST = 0;
  Int ALGAE_CONSTITUENT_FIRST = 0;              // algal groups
  Int ALGAE_CONSTITUENT_LAST = 0;
  Int DO_CONSTITUENT_INDEX = 0;                 // dissolved oxygen
  Int TIC_CONSTITUENT_INDEX = 0;                // total inorganic carbon
  Int ALK_CONSTITUENT_INDEX = 0;                // alkalinity
  Int ZOOPLANKTON_CONSTITUENT_FIRST = 0;        // zooplankton groups
  Int ZOOPLANKTON_CONSTITUENT_LAST = 0;
  Int LDOM_P_CONSTITUENT_INDEX = 0;             // phosphorus of LDOM
  Int RDOM_P_CONSTITUENT_INDEX = 0;             // phosphorus of RDOM
  Int LPOM_P_CONSTITUENT_INDEX = 0;             // phosphorus of LPOM
  Int RPOM_P_CONSTITUENT_INDEX = 0;             // phosphorus of RPOM
  Int LDOM_N_CONSTITUENT_INDEX = 0;             // nitrogen of LDOM
  Int RDOM_N_CONSTITUENT_INDEX = 0;             // nitrogen of RDOM
  Int LPOM_N_CONSTITUENT_INDEX = 0;             // nitrogen of LPOM
  Int RPOM_N_CONSTITUENT_INDEX = 0;             // nitrogen of RPOM (the last constituent)
  // total-dissolved-gas generic constituent, settled at the end of the control input
  Int GAS_GENERIC_NUMBER = 0;                   // number of the generic constituent (0 = none)
  Int GAS_GENERIC_INDEX = 0;                    // its constituent number (0 = none)
  // CBOD group tables (extent CBOD_GROUP_COUNT), created only when there are CBOD groups.
  Array<Int, 1> CBOD_CONSTITUENT_INDEX{"CBOD_CONSTITUENT_INDEX"};
  Array<Int, 1> CBOD_P_CONSTITUENT_INDEX{"CBOD_P_CONSTITUENT_INDEX"};
  Array<Int, 1> CBOD_N_CONSTITUENT_INDEX{"CBOD_N_CONSTITUENT_INDEX"};

  // --- Counts derived from the layout ---
  Int TRIBUTARY_TOTAL_COUNT = 0;   // inflow slots: tributaries + gates + spillways + pipes + pumps
  Int WITHDRAWAL_TOTAL_COUNT = 0;  // withdrawal slots: withdrawals + gates + spillways + pipes + pumps
  Int EPIPHYTON_GROUP_DIM = 1;     // max(EPIPHYTON_GROUP_COUNT, 1)
  Int MACROPHYTE_GROUP_DIM = 1;    // max(MACROPHYTE_GROUP_COUNT, 1)
  Int ZOOPLANKTON_GROUP_DIM = 1;   // max(ZOOPLANKTON_GROUP_COUNT, 1)

  // --- Card #1 and card #5 switches ---
  Array<Line72, 1> TITLE_LINES{"TITLE_LINES"};  // 11 title lines; line 11 is the run stamp
  Text<24> RUN_DATE_TEXT;                      // local date at set-up, "CCYYMMDD", blank-padded
  Text<10> RUN_TIME_TEXT;                      // local time at set-up, "hhmmss.sss"
  Text<2> DEGREE_SYMBOL;                       // byte 248 then "C", for output headers
  Word SELECTIVE_WITHDRAWAL_MODE;               // "      ON" plain, "    MERO" blended, else none
  Word FISH_HABITAT_SWITCH;                     // "      ON": fish-habitat volumes
  Word ENVIRONMENTAL_PERFORMANCE_SWITCH;        // "      ON": environmental-performance statistics
  Word AERATION_SWITCH;                         // "      ON": aeration
  Word INITIAL_LEVEL_VELOCITY_OPTION;           // "      ON": initial levels and velocities computed

  // --- Current position (set by a caller before a routine without arguments) ---
  Int JW = 0;                  // current water body
  Int BRANCH_INDEX = 0;        // current branch (JB)
  Int SEGMENT_INDEX = 0;       // current segment (I)
  Int LAYER_INDEX = 0;         // current layer (K), counted from the top
  Int KT = 0;                  // surface layer of the current water body
  Int UPSTREAM_SEGMENT = 0;    // first computational segment of the current branch (IU)
  Int DOWNSTREAM_SEGMENT = 0;  // last computational segment of the current branch (ID)
  Int BRANCH_LOOP_FIRST_SEGMENT = 0;  // first segment of the branch's face loops (head boundary included)
  Int BRANCH_LOOP_LAST_SEGMENT = 0;   // last segment of the branch's face loops
  Int CONSTITUENT_INDEX = 0;   // current constituent (JC)
  Int ZOOPLANKTON_INDEX = 0;   // current zooplankton group (JZ)
  Int GROUP_INDEX = 0;         // current group of a group loop (JA, JE, JM, JG, ...)
  Int STRUCTURE_INDEX = 0;     // current structure (JS)
  Int TRIBUTARY_INDEX = 0;     // current tributary (JT)
  Int WITHDRAWAL_INDEX = 0;    // current withdrawal (JWD)
  Int GENERIC_LOOP_INDEX = 0;  // counter of loops over lists that are not one of the above (J)
  Int SEARCH_INDEX = 0;        // branch found by a search: a branch joining the current segment, or the
                               // branch holding a link's head segment (BRANCH_COUNT+1 when none holds it)
  Real BRANCH_JUNCTION_ANGLE = 0.0;  // orientation of the current segment less that of the joining branch's end (rad)

  // --- Time ---
  Real JDAY = 0.0;             // current Julian day (days, fractional)
  Real ELAPSED_SECONDS = 0.0;  // seconds since the start of the run (s)
  Real START_DAY = 0.0;        // first day of the run (days)
  Real END_DAY = 0.0;          // last day of the run (days)
  Real DLT = 0.0;              // time step (s)
  Real DLTMIN = 0.0;           // smallest time step reached (s)
  Real DLTAV = 0.0;            // average time step (s)
  Int NIT = 0;                 // iteration (accepted step) count
  Int NV = 0;                  // count of repeated steps
  Real LAST_DLT = 0.0;           // time step of the last accepted step (s)
  Real MINDLT = 0.0;             // smallest time step since the last output (s)
  Real MAXIMUM_DLT = 0.0;        // largest step of the current time-step schedule entry (s)
  Real TIMESTEP_FRACTION = 0.0;  // fraction of the stable step used by the current schedule entry
  Real STABLE_DLT = 0.0;         // estimate of the stable time step (s)
  Real NEXT_UPDATE_DAY = 0.0;    // earliest day at which a boundary series changes next (days)
  Int NEXT_WHOLE_DAY = 0;        // WHOLE_JULIAN_DAY + 1 (days)
  Real ELAPSED_CPU_TIME = 0.0;   // processor time used by the process, read at start-up and at the end (s)
  Real START_CPU_TIME = 0.0;     // processor time at the end of the output set-up (s); the end of the run subtracts it
  Real ACCUMULATED_STEP_SECONDS = 0.0;  // sum of the accepted steps (s)
  Int KLOC = 0;                  // layer of the cell that limited the last step
  Int ILOC = 0;                  // segment of the cell that limited the last step
  Int KMIN = 0;                  // layer of the cell of the smallest stable step
  Int IMIN = 0;                  // segment of the cell of the smallest stable step
  Real ELTMJD = 0.0;             // simulated days since START_DAY (days)
  Real JDMIN = 0.0;              // day on which MINDLT was last lowered (days)
  Real STEP_START_DLT = 0.0;     // DLT after the cut at the loop head, before any repeat of the pass (s)

  // --- Run status ---
  Logical RESTART_IN = false;        // the run continues from a restart file
  Logical CONSTITUENTS_ON = false;   // water quality is simulated (control-file word "      ON")
  Logical RUN_FINISHED = false;      // the end day is reached
  Logical FATAL_ERROR = false;       // a line was written to "q5.err"
  Logical WARNING_WRITTEN = false;   // a line was written to "q5.wrn"
  Text<72> END_MESSAGE;              // the final console line
  Logical ANCILLARY_CONTROL_FILE_EXISTS = false;  // "Q5_con_anc.npt" exists
  Logical ANC_OUTPUT_ON = false;     // the ancillary outputs are on
  Int ANC_OUTPUT_DATE_COUNT = 0;     // dates of the segment/layer CSV output
  Real NEXT_ANC_OUTPUT_DAY = 0.0;    // day of the next segment/layer CSV output
  // (DATE_LIST_CAPACITY) created by the reader of "Q5_con_anc.npt" when that file is read
  Array<Real, 1> ANC_OUTPUT_DATES{"ANC_OUTPUT_DATES"};          // days of the segment/layer CSV output
  Array<Real, 1> ANC_OUTPUT_FREQUENCY{"ANC_OUTPUT_FREQUENCY"};  // its interval (days) per date entry
  // the rest of "Q5_con_anc.npt"; the arrays are created by its reader when that file is read
  Word ANCILLARY_CARD_WORD;          // "      ON" switches the ancillary outputs on
  Int ANC_LOCATION_COUNT = 0;        // output locations: one layer file and one constituent file each
  Array<Int, 1> CSV_OUTPUT_SEGMENT{"CSV_OUTPUT_SEGMENT"};                  // (ANC_LOCATION_COUNT) segment of each location
  Array<Int, 1> ANC_LAYER_FILE_UNITS{"ANC_LAYER_FILE_UNITS"};              // (ANC_LOCATION_COUNT) unit of each location's layer file
  Array<Int, 1> ANC_CONSTITUENT_FILE_UNITS{"ANC_CONSTITUENT_FILE_UNITS"};  // (ANC_LOCATION_COUNT) unit of each location's constituent file
  Array<Real, 3> ANC_SCALED_CONCENTRATION{"ANC_SCALED_CONCENTRATION"};    // (LAYER_COUNT, SEGMENT_COUNT, CONSTITUENT_COUNT) work array of the layer-file writer
  Array<Real, 1> ANC_SEGMENT_WEIGHT{"ANC_SEGMENT_WEIGHT"};                // (SEGMENT_COUNT) work array of the constituent-file writer
  Array<Real, 2> ANC_SEGMENT_MEAN_CONCENTRATION{"ANC_SEGMENT_MEAN_CONCENTRATION"};  // (SEGMENT_COUNT, CONSTITUENT_COUNT + 2) work array of the constituent-file writer
  Line72 ANC_LAYER_FILE_NAME;        // name from which the layer files are named
  Line72 ANC_CONSTITUENT_FILE_NAME;  // "weight.opt": name from which the constituent files are named
  Array<Word, 1> ANC_LAYER_COLUMN_NAMES{"ANC_LAYER_COLUMN_NAMES"};        // (9 + ZOOPLANKTON_GROUP_COUNT) column names of the layer files

  // --- Water-quality control (card #119) ---
  Word CONSTITUENTS_WORD;            // "      ON" switches the simulation of constituents on
  Word LIMITING_FACTOR_OUTPUT_WORD;  // "      ON" asks for the algal limiting-factor output
  Int WQ_UPDATE_INTERVAL = 1;        // time steps between two updates of the kinetics (at least 1)

  // --- File units ---
  Int CONTROL_FILE_UNIT = 10;   // "q5_con.npt"
  Int WARNING_FILE_UNIT = 32;   // "q5.wrn"
  Int ERROR_FILE_UNIT = 33;     // "q5.err"
  Int ANC_FILE_UNIT = 9502;     // "Q5_con_anc.npt"
  Int NEXT_FILE_UNIT = 40;      // next free unit for files kept open
  Int LAST_INPUT_FILE_UNIT = 0;  // last unit taken by the boundary series and their check files (end of run closes 40..it)
  Int GRAPH_FILE_UNIT = 0;      // "graph.npt"

  // --- State of the main program ---
  Logical FISH_INPUT_PRESENT = false;  // "fish.npt" exists: the fish model runs
  Int OUTPUT_CALL_STATE = 0;           // habitat/performance output: 0 before the first call, 1 after, 3 final
  // Every array of the record, for the creation checks and the release.
  template <class F>
  void for_each_array(F&& f) {
    f(CBOD_CONSTITUENT_INDEX);
    f(CBOD_P_CONSTITUENT_INDEX);
    f(CBOD_N_CONSTITUENT_INDEX);
    f(TITLE_LINES);
    f(ANC_OUTPUT_DATES);
    f(ANC_OUTPUT_FREQUENCY);
    f(CSV_OUTPUT_SEGMENT);
    f(ANC_LAYER_FILE_UNITS);
    f(ANC_CONSTITUENT_FILE_UNITS);
    f(ANC_SCALED_CONCENTRATION);
    f(ANC_SEGMENT_WEIGHT);
    f(ANC_SEGMENT_MEAN_CONCENTRATION);
    f(ANC_LAYER_COLUMN_NAMES);
  }
};

// Physical constants shared by every subsystem.
inline constexpr Real GRAVITY = 9.81;                   // gravitational acceleration (m/s2)
inline constexpr Real PI = 3.14159265358979323846;      // pi

}  // namespace q5
