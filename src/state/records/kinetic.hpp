// KINETIC: water-quality kinetics: concentrations, kinetic sources and fluxes, coefficients per group.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct KINETIC {
};

}  // namespace q5
