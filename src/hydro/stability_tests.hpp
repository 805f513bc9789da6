// The stability tests of a step attempt and the automatic time step.
//
// The outlets of a branch must not take more from its last segment than it
// holds and gains during the step (hydro/draining_outlets.hpp);
// every segment's new surface layer must keep a positive thickness (and,
// where asked, change by at most a quarter of its old thickness); every wet
// cell bounds the step by the time its throughflow, the internal wave and
// the viscous terms need to cross it:
//   dt = 1 / ((throughflow/area + celerity)/DLX + 2 nu_x/DLX^2 + 2 nu_z/h^2).
// The attempt is accepted when DLT is within the bound (or already at
// DLTMIN); otherwise DLT becomes the bound times TIMESTEP_FRACTION, not below
// DLTMIN, for a repeated attempt. A non-positive surface layer, or outlets
// drawing their segment dry, at the minimum step ends the run.
#pragma once

namespace q5 {

class Model;

enum class StepVerdict { accept, repeat, fatal };

// Preconditions: the second pass of the attempt has run; STABLE_DLT holds the
// start value MAXIMUM_DLT / TIMESTEP_FRACTION.
// Writes STABLE_DLT (s), KLOC, ILOC, KMIN, IMIN, CELL_THROUGHFLOW (m3/s); on
// repeat DLT (s) and NV; warnings to "q5.wrn"; on fatal the error lines to
// "q5.err", FATAL_ERROR and END_MESSAGE. The caller restores the saved state
// before it repeats the attempt.
StepVerdict stability_tests(Model& model);

}  // namespace q5
