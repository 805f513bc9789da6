/*
 * Gives the pipe solver its vectors, square matrix and LU arrays, all with the same fixed extent,
 * and releases them again. They must exist before the first OPEN_CHANNEL_SOLVE, which fills them
 * without creating them.
 */
#include "structures/open_channel_work.hpp"

#include "state/model.hpp"

namespace q5 {

void OPEN_CHANNEL_INITIALIZE(Model& model) {
  auto& w = model.open_channel_work;
  w.PIPE_SOLVER_DEPTH.create(PIPE_SOLVER_DIM);
  w.PIPE_SOLVER_DEPTH_OLD.create(PIPE_SOLVER_DIM);
  w.PIPE_SOLVER_VELOCITY.create(PIPE_SOLVER_DIM);
  w.PIPE_SOLVER_VELOCITY_OLD.create(PIPE_SOLVER_DIM);
  w.PIPE_SOLVER_VELOCITY_EXTRAPOLATED.create(PIPE_SOLVER_DIM);
  w.PIPE_SOLVER_FLOW_AREA.create(PIPE_SOLVER_DIM);
  w.PIPE_SOLVER_TOP_WIDTH.create(PIPE_SOLVER_DIM);
  w.PIPE_SOLVER_HYDRAULIC_RADIUS.create(PIPE_SOLVER_DIM);
  w.PIPE_SOLVER_RHS.create(PIPE_SOLVER_DIM);
  w.PIPE_SOLVER_PIVOT.create(PIPE_SOLVER_DIM);
  w.PIPE_SOLVER_MATRIX.create(PIPE_SOLVER_DIM, PIPE_SOLVER_DIM);
  w.LU_ROW_SCALE.create(PIPE_SOLVER_DIM);
}

void DEALLOCATE_OPEN_CHANNEL_ARRAYS(Model& model) {
  // The generic lambda lets one call release arrays of different rank, such as the vectors and the
  // matrix.
  model.open_channel_work.for_each_array([](auto& array) { array.release(); });
}

}  // namespace q5
