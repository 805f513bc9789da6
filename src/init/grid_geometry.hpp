// INITGEOM: the computational grid of every water body, built from the
// bathymetry (segment lengths, layer heights, layer widths, bottom elevation)
// and the branch topology.
//
// Glossary of the shorthand used in the grid files:
//   EL(K,I)  LAYER_TOP_ELEVATION, top of layer K (m); EL(K+1,I) is its bottom
//   B(K,I)   LAYER_WIDTH, width of layer K at mid-height (m)
//   H(K)     LAYER_HEIGHT(K,JW), thickness of layer K in water body JW (m)
//   KMX      LAYER_COUNT; layers 1 and KMX are boundary layers
//   KT       WATER_BODY_SURFACE_LAYER(JW), the surface layer of the water body
//   BS, BE   WATER_BODY_FIRST_BRANCH(JW), WATER_BODY_LAST_BRANCH(JW)
//   UHS, DHS UPSTREAM_HEAD_SEGMENT, DOWNSTREAM_HEAD_SEGMENT of a branch
//   sin, cos BRANCH_SLOPE_SINE, BRANCH_SLOPE_COSINE of a branch
// Other names of the grid arrays in the wider system: LAYER_BED_WIDTH is
// MACROPHYTE_COLUMN_WIDTH (also EXPOSED_BOTTOM_WIDTH, LAYER_STEP_WIDTH);
// BATHYMETRY_LAYER_WIDTH and BASE_LAYER_WIDTH are FACE_WIDTH;
// BATHYMETRY_LAYER_AREA and CONTINUITY_FACE_AREA are FACE_AREA_FULL;
// LAYER_AREA_PREVIOUS is LAYER_AREA_NEW; CENTRE_DISTANCE_PREVIOUS is
// CENTRE_DISTANCE_NEW.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Builds the grid in thirteen steps: layer-top elevations (horizontal water
// bodies, and sloping ones carried branch to branch along the head-segment
// connections), the surface and bottom layers, branch links and segment
// spacing, completed widths and the widths of junction end segments, lowered
// bottoms of sloping branches and the current upstream segments, bottom
// widths, areas, bed widths, surface areas, downstream-face values, volumes
// and depths, the copies for later use, the downstream head segments in use,
// the active cells and distances, and the snapshot bottom layer.
// Preconditions: the bathymetry and topology are read; the branch-end flags,
// WATER_BODY_HORIZONTAL, the slope sines and cosines, TRAPEZOIDAL_LAYERS,
// TRIBUTARIES_PRESENT and WITHDRAWALS_PRESENT are set; the state reset has put
// the entry values in place. On a restarted run (RESTART_IN) the surface
// quantities KTI, Z, H2(KT,.), ELWS, WATER_BODY_SURFACE_LAYER,
// WATER_BODY_MAX_DEVIATION and IZMIN are kept as restored.
// A second call on the widths as read (LAYER_WIDTH restored from
// INITIAL_LEVEL_WIDTH) and the same levels leaves the grid unchanged.
// Throws InputError when a branch of a sloping water body cannot be reached
// from its reference branch, when a head segment lies in no branch, when the
// bed of a segment does not lie above the bottom boundary layer, when a
// computational segment has no positive width in layer 2, and when the
// connected bed of a junction between water bodies lies above layer 2 of the
// end segment.
void INITGEOM(Model& model);

// The layer that holds the water level `level` (m) at segment i: the first,
// searched from layer 2 to KMX-1, whose top lies at or below it; 0 when the
// level lies below the top of layer KMX-1, a level the grid set-up raises to
// the top of layer 2. Precondition: LAYER_TOP_ELEVATION is set.
int surface_layer_of_level(const Model& model, int i, Real level);

}  // namespace q5
