// UPDATE: the end of an accepted time step. The values computed during the
// step become the values in force, the copies from which a rejected attempt
// of the next pass is repeated are taken, the clock advances and the time
// step of the next pass is chosen.
#pragma once

namespace q5 {
class Model;

// Called once per accepted step, after the balances and before the periodic
// output; never for a rejected attempt. Runs, in order:
//   1-6  make_new_level_current: saved whole-array copies, head transports,
//        level pairs and saved cell copies, constituents, macrophytes, the
//        vertical transport weights;
//   7-14 advance_clock_and_choose_step.
// Leaves JW, KT and BRANCH_INDEX at the last water body, its surface layer
// and its last branch.
void UPDATE(Model& model);

// Steps 1-6. Level pairs: H2, BHR2, LAYER_AREA, CENTRE_DISTANCE, T2 and the
// concentrations take the new level over the active cells CUS-1..DS+1 and
// KT..KB; CELL_SOURCE_FLOW and HEAT_SOURCE_SINK are cleared there. Saved
// copies: SZ, SAVED_SEGMENT_SURFACE_LAYER, SAVED_SURFACE_LAYER_MEAN_WIDTH
// (whole arrays), SU, SAVED_VERTICAL_VELOCITY, SAVED_VERTICAL_EDDY_VISCOSITY,
// SAVED_CENTRE_DISTANCE, SAVED_FACE_LAYER_THICKNESS (active cells). Cells
// outside the active range keep their copies.
void make_new_level_current(Model& model);

// Steps 7-14: ELAPSED_SECONDS, ACCUMULATED_STEP_SECONDS, NIT and every
// FLUX_ACCUMULATION_TIME advance by DLT (s); JDAY, ELTMJD (days), RUN_FINISHED,
// DLTAV (s); the next DLT from the stable step: STABLE_DLT x
// TIMESTEP_FRACTION, raised to DLTMIN, then lowered to 1.1 x LAST_DLT, then
// to MAXIMUM_DLT of the schedule entry in force (the upper bounds come last
// and may leave DLT below DLTMIN); MINDLT/JDMIN; the schedule entry (at most
// one further entry per call, interpolated when asked); STABLE_DLT for the
// next search; the whole-day counter and the calendar date;
// KINETICS_UPDATE_DUE. Preconditions: TIMESTEP_FRACTION and
// WQ_UPDATE_INTERVAL are not 0.
void advance_clock_and_choose_step(Model& model);

}  // namespace q5
