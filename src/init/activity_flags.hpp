// Constituent activity flags: which processes and groups of the water-quality
// model take part in the run, from the constituent switches of the control
// file. With water quality off every flag is false.
#pragma once

namespace q5 {

class Model;

// DISSOLVED_OXYGEN_ON, ZOOPLANKTON_ACTIVE (the first zooplankton group decides
// for all), FRESH_WATER and SALT_WATER per water body, and, with water
// quality only, SUSPENDED_SOLIDS_DENSITY_ON, WQ_CONSTITUENTS_ACTIVE, the algal
// and CBOD group flags, ALGAL_LIMITATION_OUTPUT_ON and the nutrient flags.
// A switch is on when it is "      ON"; inorganic carbon also counts as
// active with "      PH" where noted. Preconditions: the constituent layout
// and CONSTITUENT_SWITCH are set; the state reset has run.
void set_constituent_activity_flags(Model& model);

}  // namespace q5
