// MAIN: state of the main program and its time loop.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct MAIN {
};

}  // namespace q5
