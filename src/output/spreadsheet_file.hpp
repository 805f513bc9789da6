// The spreadsheet file of a water body: a comma-separated companion of the
// profile file. Each due output writes, per quantity (temperature, the
// constituents shown, the derived constituents shown), one row per layer from
// the surface layer KT to the water body's deepest bottom layer: the quantity,
// the day, the depth of the layer centre at the downstream segment of the
// first branch, then per listed segment the elevation of the layer centre and
// the value. Cells below a segment's bottom read "    -99.00".
#pragma once

#include "state/model.hpp"

namespace q5 {

// The heading line; fills SPREADSHEET_SEGMENT_LABELS ("Seg_" + segment).
void write_spreadsheet_heading(Model& model, Int jw);

// The rows of one due output; raises WATER_BODY_MAX_BOTTOM_LAYER(jw) to the
// deepest bottom layer of the listed segments.
void write_spreadsheet_rows(Model& model, Int jw);

}  // namespace q5
