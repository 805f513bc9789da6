// Continuity of one branch: face flows that close the volume balance of
// every segment, the flow error, the head-boundary layer flows and the
// vertical velocities.
//
// Sweeping from the branch end whose flow is known, the flow through each
// face must equal the flow through the previous face less the growth of the
// surface cell's volume plus the lateral sources of the segment in between;
// every open layer of the face is corrected by the same velocity to carry
// it. The vertical velocity of each cell below the surface cell closes that
// cell's own balance from the bottom up.
#pragma once

namespace q5 {

class Model;

// For the current branch (JW, KT, BRANCH_INDEX, UPSTREAM_SEGMENT,
// DOWNSTREAM_SEGMENT set), after its velocities.
// Writes Q, QC (m3/s), QERR (%), SEGMENT_LATERAL_FLOW (m3/s), U (m/s),
// UPSTREAM_HEAD_LAYER_FLOW, DOWNSTREAM_HEAD_LAYER_FLOW (m3/s) and
// VERTICAL_VELOCITY (m/s, positive downward).
void close_continuity(Model& model);

}  // namespace q5
