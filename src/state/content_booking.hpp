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
// x DLX(i), for every active constituent jc. CMBRS(jc, jb), the content the
// last mass balance found in the cells (g), takes the same sum, so that the
// two printed sums still meet when the change falls after the balance.
void book_branch_contents(Model& model, const Array<Real, 3>& concentration, const Array<Real, 2>& area,
                          int layers_below_surface, Real sign);

// The same for heat: BRANCH_HEAT_CONTENT_SUM(jb) (deg C m3), the start of the
// integrated heat of the energy balance, += sign x the sum over the cells
// KT..KB of the segments CUS..DS of temperature(k, i) x area(k, i) x DLX(i),
// on the branches of every water body whose energy balance is on.
void book_branch_heat(Model& model, const Array<Real, 2>& temperature, const Array<Real, 2>& area, Real sign);

// The water (m3) of the cells below the surface layer, KT+1..KB of the
// segments CUS..DS of branch jb, at the given areas.
Real water_below_surface(const Model& model, int jw, int jb, const Array<Real, 2>& area);

}  // namespace q5
