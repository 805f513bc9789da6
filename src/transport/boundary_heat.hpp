// Heat that water brings into or takes out of the cells of one branch during
// the step: evaporation, precipitation, tributaries, the distributed
// tributary, withdrawals, the upstream inflow, the outlet structures and the
// head boundaries at both ends. Every source is advective: water that enters
// carries the temperature of its source, water that leaves the temperature of
// the cell it leaves. Rates (deg C m3/s) go to HEAT_SOURCE_SINK; the same
// amounts times DLT to the branch's cumulative heat terms (deg C m3), and the
// volumes (m3) to its flow-balance terms.
#pragma once

namespace q5 {

class Model;

// Branch BRANCH_INDEX of water body JW with surface layer KT, the step DLT.
// An internal head joins two branches of the same water body: the heat that
// crossed it in the previous accepted step reaches the head segment's column
// now. A head in another water body is refused by the set-up and stops the
// run here as an internal fault.
void boundary_heat(Model& model);

}  // namespace q5
