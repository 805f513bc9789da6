// Growth, loss and upward spread of one macrophyte group in the columns of
// the current branch, on every water-quality step.
#pragma once

namespace q5 {

class Model;

// MACROPHYTE_KINETICS: for group m over segments UPSTREAM_SEGMENT..
// DOWNSTREAM_SEGMENT of the branch BRANCH_INDEX of water body JW (surface
// layer KT), with the rates of the last kinetics update:
//   1. each surface element (columns J0..KB of layer KT) gains
//      C (growth - mortality - respiration) over the step on its wet volume,
//      growth 0 above the maximum concentration; an element whose loss
//      exceeds its mass is emptied exactly;
//   2. each element below does the same, except that the growth of an
//      element whose column has passed the upward-growth threshold while the
//      element above has not goes to the element above;
//   3. element concentrations (g/m3; 0 in a column of no width) and the cell
//      concentrations MACROPHYTE_CONCENTRATION (all elements' mass over their
//      volume, 0 in a cell without column volume);
//   4. MACROPHYTE_CUMULATIVE_CONCENTRATION of every element, summed over the
//      groups simulated in the water body.
// Writes MACROPHYTE_COLUMN_MASS (g), MACROPHYTE_SOURCE_SINK (g/m3/s),
// MACROPHYTE_GROWTH_RATE of elements above the maximum, and the
// concentrations. Leaves SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1.
void MACROPHYTE_KINETICS(Model& model, int m);

}  // namespace q5
