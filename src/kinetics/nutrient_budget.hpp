// ACCUMULATE_NUTRIENT_BUDGET: the total phosphorus and nitrogen (kg) that the
// flows of the current branch carry into and out of its water body this
// step, added to the water body's running totals for the mass-balance file:
// tributaries, the distributed tributary, withdrawals, precipitation, the
// upstream inflow and the outlet structures, each counted as the water
// body's inventory counts its water (nutrient_totals) and from the
// concentrations the constituent sources take. Negative tributary and
// distributed-tributary flows count as outflow. What crosses a head boundary
// into or out of the grid, or a join with another water body, goes to the
// inflow column when it enters the water body and to the outflow column when
// it leaves: the branch's own ends at a head, a branch continuing the end of
// another water body's branch, and the head segments of this branch at which
// another water body's branches begin or end (what they take or give there,
// which is what passed their end in the last accepted step). A head boundary
// inside the water body is internal and adds nothing. Also the branch's
// cells' sediment release of the step (the first-order sediment's and the
// standing biomass's decay, the zero-order demand) and the phosphate sorbed
// to solids and iron that settles out of them onto the bed.
#pragma once

namespace q5 {

class Model;

// Precondition: JW, BRANCH_INDEX, KT, UPSTREAM_SEGMENT, DOWNSTREAM_SEGMENT
// and DLT are set, and this step's flows and constituent sources are placed.
void ACCUMULATE_NUTRIENT_BUDGET(Model& model);

}  // namespace q5
