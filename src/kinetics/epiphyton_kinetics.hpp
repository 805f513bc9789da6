// EPIPHYTON_KINETICS: one epiphyton group on the wetted bed and sides of
// every active cell of the current branch, on every water-quality step.
//
// Per cell, from the surface down: light limitation over the layer at the
// previous thickness H1 (the shared light curve of light_limitation.hpp),
// phosphorus, nitrogen and silica limitation wherever a half-saturation is
// not 0, growth limited by the least of them, by crowding
// (1 - B / (half-saturation + B)) and by what the dissolved phosphate and
// nitrogen of the cell can feed in one step, then respiration, mortality,
// excretion and burial; the areal biomass B (g/m2) takes one explicit step of
// DLT and never falls below 0. The cell mass (g) is B over the colonised
// area DLX x (bed strip + 2 x H1), the concentration (g/m3) that mass over
// the cell volume. Rates 1/s.
#pragma once

namespace q5 {

class Model;

// Precondition: JW, KT, UPSTREAM_SEGMENT and DOWNSTREAM_SEGMENT are set;
// TEMPERATURE_RATE_MULTIPLIERS and KINETIC_RATES have run for the branch at
// the last kinetics update. `je` is the 1-based epiphyton group. Writes the
// group's limitation and rate planes, EPIPHYTON_AREAL_BIOMASS,
// EPIPHYTON_CELL_MASS and EPIPHYTON_CONCENTRATION of the active cells.
// Leaves SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT for an
// empty range).
void EPIPHYTON_KINETICS(Model& model, int je);

}  // namespace q5
