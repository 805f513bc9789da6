// The sections of "q5_selective.npt" that the blended selective withdrawal
// reads after the tower sections it shares with the plain variant: the
// blending header line, one line per group, the seven per-outlet lists
// (outlet numbers, float depths, minimum flows, priorities, minimum and
// maximum heads, maximum flows), each after two heading lines and one line
// per group; then the critical temperatures, ten water bodies a line.
//
// Bad input that would index past a table is a q5::InputError naming the
// file, line and field: a group outlet count outside 0..10 with blending
// off, a branch or outlet number outside its table, a count of towers and
// groups whose dynamic-file units (1009 + T + G) would reach the output
// units from 1950. With blending on, an outlet count below 2 or above 10 is
// the model's own error line in "q5.err", and the set-up ends there.
#pragma once

#include "io/card_reader.hpp"
#include "state/records/selective1mero.hpp"

namespace q5 {

class Model;

// "q5_selective.npt" in the blended layout, on NEXT_FILE_UNIT (not
// advanced): the tower sections, the blending sections, the copies of the
// outlets' elevations, the adjustments, the critical temperatures; the file
// is closed. Returns false when a group's outlet count ended the reading:
// the file is then closed too, and the saved elevations and the critical
// temperatures are created empty, so that the end of the run finds every
// array.
bool read_blended_selective_file(Model& model, SELECTIVE1MERO& s);

// The blending header line, the group lines and the per-outlet lists.
// Creates the group arrays, the step work lists of ten entries, the saved
// elevations and the control flags. Returns false when a group's outlet
// count ended the reading (the error is written and FATAL_ERROR set); the
// per-outlet lists are then not read.
bool read_blending_sections(Model& model, io::CardReader& cards, SELECTIVE1MERO& s);

// What the reading adjusts: the outlet types ("FLOAT" for a float depth
// above 0, else "FIXED"), minimum shares at most 1 (a negative minimum, a
// flow, stays), head limits and maximum flows at least 0, and the
// convergence tolerance (0 or less becomes 0.005; at most 0.1).
void adjust_blending_values(SELECTIVE1MERO& s);

// The checks of the configuration read, each offending case one line:
// with blending on, duplicate outlets within a group, an outlet in two
// groups whose windows overlap, priorities below -1 (errors), head limits
// that exclude each other and floating outlets shallower than their minimum
// head (warnings), with towers on as well an outlet in a group and a tower
// at once; with towers on, a tower outlet used twice in overlapping windows.
// Errors set FATAL_ERROR, warnings WARNING_WRITTEN; the checks all run.
void check_blending_configuration(Model& model, const SELECTIVE1MERO& s);

}  // namespace q5
