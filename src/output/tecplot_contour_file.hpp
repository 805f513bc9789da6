// The contour file of a water body in the Tecplot form: a title and a
// variable list once, then on every due date one ordered zone in point
// layout over every branch of the water body from its current upstream
// segment to the boundary segment beyond its downstream end, followed by two
// text annotations with the date.
//
// Each column holds the surface point, one point per layer KT .. KMX - 1 and
// a bottom point right after layer KB, the values of layer KB again at the
// elevation of its bottom. Points below the bottom and the whole boundary
// column are dry: their values read -99.0 and their coordinates are those of
// the upstream neighbour. Values are written as stored, with the vertical
// velocity's sign reversed (positive upward).
#pragma once

#include "state/model.hpp"

namespace q5 {

void write_tecplot_contour_heading(Model& model, Int jw);
// Raises CONTOUR_TECPLOT_OUTPUT_COUNT(jw), the zone number of the annotations.
void write_tecplot_contour_zone(Model& model, Int jw);

}  // namespace q5
