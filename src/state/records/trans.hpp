// TRANS: transport: advection and diffusion work state and interpolation coefficients.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct TRANS {
};

}  // namespace q5
