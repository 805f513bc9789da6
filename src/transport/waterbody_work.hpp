// Creation and release of the water-body coupling component's work arrays
// (the record is WaterbodyWork in state/records/waterbody_work.hpp).
#pragma once

#include "state/records/waterbody_work.hpp"

namespace q5 {

class Model;

// WATERBODY: creates the seven work arrays from LAYER_COUNT, SEGMENT_COUNT,
// BRANCH_COUNT and CONSTITUENT_COUNT (a count below 1 gives an empty extent), every element 0.
// Called once, after the dimension counts are known.
void WATERBODY(Model& model);

// DEALLOCATE_WATERBODY: releases the seven work arrays.
void DEALLOCATE_WATERBODY(Model& model);

}  // namespace q5
