// GEOMC: grid geometry: layer elevations, widths, areas, volumes, branch links and slopes.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct GEOMC {
};

}  // namespace q5
