// LOGICC: switches, option flags, interpolation flags and initial-value flags.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct LOGICC {
};

}  // namespace q5
