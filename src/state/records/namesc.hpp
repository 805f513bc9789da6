// NAMESC: names and texts: constituent, derived-constituent and flux names, output descriptions.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct NAMESC {
};

}  // namespace q5
