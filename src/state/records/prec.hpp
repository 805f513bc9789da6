// PREC: precision and output-format texts of the output description.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct PREC {
};

}  // namespace q5
