// The upstream end of a branch follows the surface. A branch computes only
// CUS(JB)..DS(JB); segments upstream of CUS are too shallow for the branch's
// minimum number of active layers and lie dry. Work on JW, KT (the new
// surface layer) and the branch jb, after the surface layer of the branch has
// changed.
#pragma once

namespace q5 {
class Model;
}

namespace q5::layers {

// Segments u..CUS(jb)-1 become computational (u < CUS): surface-cell
// geometry, velocities, heat, constituents, turbulence, epiphyton and
// macrophytes from the former first segment, their content added to the
// branch budgets; u-1 becomes the upstream boundary segment. Sets CUS(jb) and
// UPSTREAM_SEGMENT to u.
void add_upstream_segments(Model& model, int jb, int u);

// Segments CUS(jb)..u-1 fall dry (u > CUS): their water, heat and
// constituents join segment u (drained_segments.hpp), their plants leave the
// branch budget, their state is cleared, and u-1 becomes the upstream
// boundary segment. When u lies past DS(jb) no segment would be left: the error lines,
// FATAL_ERROR and END_MESSAGE, nothing else changed, and false is returned.
bool remove_upstream_segments(Model& model, int jb, int u);

}  // namespace q5::layers
