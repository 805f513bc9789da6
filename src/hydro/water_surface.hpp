// The implicit water surface of one branch.
//
// Volume balance of every segment with the surface slope taken at the new
// time level: the change of the surface area times the segment length equals
// the explicit net outflow plus DLT^2/2 g cos times the difference of the
// surface slopes of the two faces, weighted by area over density. One
// tridiagonal equation per segment in the deviations Z (m, positive
// downward from the top of layer KT), solved by elimination; the ghost
// segments take their values from the heads before and after the solution.
#pragma once

namespace q5 {

class Model;

// The layer holding a water surface at elevation `surface` of ghost segment
// `segment`: the first layer whose top lies at or below the surface, less
// one, not above layer 2 and not below the segment's bottom layer KB (nor
// the last layer of the grid).
int ghost_surface_layer(const Model& model, int segment, double surface);

// For the current branch (JW, KT, BRANCH_INDEX, UPSTREAM_SEGMENT,
// DOWNSTREAM_SEGMENT set): QIN of a branch continuing another branch (m3/s),
// the ghost deviations at heads, the equation and its solution.
// Writes QIN(JB), Z(IU-1..ID+1) (m), ELWS and KTI of internal-head ghost
// segments, the SURFACE_SYSTEM_ work vectors.
void solve_water_surface(Model& model);

}  // namespace q5
