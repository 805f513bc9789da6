// INITIALVELOCITY: initial water levels and velocities of sloping branches.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct INITIALVELOCITY {
  // No shared array is created here at start-up.
  template <class F>
  void for_each_array(F&&) {}
};

}  // namespace q5
