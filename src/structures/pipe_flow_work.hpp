// Creation and release of the pipe-flow component's per-pipe state (the
// record is PipeFlowWork in state/records/pipe_flow_work.hpp).
#pragma once

#include "state/records/pipe_flow_work.hpp"

namespace q5 {

class Model;

// Start value of the largest node velocity and of the previous discharge: a
// small flow that gives a finite first sub-step and critical depth.
inline constexpr Real PIPE_START_FLOW = 0.01;  // m/s and m3/s

// PIPE_FLOW_INITIALIZE: creates the three per-pipe arrays and their saved
// copies (empty without pipes) with both flags true and the maximum velocity 0.01 m/s, and sets every
// shared PIPE_DISCHARGE_PREVIOUS to 0.01 m3/s.
// Precondition: PIPE_DISCHARGE_PREVIOUS exists; called once.
void PIPE_FLOW_INITIALIZE(Model& model);

// DEALLOCATE_PIPE_ARRAYS: releases the per-pipe arrays and their copies.
void DEALLOCATE_PIPE_ARRAYS(Model& model);

}  // namespace q5
