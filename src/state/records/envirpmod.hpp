// ENVIRPMOD: environmental-performance statistics.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct ENVIRPMOD {
  // No shared array is created here at start-up.
  template <class F>
  void for_each_array(F&&) {}
};

}  // namespace q5
