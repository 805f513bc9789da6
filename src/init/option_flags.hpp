// Option flags: every option word of the control file turned into its logical
// flag, once per run, at set-up.
//
// An option word is 8 characters with the keyword right-justified; a flag is
// true only when its word equals the keyword in all 8 characters (a
// left-justified or lower-case word matches nothing). The lateral flags of the
// structures are the exception: true for every word but "    DOWN".
#pragma once

namespace q5 {

class Model;

// Presence flags from the counts, the per-water-body, per-item, branch,
// structure and scalar flags of the option words, LEAP_YEAR, RUN_FINISHED
// (JDAY > END_DAY, strictly), KINETICS_UPDATE_DUE (with water quality, when
// NIT is a multiple of WQ_UPDATE_INTERVAL), the particle extinction
// zeroed where the extinction comes from a file, and the output flags that
// exist only with water quality. Preconditions: the control input is stored,
// JDAY is set, and the state reset has cleared the water-quality output flags.
void set_option_flags(Model& model);

// Turbulence flags of the first k-epsilon closure per water body: wall
// production and computed roughness when their coefficients are positive.
void set_turbulence_flags(Model& model);

}  // namespace q5
