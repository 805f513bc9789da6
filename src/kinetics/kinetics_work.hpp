// Creation and release of the kinetics component's work arrays (the record is
// KineticsWork in state/records/kinetics_work.hpp).
#pragma once

#include "state/records/kinetics_work.hpp"

namespace q5 {

class Model;

// KINETICS: creates the eighteen work arrays from LAYER_COUNT, SEGMENT_COUNT,
// ALGAL_GROUP_COUNT, EPIPHYTON_GROUP_COUNT and CONSTITUENT_COUNT as they stand (a count below 1
// gives an empty extent), and the organic-acid site lists of the buffered pH
// empty (its first call sizes them); called once, after the dimension counts
// are known.
void KINETICS(Model& model);

// DEALLOCATE_KINETICS: releases the eighteen work arrays and the organic-acid
// site lists of the buffered pH.
void DEALLOCATE_KINETICS(Model& model);

}  // namespace q5
