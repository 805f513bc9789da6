// ZOOPLANKTONC: zooplankton groups and their preferences.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct ZOOPLANKTONC {
};

}  // namespace q5
