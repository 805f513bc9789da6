// The vertical mixing coefficients of a step attempt: the closure of every
// face of the current branch, then the viscosity at the faces and the
// diffusivity of the cells that the momentum and transport solutions use.
#pragma once

namespace q5 {

class Model;

// For the current branch (range F = BRANCH_LOOP_FIRST_SEGMENT .. L =
// BRANCH_LOOP_LAST_SEGMENT): stores F and L for the closures, calls
// CALCULATE_AZ for every face I = F..L-1, floors the viscosity (1.4e-6 m2/s)
// and diffusivity (1.4e-7 m2/s) at a shallow face over a deeper segment,
// moves the viscosity of the k-epsilon closure from the segment centres to
// the faces, closes the interfaces of internal weirs (viscosity 0), and
// forms CELL_VERTICAL_DIFFUSIVITY (m2/s) of the cells I = F..L, K = KT..KB(I)-1
// from the face diffusivities.
void branch_mixing_coefficients(Model& model);

// After every branch of the attempt: QUICKEST_VERTICAL_DIFFUSIVITY =
// min(0.01, CELL_VERTICAL_DIFFUSIVITY), then CELL_VERTICAL_DIFFUSIVITY = 1000
// m2/s where denser water lies above lighter (convective overturn), for the
// cells of every branch. Multipliers that act on the diffusivities of the
// grid as a whole (aeration) belong before this, once per attempt.
void finish_cell_diffusivities(Model& model);

}  // namespace q5
