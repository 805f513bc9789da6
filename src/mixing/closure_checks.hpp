// Set-up checks of the vertical-mixing choices of every water body (card #22).
#pragma once

namespace q5 {

class Model;

// Refuses, by water body: a negative hydraulic slope (card #12) of a branch
// whose water body uses "     RNG" or "   PARAB", whose friction velocity is
// its square root; with "    TKE1",
// a negative log-law roughness parameter, and a mixing-length
// coefficient of 0 or less under surface condition 1. These throw
// InputError naming the control file, card and value. Manning friction
// together with macrophyte drag is not part of this build: it stops the run
// (RunStop) with a message naming the water body.
void check_closure_choices(const Model& model);

}  // namespace q5
