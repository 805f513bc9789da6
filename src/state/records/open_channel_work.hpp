// The partly full pipe solver's work storage, shared by all pipes and rebuilt
// by every solver call: per-point vectors on the staggered pipe grid (depth
// points 2, 4, 6; velocity points 1, 3, 5, 7), the pivot list and the system
// matrix. Sized PIPE_SOLVER_DIM in each dimension; the solver uses the leading
// PIPE_NODE_COUNT entries (7, a 7 x 7 block of the matrix).
#pragma once

#include "core/array.hpp"

namespace q5 {

struct OpenChannelWork {
  Array<Real, 1> PIPE_SOLVER_DEPTH{"PIPE_SOLVER_DEPTH"};                  // m, current depths y
  Array<Real, 1> PIPE_SOLVER_DEPTH_OLD{"PIPE_SOLVER_DEPTH_OLD"};          // m, depths at the start of the sub-step
  Array<Real, 1> PIPE_SOLVER_VELOCITY{"PIPE_SOLVER_VELOCITY"};            // m/s, velocities V, positive toward the outlet
  Array<Real, 1> PIPE_SOLVER_VELOCITY_OLD{"PIPE_SOLVER_VELOCITY_OLD"};    // m/s, velocities of the previous call
  Array<Real, 1> PIPE_SOLVER_VELOCITY_EXTRAPOLATED{"PIPE_SOLVER_VELOCITY_EXTRAPOLATED"};  // m/s, V* = V + (V - Vold) dt/dt_prev
  Array<Real, 1> PIPE_SOLVER_FLOW_AREA{"PIPE_SOLVER_FLOW_AREA"};          // m2, wetted area A
  Array<Real, 1> PIPE_SOLVER_TOP_WIDTH{"PIPE_SOLVER_TOP_WIDTH"};          // m, top width T
  Array<Real, 1> PIPE_SOLVER_HYDRAULIC_RADIUS{"PIPE_SOLVER_HYDRAULIC_RADIUS"};  // m, R = A / wetted perimeter
  Array<Real, 1> PIPE_SOLVER_RHS{"PIPE_SOLVER_RHS"};                      // right-hand side, overwritten by the solution
  Array<Int, 1> PIPE_SOLVER_PIVOT{"PIPE_SOLVER_PIVOT"};                   // row interchanges of the LU decomposition
  Array<Real, 2> PIPE_SOLVER_MATRIX{"PIPE_SOLVER_MATRIX"};                // system matrix, then its LU factors
  Array<Real, 1> LU_ROW_SCALE{"LU_ROW_SCALE"};                            // reciprocal of each matrix row's largest magnitude

  template <class F>
  void for_each_array(F&& f) {
    f(PIPE_SOLVER_DEPTH);
    f(PIPE_SOLVER_DEPTH_OLD);
    f(PIPE_SOLVER_VELOCITY);
    f(PIPE_SOLVER_VELOCITY_OLD);
    f(PIPE_SOLVER_VELOCITY_EXTRAPOLATED);
    f(PIPE_SOLVER_FLOW_AREA);
    f(PIPE_SOLVER_TOP_WIDTH);
    f(PIPE_SOLVER_HYDRAULIC_RADIUS);
    f(PIPE_SOLVER_RHS);
    f(PIPE_SOLVER_PIVOT);
    f(PIPE_SOLVER_MATRIX);
    f(LU_ROW_SCALE);
  }
};

}  // namespace q5
