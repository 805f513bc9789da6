// SCREENC: console progress and runtime statistics.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct SCREENC {
};

}  // namespace q5
