// POROSITYC: macrophyte porosity and the narrowed cell geometry.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct POROSITYC {
  // per macrophyte group (MACROPHYTE_GROUP_DIM): coefficients
  Array<Real, 1> MACROPHYTE_FRONTAL_AREA{"MACROPHYTE_FRONTAL_AREA"};  // work array of the macrophyte friction: frontal area of each group in the current cell

  // per cell and macrophyte group (LAYER_COUNT, SEGMENT_COUNT, MACROPHYTE_GROUP_DIM)
  Array<Real, 3> MACROPHYTE_VOLUME{"MACROPHYTE_VOLUME"};  // plant volume in the cell: concentration times cell volume divided by MACROPHYTE_TISSUE_DENSITY

  // per cell (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> INITIAL_LAYER_WIDTH{"INITIAL_LAYER_WIDTH"};    // copy of LAYER_WIDTH taken by the initial conditions
  Array<Real, 2> POROSITY_CELL_VOLUME{"POROSITY_CELL_VOLUME"};  // volume of the cell without plants, from its width or area and the segment length
  Array<Real, 2> CELL_POROSITY{"CELL_POROSITY"};                // (cell volume - plant volume of all groups) / cell volume

  // per segment (SEGMENT_COUNT)
  Array<Real, 1> SURFACE_CELL_VOLUME{"SURFACE_CELL_VOLUME"};  // volume of the surface cell used by the porosity routine
  Array<Real, 1> STEP_START_SURFACE_AREA{"STEP_START_SURFACE_AREA"};  // m2, LAYER_AREA(KT, I) as the step began, kept over a narrowing within the step

  // per branch (BRANCH_COUNT)
  Array<Real, 1> BRANCH_NARROWING_VOLUME{"BRANCH_NARROWING_VOLUME"};  // m3, water the narrowings have given the branch's surface cells (taken: negative) so far, as the surface geometry has seen it
  Array<Real, 1> PENDING_NARROWING_VOLUME{"PENDING_NARROWING_VOLUME"};  // m3, the same of the narrowing within the step, which the next step's surface geometry sees

  // per segment and macrophyte group (SEGMENT_COUNT, MACROPHYTE_GROUP_DIM)
  Array<Real, 2> MACROPHYTE_SURFACE_VOLUME{"MACROPHYTE_SURFACE_VOLUME"};  // plant volume of the group in the surface cell

  template <class F>
  void for_each_array(F&& f) {
    f(MACROPHYTE_FRONTAL_AREA);
    f(MACROPHYTE_VOLUME);
    f(INITIAL_LAYER_WIDTH);
    f(POROSITY_CELL_VOLUME);
    f(CELL_POROSITY);
    f(SURFACE_CELL_VOLUME);
    f(STEP_START_SURFACE_AREA);
    f(BRANCH_NARROWING_VOLUME);
    f(PENDING_NARROWING_VOLUME);
    f(MACROPHYTE_SURFACE_VOLUME);
  }
};

}  // namespace q5
