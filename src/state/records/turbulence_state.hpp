// The vertical-mixing component's saved copy of the state that its closures
// rewrite inside a step attempt: the k-epsilon fields and the bed friction
// and wall roughness of each segment. A rejected attempt starts again from
// this copy, like every other part of the saved state.
#pragma once

#include "core/array.hpp"

namespace q5 {

struct TurbulenceState {
  Array<Real, 3> SAVED_TURBULENCE_K_EPSILON{"SAVED_TURBULENCE_K_EPSILON"};          // (LAYER_COUNT, SEGMENT_COUNT, 3) copy of TURBULENCE_K_EPSILON
  Array<Real, 1> SAVED_BOTTOM_FRICTION{"SAVED_BOTTOM_FRICTION"};                    // (SEGMENT_COUNT) copy of BOTTOM_FRICTION (Chezy C or Manning n)
  Array<Real, 1> SAVED_WALL_ROUGHNESS_PARAMETER{"SAVED_WALL_ROUGHNESS_PARAMETER"};  // (SEGMENT_COUNT) copy of WALL_ROUGHNESS_PARAMETER

  template <class F>
  void for_each_array(F&& f) {
    f(SAVED_TURBULENCE_K_EPSILON);
    f(SAVED_BOTTOM_FRICTION);
    f(SAVED_WALL_ROUGHNESS_PARAMETER);
  }
};

}  // namespace q5
