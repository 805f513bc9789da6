// The room rooted plants take in the cells: porosity, narrowed widths and the
// cell geometry that follows them.
#pragma once

namespace q5 {

class Model;

// POROSITY: over every active segment CUS..DS of every branch,
//   porosity = (cell volume - sum over the groups of concentration x cell
//               volume / tissue density) / cell volume,
// the surface cell (KT, I) standing for all water from the surface down to
// the bottom of layer KT; then LAYER_WIDTH(K,I) := porosity x
// INITIAL_LAYER_WIDTH(K,I) for the wet layers KTI..KB (never cumulative), the
// boundary layers' widths, and the cell geometry of every branch derived
// again from the narrowed widths (narrowed_geometry.hpp); the new-level
// copies LAYER_AREA_NEW and BHR1 of the cells below the surface cell take the
// narrowed areas too, so that the narrowing lasts and leaves the
// concentrations as they are.
// The reference volumes POROSITY_CELL_VOLUME (m3: full layers below the
// surface, the surface cell as it is) are taken on a call while NIT = 0 and,
// on any call, for a cell that has none yet (a restarted run, a segment that
// has become active).
// Leaves per group the plant volumes (m3) MACROPHYTE_SURFACE_VOLUME of the
// surface column and MACROPHYTE_VOLUME of each cell, its surface cell
// included, for the drag of the plants. Writes CELL_POROSITY (1 outside the
// computed cells), SURFACE_CELL_VOLUME, BRANCH_SLOPE_COSINE and what the
// derived geometry writes. Uses JW, KT, BRANCH_INDEX, SEGMENT_INDEX,
// UPSTREAM_SEGMENT and DOWNSTREAM_SEGMENT as its loop variables.
// A porosity at or below 0, or not finite, is a fatal error of the run: its
// lines go to "q5.err" naming the cell and its plant volume, END_MESSAGE and
// FATAL_ERROR are set and the call returns false before any width changes.
bool POROSITY(Model& model);

// The narrowing before the first step: POROSITY. The balances' start sums
// are formed afterwards from the narrowed cells (the driver's part).
bool narrow_at_start_up(Model& model);

// The narrowing of an accepted step whose kinetics update is due, once the
// step is done and before the end-of-step update (the step's flows, its
// transport and its balances belong to the cells as they were): POROSITY,
// with the surface cell of every active segment then taking its narrowed
// area at the new level in LAYER_AREA_NEW(KT, I) (and CELL_VOLUME), as the
// cells below the surface take theirs. Every cell keeps its new
// concentrations and temperature, so the narrowing takes water, heat and
// content away with the room the plants fill (or gives them back): the
// content is booked in CMBRT and CMBRS (g), the heat in
// BRANCH_HEAT_CONTENT_SUM (deg C m3), and the water of every cell, the
// surface cell and those below it, held for the next volume balance
// (PENDING_NARROWING_VOLUME, m3). Left to the next step's surface geometry,
// the surface cells' water would reach the continuity as a flow through the
// faces and pile up in the branch's last segment, whose downstream face
// takes no such flow.
bool narrow_within_step(Model& model);

}  // namespace q5
