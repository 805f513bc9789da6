// The pipe-flow component's private per-pipe state, kept from step to step
// but not carried by the restart file: after a restart every pipe starts its
// solver afresh (flags true, maximum velocity 0.01 m/s).
#pragma once

#include "state/array.hpp"

namespace q5 {

class Model;

// Start value of the largest node velocity and of the previous discharge: a
// small flow that gives a finite first sub-step and critical depth.
inline constexpr Real PIPE_START_FLOW = 0.01;  // m/s and m3/s

struct PipeFlowWork {
  Array<Logical, 1> PIPE_SOLVER_FIRST_CALL{"PIPE_SOLVER_FIRST_CALL"};  // (PIPE_COUNT) the solver has not yet run for the pipe
  Array<Logical, 1> PIPE_NO_FLOW{"PIPE_NO_FLOW"};                      // (PIPE_COUNT) the pipe carried no flow at its last computation
  Array<Real, 1> PIPE_MAX_NODE_VELOCITY{"PIPE_MAX_NODE_VELOCITY"};      // (PIPE_COUNT) m/s, largest |V| after the last solver call

  template <class F>
  void for_each_array(F&& f) {
    f(PIPE_SOLVER_FIRST_CALL);
    f(PIPE_NO_FLOW);
    f(PIPE_MAX_NODE_VELOCITY);
  }
};

// PIPE_FLOW_INITIALIZE: creates the three per-pipe arrays (empty without
// pipes) with both flags true and the maximum velocity 0.01 m/s, and sets every
// shared PIPE_DISCHARGE_PREVIOUS to 0.01 m3/s.
// Precondition: PIPE_DISCHARGE_PREVIOUS exists; called once.
void PIPE_FLOW_INITIALIZE(Model& model);

// DEALLOCATE_PIPE_ARRAYS: releases the three per-pipe arrays.
void DEALLOCATE_PIPE_ARRAYS(Model& model);

}  // namespace q5
