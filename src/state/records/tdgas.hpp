// TDGAS: total dissolved gas below structures.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct TDGAS {
};

}  // namespace q5
