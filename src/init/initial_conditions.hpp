// INITCOND: the initial state of every water body before the first time
// step: temperature, constituents (inorganic carbon from pH where the values
// are pH), epiphyton, macrophyte columns, the first-order sediment with its
// phosphorus, nitrogen and carbon, the standing biomass, the branch heat and
// mass sums, ice, the start values of vertical mixing, longitudinal
// dispersion and the altitude pressure factor.
//
// Each quantity comes from its control-file value per water body: 0 or more
// uniform, exactly -1 the vertical-profile file, below -1 the longitudinal-
// profile file. A quantity that takes part in the run with a value strictly
// between -1 and 0, and a standing-biomass stock asking for the vertical-
// profile file (which holds no such profile), would leave its cells unfilled:
// both are input errors naming the water body.
#pragma once

#include <vector>

namespace q5 {

class Model;

// Preconditions: the grid, the internal-weir layers and cell mask, the option
// and activity flags, the branch boundary types and the active lists are set.
// On a restarted run (RESTART_IN) only the width copy, the dispersion and the
// pressure factor (at the initial levels INITIAL_WATER_SURFACE_ELEVATION) are
// set, and no profile file is opened. Leaves JW and KT
// at the last water body and BRANCH_INDEX at its last branch.
// Throws InputError for a missing or malformed profile file and for the
// selections above.
void INITCOND(Model& model);

// The branch heat and constituent-mass sums of INITCOND formed anew from the
// cells as they are, for a grid rebuilt at other levels after the set-up.
// Writes BRANCH_HEAT_CONTENT_SUM (deg C m3, where the energy balance is on)
// and CMBRT (g) of the active constituents of every branch.
void resum_branch_heat_and_mass(Model& model);

// The cells the initial fields filled: per water body its surface layer, per
// segment its bottom layer, per branch its current upstream segment (layers
// KT .. KB of segments CUS .. DS).
struct FilledCells {
  std::vector<int> surface_layer, bottom_layer, first_segment;
};
FilledCells filled_cells(const Model& model);

// After the grid is rebuilt at other levels: every active cell below the
// bottom layer its segment had when the initial fields were set (a bed
// lowered to a deeper surface layer) takes the initial temperature and
// concentrations by the rule of its quantity's initial value. Writes T1, T2,
// CONCENTRATION_NONNEGATIVE, CONCENTRATION_NEW and CONCENTRATION there.
void fill_cells_opened_since(Model& model, const FilledCells& before);

}  // namespace q5
