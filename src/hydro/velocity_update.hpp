// The new longitudinal velocities of one branch.
//
// Momentum per unit length of each face: the old face flow plus DLT times
// the explicit forcing of the first pass and the pressure gradient of the new
// surface, divided by the new face area. Where the water body asks for it,
// vertical momentum diffusion then acts implicitly: per face column
//   U_k - r_k [a_{k-1} W_{k-1} (U_{k-1} - U_k)/d_{k-1} - a_k W_k (U_k - U_{k+1})/d_k] = U_k*,
// r = DLT / face area, a the eddy viscosity (m2/s), W the interface width
// (m), d the summed centre distances of the two segments (m).
#pragma once

namespace q5 {

class Model;

// Step 1, before the branch inflow is placed: the hydrostatic pressure with
// the new surface-layer thickness and the pressure-gradient term of every
// face of the branch's range.
// Writes BRANCH_LOOP_FIRST_SEGMENT, BRANCH_LOOP_LAST_SEGMENT,
// HYDROSTATIC_PRESSURE (Pa) and PRESSURE_GRADIENT_TERM_B (m3/s2).
void refresh_surface_pressure(Model& model);

// Steps 2-5, after the branch inflow: outlet, head and interior faces, then
// the implicit vertical viscosity. Writes U (m/s) and the VERTICAL_SYSTEM_
// work arrays of the branch's faces.
void update_velocities(Model& model);

}  // namespace q5
