// Cross-sectional areas of one segment between water levels, for layers whose
// sides slope (trapezoidal layers): the area routine every caller uses for the
// surface layer, and the surface-deviation correction of the water-surface
// solution.
//
// Width profile of layer P of segment I: linear in the height above the layer
// bottom, from LAYER_BOTTOM_WIDTH(P,I) at the bottom to LAYER_WIDTH(P,I) at
// half the layer height LAYER_HEIGHT(P,JW), and on to LAYER_BOTTOM_WIDTH(P-1,I)
// (the top width) at the top. Layer 1 has no width above its mid-height in the
// grid; there the width stays LAYER_WIDTH(1,I).
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// GRID_AREA1: area (m2) of segment I = SEGMENT_INDEX of water body JW between
// the elevations e2 (below) and e1 (above), positive when e1 > e2, and the
// width (m) at e1. Full layers count with LAYER_AREA_FULL, the partial layers
// with the integral of their width profile. An elevation in the bottom layer
// KB(I) counts from the bed LAYER_TOP_ELEVATION(KB(I)+1,I) up; the bed and
// below have area 0. A segment without an active layer (KB(I) < 2) gives 0, 0.
// Reads LAYER_TOP_ELEVATION, KB, LAYER_AREA_FULL, LAYER_WIDTH,
// LAYER_BOTTOM_WIDTH, LAYER_HEIGHT.
void GRID_AREA1(const Model& model, Real e1, Real e2, Real& area, Real& width);

// GRID_AREA2: replaces the surface deviation Z(I) (m, positive downward from
// the top of layer KT), which the water-surface solution found with the
// vertical-sided surface width W0 = SURFACE_WIDTH(KT,I), by the deviation Zn
// whose area change over sides narrowing by S per metre of depth equals it:
//   W0 (Zn - SZ) - (S/2) (Zn - SZ)^2 = W0 (Z - SZ),
// S = (LAYER_WIDTH(KT,I) - LAYER_BOTTOM_WIDTH(KT,I)) / (LAYER_HEIGHT(KT,JW)/2),
// taking the root next to SZ(I); from that root, Newton steps on the width
// profile of the layers (which bends at mid-height and at each layer top)
// move Zn until the surface cell holds exactly LAYER_AREA(KT,I) - W0 (Z - SZ),
// the water the solution moved. Then KTI(I) := the layer holding the new
// surface (1 when it lies at or above the top of layer 2, 2 when it lies below
// the top of the bottom layer). When no root exists (a drop deeper than the
// narrowing sides allow) or W0 is not positive, Z(I) is kept (vertical sides)
// and a warning line is written.
// Works on I = SEGMENT_INDEX, KT and JW. Writes Z(I), KTI(I).
void GRID_AREA2(Model& model);

}  // namespace q5
