// The pipe-flow component's private per-pipe state, kept from step to step
// but not carried by the restart file: after a restart every pipe starts its
// solver afresh (flags true, maximum velocity 0.01 m/s). Their saved copies
// are taken with the solver's node state before the pipe work of each
// attempt, so that a repeated attempt starts from exactly the same state.
#pragma once

#include "core/array.hpp"

namespace q5 {

struct PipeFlowWork {
  Array<Logical, 1> PIPE_SOLVER_FIRST_CALL{"PIPE_SOLVER_FIRST_CALL"};  // (PIPE_COUNT) the solver has not yet run for the pipe
  Array<Logical, 1> PIPE_NO_FLOW{"PIPE_NO_FLOW"};                      // (PIPE_COUNT) the pipe carried no flow at its last computation
  Array<Real, 1> PIPE_MAX_NODE_VELOCITY{"PIPE_MAX_NODE_VELOCITY"};      // (PIPE_COUNT) m/s, largest |V| after the last solver call
  Array<Logical, 1> SAVED_PIPE_SOLVER_FIRST_CALL{"SAVED_PIPE_SOLVER_FIRST_CALL"};  // (PIPE_COUNT) copies taken before the pipe work
  Array<Logical, 1> SAVED_PIPE_NO_FLOW{"SAVED_PIPE_NO_FLOW"};                      // (PIPE_COUNT)
  Array<Real, 1> SAVED_PIPE_MAX_NODE_VELOCITY{"SAVED_PIPE_MAX_NODE_VELOCITY"};      // (PIPE_COUNT) m/s

  // 1 + NIT of the step whose pipe work last saved the state (0: none yet):
  // pipe work met again at the same NIT belongs to a repeated attempt.
  Int PIPE_STATE_SAVED_FOR_STEP = 0;

  template <class F>
  void for_each_array(F&& f) {
    f(PIPE_SOLVER_FIRST_CALL);
    f(PIPE_NO_FLOW);
    f(PIPE_MAX_NODE_VELOCITY);
    f(SAVED_PIPE_SOLVER_FIRST_CALL);
    f(SAVED_PIPE_NO_FLOW);
    f(SAVED_PIPE_MAX_NODE_VELOCITY);
  }
};

}  // namespace q5
