// Hydrostatic pressure and the density-driven (baroclinic) pressure-gradient
// term of the current branch, the gravity term of the channel slope, and the
// sums of area over density of each face for the water-surface equation.
//
// The pressure is integrated downward over the nominal layer heights, so two
// columns of the same density have the same pressure at every layer and the
// baroclinic term vanishes; the slope of the water surface (the barotropic
// part) is left to the implicit water-surface solution.
#pragma once

namespace q5 {

class Model;

// HYDROSTATIC_PRESSURE(K,I) (Pa) at the bottom of each cell, K = KT..KB(I),
// I = BRANCH_LOOP_FIRST_SEGMENT..BRANCH_LOOP_LAST_SEGMENT: the pressure above
// (0 above the surface layer) plus rho g H(K) cos(slope).
void hydrostatic_pressure(Model& model);

// PRESSURE_GRADIENT_TERM_A(K,I) (m3/s2): face area times the mean pressure
// difference across face I at the top and bottom of layer K, over the segment
// spacing and 1000 kg/m3, for K = KT..FACE_BOTTOM_LAYER(I) and the faces
// I = first..last-1 of the branch.
void pressure_gradient_terms(Model& model);

// CHANNEL_SLOPE_GRAVITY_TERM(K,I) (m3/s2) = face area x g x sine of the
// hydraulic slope, K = KT..KB(I), I = CUS-1..DS.
void channel_slope_terms(Model& model);

// FACE_AREA_OVER_DENSITY_SUM(I) (m2 m3/kg), zeroed for I = CUS-1..DS+1, then
// summed over the layers of every interior face and of a head face.
void area_over_density_sums(Model& model);

}  // namespace q5
