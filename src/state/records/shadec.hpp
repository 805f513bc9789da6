// SHADEC: shading: shade factors, vegetation and topographic shade.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct SHADEC {
};

}  // namespace q5
