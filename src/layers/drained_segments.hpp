// Water does not leave the grid when the upstream end of a branch moves
// downstream past segments too shallow to compute: what their cells hold
// joins the branch's new first segment. Works on JW and KT (the new surface
// layer) of the removal pass.
#pragma once

namespace q5 {
class Model;
}

namespace q5::layers {

// The water, heat and every active constituent's mass of the cells of the
// segments CUS(jb)..u-1 (layers KT..KB, and the cell KT of a segment whose
// bed lay in the merged layer) join the surface cell KT of segment u, before
// those cells are cleared: its temperature and concentrations become the
// mixture of both, and its water surface rises until the cell holds the
// added volume (rectangular layers through the widths of the layers the
// surface reaches, trapezoidal ones through their width profile), with the
// surface-cell geometry of u that follows. The kinetic rates of the cells
// mix by volume, so that the balances count this step's kinetic sources of
// the removed cells through u; their external sources of the step go to the
// integrated sources CMBRT(., jb). The branch's heat content and integrated
// masses keep their values otherwise: nothing left the grid.
void pour_drained_segments_into(Model& model, int jb, int u);

}  // namespace q5::layers
