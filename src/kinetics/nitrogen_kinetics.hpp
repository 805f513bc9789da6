// The kinetic sources (g/m3/s) of the two dissolved inorganic nitrogen
// species in every active cell of the current branch. Ammonium takes the
// nutrient family's terms with nitrogen contents, its algal and epiphyton
// uptake being the ammonium share PN of each group's nitrogen uptake, and
// loses what is nitrified. Nitrate gains what is nitrified, supplies the rest
// of the uptake, 1 - PN, and loses to denitrification and to the bed.
#pragma once

namespace q5 {

class Model;

// Both: precondition JW, KT, UPSTREAM_SEGMENT and DOWNSTREAM_SEGMENT set and
// KINETIC_RATES run for the branch; SEGMENT_INDEX is left at
// DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT for an empty range).

// Writes the ammonium flux slots 16-26, 102 and 103, NH4_CBOD_SOURCE,
// NH4_ZOOPLANKTON_SOURCE and NH4_KINETIC_SOURCE (outright); with zooplankton
// ZOOPLANKTON_INDEX is left one past the last group.
void AMMONIUM_KINETICS(Model& model);

// Writes the nitrate flux slots 28-30 and NO3_KINETIC_SOURCE (outright).
void NITRATE_KINETICS(Model& model);

}  // namespace q5
