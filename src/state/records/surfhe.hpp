// SURFHE: surface heat exchange: meteorology, heat-exchange terms, ice.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct SURFHE {
};

}  // namespace q5
