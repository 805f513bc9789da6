// Net source of every zooplankton group, g/m3/s in every active cell of the
// current branch: (ingestion x assimilation efficiency - respiration -
// mortality) x biomass, less what predator groups eat of it (the group's row
// of ZOOPLANKTON_PREDATION over all predators), from the rates the zooplankton
// stage of KINETIC_RATES left. Called once per active zooplankton
// constituent, every call computing all groups alike. Leaves ZOOPLANKTON_INDEX
// at the group count + 1 and SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1.
#pragma once

namespace q5 {

class Model;

void ZOOPLANKTON_KINETICS(Model& model);

}  // namespace q5
