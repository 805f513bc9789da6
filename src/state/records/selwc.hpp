// SELWC: selective-withdrawal state shared with the structures.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct SELWC {
};

}  // namespace q5
