// The saved copy of the turbulence state for a repeated step attempt (the
// record is TurbulenceState in state/records/turbulence_state.hpp).
//
// The closures rewrite TURBULENCE_K_EPSILON (and, with wall functions,
// BOTTOM_FRICTION and WALL_ROUGHNESS_PARAMETER) inside an attempt, so a
// rejected attempt must start again from the copy of the accepted state, as
// the rest of the saved state does. A run without a two-equation closure
// never changes TURBULENCE_K_EPSILON inside an attempt, so its copy is taken
// and put back only when a water body uses one.
#pragma once

namespace q5 {

class Model;

// Creates the three copies from LAYER_COUNT and SEGMENT_COUNT and takes the
// first copy of the state as the set-up (or the restart file) left it.
void set_up_turbulence_state(Model& model);

// Copies the accepted state into the saved copy (after each accepted step).
void save_turbulence_state(Model& model);

// Puts the saved copy back (before a rejected attempt is repeated).
void restore_turbulence_state(Model& model);

// Releases the three copies; a copy that does not exist is skipped.
void release_turbulence_state(Model& model);

}  // namespace q5
