// The periodic output's private work state: the cell-type map of the
// vector-plot heading and the two buffers of the vector-plot records.
#pragma once

#include "core/array.hpp"

namespace q5 {

struct OutputWork {
  // (LAYER_COUNT, SEGMENT_COUNT) kind of each cell in the vector-plot heading:
  // 0 no water, 1 water, 2 withdrawal, 4 structure, 5 tributary; exists only
  // while the heading is written.
  Array<Int, 2> VECTOR_CELL_TYPE{"VECTOR_CELL_TYPE"};
  // (SEGMENT_COUNT) m, surface elevations of a vector-plot record (-9999 upstream
  // of the current upstream segment); created at the first periodic output, kept.
  Array<Real, 1> VECTOR_SURFACE_BUFFER{"VECTOR_SURFACE_BUFFER"};
  // (LAYER_COUNT, SEGMENT_COUNT) one field of a vector-plot record (deg C or
  // g/m3, -9999 outside the water column); created with the surface buffer.
  Array<Real, 2> VECTOR_FIELD_BUFFER{"VECTOR_FIELD_BUFFER"};

  template <class F>
  void for_each_array(F&& f) {
    f(VECTOR_CELL_TYPE);
    f(VECTOR_SURFACE_BUFFER);
    f(VECTOR_FIELD_BUFFER);
  }
};

}  // namespace q5
