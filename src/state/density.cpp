/*
 * Looks up the density terms of the current water body and applies them to one cell, so JW must be
 * set first.
 */
#include "state/density.hpp"

#include "state/model.hpp"

namespace q5 {

DensityTerms density_terms(const Model& model) {
  const Int JW = model.global.JW;
  return {model.logicc.SUSPENDED_SOLIDS_DENSITY_ON, model.logicc.FRESH_WATER(JW), model.logicc.SALT_WATER(JW)};
}

Real DENSITY(const Model& model, Real t, Real s, Real ss) { return water_density(density_terms(model), t, s, ss); }

}  // namespace q5
