// The Monod limitation that the growth of every living group shares.
#pragma once

#include "core/array.hpp"

namespace q5 {

// g/m3: keeps a Monod term, and a supply cap that divides by a demand,
// finite at zero.
constexpr Real NUTRIENT_GUARD = 1e-20;

// x / (half_saturation + x), guarded at x = 0 (-).
inline Real monod(Real x, Real half_saturation) { return x / (half_saturation + x + NUTRIENT_GUARD); }

}  // namespace q5
