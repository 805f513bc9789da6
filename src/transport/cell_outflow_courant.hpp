// The share of each cell's water that leaves it in the step, through all its
// faces and sinks together: the Courant number the ULTIMATE limiter holds each
// outflow face of the cell to.
//
// The limiter bounds a face so that the upwind cell, emptied through that one
// face, keeps between its far-upstream value and its own. A cell of a
// laterally averaged grid loses water through its downstream face, through a
// layer face and to its outlets at once: bounded face by face with each face's
// own Courant number, the allowances add up, and where a front lies across
// both directions the cell rises above every neighbour (or falls below). Held
// to the cell's whole outflow, the faces together keep it within its
// neighbours and its sources.
#pragma once

namespace q5 {

class Model;

// CELL_OUTFLOW_COURANT(K,I) = DLT x (the water leaving cell (K,I) through its
// two segment faces, its two layer faces and its sinks) / its volume, for
// the active cells of the current branch (UPSTREAM_SEGMENT ..
// DOWNSTREAM_SEGMENT, layers KT .. KB), from the step's velocities and the
// cells' areas at the start of the step.
void cell_outflow_courant_numbers(Model& model);

}  // namespace q5
