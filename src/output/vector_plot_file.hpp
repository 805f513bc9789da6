// The vector-plot file: one binary byte stream for the whole system, switched,
// named and scheduled by water body 1. The heading describes the grid once
// (dimensions, branch ranges, segment lengths and orientations, layer
// heights, cell widths, cell distances and layer-top elevations, a map of
// cell types, the active constituents); every due record holds the day, the
// surface elevations, both velocity components, the temperature and each
// active constituent over all cells. 4-byte integers and reals,
// little-endian, no record framing; a (layer, segment) field is written whole,
// layer index fastest. Cells outside the water read -9999.0.
#pragma once

#include "state/model.hpp"

namespace q5 {

// The value of a cell or segment outside the water.
inline constexpr Real VECTOR_MISSING = -9999.0;

// Cell types of the heading's map.
enum VectorCellType : Int {
  VECTOR_NO_WATER = 0,
  VECTOR_WATER = 1,
  VECTOR_WITHDRAWAL = 2,
  VECTOR_STRUCTURE = 4,
  VECTOR_TRIBUTARY = 5,
};

// Fills VECTOR_CELL_TYPE: structures from layer 2 down to the layer that
// holds their elevation, then withdrawals in the layer above the first layer
// from the bottom whose top reaches theirs (replacing what was there), then
// tributaries and water cells where nothing was marked.
void build_vector_cell_types(Model& model);

// Opens the file named for water body 1 and writes the heading.
void write_vector_plot_heading(Model& model);

// Creates the two record buffers (the first periodic output).
void create_vector_plot_buffers(Model& model);
// Releases them (the end of the run).
void release_vector_plot_buffers(Model& model);

// One due record.
void write_vector_plot_record(Model& model);

}  // namespace q5
