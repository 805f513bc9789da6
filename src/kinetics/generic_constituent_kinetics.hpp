// GENERIC_CONSTITUENT_KINETICS: the kinetic source (g/m3/s) of generic
// constituent JG in every active cell of the current branch, from its seven
// coefficients:
//   settling or rising - A (zero-order + first-order x C) - mean light x rate x C,
// with A = theta^(T - 20) (theta 0: no correction), and the exchange with the
// air through the surface of every ice-free segment,
//   transfer velocity x factor x (equilibrium - C) x surface width / area.
// An equilibrium of exactly -1.0 marks total dissolved gas: its equilibrium
// is the nitrogen saturation, and TDG_PERCENT ("TDG(%)") of the column is
//   100 x (0.21 DO / O2 saturation + 0.79 C / N2 saturation).
// With the sediment component on, a constituent linked to H2S or CH4 decays
// only with oxygen and escapes to the air; sulfate gains the oxidised sulfide;
// Fe(II)/FeOOH and Mn(II)/MnO2 oxidise, are reduced and settle by the
// component's constants instead of the generic coefficients.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Precondition: JW, KT, BRANCH_INDEX, UPSTREAM_SEGMENT and
// DOWNSTREAM_SEGMENT are set; 1 <= jg <= GENERIC_CONSTITUENT_COUNT; every
// species link lies in 0..GENERIC_CONSTITUENT_COUNT (0: unlinked; a partner
// that is unlinked counts as concentration 0). A dry segment (KB < KT) gets
// neither cells nor surface exchange. Leaves SEGMENT_INDEX at
// DOWNSTREAM_SEGMENT + 1.
void GENERIC_CONSTITUENT_KINETICS(Model& model, int jg);

}  // namespace q5
