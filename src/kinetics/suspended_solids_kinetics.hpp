// SUSPENDED_SOLIDS_KINETICS(J): the kinetic source (g/m3/s) of inorganic
// suspended-solids group J in every cell KT..KB of the current branch:
//   surface cell   -w SS(KT) B(KT)/BH(KT)            (nothing settles in, no erosion)
//   interior cell  E + w B(k) (SS(k-1) - SS(k))/BH(k)
//   bottom cell    Eb + w (SS(KB-1) - SS(KB))/LAYER_HEIGHT(KB)
// with w the group's settling velocity (m/s). Where the group's resuspension
// is on, wind waves (wind_waves.hpp) erode the bed strip of each interior
// cell, E = (B(k) - B(k+1)) e DLX/V, and the bed of the bottom cell,
// Eb = e B(KB) DLX/V(KB), e taken at the bottom of layer KB-1 (of KB in a
// one-layer column). The fetch is the branch distance upwind of the segment,
// never shorter than the surface width or the segment length. A one-layer
// column reads 0 for the layer above the surface. With the fixed-concentration
// bottom layer of the diagenesis component in use, the bottom cell loses at
// FFT_LAYER_SETTLING_VELOCITY while a window is open and has no source
// otherwise. Under the diagenesis bed model the group's resuspension is
// switched off for the rest of the run.
//
// Precondition: JW, BRANCH_INDEX, KT, UPSTREAM_SEGMENT, DOWNSTREAM_SEGMENT
// set. Segments with KB < KT are skipped. Leaves SEGMENT_INDEX at
// DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT for an empty range).
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

void SUSPENDED_SOLIDS_KINETICS(Model& model, const int& j);

// The fetch (m) of segment i of the current branch under the wind of JW.
Real wind_fetch(const Model& model, int i);

}  // namespace q5
