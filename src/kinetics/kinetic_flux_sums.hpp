// KINETIC_FLUX_SUMS: the mass (g) each flux selected for the flux output of
// the current water body moved in each of its active cells, accumulated over
// the accepted steps since that output last reset the sums. Rates held from
// the last kinetics update count on every step until the next update.
#pragma once

namespace q5 {

class Model;

// Precondition: JW and KT (its surface layer) are set. Adds DLT x rate x
// cell volume to KINETIC_FLUX_CELL_SUMS for the water body's listed fluxes in
// layers KT..KB(I) of segments CUS(JB)..DS(JB) of each of its branches;
// segments with KB < KT and every other cell and flux are left unchanged.
void KINETIC_FLUX_SUMS(Model& model);

}  // namespace q5
