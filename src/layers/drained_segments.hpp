// Water does not leave the grid when the upstream end of a branch moves
// downstream past segments too shallow to compute: what their cells hold
// spreads over the branch's remaining surface. Works on JW and KT (the new surface
// layer) of the removal pass.
#pragma once

#include <vector>

#include "core/array.hpp"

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

// Temperature (deg C) and active constituents' concentrations (g/m3, in the
// order of the active list) of the water at the surface of branch jb: the
// mixture of its surface cells KT over CUS(jb)..DS(jb) by their shares of
// the surface area. Water taken from every surface cell in proportion to its
// surface area carries these.
struct SurfaceWater {
  Real temperature = 0.0;
  std::vector<Real> concentrations;
};
SurfaceWater surface_water(const Model& model, int jb);

// The mirror of the spread: `volume` (m3) taken from the surface cells KT of
// the segments u..DS(jb), each giving its share of their surface area, their
// levels lowered until each cell holds its area less its share, with the
// surface-cell geometry and faces that follow. Concentrations and
// temperatures stay: each cell gives water of its own.
void take_water_over_branch_surface(Model& model, int jb, int u, Real volume);

}  // namespace q5::layers
