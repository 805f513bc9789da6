/*
 * Sizes the pipe solver's two flags and its largest node velocity, with a saved copy of each, to
 * the pipe count and gives the working set its start values.
 */
#include "structures/pipe_flow_work.hpp"

#include "state/model.hpp"

namespace q5 {

void PIPE_FLOW_INITIALIZE(Model& model) {
  auto& w = model.pipe_flow_work;
  auto& PIPE_DISCHARGE_PREVIOUS = model.structures.PIPE_DISCHARGE_PREVIOUS;
  const Int NP = model.global.PIPE_COUNT;

  // Tested before anything is created, since the last fill writes to this shared array.
  if (!PIPE_DISCHARGE_PREVIOUS.created()) {
    throw ArrayError("array PIPE_DISCHARGE_PREVIOUS must exist before the pipe-flow set-up");
  }
  w.PIPE_SOLVER_FIRST_CALL.create(NP);
  w.PIPE_NO_FLOW.create(NP);
  w.PIPE_MAX_NODE_VELOCITY.create(NP);
  // The saved copies get no start value here.
  w.SAVED_PIPE_SOLVER_FIRST_CALL.create(NP);
  w.SAVED_PIPE_NO_FLOW.create(NP);
  w.SAVED_PIPE_MAX_NODE_VELOCITY.create(NP);
  w.PIPE_SOLVER_FIRST_CALL.fill(true);
  w.PIPE_NO_FLOW.fill(true);
  w.PIPE_MAX_NODE_VELOCITY.fill(PIPE_START_FLOW);
  PIPE_DISCHARGE_PREVIOUS.fill(PIPE_START_FLOW);
}

void DEALLOCATE_PIPE_ARRAYS(Model& model) {
  model.pipe_flow_work.for_each_array([](auto& array) { array.release(); });
}

}  // namespace q5
