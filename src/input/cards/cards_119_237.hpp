// Cards #119-#237 of the control file: water-quality switches, constituent
// names and switches, derived-constituent and kinetic-flux tables, initial
// concentrations, inflow constituent switches, every kinetic coefficient and
// the file names; the control file is closed after the last card.
#pragma once

namespace q5 {
class Model;

// Reads cards #119-#237 from the control file on CONTROL_FILE_UNIT, which
// must stand just after card #118, into the shared arrays, then closes the
// file (it stays on disk).
// Preconditions: the counts and the constituent layout are set and every
// shared array exists (create_shared_arrays). A malformed field, an early end
// of the file or a kinetics update interval below 1 raises q5::InputError
// naming the file, line, card and field.
void read_cards_119_237(Model& model);

}  // namespace q5
