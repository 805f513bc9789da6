// DERIVED_CONSTITUENTS: the measures the outputs print that are formed from
// the constituents, in every active cell of the grid: organic carbon,
// nitrogen and phosphorus (dissolved, particulate, total), total Kjeldahl
// nitrogen, total nitrogen and phosphorus, net algal production per unit area
// (g/m2/day), chlorophyll a, total algae, oxygen as a percentage of
// saturation, total suspended solids and total oxygen demand; and the
// dissolved and particulate organic-matter totals of the kinetics work.
//
// Net production, chlorophyll, total algae, suspended solids and oxygen
// demand are 0 outside the active cells; the other measures keep there the
// value of the last step in which the cell was active. Inorganic solids,
// pH, the carbonate species and total dissolved gas are formed elsewhere.
#pragma once

namespace q5 {

class Model;

// Leaves JW and KT at the last water body and its surface layer and
// BRANCH_INDEX at the last branch.
void DERIVED_CONSTITUENTS(Model& model);

}  // namespace q5
