// Water does not leave the grid when the upstream end of a branch moves
// downstream past segments too shallow to compute: what their cells hold
// spreads over the branch's remaining surface. Works on JW and KT (the new surface
// layer) of the removal pass.
#pragma once

namespace q5 {
class Model;
}

namespace q5::layers {

// The water, heat and every active constituent's mass of the cells of the
// segments CUS(jb)..u-1 (layers KT..KB, and the cell KT of a segment whose
// bed lay in the merged layer) spread, before those cells are cleared, over
// the surface cells KT of the segments u..DS(jb) that remain, each taking the
// share of its surface area (SURFACE_WIDTH x DLX) in the branch's: the
// branch's surface rises by the drained volume over its surface area, not
// one segment by all of it, which would send a surge down the branch. Each
// receiving cell's temperature and concentrations become the mixture of its
// water and its share; its water surface rises until the cell holds the
// added volume (rectangular layers through the widths of the layers the
// surface reaches, trapezoidal ones through their width profile), with the
// surface-cell geometry and faces that follow. The water stays in its branch,
// whose balances so stay closed. The kinetic rates mix by volume, so that the
// balances count this step's kinetic sources of the removed cells through the
// receiving ones; their external sources of the step go to the integrated
// sources CMBRT(., jb). The branch's heat content and integrated masses keep
// their values otherwise: nothing left the grid.
void spread_drained_segments(Model& model, int jb, int u);

}  // namespace q5::layers
