// CALCULATE_AZ: vertical eddy viscosity and diffusivity of one segment column
// for the current step attempt.
//
// "     TKE" hands the column to the k-epsilon closure (k_epsilon.hpp) and
// "    TKE1" to the one with wall functions (k_epsilon_wall.hpp), whose values
// belong to the segment centre. Every algebraic word gives values at
// the interface below layer K on the downstream face of segment I (where U
// lives): a neutral viscosity nu0 from the closure's mixing length (m2/s),
// damped by the gradient Richardson number Ri = g (drho/dz) / (1000 S2),
// f = exp(-1.5 min(Ri, 10)), Ri at least 2/3 ln(nu0 / maximum viscosity):
//   VERTICAL_EDDY_VISCOSITY  = max(1.4e-6, nu0 f + 1.4e-6 (1 - f))       (m2/s)
//   VERTICAL_EDDY_DIFFUSIVITY = max(1.4e-7, 0.14 (nu0 f + 1.4e-7 (1 - f))) (m2/s)
//   VERTICAL_SHEAR_SQUARED   = (dU/dz)^2 (1/s2)
// for K = KT .. FACE_BOTTOM_LAYER(I) - 1; a face with one active layer is left
// untouched.
//
// Reads model.global: JW, BRANCH_INDEX, SEGMENT_INDEX (I), KT; the closure
// word and maximum viscosity of the water body; U, WATER_DENSITY, T2, H2,
// CENTRE_DISTANCE, ELWS, LAYER_TOP_ELEVATION, KB, FACE_BOTTOM_LAYER, the
// branch slope cosine and hydraulic slope, MAX_LAYER_HEIGHT_SQUARED, and the
// wind and lateral-inflow shear of the step. The viscosity of the previous
// step is read before it is overwritten (the "     Q5N" and default
// formulas, the friction velocity of a horizontal branch).
#pragma once

namespace q5 {

class Model;

void CALCULATE_AZ(Model& model);

}  // namespace q5
