// Set-up checks of the input that the first pass of the hydrodynamic step
// relies on, run once by the set-up before the grid is built.
#pragma once

namespace q5 {

class Model;

// The closure choices (mixing/closure_checks.hpp) and, per water body, a
// wind measurement height (card #18) above the roughness height of the water
// surface (card #21): the logarithmic wind profile needs ln(height / z0) > 0.
// Throws InputError naming the control file, card, water body and values, or
// RunStop for a choice that is not part of this build.
void check_first_pass_input(const Model& model);

}  // namespace q5
