// The named views of the shared state and the arrays that start at zero.
//
// The kinetics reach each constituent, each kinetic flux, each derived
// constituent and each group process rate by name; the hydrodynamics work on
// U, T2, the density and the vertical velocity and viscosity by name, while
// the outputs print those fields by slot. A named view is one slot (or one
// block of slots) of a larger shared array, so both see the same storage.
#pragma once

namespace q5 {
class Model;

// Associates every named view with its slot or block (but the kinetic-flux
// views, which create_kinetic_flux_arrays associates) and sets the tributary
// arrays and the output date lists to zero. Runs once per run, after the
// shared arrays and the components' private arrays exist and before the
// per-water-body file units are handed out and card #6 is read.
// Preconditions: the constituent layout is set (lay_out_constituents) and the
// shared arrays exist (create_shared_arrays). A second call is a programming
// error (q5::ArrayError: a view associated twice).
void associate_named_views(Model& model);

}  // namespace q5
