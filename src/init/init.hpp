// INIT: the one-time set-up of a run. It turns what the control-input reader
// (and, on a restarted run, the restart reader) stored into the forms the
// time loop uses, builds the grid, sets the initial fields, opens and primes
// every boundary series and computes the first kinetic rates. It reads and
// writes no file itself; the routines it calls open the profile files and
// the boundary series.
#pragma once

#include "init/clock.hpp"

namespace q5 {

class Model;

// The eighteen steps in their fixed order; each relies on all earlier ones.
// Two values change the course: RESTART_IN and CONSTITUENTS_ON. The clock is
// read once, for the run stamp. Throws InputError for a missing or malformed
// profile or boundary file and for an initial value that selects no source.
// A structure (step 7) or internal weir (step 12) refused with a line in
// "q5.err" sets FATAL_ERROR, and INIT returns at once after that step: the
// run ends before any grid, field or series is built on the refusal.
void INIT(Model& model, const WallClock& clock = system_wall_clock());

// The steps of INIT that are its own:

// Step 9. DEGREE_SYMBOL (byte 248, then "C"); RUN_DATE_TEXT ("CCYYMMDD") and
// RUN_TIME_TEXT ("hhmmss.sss") from one reading of the clock; title line 11
// "Model run at hh:mm:ss on mm/dd/yy" ("Model restarted at ..." on a
// restarted run), blank-padded to 72 characters.
void stamp_run(Model& model, const WallClock& clock);

// Step 12. For each internal weir: INTERNAL_WEIR_TOP_LAYER (the integer part
// of its top input; for 0 the surface layer of the first water body holding
// the weir segment), INTERNAL_WEIR_BOTTOM_LAYER (the integer part of a
// positive bottom input; otherwise the first layer from the top layer down to
// KB whose bottom lies at least |input| m below the water surface), and
// INTERNAL_WEIR_CELL in the layers 2 .. LAYER_COUNT-1 between them.
// A depth below every layer closes down to KB with a warning line; a weir
// with top input 0 whose segment lies in no water body is an error line in
// "q5.err" naming it, and it closes no cell. Segments are checked against the
// grid by the control-input reader. Precondition: the grid is built.
void set_internal_weir_cells(Model& model);

// Step 15 (fresh start only). SZ, SU, SAVED_VERTICAL_VELOCITY,
// SAVED_VERTICAL_EDDY_VISCOSITY, SAVED_SEGMENT_SURFACE_LAYER,
// SAVED_SURFACE_LAYER_MEAN_WIDTH, SAVED_CENTRE_DISTANCE and
// SAVED_FACE_LAYER_THICKNESS := their sources.
void save_copies_for_step_repetition(Model& model);

// Step 18 (water quality only). For each water body and each of its
// branches: TEMPERATURE_RATE_MULTIPLIERS, then KINETIC_RATES, with JW, KT,
// BRANCH_INDEX, UPSTREAM_SEGMENT := US and DOWNSTREAM_SEGMENT := DS set.
void compute_first_kinetic_rates(Model& model);

}  // namespace q5
