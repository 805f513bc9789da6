// Heat constants and density-gradient factors, formed right after the grid.
#pragma once

namespace q5 {

class Model;

// WATER_DENSITY_SPECIFIC_HEAT = 1000 x 4186 J/(m3 deg C); the ice products
// ICE_DENSITY x WATER_SPECIFIC_HEAT and ICE_DENSITY x ICE_LATENT_HEAT.
void set_heat_constants(Model& model);

// DENSITY_GRADIENT_FACTOR = 0.5 / (SEGMENT_CENTRE_DISTANCE x 1000) (m2/kg) for
// the computational segments of every branch and, at a branch with an
// upstream head boundary, for its upstream boundary segment (from the first
// segment's spacing); 0 elsewhere. Preconditions: the grid is built and the
// branch boundary types are set.
void set_density_gradient_factors(Model& model);

}  // namespace q5
