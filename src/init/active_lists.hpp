// Active constituent and output lists: the index lists that the time loop
// walks instead of scanning the switch words, and the flags that say which
// inorganic-carbon columns hold pH.
#pragma once

namespace q5 {

class Model;

// With water quality only (without it every count stays 0 and every pH flag
// false): ACTIVE_CONSTITUENT_LIST, the per-branch inflow, distributed-tributary
// and precipitation lists, the per-tributary lists (a source's list follows
// its own switches, whatever the constituent's own word), the per-water-body
// derived-output and kinetic-flux lists (fluxes 121-139 always listed), and
// TIC_FROM_PH with the per-source pH flags. "      PH" counts as on for the
// inorganic-carbon constituent only. Precondition: the counts are 0.
void build_active_lists(Model& model);

}  // namespace q5
