// Where each quantity's initial field comes from.
#pragma once

#include "core/array.hpp"

namespace q5 {
class Model;

// The three sources of an initial value v: v >= 0 fills the water body
// uniformly, v = -1 exactly takes the vertical-profile file, v < -1 the
// longitudinal-profile file; a value strictly between -1 and 0 selects none.
struct InitialValueSource {
  bool uniform = false;
  bool vertical = false;
  bool longitudinal = false;
};
InitialValueSource initial_value_source(Real value, bool active);

// Sets CONSTITUENTS_ON from CONSTITUENTS_WORD; classifies the initial
// temperature and, with water quality on, the sediment compartment, the two
// standing stocks, every epiphyton and macrophyte group and every
// constituent of every water body (a quantity switched off takes no profile;
// a constituent's uniform flag is set whether it is on or not); notes in
// VERTICAL_PROFILE_NEEDED and LONGITUDINAL_PROFILE_NEEDED which water bodies
// need which profile file; sets MACROPHYTE_ON, MACROPHYTE_OUTPUT_ON and
// MACROPHYTES_ACTIVE. Flags left unclassified are false.
void classify_initial_values(Model& model);

}  // namespace q5
