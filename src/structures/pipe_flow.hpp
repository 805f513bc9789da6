// COMPUTE_PIPE_FLOWS: the discharge of every pipe, averaged over the
// hydrodynamic step.
//
// A closed pipe (diameter 0), one whose end levels both stand no more than
// 1 mm over the higher invert, or one with less than 0.02 m of water over the
// invert at its high end carries nothing. Otherwise the pipe solver advances
// it in sub-steps of 0.8 dx over the largest node velocity (ten of DLT/10 in
// the first step of a fresh run; the last two share the remaining time) that
// together span DLT. Unless both ends stand over the crown, a low end whose
// depth is below the critical depth of the flow discharges freely: its level
// is held at invert + critical depth, renewed after each sub-step. The
// critical depth is always taken for at least 0.001 m3/s, so a sub-step
// without flow sets no level far above the crown.
//
// Guards: the sub-step is never shorter than DLT / MAX_PIPE_SUBSTEPS, so the
// count of sub-steps is bounded whatever the velocities; a discharge that is
// not finite is a fatal error (a line in "q5.err" naming the pipe) and the
// pipe carries nothing for the rest of the attempt.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

inline constexpr int MAX_PIPE_SUBSTEPS = 1000;

// Sets PIPE_DISCHARGE (m3/s, positive from inlet to outlet) of every pipe from
// the current ELWS, and PIPE_DISCHARGE_PREVIOUS and PIPE_NO_FLOW with it.
void COMPUTE_PIPE_FLOWS(Model& model);

// Copies the six arrays of the pipe solver's state into their saved copies,
// from which a repeated step starts again, and with them the solver's two
// flags and its largest node velocity: otherwise a first attempt rejected on
// the first step would leave the repeated attempt to continue from the
// never-computed (zero) depths, and any repeated attempt would take
// sub-steps of another length than a straight run.
void save_pipe_state(Model& model);

// Puts the saved copies back, all nine.
void restore_pipe_state(Model& model);

// The start of the pipe work of an attempt. In a new step it saves the state
// (save_pipe_state). In a repeated attempt of the same step (the same NIT),
// whose restore put the six arrays back, it puts back the two flags and the
// largest node velocity as well, so that the repeated attempt starts from
// exactly the state of the first.
void begin_pipe_attempt(Model& model);

}  // namespace q5
