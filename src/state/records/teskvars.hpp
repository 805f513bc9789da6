// TESKVARS: the sediment diagenesis and gas-bubble component.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct TESKVARS {
};

}  // namespace q5
