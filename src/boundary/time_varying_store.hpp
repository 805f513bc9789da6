// Creation of the boundary-series store (the record is TimeVaryingData in
// state/records/time_varying_store.hpp).
#pragma once

#include "state/records/time_varying_store.hpp"

namespace q5 {

class Model;

// Creates every array of the store with the extents of the current counts
// and sets the initial values (days and next values 0, form flags false, the
// four concentration flags from CONSTITUENTS_ON and the item's constituent
// count). Precondition: the counts, the constituent counts and STRUCTURE_COUNT
// after the outlet room of the set-up are final.
void create_time_varying_store(Model& model);

}  // namespace q5
