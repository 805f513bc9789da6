// ENVIRPMOD: environmental-performance statistics: how the evaluated water is
// spread over intervals of temperature, velocity, water depth and chosen
// constituents, accumulated as volume x time (depth: segment x time) over the
// run. Nothing of it exists at start-up: the settings of "q5_envirprf.npt"
// are read and the arrays created by the component's set-up (its first
// periodic call, or the restart read), and released by its final call.
// N below is CRITERION_INTERVAL_COUNT; a per-constituent array has
// CONSTITUENT_COUNT rows, a per-derived one DERIVED_CONSTITUENT_COUNT, and
// its row b belongs to the b-th selected item.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

using CriterionSwitch = Text<3>;  // " ON" is on; anything else, blanks included, is off

struct ENVIRPMOD {
  Logical ENVIRONMENTAL_PERFORMANCE_SET_UP = false;  // settings read, arrays created and zeroed
  Logical CRITERION_PREVIOUS_CALL = false;           // a periodic call of this run came before (else DLT is the weight)

  // Settings of "q5_envirprf.npt".
  Int CRITERION_INTERVAL_COUNT = 0;             // N, the same for every scale (at least 1)
  CriterionSwitch CRITERION_WINDOW_SWITCH;      // evaluate only inside the day window and the segment range
  Real CRITERION_WINDOW_START_DAY = 0.0;        // first Julian day evaluated (inclusive)
  Real CRITERION_WINDOW_END_DAY = 0.0;          // last Julian day evaluated (inclusive)
  Int CRITERION_FIRST_SEGMENT = 0;              // first grid segment evaluated
  Int CRITERION_LAST_SEGMENT = 0;               // last grid segment evaluated
  CriterionSwitch VELOCITY_CRITERION_SWITCH;
  Real VELOCITY_CRITERION_INTERVAL = 0.0;       // interval width (m/s)
  Real VELOCITY_CRITERION_TOP = 0.0;            // top of the scale (m/s)
  CriterionSwitch TEMPERATURE_CRITERION_SWITCH;
  Real TEMPERATURE_CRITERION_INTERVAL = 0.0;    // deg C
  Real TEMPERATURE_CRITERION_TOP = 0.0;         // deg C
  CriterionSwitch DEPTH_CRITERION_SWITCH;
  Real DEPTH_CRITERION_INTERVAL = 0.0;          // m
  Real DEPTH_CRITERION_TOP = 0.0;               // m
  Array<CriterionSwitch, 1> CONSTITUENT_CRITERION_SWITCH{"CONSTITUENT_CRITERION_SWITCH"};  // (constituent)
  Array<Real, 1> CONSTITUENT_CRITERION_INTERVAL{"CONSTITUENT_CRITERION_INTERVAL"};         // (constituent) output units
  Array<Real, 1> CONSTITUENT_CRITERION_TOP{"CONSTITUENT_CRITERION_TOP"};                   // (constituent) output units
  Array<CriterionSwitch, 1> DERIVED_CRITERION_SWITCH{"DERIVED_CRITERION_SWITCH"};          // (derived constituent)
  Array<Real, 1> DERIVED_CRITERION_INTERVAL{"DERIVED_CRITERION_INTERVAL"};                 // (derived constituent)
  Array<Real, 1> DERIVED_CRITERION_TOP{"DERIVED_CRITERION_TOP"};                           // (derived constituent)

  // Selection lists: the indices whose switch is on, in increasing order.
  Int CRITERION_CONSTITUENT_COUNT = 0;
  Array<Int, 1> CRITERION_CONSTITUENT_LIST{"CRITERION_CONSTITUENT_LIST"};  // (constituent) entries 1..count used
  Int CRITERION_DERIVED_COUNT = 0;
  Array<Int, 1> CRITERION_DERIVED_LIST{"CRITERION_DERIVED_LIST"};          // (derived constituent) entries 1..count used

  // Accumulators (volume-time in m3 s, segment-time in s).
  Real CRITERION_TOTAL_VOLUME_TIME = 0.0;                  // every evaluated cell: divisor of the volume fractions
  Array<Real, 1> TEMPERATURE_CRITERION_VOLUME_TIME{"TEMPERATURE_CRITERION_VOLUME_TIME"};  // (N)
  Real TEMPERATURE_CRITERION_WEIGHTED_SUM = 0.0;           // deg C m3 s
  Real TEMPERATURE_CRITERION_TOTAL = 0.0;                  // m3 s
  Array<Real, 1> VELOCITY_CRITERION_VOLUME_TIME{"VELOCITY_CRITERION_VOLUME_TIME"};  // (N)
  Real VELOCITY_CRITERION_WEIGHTED_SUM = 0.0;              // m/s m3 s
  Real VELOCITY_CRITERION_TOTAL = 0.0;                     // m3 s
  Array<Real, 1> DEPTH_CRITERION_TIME{"DEPTH_CRITERION_TIME"};  // (N) s
  Real DEPTH_CRITERION_WEIGHTED_SUM = 0.0;                 // m s
  Real DEPTH_CRITERION_TOTAL = 0.0;                        // s: divisor of the depth fractions
  Array<Real, 2> CONSTITUENT_CRITERION_VOLUME_TIME{"CONSTITUENT_CRITERION_VOLUME_TIME"};    // (list position, N)
  Array<Real, 1> CONSTITUENT_CRITERION_WEIGHTED_SUM{"CONSTITUENT_CRITERION_WEIGHTED_SUM"};  // (list position)
  Array<Real, 1> CONSTITUENT_CRITERION_TOTAL{"CONSTITUENT_CRITERION_TOTAL"};                // (list position) m3 s
  Array<Real, 2> DERIVED_CRITERION_VOLUME_TIME{"DERIVED_CRITERION_VOLUME_TIME"};            // (list position, N)
  Array<Real, 1> DERIVED_CRITERION_WEIGHTED_SUM{"DERIVED_CRITERION_WEIGHTED_SUM"};          // (list position)
  Array<Real, 1> DERIVED_CRITERION_TOTAL{"DERIVED_CRITERION_TOTAL"};                        // (list position) m3 s

  // Call bookkeeping.
  Real CRITERION_TIME_WEIGHT = 0.0;  // seconds credited to the current call
  Real CRITERION_LAST_DAY = 0.0;     // JDAY at the end of the previous call
  Int CRITERION_FILE_UNIT = 0;       // taken from NEXT_FILE_UNIT: the settings file, then each output file

  // Results of the final call.
  Real TEMPERATURE_CRITERION_FRACTION_SUM = 0.0;
  Real TEMPERATURE_CRITERION_MEAN = 0.0;
  Real VELOCITY_CRITERION_FRACTION_SUM = 0.0;
  Real VELOCITY_CRITERION_MEAN = 0.0;
  Real DEPTH_CRITERION_FRACTION_SUM = 0.0;
  Real DEPTH_CRITERION_MEAN = 0.0;
  Array<Real, 2> CONSTITUENT_CRITERION_LEVELS{"CONSTITUENT_CRITERION_LEVELS"};              // (list position, N) lower bounds
  Array<Real, 1> CONSTITUENT_CRITERION_FRACTION_SUM{"CONSTITUENT_CRITERION_FRACTION_SUM"};  // (list position)
  Array<Real, 1> CONSTITUENT_CRITERION_MEAN{"CONSTITUENT_CRITERION_MEAN"};                  // (list position)
  Array<Real, 2> DERIVED_CRITERION_LEVELS{"DERIVED_CRITERION_LEVELS"};
  Array<Real, 1> DERIVED_CRITERION_FRACTION_SUM{"DERIVED_CRITERION_FRACTION_SUM"};
  Array<Real, 1> DERIVED_CRITERION_MEAN{"DERIVED_CRITERION_MEAN"};

  template <class F>
  void for_each_array(F&& f) {
    f(CONSTITUENT_CRITERION_SWITCH);
    f(CONSTITUENT_CRITERION_INTERVAL);
    f(CONSTITUENT_CRITERION_TOP);
    f(DERIVED_CRITERION_SWITCH);
    f(DERIVED_CRITERION_INTERVAL);
    f(DERIVED_CRITERION_TOP);
    f(CRITERION_CONSTITUENT_LIST);
    f(CRITERION_DERIVED_LIST);
    f(TEMPERATURE_CRITERION_VOLUME_TIME);
    f(VELOCITY_CRITERION_VOLUME_TIME);
    f(DEPTH_CRITERION_TIME);
    f(CONSTITUENT_CRITERION_VOLUME_TIME);
    f(CONSTITUENT_CRITERION_WEIGHTED_SUM);
    f(CONSTITUENT_CRITERION_TOTAL);
    f(DERIVED_CRITERION_VOLUME_TIME);
    f(DERIVED_CRITERION_WEIGHTED_SUM);
    f(DERIVED_CRITERION_TOTAL);
    f(CONSTITUENT_CRITERION_LEVELS);
    f(CONSTITUENT_CRITERION_FRACTION_SUM);
    f(CONSTITUENT_CRITERION_MEAN);
    f(DERIVED_CRITERION_LEVELS);
    f(DERIVED_CRITERION_FRACTION_SUM);
    f(DERIVED_CRITERION_MEAN);
  }
};

}  // namespace q5
