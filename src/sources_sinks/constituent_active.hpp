// Whether constituent jc is simulated: one of the ACTIVE_CONSTITUENT_LIST.
// Index 0 (a constituent the model does not have) is never active.
#pragma once

#include "state/model.hpp"

namespace q5 {

inline bool constituent_active(const Model& model, int jc) {
  if (jc == 0) return false;
  const auto& list = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  for (int n = 1; n <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++n)
    if (list(n) == jc) return true;
  return false;
}

}  // namespace q5
