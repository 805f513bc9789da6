// POROSITYC: macrophyte porosity and the narrowed cell geometry.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct POROSITYC {
};

}  // namespace q5
