// OPEN_CHANNEL_SOLVE: one sub-step of the flow in a circular pipe treated as a
// sloping open channel (the slot above the crown keeps a free surface when it
// runs full).
//
// The pipe grid has 7 points from the inlet, half a spacing dx = L/3 apart:
// velocities V at points 1, 3, 5, 7 (positive toward the outlet), depths y
// at points 2, 4, 6, and the boundary depths X (point 0) and Y (point 8) half
// a spacing outside the ends, from the imposed levels. Continuity and momentum
// with Manning friction and a distributed minor loss K/(2L) are weighted 0.55
// on the new time level and 0.45 on the old, linearised with the velocities
// extrapolated from the last two calls, and solved once by LU decomposition:
// no iteration. A non-positive new depth resets the depths to the straight
// profile between X and Y (the new velocities stand).
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

inline constexpr int PIPE_NODE_COUNT = 7;

// The pipe in hand, set by the pipe flow for each pipe before the solver and
// the critical depth are called.
struct CurrentPipe {
  int CURRENT_PIPE = 0;
  Real CURRENT_PIPE_DIAMETER = 0.0;           // m
  Real CURRENT_PIPE_ROUGHNESS = 0.0;          // Manning n
  Real CURRENT_PIPE_LENGTH = 0.0;             // m
  Real CURRENT_PIPE_MINOR_LOSS = 0.0;         // sum of the minor-loss coefficients
  Real CURRENT_PIPE_UPSTREAM_INVERT = 0.0;    // m
  Real CURRENT_PIPE_DOWNSTREAM_INVERT = 0.0;  // m
};

// Advances pipe.CURRENT_PIPE by dt (s) between the levels h_up and h_down (m)
// imposed at inlet and outlet; q (m3/s) receives the discharge at the end of
// the sub-step (the mean over the four velocity points). Updates the pipe's
// node state, PIPE_SOLVER_TIME_STEP, PIPE_DISCHARGE_PREVIOUS,
// PIPE_MAX_NODE_VELOCITY and the two flags. The inverts must differ by less
// than the length (refused at set-up).
void OPEN_CHANNEL_SOLVE(Model& model, const CurrentPipe& pipe, Real h_up, Real h_down, Real& q, Real dt);

}  // namespace q5
