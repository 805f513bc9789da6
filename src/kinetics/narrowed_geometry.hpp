// The cell geometry of one branch derived again from widths that plants have
// narrowed.
#pragma once

namespace q5 {

class Model;

// For branch BRANCH_INDEX of water body JW (surface layer KT), from the
// current LAYER_WIDTH:
//   1-2. the widths of the end segments US-1 and DS+1 (the shared end-width
//        derivation, matched by elevation to a segment of another water body);
//   3. bottom widths and full and cell areas of US-1..DS+1;
//   4. the surface cell at the current water level: rectangular layers
//      thickness x width (with the wet part of layer KTI and the full layers
//      down to KT when the surface lies above KT), trapezoidal layers
//      GRID_AREA1 from the surface to the bottom of KT; SURFACE_WIDTH(KT),
//      SURFACE_LAYER_MEAN_WIDTH;
//   5. face values; 6. cell volumes and depths.
// Writes the arrays of those steps over their ranges (state/branch_geometry.hpp)
// and SEGMENT_INDEX.
void narrowed_branch_geometry(Model& model);

}  // namespace q5
