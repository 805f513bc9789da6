// BIOENERGETICS: fish bioenergetics and habitat.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct BIOENERGETICS {
  // per cell: first-order sediment compartment (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> HABITAT{"HABITAT"};  // habitat value of the cell computed by the fish-habitat assessment and written as a column of

  template <class F>
  void for_each_array(F&& f) {
    f(HABITAT);
  }
};

}  // namespace q5
