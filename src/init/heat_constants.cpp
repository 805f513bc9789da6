/*
 * Precomputes values that other parts of the model can read instead of forming them again. The
 * heat products depend on constants alone, while the gradient factors need the segment spacing,
 * branch ranges and head flags already stored in the model.
 */
#include "init/heat_constants.hpp"

#include "state/model.hpp"

namespace q5 {

void set_heat_constants(Model& model) {
  auto& s = model.surfhe;
  s.WATER_DENSITY_SPECIFIC_HEAT = REFERENCE_WATER_DENSITY * WATER_SPECIFIC_HEAT;
  s.ICE_DENSITY_SPECIFIC_HEAT = ICE_DENSITY * WATER_SPECIFIC_HEAT;
  s.ICE_DENSITY_LATENT_HEAT = ICE_DENSITY * ICE_LATENT_HEAT;
}

void set_density_gradient_factors(Model& model) {
  const auto& g = model.global;
  const auto& US = model.geomc.US;
  const auto& DS = model.geomc.DS;
  const auto& first_branch = model.geomc.WATER_BODY_FIRST_BRANCH;
  const auto& last_branch = model.geomc.WATER_BODY_LAST_BRANCH;
  const auto& SEGMENT_CENTRE_DISTANCE = model.geomc.SEGMENT_CENTRE_DISTANCE;
  const auto& UPSTREAM_HEAD_BOUNDARY = model.logicc.UPSTREAM_HEAD_BOUNDARY;
  auto& DENSITY_GRADIENT_FACTOR = model.geomc.DENSITY_GRADIENT_FACTOR;

  // half the inverse spacing of the segment centres, over the reference density
  auto factor = [&](int i) { return 0.5 / (SEGMENT_CENTRE_DISTANCE(i) * REFERENCE_WATER_DENSITY); };

  // Clearing comes first, so segments the loops below do not reach hold 0 rather than an old
  // value.
  DENSITY_GRADIENT_FACTOR.fill(0.0);
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (int jb = first_branch(jw); jb <= last_branch(jw); ++jb) {
      for (int i = US(jb); i <= DS(jb); ++i) DENSITY_GRADIENT_FACTOR(i) = factor(i);
      // With US = 2 and a spacing of 500 m there, segment 1 also gets 0.5 / (500 x 1000) = 1e-6.
      if (UPSTREAM_HEAD_BOUNDARY(jb)) DENSITY_GRADIENT_FACTOR(US(jb) - 1) = factor(US(jb));
    }
  }
}

}  // namespace q5
