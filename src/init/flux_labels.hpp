// Kinetic-flux labels: the fixed 45-character label of each of the 139
// process fluxes that the water-quality kinetics record, printed by the
// kinetic-flux output.
#pragma once

#include <string_view>

namespace q5 {

class Model;

inline constexpr int FLUX_LABEL_COUNT = 139;

// The label text of flux jf (1..139), without its padding blanks.
std::string_view kinetic_flux_label(int jf);

// Fills KINETIC_FLUX_LABELS (each text blank-padded to 45 characters) and the
// four named flux positions. Runs on every start; needs no input.
// Precondition: KINETIC_FLUX_LABELS exists with KINETIC_FLUX_COUNT entries.
void set_kinetic_flux_labels(Model& model);

}  // namespace q5
