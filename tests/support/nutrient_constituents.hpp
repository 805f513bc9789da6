// Test support: the water quality of the generated cases that balance
// phosphorus and nitrogen: phosphate, ammonium and nitrate, the four
// organic-matter compartments at the water body's fixed P and N contents
// (their eight pools off), `algae` algal groups and oxygen, besides the
// dissolved solids; every branch inflow carries them at other
// concentrations. Total phosphorus is derived (so the mass balance keeps its
// "massbal.opt" rows); the sediment demand, the denitrification and the
// banks' nitrate uptake are 0. No generic constituents, suspended solids,
// CBOD or zooplankton groups.
#pragma once

#include <string>

#include "support/control_file_writer.hpp"

namespace q5::testing {

// Sets the constituents, their starting concentrations, the inflow switches
// and the coefficients on `writer` (its dims.algae := algae).
void nutrient_constituents(ControlFile& writer, int algae);

// The text of a branch inflow concentration file (comma-separated) for the
// constituents of nutrient_constituents.
std::string nutrient_inflow_concentrations(int algae);

}  // namespace q5::testing
