// The log-law wall function at the bed of one segment column, and the bed
// friction coefficient that agrees with it.
//
// The bottom cell's speed Ub (m/s) at half the bottom layer height zh above
// the bed obeys Ub = u* / 0.41 ln(E zh u* / nu); WALLFUNCTION solves it for
// the friction velocity u* (m/s) by bracketing and bisection, with nu the
// kinematic viscosity of water (m2/s) and E = WALL_ROUGHNESS_PARAMETER(I).
// A search that fails writes its reason and JDAY to the warning file and
// switches the water body to the "     TKE" closure from the next segment on;
// a roughness parameter E of 0, with which the logarithm has no value, fails
// for want of a lower bracket as soon as the bottom water moves.
// Writes, for segment I = SEGMENT_INDEX of water body JW:
//   TURBULENCE_K_EPSILON(KB,I,1..2)  3.33 u*^2 (m2/s2), u*^3 / (0.41 zh) (m2/s3)
//   BOTTOM_SHEAR_VELOCITY(I)         u* (m/s)
//   WALL_ROUGHNESS_PARAMETER(I)      E from the equivalent sand roughness, when computed
//   BOTTOM_FRICTION(I)               Chezy C (m^0.5/s) or Manning n, by CALCFRIC
//   EDDY_VISCOSITY_OPTION(JW)        "     TKE" after a failure
// Reads U, T2, LAYER_HEIGHT, LAYER_WIDTH, FACE_WIDTH, LAYER_AREA_NEW, QC, KB,
// KT, JDAY, the roughness coefficient and the friction type of the water body.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Kinematic viscosity of water at temperature t (deg C), m2/s.
Real wall_water_viscosity(Real t);

// Log-law roughness parameter E of an equivalent sand roughness ks (m) at
// friction velocity u* (m/s): with the roughness Reynolds number Re = ks u*/nu
// and L = ln Re, g = exp(-0.217 L^2), E = exp(0.41 ((2.5 L + 5.5) g +
// 8.5 (1 - g)) / Re); the smooth-bed 9.535 when Re <= 1.
Real wall_roughness_parameter(Real ks, Real ustar, Real nu);

// Residual of the log law at trial friction velocity x (m/s):
// 0.41 Ub / ln(E zh x / nu) - x.
Real SEMILOG(Real x, Real ub, Real zh, Real nu, Real roughness);

// Root of SEMILOG between x_lo and x_hi by at most 70 halvings, down to an
// interval of `tolerance` (m/s); a root not bracketed, or not found in 70
// halvings, is reported as a failure (see above) and the best value returned.
Real RTBIS(Model& model, Real x_lo, Real x_hi, Real tolerance, Real ub, Real zh, Real nu);

// The wall-function step of the current segment; returns u* (0 for still
// bottom water or a failed bracket search).
Real WALLFUNCTION(Model& model);

// Rewrites BOTTOM_FRICTION(I) from BOTTOM_SHEAR_VELOCITY(I) and the mean
// velocity Uq of the section, when the water body computes its roughness:
// C = sqrt(g) max(|Uq|, Ub) / u*, so that a column whose layers run against
// each other (Uq near 0) takes the bed's own speed Ub. A friction velocity
// of 0 keeps the coefficient.
void CALCFRIC(Model& model);

}  // namespace q5
