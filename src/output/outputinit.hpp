// Output initialisation, once before the time loop: the distance of every
// segment along the grid, then every output file that the control file
// switches on is opened and headed (a fresh run), or reopened and positioned
// after the restart point (a restarted run, output_continuation.hpp).
//
// Order: per water body its snapshot, profile, spreadsheet, contour and
// kinetic-flux files (and the comma-separated kinetic-flux file), then the
// headings of its profile, spreadsheet and contour files; the time-series
// files; the ancillary layer and constituent files; "flowbal.opt";
// "massbal.opt"; "wl.opt"; the vector-plot file. A file that cannot be created ends
// the run here, before any step, with a message naming it.
#pragma once

#include "state/model.hpp"

namespace q5 {

void OUTPUTINIT(Model& model);

// SEGMENT_DISTANCE (m): a running sum through the branches of all water
// bodies in order. The first segment of a branch lies half its length beyond
// the sum so far (without adding it), each later one half the two lengths
// beyond its neighbour, and the downstream boundary segment a whole length of
// the last segment beyond it; the next branch continues from there.
void compute_segment_distances(Model& model);

}  // namespace q5
