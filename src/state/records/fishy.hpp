// FISHY: the fish model. The settings read from "fish.npt", the fish table
// and the working state of the fish being moved, the driver's clock, the
// statistics, and the node grid of every branch with the fields carried to
// its nodes. Nothing of it is in the restart file.
//
// Glossary: a node (K, I) is the corner at the top of layer K on the upstream
// face of segment I; FN is a fish number (a row of FISHES); JR the water body
// of the fish. The arrays are created by the fish model's first call and live
// to the end of the run.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

// Slots of the dominance counters: the factor that led a movement, and the
// count of evaluations.
enum FishFactor : Int {
  FISH_FACTOR_NONE = 1,
  FISH_FACTOR_HORIZONTAL_VELOCITY = 2,
  FISH_FACTOR_VERTICAL_VELOCITY = 3,
  FISH_FACTOR_DISSOLVED_OXYGEN = 4,
  FISH_FACTOR_TEMPERATURE = 5,
  FISH_FACTOR_RANDOM = 6,
  FISH_FACTOR_EVALUATIONS = 7,
};

// Columns of FISH_GRADIENTS: toward the downstream (+x) and upstream (-x)
// sensing points, the upper and the lower one.
enum FishGradient : Int { FISH_GRADIENT_PLUS_X = 1, FISH_GRADIENT_MINUS_X = 2, FISH_GRADIENT_UP = 3, FISH_GRADIENT_DOWN = 4 };

// Columns of a FISHES row.
enum FishColumn : Int {
  FISH_SEGMENT = 1, FISH_X = 2, FISH_LAYER = 3, FISH_Z = 4, FISH_Y = 5, FISH_BRANCH = 6, FISH_SIZE = 7,
  FISH_AGE = 8, FISH_VELOCITY_X = 9, FISH_VELOCITY_Y = 10, FISH_VELOCITY_Z = 11, FISH_STATE = 12,
  FISH_HOLDING_NET = 13, FISH_EXIT_DAY = 14, FISH_EXIT_DAYS_FROM_DELAY = 15, FISH_EXIT_CODE = 16,
  FISH_COLUMNS = 16,
};

// Rows of TRUNCATION_COUNT: the eight scaled responses, longitudinal (X) and
// vertical (Z); its columns are the truncation count and the summed magnitude.
enum FishResponse : Int {
  FISH_RESPONSE_X_HORIZONTAL_VELOCITY = 1, FISH_RESPONSE_X_VERTICAL_VELOCITY = 2, FISH_RESPONSE_X_TEMPERATURE = 3,
  FISH_RESPONSE_X_DISSOLVED_OXYGEN = 4, FISH_RESPONSE_Z_HORIZONTAL_VELOCITY = 5, FISH_RESPONSE_Z_VERTICAL_VELOCITY = 6,
  FISH_RESPONSE_Z_TEMPERATURE = 7, FISH_RESPONSE_Z_DISSOLVED_OXYGEN = 8,
  FISH_TRUNCATIONS = 1, FISH_TRUNCATED_MAGNITUDE = 2,
};

struct FISHY {
  // card A: the master switch and the release
  Text<3> FISH_MODEL_SWITCH;              // "OFF": no fish model; " ON": the end-of-run summary is written
  Int FISH_PER_CELL = 0;                  // fish released in each layer of each release group
  Int RELEASE_GROUP_COUNT = 0;            // release groups (0 read as 1)
  Real DELAYDATE = 0.0;                   // the fish do not move before this day (Julian day)
  Logical PARTICLE_ONLY_TRANSPORT = false; // passive particles instead of fish
  Logical SPREAD_RELEASE_IN_LAYER = false; // the fish of a release layer are spaced down the layer
  Real PARTICLE_VERTICAL_VELOCITY = 0.0;  // added vertical velocity of particles (m/s, down)
  Real HORIZONTAL_DISPERSION_MULTIPLIER = 0.0;
  Real VERTICAL_DISPERSION_MULTIPLIER = 0.0;
  // cards B-D (RELEASE_GROUP_COUNT)
  Array<Int, 1> RELEASE_SEGMENT{"RELEASE_SEGMENT"};
  Array<Int, 1> RELEASE_TOP_LAYER{"RELEASE_TOP_LAYER"};
  Array<Int, 1> RELEASE_BOTTOM_LAYER{"RELEASE_BOTTOM_LAYER"};
  Int NFISH = 0;                          // rows of the fish table

  // card E, the values every fish is released with, then the current fish
  Real FXLOC = 0.0;                       // distance from the upstream face of the segment (m)
  Real FZLOC = 0.0;                       // depth below the top of the layer (m)
  Real FYLOC = 0.0;                       // lateral position from the left bank (m)
  Real FSIZE = 0.0;                       // body length (m)
  Real FAGE = 0.0;                        // age (days; years in the file)
  Real FISH_SWIM_VELOCITY_X = 0.0;        // swimming velocities (m/s, z positive down)
  Real FISH_SWIM_VELOCITY_Y = 0.0;
  Real FISH_SWIM_VELOCITY_Z = 0.0;
  Int FIMP = 0;                           // segment of the current fish
  Int FKMP = 0;                           // layer of the current fish
  Int FNBP = 0;                           // branch of the current fish
  Real FISH_STATUS = 0.0;                 // 0 in the system, 1 has left it
  Real HOLDING_GILLNET = 0.0;             // net holding the fish, 0 none
  Int FISH_NUMBER = 0;                    // FN of the current fish
  Int FISH_SUB_STEP = 0;                  // NS of the sub-step being made (1..NDT)
  Int JR = 0;                             // water body of the current fish
  Int KTWBF = 0;                          // surface layer of that water body
  Real PREVIOUS_FXLOC = 0.0, PREVIOUS_FYLOC = 0.0, PREVIOUS_FZLOC = 0.0;  // position at the start of the sub-step (m)
  Int FISH_DIRECTION = 1;                 // -1 facing upstream, +1 downstream
  Real SENSE_RANDOM_FACTOR = 0.0;         // the draw that scales the sensing distances
  Real FRONT_SENSE_DISTANCE = 0.0, BACK_SENSE_DISTANCE = 0.0, UP_SENSE_DISTANCE = 0.0,
       DOWN_SENSE_DISTANCE = 0.0;         // (m)
  // the fields at the five sensing points: 1 front, 2 below, 3 behind, 4 above, 5 the fish
  Array<Real, 1> FISHHV{"FISHHV"};        // (5) horizontal velocity (m/s)
  Array<Real, 1> FISHVV{"FISHVV"};        // (5) vertical velocity (m/s, down)
  Array<Real, 1> FISHTP{"FISHTP"};        // (5) temperature (deg C)
  Array<Real, 1> FISHDO{"FISHDO"};        // (5) dissolved oxygen (g/m3)
  Real LATERAL_FLOW_VELOCITY = 0.0;       // velocity of the water leaving the fish's cell sideways (m/s)
  Real FRDY = 0.0;                        // lateral random term of the behaviour rules (0 for particles)
  // the behaviour rules of a swimming fish
  Array<Real, 2> FISH_GRADIENTS{"FISH_GRADIENTS"};  // (4 fields as FISHHV..FISHDO, FishGradient) per m
  Real FXGRADHV = 0.0, FXGRADVV = 0.0, FXGRADDO = 0.0, FXGRADTP = 0.0;  // scaled responses, -1..1
  Real FZGRADHV = 0.0, FZGRADVV = 0.0, FZGRADDO = 0.0, FZGRADTP = 0.0;
  Real FRDX = 0.0, FRDZ = 0.0;            // random terms (FRDX only a sign)
  Real TEMPERATURE_DEVIATION = 0.0;       // temperature at the fish less the optimum (deg C)
  Real XURGENCY = 0.0, ZURGENCY = 0.0;    // the leading weighted term in each direction
  Int DOMINANT_FACTOR_X = 0, DOMINANT_FACTOR_Z = 0;  // 0 none, 1-5 as FishFactor less one
  Real MAX_SWIM_SPEED_X = 0.0, MAX_SWIM_SPEED_Z = 0.0;  // (m/s)
  Real SCHOOL_NEIGHBOUR_DX = 0.0, SCHOOL_NEIGHBOUR_DZ = 0.0;  // (m) from the fish to a neighbour
  Int JUNCTION_CASE = 0;                  // 1-9: junction segment and direction of the move; 0 none
  // the copies SPLINE works on
  Int SPLINE_SEGMENT = 0, SPLINE_LAYER = 0;
  Real SPLINE_X = 0.0, SPLINE_Z = 0.0;    // (m) from the upstream face and the top of the layer
  Int SPLINE_FIELD = 0;                   // 1 horizontal velocity, 2 vertical velocity, 3 temperature, 4 oxygen
  Real SPLINE_VALUE = 0.0;

  // card F
  Int NDT = 0;                            // fish steps per hydrodynamic step
  // cards H-S: weights, thresholds and limits of the behaviour rules
  Real HVXWEIGT = 0.0, VVXWEIGT = 0.0, HVZWEIGT = 0.0, VVZWEIGT = 0.0;
  Real TPXWEIGT = 0.0, TPZWEIGT = 0.0, TEMPTHRES = 0.0, TSTEP1 = 0.0, TSTEP1MULT = 0.0, TSTEP2 = 0.0,
       TSTEP2MULT = 0.0;
  Real DOXWEIGT = 0.0, DOZWEIGT = 0.0, DOTHRES2 = 0.0, DOSTEP1MULT = 0.0;
  Real RDXWEIGT = 0.0, RDYWEIGT = 0.0, RDZWEIGT = 0.0, EPSILONRD = 0.0;
  Real MAXREACTXHV = 0.0, MINREACTXHV = 0.0, DISTREACTXHV = 0.0, MAXREACTZHV = 0.0, MINREACTZHV = 0.0,
       DISTREACTZHV = 0.0;
  Real MAXREACTXVV = 0.0, MINREACTXVV = 0.0, DISTREACTXVV = 0.0, MAXREACTZVV = 0.0, MINREACTZVV = 0.0,
       DISTREACTZVV = 0.0;
  Real MAXREACTXTP = 0.0, MINREACTXTP = 0.0, DISTREACTXTP = 0.0, MAXREACTZTP = 0.0, MINREACTZTP = 0.0,
       DISTREACTZTP = 0.0;
  Real MAXREACTXDO = 0.0, MINREACTXDO = 0.0, DISTREACTXDO = 0.0, MAXREACTZDO = 0.0, MINREACTZDO = 0.0,
       DISTREACTZDO = 0.0;
  Real XINZONE = 0.0, ZINZONE = 0.0, XMDZONE = 0.0, ZMDZONE = 0.0, XOTZONE = 0.0, ZOTZONE = 0.0,
       XDISPCOEFF = 0.0, ZDISPCOEFF = 0.0;
  Real FBDYSEARCH = 0.0, BBDYSEARCH = 0.0, UBDYSEARCH = 0.0, DBDYSEARCH = 0.0;
  Real TEMPOPTD = 0.0, TEMPOPTN = 0.0;    // day and night optimum temperature (deg C)
  Real MXXSPDL = 0.0, MXZSPDL = 0.0, DOTHRES = 0.0, XREFL = 0.0, YREFL = 0.0, ZBOTREFL = 0.0, ZSURREFL = 0.0;

  // card T: virtual gillnets
  Int GILLNET_COUNT = 0;
  Logical GILLNETS_ON = false;
  Real GILLNET_DEPTH_BIN = 0.0;                                   // (m)
  Array<Real, 2> GILLNET_DEFINITION{"GILLNET_DEFINITION"};        // (GILLNET_COUNT, 12)
  Array<Int, 1> GILLNET_CATCH_COUNT{"GILLNET_CATCH_COUNT"};       // (GILLNET_COUNT)
  // card U: hydroacoustic surveys
  Int SURVEY_COUNT = 0;
  Logical SURVEYS_ON = false;
  Real SURVEY_DEPTH_BIN = 0.0;                                    // (m)
  Array<Real, 2> SURVEY_DEFINITION{"SURVEY_DEFINITION"};          // (SURVEY_COUNT, 14)
  Array<Real, 2> SURVEY_BOX_POSITION{"SURVEY_BOX_POSITION"};      // (SURVEY_COUNT, 2) box edges before the last move (m)
  Array<Int, 1> SURVEY_DETECT_COUNT{"SURVEY_DETECT_COUNT"};       // (SURVEY_COUNT)
  // card V
  Array<Real, 1> PLOT_INTERVAL_BY_MONTH{"PLOT_INTERVAL_BY_MONTH"};  // (12) days between plots; 99 none

  // cards W-AF: the synthetic ("null") fields
  Logical NULL_WQ_FIELD = false, NULL_WQ_LINEAR = false;
  Int NULL_TEMPERATURE_MODE = 0, NULL_DO_MODE = 0;                // 1 vertical, 2 longitudinal profile
  Real NULL_TEMPERATURE_TOP = 0.0, NULL_TEMPERATURE_MID = 0.0, NULL_TEMPERATURE_MID_LAYER = 0.0,
       NULL_TEMPERATURE_BOTTOM = 0.0, NULL_PROFILE_BOTTOM_LAYER = 0.0;
  Real NULL_TEMPERATURE_UPSTREAM = 0.0, NULL_TEMPERATURE_MID_X = 0.0, NULL_TEMPERATURE_MID_SEGMENT = 0.0,
       NULL_TEMPERATURE_DOWNSTREAM = 0.0;
  Real NULL_DO_TOP = 0.0, NULL_DO_MID = 0.0, NULL_DO_MID_LAYER = 0.0, NULL_DO_BOTTOM = 0.0;
  Real NULL_DO_UPSTREAM = 0.0, NULL_DO_MID_X = 0.0, NULL_DO_MID_SEGMENT = 0.0, NULL_DO_DOWNSTREAM = 0.0;
  Real VERTICAL_VELOCITY_PLOT_LIMIT = 0.0;                        // (m/s)
  Logical NULL_HYDRODYNAMIC_FIELD = false, NULL_HYDRO_LINEAR = false;
  Int NULL_U_MODE = 0, NULL_W_MODE = 0;
  Real NULL_U_TOP = 0.0, NULL_U_MID = 0.0, NULL_U_MID_LAYER = 0.0, NULL_U_BOTTOM = 0.0, NULL_U_BOTTOM_LAYER = 0.0;
  Real NULL_U_UPSTREAM = 0.0, NULL_U_MID_X = 0.0, NULL_U_MID_SEGMENT = 0.0, NULL_U_DOWNSTREAM = 0.0;
  Real NULL_W_TOP = 0.0, NULL_W_MID = 0.0, NULL_W_MID_LAYER = 0.0, NULL_W_BOTTOM = 0.0;
  Real NULL_W_UPSTREAM = 0.0, NULL_W_MID_X = 0.0, NULL_W_MID_SEGMENT = 0.0, NULL_W_DOWNSTREAM = 0.0;
  // the lines of the file the null profiles come from, for messages
  Int NULL_WQ_LINES[4] = {0, 0, 0, 0};     // cards X, Y, Z, AA
  Int NULL_HYDRO_LINES[4] = {0, 0, 0, 0};  // cards AC, AD, AE, AF

  // card AG: the rule switches
  Logical STIMULI_RESPONSE_RULES = false, VELOCITY_RULES = false, TEMPERATURE_RULES = false, DO_RULES = false,
          RANDOMIZATION = false, PASSIVE_TRANSPORT = false, SCHOOLING_BEHAVIOR = false;
  // card AH
  Logical FISH_DEBUG_OUTPUT = false, PLOT_ONE_WATER_BODY = false;
  Int PLOT_WATER_BODY = 0;
  Logical NODE_VELOCITY_ALTERNATIVE = false, SIMPLE_JUNCTION_CROSSING = false;
  // card AI: plot settings and the hours (0-24) that bound night, dawn, day and dusk
  Real VERTICAL_VELOCITY_PLOT_SCALE = 0.0;
  Logical SKY_COLOUR_SWITCH = false;
  Real DUSK_END_HOUR = 0.0, DAWN_START_HOUR = 0.0, DAWN_END_HOUR = 0.0, DUSK_START_HOUR = 0.0;
  Int VERTICAL_VELOCITY_PLOT_LINE = 0;    // line of card AI, for messages
  // card AJ-AM: boundary branches and removal cells
  Int UNBP = 0, DNBP = 0;
  Text<3> REMOVAL_CELLS_SWITCH;
  Int REMOVAL_CELL_COUNT = 0;             // (0 read as 1)
  Array<Int, 1> REMOVAL_SEGMENT{"REMOVAL_SEGMENT"};
  Array<Int, 1> REMOVAL_TOP_LAYER{"REMOVAL_TOP_LAYER"};
  Array<Int, 1> REMOVAL_BOTTOM_LAYER{"REMOVAL_BOTTOM_LAYER"};
  // card AN: depth-dependent vertical velocity of particles
  Text<3> DEPTH_VELOCITY_SWITCH;
  Real DEPTH_VELOCITY = 0.0, DEPTH_VELOCITY_UPPER_DEPTH = 0.0, DEPTH_VELOCITY_LOWER_DEPTH = 0.0;

  // the driver's run state
  Logical FISH_SET_UP = false;            // the first call of this run has set the model up
  Logical FIRST_CALL = false;             // this call is the first of the run
  Int RANDOM_SEED = 0;
  Real NFSFREQ = 0.0;                     // fish step (days)
  Real LAST_FISH_MOVE_DAY = 0.0, TIME_SINCE_FISH_MOVE = 0.0;  // (days)
  Real LAST_PLOT_DAY = 0.0, TIME_SINCE_PLOT = 0.0, CURRENT_PLOT_INTERVAL = 0.0;  // (days)
  Int PLOT_DUE = 0;
  Real MILTIME = 0.0;                     // hour of the day (0-24)
  Real CLOCK_HOUR_12 = 0.0;               // hour on the 12-hour clock
  Text<2> AM_PM_TEXT;
  Real TEMPOPT = 0.0;                     // optimum temperature of the hour (deg C)
  Text<4> PARTICLE_ONLY_TEXT, NULL_WQ_TEXT, NULL_HYDRO_TEXT, PASSIVE_TEXT, SCHOOLING_TEXT, MULTI_RESPONSE_TEXT,
      STIMULI_TEXT, VELOCITY_TEXT, TEMPERATURE_TEXT, DO_TEXT, RANDOM_TEXT;  // " OFF" or "  ON"
  Logical MULTI_RESPONSE_BEHAVIOR = false;  // echoed only: no card sets it

  // statistics (zeroed on the first call)
  Array<Real, 2> TRUNCATION_COUNT{"TRUNCATION_COUNT"};    // (8, 2) per scaled response: truncations, summed magnitude
  Real GRADIENT_EVALUATIONS = 0.0;
  Array<Real, 1> DOMINANCE_COUNT_X{"DOMINANCE_COUNT_X"};  // (7) by FishFactor
  Array<Real, 1> DOMINANCE_COUNT_Z{"DOMINANCE_COUNT_Z"};
  Array<Real, 1> CALL_DOMINANCE_X{"CALL_DOMINANCE_X"};    // (7) the same for this call
  Array<Real, 1> CALL_DOMINANCE_Z{"CALL_DOMINANCE_Z"};

  // the fish table and the grid (created by the first call)
  Array<Real, 2> FISHES{"FISHES"};                          // (NFISH, 16) by FishColumn
  Array<Real, 3> NODE_WQ{"NODE_WQ"};                        // (LAYER_COUNT, SEGMENT_COUNT, 2) temperature (deg C), DO (g/m3)
  Array<Real, 3> NODE_VELOCITY{"NODE_VELOCITY"};            // (LAYER_COUNT, SEGMENT_COUNT, 4) u, w (m/s, w down), their rates (m/s2)
  Array<Real, 3> NODE_VELOCITY_PREVIOUS{"NODE_VELOCITY_PREVIOUS"};  // (LAYER_COUNT, SEGMENT_COUNT, 2) u, w of the previous call
  Array<Int, 3> GILLNET_CATCH{"GILLNET_CATCH"};             // (GILLNET_COUNT, NFISH, 5)
  Array<Real, 3> SURVEY_DETECTION{"SURVEY_DETECTION"};      // (SURVEY_COUNT, 3 NFISH or more, 2) number, depth (m, negative); grows when full
  Array<Int, 2> RIGHT_JOINING_BRANCH{"RIGHT_JOINING_BRANCH"};  // (SEGMENT_COUNT, 2) last segment, number of the branch joining from the right
  Array<Int, 2> LEFT_JOINING_BRANCH{"LEFT_JOINING_BRANCH"};    // (SEGMENT_COUNT, 2) the same from the left
  Array<Real, 3> NODE_POSITION{"NODE_POSITION"};            // (LAYER_COUNT, SEGMENT_COUNT, 2) distance along the branch, height below the top of layer 2 (m)
  Array<Int, 2> PLOT_NODE_LIST{"PLOT_NODE_LIST"};           // (nodes, 4) running number, number in the branch, row, column
  Array<Int, 3> PLOT_ELEMENT_CORNERS{"PLOT_ELEMENT_CORNERS"};  // (BRANCH_COUNT, elements, 4) corner nodes
  Array<Real, 3> PLOT_FISH{"PLOT_FISH"};                    // (BRANCH_COUNT, NFISH, 16)
  Array<Int, 1> PLOT_FISH_COUNT{"PLOT_FISH_COUNT"};         // (BRANCH_COUNT)

  // private state of the node fields and the plots
  Real NULL_REFERENCE_LAYER = 0.0, NULL_HYDRO_REFERENCE_LAYER = 0.0;  // surface layer of the first call
  Real PREVIOUS_NODE_VELOCITY_DAY = 0.0;                   // JDAY of the previous node velocities
  Logical PLOT_GRID_BUILT = false;
  Logical PLOT_GRID_CHANGED = false;                        // rebuilt since the last zone: the next zone carries its elements
  Array<Int, 1> PLOT_GRID_BOTTOMS{"PLOT_GRID_BOTTOMS"};     // (SEGMENT_COUNT) the bottom layers the plot grid was built on
  Array<Int, 1> BRANCH_NODE_COUNT{"BRANCH_NODE_COUNT"};     // (BRANCH_COUNT)
  Array<Int, 1> BRANCH_ELEMENT_COUNT{"BRANCH_ELEMENT_COUNT"};
  Int FISH_PLOT_ZONE = 0;                                   // zone of the last plot

  template <class F>
  void for_each_array(F&& f) {
    f(RELEASE_SEGMENT);
    f(RELEASE_TOP_LAYER);
    f(RELEASE_BOTTOM_LAYER);
    f(GILLNET_DEFINITION);
    f(GILLNET_CATCH_COUNT);
    f(SURVEY_DEFINITION);
    f(SURVEY_BOX_POSITION);
    f(SURVEY_DETECT_COUNT);
    f(PLOT_INTERVAL_BY_MONTH);
    f(REMOVAL_SEGMENT);
    f(REMOVAL_TOP_LAYER);
    f(REMOVAL_BOTTOM_LAYER);
    f(TRUNCATION_COUNT);
    f(DOMINANCE_COUNT_X);
    f(DOMINANCE_COUNT_Z);
    f(CALL_DOMINANCE_X);
    f(CALL_DOMINANCE_Z);
    f(FISHES);
    f(FISHHV);
    f(FISHVV);
    f(FISHTP);
    f(FISHDO);
    f(FISH_GRADIENTS);
    f(NODE_WQ);
    f(NODE_VELOCITY);
    f(NODE_VELOCITY_PREVIOUS);
    f(GILLNET_CATCH);
    f(SURVEY_DETECTION);
    f(RIGHT_JOINING_BRANCH);
    f(LEFT_JOINING_BRANCH);
    f(NODE_POSITION);
    f(PLOT_NODE_LIST);
    f(PLOT_ELEMENT_CORNERS);
    f(PLOT_FISH);
    f(PLOT_FISH_COUNT);
    f(BRANCH_NODE_COUNT);
    f(BRANCH_ELEMENT_COUNT);
    f(PLOT_GRID_BOTTOMS);
  }
};

}  // namespace q5
