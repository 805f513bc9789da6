// Bottom and side-wall friction factor of one layer of a segment, shared by
// the momentum terms and the k-epsilon closure.
//
// Chezy water body: F = g / C^2 with C = BOTTOM_FRICTION(I), 0 when C is 0,
// the same value in every layer. Manning water body: F = g n^2 / R^0.33333333
// with n = BOTTOM_FRICTION(I) and the hydraulic radius R (m) of the layer.
// The factor is dimensionless: the friction stress is F u|u| per unit of
// wetted perimeter. The set-up refuses Manning friction together with
// macrophyte drag, so n is always the bed coefficient here.
#pragma once

#include <cmath>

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

}  // namespace q5::mixing
