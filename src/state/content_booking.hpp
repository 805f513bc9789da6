// Booking a change of the water's content that no transport or source
// carries: where the grid itself changes under concentrations that are kept
// (plants taking room, a water layer added under a sunken bed), the content
// of the cells is counted before and after the change, and the difference
// goes to the integrated sources of the mass balance, CMBRT (g), so that it
// still closes.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// CMBRT(jc, jb) += sign x the sum over the active segments CUS..DS of every
// branch jb, and over the layers from the water body's surface layer KT +
// `layers_below_surface` down to KB, of concentration(k, i, jc) x area(k, i)
// x DLX(i), for every active constituent jc.
void book_branch_contents(Model& model, const Array<Real, 3>& concentration, const Array<Real, 2>& area,
                          int layers_below_surface, Real sign);

}  // namespace q5
