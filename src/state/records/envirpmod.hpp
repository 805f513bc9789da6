// ENVIRPMOD: environmental-performance statistics.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct ENVIRPMOD {
};

}  // namespace q5
