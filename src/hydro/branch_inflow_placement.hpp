// Placement of a branch's upstream inflow over the layers of its first face.
//
// A branch continuing another takes the feeding face's layer flows; an inflow
// placed by density enters from the first layer at least as dense as itself,
// half a cell volume per layer, upward to the surface and then downward; any
// other inflow is spread over the column in proportion to the layer areas.
#pragma once

namespace q5 {

class Model;

// For the current branch (JW, KT, BRANCH_INDEX, UPSTREAM_SEGMENT set), when
// UPSTREAM_INFLOW(JB); needs the new surface geometry of the branch.
// Writes BRANCH_INFLOW_LAYER_FRACTION(.,JB), BRANCH_INFLOW_TOP_LAYER(JB),
// BRANCH_INFLOW_BOTTOM_LAYER(JB) and U(KT..KB(IU),IU-1) (m/s).
void place_branch_inflow(Model& model);

}  // namespace q5
