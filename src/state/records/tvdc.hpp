// TVDC: time-varying boundary data: inflows, tributaries, outflows and their temperatures and concentrations.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct TVDC {
};

}  // namespace q5
