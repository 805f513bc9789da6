// The bathymetry file of every water body, and the first copies of the layer
// heights and widths that the grid set-up starts from.
#pragma once

namespace q5 {
class Model;

// Reads BATHYMETRY_FILE_NAME(JW) on BATHYMETRY_FILE_UNIT(JW) for every water
// body: segment lengths DLX (m), initial water-surface elevations ELWS (m),
// orientations SEGMENT_ORIENTATION (rad), BOTTOM_FRICTION, LAYER_HEIGHT (m,
// top layer first) and LAYER_WIDTH (m), in the fixed form (ten 8-column
// fields a line, two header lines before every block, one width block per
// segment) or, when line 1 begins with "$", the comma form (labelled lists,
// then one list per layer: height and the widths of every segment). Then
// H2 and H1 (the water body's height column at every segment of its range),
// SURFACE_WIDTH and INITIAL_LEVEL_WIDTH (copies of LAYER_WIDTH).
// Preconditions: the control file has been read (branch ranges, file names);
// the file units are handed out. A range outside the grid, a missing file, a
// field that is not a number, an early end, a layer height not above 0 and a
// length not above 0 of a segment between a branch's boundary segments are
// input errors naming the file, the line, the block and the value.
void read_bathymetry_files(Model& model);

}  // namespace q5
