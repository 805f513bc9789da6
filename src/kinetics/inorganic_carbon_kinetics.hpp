// TIC_KINETICS: the net source of total inorganic carbon (g C/m3/s) of every
// active cell of the current branch,
//   algal and epiphyton respiration - growth, organic-matter, sediment and
//   CBOD decay, macrophyte respiration - growth, zooplankton respiration and
//   methane oxidation (its negative loss),
// each group term in its kinetic-flux slot, and the carbon-dioxide exchange
// through the surface of every ice-free wet segment,
//   0.923 x transfer velocity x (C* - CO2) x surface width / surface-cell area,
// with C* = 0.286 exp(-0.0314 x T2 x pressure factor) (g C/m3).
// Stored in TIC_KINETIC_SOURCE; the exchange in CO2_GAS_EXCHANGE_FLUX.
#pragma once

namespace q5 {

class Model;

// Precondition: JW, KT, BRANCH_INDEX, UPSTREAM_SEGMENT and
// DOWNSTREAM_SEGMENT are set; the rates of the branch and the constituent
// kinetics of the update have run; CARBON_DIOXIDE is the previous
// speciation's. GAS_TRANSFER is called for a segment whose transfer velocity
// is exactly 0. A dry segment (KB < KT) gets no exchange. Leaves
// SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1.
void TIC_KINETICS(Model& model);

// ALKALINITY_KINETICS: the net alkalinity source (g CaCO3/m3/s) of the
// branch's cells from the nitrogen transformations, in equivalents per mole
// of nitrogen: +0.875 per ammonium released, +1.125 per nitrate taken up, -2
// per ammonium nitrified, +1 per nitrate denitrified or lost to the sediment
// and not kept there; 0 while ALKALINITY_KINETICS_ON is off. Stored in
// ALK_KINETIC_SOURCE. Leaves SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1.
void ALKALINITY_KINETICS(Model& model);

}  // namespace q5
