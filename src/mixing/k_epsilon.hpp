// CALCULATE_AZ_TKE: the k-epsilon closure of one segment column.
//
// Advances the turbulent kinetic energy k (m2/s2) and its dissipation rate
// epsilon (m2/s3) of the column of segment I by one step DLT: surface values
// from the wind and the friction of the surface layer, explicit shear,
// side-wall and buoyancy sources in the interior, bottom values from the bed
// friction, then implicit vertical diffusion of each by one tridiagonal
// system (Prandtl numbers 1.0 and 1.3). The viscosity is 0.09 k^2/epsilon at
// the segment centre:
//   TURBULENCE_K_EPSILON(K,I,1..2)  k, epsilon, K = KT..KB(I), floored at 1.25e-7 and 1e-9
//   FACE_EDDY_VISCOSITY(K,I)        0.09 k^2/epsilon per cell (m2/s), 1.4e-6 at KB(I)
//   VERTICAL_EDDY_VISCOSITY(K,I)    mean of the two cells at the bottom of cell K,
//                                   between 1.4e-6 and the maximum (m2/s), 1.4e-6 at KB(I)
//   CELL_VERTICAL_DIFFUSIVITY(K,I)  max(1.4e-7, 0.14 viscosity), K = KT..KB(I)-1 (m2/s)
//   VERTICAL_SYSTEM_*(.,I)          the last of the two diffusion systems
// Reads the viscosity of the previous step, U, WATER_DENSITY, H1, the layer
// heights, widths and areas of both time levels, the wind drag and 10-m wind
// of the segment, the bed friction, DLT. Needs KT <= KB(I).
#pragma once

namespace q5 {

class Model;

void CALCULATE_AZ_TKE(Model& model);

}  // namespace q5
