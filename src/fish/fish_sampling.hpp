// Sampling the fish as a field crew would: virtual gillnets, vertical
// rectangles across a branch at a fixed distance along it, catch and hold
// every fish whose path crosses them while they are set; hydroacoustic
// survey boxes travel down the branch at their speed and record the depth of
// every fish inside them or passed by their edges.
//
// Both tests measure a fish in its start cell (K = FKMP, I = FIMP) on the
// node grid: x = FXLOC + NODE_POSITION(K, I, 1) along the branch, y = FYLOC -
// B(K, I)/2 from the centreline, z = NODE_POSITION(K, I, 2) -
// NODE_POSITION(KTWBF, I, 2) - FZLOC from the top of the surface layer
// (negative down). The start of the sub-step is the PREVIOUS_ position, its
// end the moved one. A net or box samples the fish of every branch at its
// distance along the branch; its branch serves only the plot outlines.
#pragma once

#include "core/array.hpp"

namespace q5 {
class Model;

// A point of the sampling frame (m).
struct SamplingPoint {
  Real x, y, z;
};
// The current fish at the start and at the end of its sub-step.
SamplingPoint sub_step_start(const Model& model);
SamplingPoint sub_step_end(const Model& model);

// Every fish call: the nets set inside their windows, the survey boxes
// running inside theirs and moved by their speed over the time since the
// fish last moved (SURVEY_BOX_POSITION keeps the edges before the move).
void open_and_close_windows(Model& model);

// The last sub-step of a call, for the current fish after its move: the
// gillnets hold, let go or catch it (a caught fish is placed at the crossing
// point, where its temperature and oxygen are recorded) ...
void gillnet_test(Model& model);
// ... then every running survey box records it when an edge passed it
// (at its mean depth over the sub-step) or it ends inside the box.
void survey_test(Model& model);

}  // namespace q5
