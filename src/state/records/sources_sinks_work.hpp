// The sources-and-sinks component's private state, kept from step to step:
// which outlets have already been reported for a negative outflow, so that a
// series that stays negative for a while writes one warning, not one per step;
// and which structures have been reported for reverse flow they cannot carry
// (no receiving segment to draw from), once per run.
// Created by the component's set-up check, released by its release operation.
#pragma once

#include "core/array.hpp"

namespace q5 {

struct SourcesSinksWork {
  Array<Logical, 1> NEGATIVE_WITHDRAWAL_REPORTED{"NEGATIVE_WITHDRAWAL_REPORTED"};  // (WITHDRAWAL_TOTAL_COUNT) a negative QWD of the slot was warned about and has not turned non-negative since
  Array<Logical, 2> NEGATIVE_OUTLET_REPORTED{"NEGATIVE_OUTLET_REPORTED"};          // (STRUCTURE_COUNT, BRANCH_COUNT) the same for QSTR of an outlet
  Array<Logical, 1> SPILLWAY_REVERSE_REPORTED{"SPILLWAY_REVERSE_REPORTED"};        // (SPILLWAY_COUNT) reverse flow without a receiving segment was warned about
  Array<Logical, 1> PIPE_REVERSE_REPORTED{"PIPE_REVERSE_REPORTED"};                // (PIPE_COUNT) the same for a pipe
  Array<Logical, 1> GATE_REVERSE_REPORTED{"GATE_REVERSE_REPORTED"};                // (GATE_COUNT) the same for a gate
  Array<Real, 1> STRUCTURE_LAYER_CONCENTRATION{"STRUCTURE_LAYER_CONCENTRATION"};  // (CONSTITUENT_COUNT) scratch: one layer's concentrations after a structure's gas change (g/m3)

  template <class F>
  void for_each_array(F&& f) {
    f(NEGATIVE_WITHDRAWAL_REPORTED);
    f(NEGATIVE_OUTLET_REPORTED);
    f(SPILLWAY_REVERSE_REPORTED);
    f(PIPE_REVERSE_REPORTED);
    f(GATE_REVERSE_REPORTED);
    f(STRUCTURE_LAYER_CONCENTRATION);
  }
};

}  // namespace q5
