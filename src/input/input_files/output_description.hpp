// The output-description file "graph.npt": names, units, formats and
// multipliers of every quantity the output writers print.
#pragma once

#include "core/text.hpp"

namespace q5 {
class Model;

// The texts the writers put into column headers, cut from one constituent
// name of "graph.npt" ("name, units" in 43 characters).
struct ConstituentNameParts {
  Text<6> piece;         // the units text after ", " up to one column past its first blank
  Text<6> units;         // the piece, or "g/m^3" when it begins with "mg"
  Text<4> mass_units;    // "g" when the units begin with "g/" or "mg", else blank
  Text<19> short_name;   // the name before the comma
  Text<43> column_name;  // the short name with blanks of the full name turned into "_"
};
ConstituentNameParts cut_constituent_name(const Text<43>& name);

// Column name of a derived constituent: the name before its comma (at least
// four characters), blanks turned into "_".
Text<43> derived_column_name(const Text<43>& name);

// Reads "graph.npt" on GRAPH_FILE_UNIT: three skipped lines, one line per
// hydrodynamic quantity, two skipped, one per constituent, two skipped, one
// per derived constituent except the built-in "TDG(%)" entry (columns 1-43
// name, 45-53 format, 54-61 multiplier, 62-69 and 70-77 two numbers, 78-85
// a word). Adds the "TDG(%)" entry, cuts the short names, column names and
// units, and left-adjusts the hydrodynamic formats. Every format is parsed
// once here: one the output writers could not use is an input error naming
// the line. Preconditions: the shared arrays exist; GRAPH_FILE_UNIT is set.
void read_output_description_file(Model& model);

}  // namespace q5
