// DISSOLVED_OXYGEN_KINETICS: the net oxygen source or sink (g O2/m3/s) of
// every active cell of the current branch, each process in its own
// kinetic-flux slot: production by algae, epiphyton and macrophytes; uptake
// by their respiration, by CBOD, organic-matter and sediment decay
// (standing biomass with its file), nitrification, sediment oxygen demand
// and zooplankton respiration; the oxidation of reduced species; and
// reaeration through the surface of every ice-free segment,
//   (saturation - DO) x transfer velocity x surface width / surface-cell area,
// with the transfer velocity from GAS_TRANSFER. Stored in DO_KINETIC_SOURCE.
#pragma once

namespace q5 {

class Model;

// Precondition: JW, KT, BRANCH_INDEX, UPSTREAM_SEGMENT and
// DOWNSTREAM_SEGMENT are set; the rates of the branch and the other
// kinetics of the update have run. A segment with KB < KT gets a surface
// source of 0 and no exchange with the air (its dry face has no transfer
// velocity). Leaves SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT
// for an empty range) and, with zooplankton, ZOOPLANKTON_INDEX at
// ZOOPLANKTON_GROUP_COUNT + 1.
void DISSOLVED_OXYGEN_KINETICS(Model& model);

}  // namespace q5
