// Set-up checks of the vertical-mixing choices of every water body (card #22).
#pragma once

namespace q5 {

class Model;

// Refuses, by water body: a closure word that is none of "     TKE",
// "    NICK", "     RNG", "   PARAB", "     Q5N", " DEFAULT" or blank (an
// unknown word would silently select the default formula); a negative
// hydraulic slope (card #12) of a branch whose water body uses "     RNG"
// or "   PARAB", whose friction velocity is its square root. These throw
// InputError naming the control file, card and value. The wall-function
// closure "    TKE1", and Manning friction together with macrophyte drag, are
// not part of this build: either stops the run (RunStop) with a message
// naming the water body.
void check_closure_choices(const Model& model);

}  // namespace q5
