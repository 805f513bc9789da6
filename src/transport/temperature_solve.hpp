// The second pass of the temperature step: transport of heat by advection and
// diffusion and the implicit vertical solve for the new temperature T1.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Points TRANSPORTED_FIELD at T2 so the flux operations read the temperature.
void show_temperature_field(Model& model);

// Branch BRANCH_INDEX of water body JW (KT, UPSTREAM_SEGMENT = CUS,
// DOWNSTREAM_SEGMENT = DS set): the step's transport multipliers, the
// horizontal and vertical fluxes of T2, the explicit part of the update in
// VERTICAL_SYSTEM_RHS, then per column the tridiagonal system of vertical
// diffusion and the implicit share VERTICAL_IMPLICIT_WEIGHT of vertical
// advection, solved into T1 (deg C) over KT .. KB(I). The system is the one
// the constituents of the step are solved with: implicit face values the
// mean of the two cells, except under the ULTIMATE scheme, where they are the
// upwind cell's, so that the implicit step stays monotone, and the explicit
// flux carries the limited face value less that upwind share.
//
// Explicit part, per cell (deg C):
//   ( T2 A / dt + (F_h(I) BHR1(I) - F_h(I-1) BHR1(I-1)) / DLX
//     + s (F_v(K) b(K) - F_v(K-1) b(K-1)) + HEAT_SOURCE_SINK / DLX ) dt / A_new
// with A = LAYER_AREA (start of step), A_new = LAYER_AREA_NEW (new geometry),
// b = LAYER_BOTTOM_WIDTH, s = 1 - theta, or 1 under the ULTIMATE scheme,
// whose F_v = -W (TFACE - theta T2 of the upwind cell).
void solve_branch_temperature(Model& model);

// The coefficients of the vertical system of column i of the current water
// body JW (KT set) with implicit weight theta, in VERTICAL_SYSTEM_LOWER,
// _DIAGONAL and _UPPER, from the new-level areas, bottom widths, diffusivities
// and vertical velocities, and their elimination in VERTICAL_SYSTEM_PIVOT and
// _ROW_FACTOR; the temperature pass builds them, and the constituents of the
// step are solved against the same factors.
void build_vertical_system(Model& model, int i, Real theta);

}  // namespace q5
