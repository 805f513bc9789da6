// The fields at the nodes of the plot grid, from the cell centres and faces
// of the model (the start-of-step levels T2, DO_CONCENTRATION, U,
// VERTICAL_VELOCITY).
//
// INTERCONST: temperature and dissolved oxygen into NODE_WQ (deg C, g/m3),
// interpolated between the neighbouring cell centres with weights inverse to
// the distances (half heights, half lengths); 0 above the surface.
// INTERFLOWF: the horizontal velocity from the faces and the vertical
// velocity from the cell bottoms into NODE_VELOCITY(., ., 1..2) (m/s, w
// positive down) by a cubic through four points (flat at a boundary), or by
// the averaging alternative; their rates of change into slices 3..4 (m/s2).
// Either may replace its fields by a null profile. Both visit the nodes in
// the order of the plot grid and stop the run when it differs from the
// grid's node list. Preconditions: the plot grid is built.
#pragma once

namespace q5 {
class Model;

void INTERCONST(Model& model);
void INTERFLOWF(Model& model);

}  // namespace q5
