// What the two k-epsilon closures ("     TKE" and "    TKE1") share for one
// segment column: their constants, the speed at the segment centre, the
// implicit vertical solve of k or epsilon, and the floors and viscosities
// that end a column step.
//
// k (m2/s2) is plane 1 and epsilon (m2/s3) plane 2 of TURBULENCE_K_EPSILON;
// both live at cell centres, and VERTICAL_EDDY_VISCOSITY(K,I) at the bottom
// of cell (K,I).
#pragma once

#include "state/model.hpp"

namespace q5::mixing {

inline constexpr Real KE_C1 = 1.44;                // production coefficient of the epsilon equation
inline constexpr Real KE_C2 = 1.92;                // dissipation coefficient of the epsilon equation
inline constexpr Real KE_PRANDTL_K = 1.0;          // turbulent Prandtl number of k
inline constexpr Real KE_PRANDTL_EPSILON = 1.3;    // turbulent Prandtl number of epsilon
inline constexpr Real KE_AIR_DENSITY = 1.25;       // kg/m3
inline constexpr Real KE_K_FLOOR = 1.25e-7;        // m2/s2
inline constexpr Real KE_EPSILON_FLOOR = 1.0e-9;   // m2/s3
inline constexpr Real KE_VISCOSITY_FLOOR = 1.4e-6;  // m2/s
inline constexpr Real KE_K_BOUNDARY = 3.33;        // k = 3.33 u*^2 at a wall
inline constexpr Real KE_EPSILON_BOUNDARY = 5.0;   // epsilon = 5 u*^3 / h at a wall
inline constexpr Real KE_REFERENCE_DENSITY = 1000.0;  // kg/m3 of the buoyancy term
inline constexpr int K_PLANE = 1;
inline constexpr int EPSILON_PLANE = 2;
inline constexpr int K_COPY_PLANE = 3;  // working copy of k of a surface condition

// k and epsilon of an interior cell after one step of their local sources.
struct TurbulenceStep {
  Real k;
  Real epsilon;
};

// One step dt of the local sources of k and epsilon of an interior cell: k
// and epsilon are the cell's old values, k_carried and epsilon_carried what
// transport left of them, production the shear production P, buoyancy the
// buoyancy sink G, wall_k and wall_epsilon the side-wall production (m2/s3,
// m2/s4). The sinks, epsilon + G of k and C2 eps^2/k of epsilon, are taken at
// the new level in proportion to the old,
//   k'   = (k_carried + dt (P + wall_k)) / (1 + dt (eps + G) / k),
//   eps' = (eps_carried + dt (C1 (eps/k) P + wall_eps)) / (1 + dt C2 eps / k),
// which tends to the explicit step for short steps and keeps both positive
// for long ones. Explicitly, a sink above k/dt sends k below zero; the floor
// then holds k at 1.25e-7 while C1 (eps/k) P multiplies epsilon by 1 + C1 P
// dt / k every step, and a column of a reservoir at 600 s steps reaches
// infinity within hours of simulated time. A cell whose k was set to 0 (a
// weir cell, a cell that has just become wet) holds no turbulence to
// dissipate and takes the explicit step without the epsilon terms.
inline TurbulenceStep turbulence_sources_step(Real k, Real epsilon, Real k_carried, Real epsilon_carried, Real dt,
                                              Real production, Real buoyancy, Real wall_k, Real wall_epsilon) {
  if (!(k > 0.0)) return {k_carried + dt * (production - epsilon + wall_k - buoyancy), epsilon_carried + dt * wall_epsilon};
  return {(k_carried + dt * (production + wall_k)) / (1.0 + dt * (epsilon + buoyancy) / k),
          (epsilon_carried + dt * (KE_C1 * (epsilon / k) * production + wall_epsilon)) / (1.0 + dt * KE_C2 * epsilon / k)};
}

// Velocity at the upstream face of segment i; the first segment of the grid
// has no face upstream and takes its own.
inline Real upstream_face_velocity(const Model& model, int k, int i) { return model.main.U(k, i > 1 ? i - 1 : i); }

// Speed at the centre of cell (k,i): the mean of its two faces (m/s).
Real centre_speed(const Model& model, int k, int i);

// Wind friction velocity of segment i, sqrt(Cd 1.25 W10^2 / rho(kt)) (m/s).
Real wind_friction_velocity(const Model& model, int kt, int i);

// Buoyancy sink g AZ drho/dz / 1000 of interior layer k (m2/s3), 0 in
// unstable water, and shear production AZ (dU/dz)^2 (m2/s3), both with the
// viscosity of the previous step and the layer heights of water body jw.
Real buoyancy_sink(const Model& model, int jw, int k, int i);
Real shear_production(const Model& model, int jw, int k, int i);

// How the surface row of a vertical solve closes the system.
enum class SurfaceRow { fixed_value, zero_gradient };

// Implicit vertical diffusion of plane m of column i over rows kt..kb with
// Prandtl number `prandtl` and the viscosity of the previous step; the bottom
// row keeps its value, the surface row closes as `surface` says (the bottom
// row wins in a one-row column). With `implicit_advection` the vertical
// velocity enters the rows by central differences. The solution replaces the
// plane; the rows stay in the shared VERTICAL_SYSTEM_* work arrays.
void solve_vertical(Model& model, int m, Real prandtl, int kt, int kb, int i, SurfaceRow surface,
                    bool implicit_advection);

// Floors of k and epsilon, cell viscosity 0.09 k^2/epsilon into
// FACE_EDDY_VISCOSITY, interface viscosity (between 1.4e-6 and the maximum of
// water body jw) and cell diffusivity 0.14 of it, and 1.4e-6 at the bed.
void finish_k_epsilon_column(Model& model, int jw, int kt, int kb, int i);

}  // namespace q5::mixing
