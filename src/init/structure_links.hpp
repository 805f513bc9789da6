// Structure links and outlet room.
//
// Every spillway, pipe, gate and pump draws from an upstream segment and
// releases into a downstream segment (0: the flow leaves the system). A
// lateral structure acts as a withdrawal (and a tributary when it releases
// into a segment); a structure at the downstream end of its branch ("    DOWN")
// becomes one more outlet of that branch, and the per-branch outlet tables get
// one more entry for each such structure.
#pragma once

namespace q5 {

class Model;

// Links each structure to the branches and water bodies of its segments,
// raises WITHDRAWALS_PRESENT and TRIBUTARIES_PRESENT for lateral structures,
// raises STRUCTURE_COUNT once per downstream-end structure, creates the
// outlet tables (STRUCTURE_COUNT, BRANCH_COUNT) from the control-file copies,
// which it releases, and the outflow tables of outlets and withdrawal slots.
//
// A structure whose upstream segment, or downstream segment other than 0,
// lies in no branch (or in a branch of no water body), and a downstream-end
// structure whose upstream segment is not the last segment of its branch, is
// refused: a line in "q5.err" names it and FATAL_ERROR ends the run in order.
// The tables are created all the same, without room for refused structures.
void link_structures(Model& model);

}  // namespace q5
