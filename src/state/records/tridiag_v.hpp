// TRIDIAG_V: the vertical tridiagonal system of the momentum and transport solutions.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct TRIDIAG_V {
};

}  // namespace q5
