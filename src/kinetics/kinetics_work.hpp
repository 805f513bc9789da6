// Creation and release of the kinetics component's work arrays (the record is
// KineticsWork in state/records/kinetics_work.hpp).
#pragma once

#include "state/records/kinetics_work.hpp"

namespace q5 {

class Model;

// KINETICS: creates the eighteen work arrays from LAYER_COUNT, SEGMENT_COUNT,
// ALGAL_GROUP_COUNT, EPIPHYTON_GROUP_COUNT and CONSTITUENT_COUNT as they stand (a count below 1
// gives an empty extent); called once, after the dimension counts are known.
void KINETICS(Model& model);

// DEALLOCATE_KINETICS: releases the eighteen work arrays.
void DEALLOCATE_KINETICS(Model& model);

}  // namespace q5
