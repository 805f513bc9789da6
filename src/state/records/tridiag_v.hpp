// TRIDIAG_V: the vertical tridiagonal system of the momentum and transport solutions.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
//
// The transport component's release operation releases the four VERTICAL_SYSTEM_ arrays;
// the end-of-run release skips them when they are already gone.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct TRIDIAG_V {
  // per layer (LAYER_COUNT)
  Array<Real, 1> TRIDIAG_PIVOT{"TRIDIAG_PIVOT"};              // work column of the tridiagonal solver: the forward-eliminated diagonal
  Array<Real, 1> TRIDIAG_REDUCED_RHS{"TRIDIAG_REDUCED_RHS"};  // work column of the tridiagonal solver: the forward-eliminated right-hand side

  // per cell: hydrodynamics (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> VERTICAL_SYSTEM_LOWER{"VERTICAL_SYSTEM_LOWER"};        // sub-diagonal of the per-column tridiagonal systems
  Array<Real, 2> VERTICAL_SYSTEM_DIAGONAL{"VERTICAL_SYSTEM_DIAGONAL"};  // main diagonal of those systems
  Array<Real, 2> VERTICAL_SYSTEM_UPPER{"VERTICAL_SYSTEM_UPPER"};        // super-diagonal of those systems
  Array<Real, 2> VERTICAL_SYSTEM_RHS{"VERTICAL_SYSTEM_RHS"};            // right-hand side of those systems

  template <class F>
  void for_each_array(F&& f) {
    f(TRIDIAG_PIVOT);
    f(TRIDIAG_REDUCED_RHS);
    f(VERTICAL_SYSTEM_LOWER);
    f(VERTICAL_SYSTEM_DIAGONAL);
    f(VERTICAL_SYSTEM_UPPER);
    f(VERTICAL_SYSTEM_RHS);
  }
};

}  // namespace q5
