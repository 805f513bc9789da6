// GEOMETRIC_TRANSPORT_COEFFICIENTS: the interpolation coefficients of the
// QUICKEST scheme on the non-uniform grid, which depend on the geometry
// alone (segment lengths DLX, centre distances, layer heights, bottom layers
// and internal weirs).
//
// For a face with stencil lengths e1, e2, e3 (position 2 upwind), m the
// smaller of the two cells sharing the face, a = (e1+e2)/2, b = (e2+e3)/2:
//   curvature factors  R1 = a(a+b), R2 = -ab, R3 = b(a+b), so that
//                      2 (V1/R1 + V2/R2 + V3/R3) is the second derivative
//   Courant factors    d = 1: Q = 0.5 m (e2-e3, e1+2e2-e3, e1+3e2)
//                      d = 2: Q = 0.5 m (-(e3+3e2), e1-2e2-e3, e1-e2)
//   gradient factors   G = Q / (R x centre spacing), horizontal only
// A cell below the upstream segment's bottom layer, or closed by an internal
// weir, is replaced by the upwind cell itself (a closed upstream side).
#pragma once

namespace q5 {

class Model;

// For the current water body JW: (1) the horizontal coefficients of flow
// direction 1 (segments 2 .. SEGMENT_COUNT-1) and (2) of direction 2
// (segments 2 .. SEGMENT_COUNT-2), layers 2 .. LAYER_COUNT-1, over the whole
// grid; (3) with the ULTIMATE limiter, the segment weights of JW's branches;
// (4) the vertical coefficients of JW; (5) with the limiter, the vertical
// curvature weights of JW from the centre distances of its last segment.
// Lengths m, R and Q m2, G 1/m. Uses BRANCH_INDEX and SEGMENT_INDEX as loop
// counters. Precondition: TRANSPORT has created the work arrays; the grid is
// built.
void GEOMETRIC_TRANSPORT_COEFFICIENTS(Model& model);

}  // namespace q5
