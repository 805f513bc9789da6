// Units of the output files, handed out from NEXT_FILE_UNIT after the
// bathymetry and standing-biomass files and before "graph.npt" is read.
#pragma once

namespace q5 {
class Model;

// Creates TIME_SERIES_OUTPUT_UNITS, WITHDRAWAL_OUTPUT_UNITS and
// OUTLET_OUTPUT_UNITS, then hands out, one unit each and in this order: the
// seven per-water-body output files (all water bodies' snapshot units first,
// then all profile units, ...), every time-series file, four files per
// withdrawal-output segment, and, with the ancillary control file, every
// location's layer file and then every location's constituent file.
// OUTLET_OUTPUT_UNITS has one row per outlet that the withdrawal output will
// write (see count_withdrawal_outlets); the output set-up fills it.
void hand_out_output_units(Model& model);

// The outlets that draw from the withdrawal-output segments, counted by the
// outlet walk of the withdrawal output (state/outlet_walk.hpp): for every
// listed segment s, every structure of every branch ending at s, and every
// withdrawal, spillway, pump, pipe and gate whose upstream segment is s.
// Preconditions: cards #6-#118 read.
int count_withdrawal_outlets(const Model& model);

}  // namespace q5
