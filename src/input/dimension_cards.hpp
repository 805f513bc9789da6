// Cards #1-#5 of the control file: title, grid and structure counts,
// constituent group counts, schedule capacity and component switches.
#pragma once

namespace q5 {
class Model;

// Reads the title lines into TITLE_LINES(1..10) and the counts and switches
// of cards #2-#5 into GLOBAL. A negative count is refused with an input
// error naming the card and field (zero stays valid: it gives empty arrays),
// and so is a grid smaller than the least one the set-up can build: one water
// body, a branch in every water body, three segments in every branch (one
// between its two boundary segments), three layers (one between the boundary
// layers). A blank selective-withdrawal word becomes "     OFF".
void read_title_and_dimension_cards(Model& model);

}  // namespace q5
