// INITIALVELOCITY: initial water levels and velocities of sloping branches.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct INITIALVELOCITY {
};

}  // namespace q5
