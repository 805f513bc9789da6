// ENVIRP: environmental-performance statistics. At every time-series output
// call the volume of each evaluated cell, times the seconds since the
// previous call, is added to the interval its temperature, velocity and
// chosen constituents fall in (for the water depth, the seconds per
// segment); the final call writes per interval the fraction of the total,
// the sum of the fractions and the time-weighted mean of each quantity.
//
// Evaluated cells: for each water body, layers KT (its surface layer) to KB
// of the segments CUS..DS of each of its branches; with the window switch on,
// only between the window days and within the segment range. The settings
// come from "q5_envirprf.npt"; the accumulators travel in restart record 19.
#pragma once

#include "core/array.hpp"

namespace q5 {
class Model;

inline constexpr Int ENVIRP_FINAL_CALL = 3;  // OUTPUT_CALL_STATE of the end of the run

// OUTPUT_CALL_STATE 3: writes the files and releases the arrays (a component
// never set up writes nothing and says so in "q5.wrn"). Any other state is a
// periodic call: the set-up when no call or restart read has done it, then
// the accumulation. Every call ends with CRITERION_LAST_DAY := JDAY.
void ENVIRP(Model& model);

// The set-up of both paths, the first periodic call of a fresh run and the
// restart read before record 19: a file unit from NEXT_FILE_UNIT, the
// settings file, the selection lists, every array created and zeroed.
void set_up_environmental_performance(Model& model);
void release_environmental_performance(Model& model);

// The interval (1..n) of the value x on a scale with top `top`, interval
// width `width` and n intervals; 0 when it falls in none (n = 1 and x below
// the top, or x not a number).
Int criterion_interval(Real x, Real top, Real width, Int n);

// The parts of a call, for the tests.
void read_environmental_performance_settings(Model& model);  // "q5_envirprf.npt" on CRITERION_FILE_UNIT
void accumulate_environmental_performance(Model& model);     // one weighted snapshot of the grid
void write_environmental_performance_files(Model& model);    // the five files of the final call

}  // namespace q5
