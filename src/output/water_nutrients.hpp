// The phosphorus and nitrogen a cell's water holds at the end of the step,
// for the nutrient inventory of the mass balance.
#pragma once

#include "state/model.hpp"

namespace q5 {

struct CellNutrients {
  Real phosphorus = 0.0;  // g/m3
  Real nitrogen = 0.0;    // g/m3
};

// Total phosphorus and nitrogen of cell (k, i) of water body jw, summed as
// the derived totals are (phosphate, ammonium and nitrate, the organic matter
// with its nutrient pools or its fixed contents, the CBOD groups' pools, the
// algae and the zooplankton), but from the concentrations the step has just
// transported. The derived totals are made from the copy of the start of the
// step with negative values set to 0, so an inventory summed from them would
// lag the booked loads by a step and count a negative concentration as 0.
CellNutrients water_nutrients(const Model& model, Int jw, Int k, Int i);

}  // namespace q5
