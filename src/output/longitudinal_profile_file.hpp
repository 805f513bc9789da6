// A longitudinal profile file: a comma-separated table of the surface layer
// along every active segment of the whole grid for one day, "ProfLongJD" +
// the whole day + ".opt". Water-surface elevation, flow and temperature, and
// with water quality the concentrations of the active constituents and the
// derived constituents of water body 1's list, scaled by their multipliers.
// Two outputs of the same whole day write the same name: the later replaces
// the earlier. The file is opened on the first unit not handed out, written
// and closed at once.
#pragma once

#include "state/model.hpp"

namespace q5 {

void write_longitudinal_profile_file(Model& model);

}  // namespace q5
