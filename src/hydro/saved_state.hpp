// The state a rejected step attempt returns to.
//
// save_step_state takes, after an accepted step, the copies from which every
// rejected attempt of the next pass starts again; restore_saved_state puts
// them back, in the order of its list. The two lists stand side by side so
// that what is saved is exactly what is restored.
#pragma once

namespace q5 {

class Model;

// The copies of the end-of-step update: SZ := Z, SAVED_SEGMENT_SURFACE_LAYER
// := KTI, SAVED_SURFACE_LAYER_MEAN_WIDTH := SURFACE_LAYER_MEAN_WIDTH (whole
// arrays); for the active cells (segments CUS-1..DS+1, layers KT..KB) SU := U,
// SAVED_VERTICAL_VELOCITY, SAVED_VERTICAL_EDDY_VISCOSITY,
// SAVED_CENTRE_DISTANCE and SAVED_FACE_LAYER_THICKNESS; the macrophyte
// previous-level copies (segments US..DS) of every simulated group; the
// turbulence closures' state (mixing/turbulence_state.hpp); the sediment
// bed's pore-water release state; the surface in force
// (save_surface_in_force).
// Precondition: the update has already made CENTRE_DISTANCE and the surface
// FACE_LAYER_THICKNESS current, so the copies are of the values in force.
void save_step_state(Model& model);

// The surface in force that an attempt rewrites before it is judged:
// SAVED_WATER_SURFACE_ELEVATION := ELWS, SAVED_CONTINUITY_FLOW := QC (whole
// arrays) and SAVED_SURFACE_CELL_WIDTH(I) := SURFACE_WIDTH(KT, I) for the
// segments US-1..DS+1 of every branch. Part of save_step_state; the set-up
// calls it also on a restarted run, whose restart file holds none of them.
void save_surface_in_force(Model& model);

// The restore list of a rejected attempt: the saved copies, CELL_SOURCE_FLOW
// and BOTTOM_SHEAR_STRESS cleared, LAST_DLT := DLT, the surface-cell volumes
// and widths of the old surface (for trapezoidal layers the saved width at
// the surface), STABLE_DLT := MAXIMUM_DLT /
// TIMESTEP_FRACTION, the pipe-solver copies, the macrophyte state, the
// turbulence closures' state, the pore-water release state; then ELWS, QC and the surface row (layer KT,
// segments CUS-1..DS+1) of H1, LAYER_AREA_NEW, CENTRE_DISTANCE_NEW and BHR1
// back to the level in force, since the next attempt reads them before its
// second pass rewrites them.
void restore_saved_state(Model& model);

}  // namespace q5
