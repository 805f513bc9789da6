// The contour file of a water body, in one of two forms chosen by its
// Tecplot word: the classic form, a grid description followed on every due
// date by labelled blocks of values per branch and segment (this file), or a
// Tecplot zone per date (tecplot_contour_file.hpp).
//
// Classic blocks: the label right-justified in 38 columns on its own line,
// then the values nine to a line; a block without values is its label line
// and an empty line. A reader finds the length of every block from the
// heading's branch ranges and bottom layers and the record's KT and CUS lines.
#pragma once

#include "state/model.hpp"

namespace q5 {

// The heading of the form chosen for jw.
void write_contour_heading(Model& model, Int jw);
// One due record of the form chosen for jw.
void write_contour_record(Model& model, Int jw);

// The classic form.
void write_classic_contour_heading(Model& model, Int jw);
void write_classic_contour_record(Model& model, Int jw);

}  // namespace q5
