// ACCUMULATE_NUTRIENT_BUDGET: the total phosphorus and nitrogen (kg) that the
// flows of the current branch carry into and out of its water body this
// step, added to the water body's running totals for the mass-balance file:
// tributaries, the distributed tributary, withdrawals, precipitation, the
// upstream inflow and the outlet structures. Negative tributary and
// distributed-tributary flows count as outflow. Head boundaries and the
// exchange with other water bodies are internal and add nothing.
#pragma once

namespace q5 {

class Model;

// Precondition: JW, BRANCH_INDEX, KT, UPSTREAM_SEGMENT, DOWNSTREAM_SEGMENT
// and DLT are set, and this step's flows are placed.
void ACCUMULATE_NUTRIENT_BUDGET(Model& model);

}  // namespace q5
