// CALCULATE_AZ_TKE1: the k-epsilon closure with wall functions of one segment
// column.
//
// Like CALCULATE_AZ_TKE it advances k (m2/s2) and epsilon (m2/s3) of the
// column of segment I by one step DLT and derives the viscosity from them,
// but the bottom values come from the log-law wall function
// (wall_function.hpp); interior layers add optional side-wall production
// (TKE1_PRODUCTION_COEFFICIENT) and upwind advection along the branch and,
// unless TKE_SOLUTION_OPTION is "     IMP", vertically; the surface closes
// by TKEBC: 1 zero-gradient k with epsilon from a mixing length
// TKE1_LENGTH_COEFFICIENT x mean depth, 2 the same with k fixed by a strong
// wind, 3 the wind and friction values of "     TKE". An unknown TKEBC is
// warned about once and becomes 3.
// Writes TURBULENCE_K_EPSILON of column I (plane 3 as scratch of condition 2)
// and of the ghost columns at both ends of the EDDY_VISCOSITY_FIRST_SEGMENT ..
// EDDY_VISCOSITY_LAST_SEGMENT - 1 range, and the viscosities, diffusivities
// and tridiagonal rows as CALCULATE_AZ_TKE does. Needs KT <= KB(I).
#pragma once

namespace q5 {

class Model;

void CALCULATE_AZ_TKE1(Model& model);

}  // namespace q5
