// Bottom and side-wall friction factor of one layer of a segment, shared by
// the momentum terms and the k-epsilon closure.
//
// Chezy water body: F = g / C^2 with C = BOTTOM_FRICTION(I), 0 when C is 0,
// the same value in every layer. Manning water body: F = g n^2 / R^0.33333333
// with n = BOTTOM_FRICTION(I) and the hydraulic radius R (m) of the layer.
// The factor is dimensionless: the friction stress is F u|u| per unit of
// wetted perimeter. Where rooted plants are simulated in a Manning water
// body, the factor of a cell uses the coefficient raised by their drag
// (kinetics/macrophyte_friction.hpp) in place of n.
#pragma once

#include <cmath>

#include "kinetics/macrophyte_friction.hpp"
#include "state/model.hpp"

namespace q5::mixing {

inline constexpr Real MANNING_RADIUS_EXPONENT = 0.33333333;  // exponent of R, not exactly one third

// Chezy factor of segment i (0 for a coefficient of 0).
inline Real chezy_friction_factor(Real chezy) { return chezy == 0.0 ? 0.0 : GRAVITY / (chezy * chezy); }

// Manning factor for coefficient n and hydraulic radius r (m).
inline Real manning_friction_factor(Real n, Real r) { return GRAVITY * n * n / std::pow(r, MANNING_RADIUS_EXPONENT); }

// Factor of segment i of water body jw with hydraulic radius r (m); r is used
// only with Manning friction.
inline Real friction_factor(const Model& model, int jw, int i, Real r) {
  const Real coefficient = model.geomc.BOTTOM_FRICTION(i);
  return model.logicc.MANNING_FRICTION(jw) ? manning_friction_factor(coefficient, r) : chezy_friction_factor(coefficient);
}

// Factor of cell (k, i) of water body jw with hydraulic radius r (m): as
// friction_factor, with the drag of the plants in the cell when macrophytes
// are simulated in a Manning water body.
inline Real cell_friction_factor(Model& model, int jw, int k, int i, Real r) {
  const bool plant_drag = model.logicc.MANNING_FRICTION(jw) && model.macrophytec.MACROPHYTES_ACTIVE;
  if (!plant_drag) return friction_factor(model, jw, i, r);
  Real effective = 0.0;
  MACROPHYTE_FRICTION(model, r, model.geomc.BOTTOM_FRICTION(i), effective, k, i);
  return manning_friction_factor(effective, r);
}

}  // namespace q5::mixing
