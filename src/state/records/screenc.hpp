// SCREENC: console progress and runtime statistics.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct SCREENC {
  // No shared array is created here at start-up.
  template <class F>
  void for_each_array(F&&) {}
};

}  // namespace q5
