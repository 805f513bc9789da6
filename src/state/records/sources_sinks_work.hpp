// The sources-and-sinks component's private state, kept from step to step:
// which outlets have already been reported for a negative outflow, so that a
// series that stays negative for a while writes one warning, not one per step.
// Created by the component's set-up check, released by its release operation.
#pragma once

#include "core/array.hpp"

namespace q5 {

struct SourcesSinksWork {
  Array<Logical, 1> NEGATIVE_WITHDRAWAL_REPORTED{"NEGATIVE_WITHDRAWAL_REPORTED"};  // (WITHDRAWAL_TOTAL_COUNT) a negative QWD of the slot was warned about and has not turned non-negative since
  Array<Logical, 2> NEGATIVE_OUTLET_REPORTED{"NEGATIVE_OUTLET_REPORTED"};          // (STRUCTURE_COUNT, BRANCH_COUNT) the same for QSTR of an outlet

  template <class F>
  void for_each_array(F&& f) {
    f(NEGATIVE_WITHDRAWAL_REPORTED);
    f(NEGATIVE_OUTLET_REPORTED);
  }
};

}  // namespace q5
