// The second pass of the temperature step: transport of heat by advection and
// diffusion and the implicit vertical solve for the new temperature T1.
#pragma once

namespace q5 {

class Model;

// Points TRANSPORTED_FIELD at T2 so the flux operations read the temperature.
void show_temperature_field(Model& model);

// Branch BRANCH_INDEX of water body JW (KT, UPSTREAM_SEGMENT = CUS,
// DOWNSTREAM_SEGMENT = DS set): the step's transport multipliers, the
// horizontal and vertical fluxes of T2, the explicit part of the update in
// VERTICAL_SYSTEM_RHS, then per column the tridiagonal system of vertical
// diffusion and the implicit share VERTICAL_IMPLICIT_WEIGHT of vertical
// advection, factorised into VERTICAL_SYSTEM_PIVOT and _ROW_FACTOR for the
// constituents of the step and solved into T1 (deg C) over KT .. KB(I).
//
// Explicit part, per cell (deg C):
//   ( T2 A / dt + (F_h(I) BHR1(I) - F_h(I-1) BHR1(I-1)) / DLX
//     + (1 - theta) (F_v(K) b(K) - F_v(K-1) b(K-1)) + HEAT_SOURCE_SINK / DLX ) dt / A_new
// with A = LAYER_AREA (start of step), A_new = LAYER_AREA_NEW (new geometry),
// b = LAYER_BOTTOM_WIDTH.
void solve_branch_temperature(Model& model);

}  // namespace q5
