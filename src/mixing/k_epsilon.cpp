#include "mixing/k_epsilon.hpp"

#include <algorithm>
#include <cmath>

#include "mixing/friction_factor.hpp"
#include "mixing/k_epsilon_column.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using namespace mixing;

constexpr Real SIDE_WALL = 10.0;  // side-wall production of epsilon: 10 F^1.25 U^4 / (B/2)^2

// Friction factor of the surface layer and of an interior layer k, with the
// hydraulic radius of the new surface geometry and of the full layer, and the
// drag of the plants in the cell.
Real surface_friction_factor(Model& model, int jw, int kt, int i) {
  const auto& B = model.geomc.LAYER_WIDTH;
  const int kti = model.geomc.KTI(i);
  const Real radius = model.geomc.LAYER_AREA_NEW(kt, i) /
                      (B(kti, i) - B(kt + 1, i) + 2.0 * model.geomc.CENTRE_DISTANCE_NEW(kt, i));
  return cell_friction_factor(model, jw, kt, i, radius);
}
Real layer_friction_factor(Model& model, int jw, int k, int i) {
  const auto& B = model.geomc.LAYER_WIDTH;
  const Real radius = model.geomc.LAYER_AREA_FULL(k, i) / (B(k, i) - B(k + 1, i) + 2.0 * model.geomc.LAYER_HEIGHT(k, jw));
  return cell_friction_factor(model, jw, k, i, radius);
}

}  // namespace

void CALCULATE_AZ_TKE(Model& model) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int i = g.SEGMENT_INDEX;
  const int kt = g.KT;
  const int kb = model.geomc.KB(i);
  const Real dlt = g.DLT;
  const auto& H = model.geomc.LAYER_HEIGHT;
  const auto& H1 = model.geomc.H1;
  const auto& B = model.geomc.LAYER_WIDTH;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;

  // 1-4: surface values from the wind and the friction of the surface layer
  const Real us = wind_friction_velocity(model, kt, i);
  Real friction = surface_friction_factor(model, jw, kt, i);
  const Real ub = centre_speed(model, kt, i) * std::sqrt(friction);
  const Real area_ratio = model.geomc.LAYER_AREA(kt, i) / model.geomc.LAYER_AREA_NEW(kt, i);
  TKE(kt, i, K_PLANE) = KE_K_BOUNDARY * (us * us + ub * ub) * area_ratio;
  TKE(kt, i, EPSILON_PLANE) = KE_EPSILON_BOUNDARY * (us * us * us + ub * ub * ub) / H1(kt, i) * area_ratio;

  // 5: sources of the interior, each layer from its own old values, the sinks
  // at the new level
  for (int k = kt + 1; k <= kb - 1; ++k) {
    const Real buoyancy = buoyancy_sink(model, jw, k, i);
    const Real production = shear_production(model, jw, k, i);
    friction = layer_friction_factor(model, jw, k, i);
    const Real speed = centre_speed(model, k, i);
    const Real half_width = 0.5 * B(k, i);
    const Real speed2 = speed * speed;
    const Real friction_power = friction * std::sqrt(std::sqrt(friction));  // F^1.25
    const Real wall_epsilon = SIDE_WALL * friction_power * speed2 * speed2 / (half_width * half_width);
    const Real wall_k = friction / half_width * speed * speed * speed;
    const Real k_old = TKE(k, i, K_PLANE);
    const Real e_old = TKE(k, i, EPSILON_PLANE);
    const TurbulenceStep next =
        turbulence_sources_step(k_old, e_old, k_old, e_old, dlt, production, buoyancy, wall_k, wall_epsilon);
    TKE(k, i, K_PLANE) = next.k;
    TKE(k, i, EPSILON_PLANE) = next.epsilon;
  }

  // 6: bottom values, half from the bed friction and half carried
  const Real ubb = std::sqrt(friction) * centre_speed(model, kb, i);
  TKE(kb, i, K_PLANE) = 0.5 * (KE_K_BOUNDARY * ubb * ubb + TKE(kb, i, K_PLANE));
  TKE(kb, i, EPSILON_PLANE) = 0.5 * (KE_EPSILON_BOUNDARY * ubb * ubb * ubb / H(kb, jw) + TKE(kb, i, EPSILON_PLANE));

  // 7: implicit vertical diffusion of k, then of epsilon
  solve_vertical(model, K_PLANE, KE_PRANDTL_K, kt, kb, i, SurfaceRow::fixed_value, false);
  solve_vertical(model, EPSILON_PLANE, KE_PRANDTL_EPSILON, kt, kb, i, SurfaceRow::fixed_value, false);

  // 8-10: floors, cell viscosities, interface viscosities and diffusivities
  finish_k_epsilon_column(model, jw, kt, kb, i);
}

}  // namespace q5
