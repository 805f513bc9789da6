// EDDY: vertical eddy viscosity and the turbulence closures.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct EDDY {
};

}  // namespace q5
