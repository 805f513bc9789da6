// The explicit terms of the horizontal momentum balance of the current
// branch, on the faces where U lives (face I between segments I and I+1),
// and their sums per segment for the water-surface equation.
//
// Glossary: A(K,I) is FACE_WIDTH (the layer width of the grid at the face,
// also called BATHYMETRY_LAYER_WIDTH); Kb is FACE_BOTTOM_LAYER(I); F the
// friction factor of mixing/friction_factor.hpp.
#pragma once

namespace q5 {

class Model;

// Shear and friction of every face I = first..last-1 of the branch (m3/s2):
//   INTERNAL_SHEAR_STRESS(K,I)  stress x width at the top of layer K: the wind
//       at the surface, the decayed wind plus the turbulent shear below it
//       (the turbulent part only without the implicit vertical viscosity),
//   BOTTOM_SHEAR_STRESS(K,I)    F x wetted perimeter x u|u| of layer K, plus the
//       stress at its lower interface and the wind reaching the face bottom.
void shear_and_friction(Model& model);

// Longitudinal advection (upwind) and diffusion of momentum on the faces
// I = CUS..DS-1, K = KT..Kb, and vertical advection through the bottom of
// each layer K = KT..KB(I)-1 (m3/s2); the water exchanged with an ice cover
// "    ONWB" is added to the surface cells' sources and cleared.
void advection_and_diffusion(Model& model);

// SURFACE_SYSTEM_RHS(I) (m3/s, the explicit net outflow of segment I) and
// FACE_EXPLICIT_MOMENTUM_SUM(I) (m3/s2, the explicit terms of face I summed
// over its layers), zeroed for I = CUS-1..DS+1 and built for the segments of
// the branch, its flow boundary downstream and its head faces.
void segment_sums(Model& model);

}  // namespace q5
