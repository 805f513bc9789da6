// Branch boundary types: what lies at each end of every branch, from its two
// head-segment integers (0 no head, -1 external head, positive a segment of
// another branch, at the upstream end -s the outflow of the branch ending at
// segment s), the branch ranges and the slopes.
#pragma once

namespace q5 {

class Model;

// Sets the boundary flags of both ends of every branch, RECEIVING_BRANCH,
// DOWNSTREAM_HEAD_SEGMENT_CURRENT, rewrites UPSTREAM_HEAD_SEGMENT to its
// absolute value where a branch receives another branch's outflow, and per
// water body EXTERNAL_HEAD_PRESENT and WATER_BODY_HORIZONTAL. Preconditions:
// the state reset has cleared the join flags and set WATER_BODY_HORIZONTAL.
void set_branch_boundary_types(Model& model);

}  // namespace q5
