// The first-order sediment: four compartments per cell (organic matter and
// its phosphorus, nitrogen and carbon, g/m3 of cell volume) that gather what
// settles onto the part of the cell lying over the bed, pass material down
// the sloping bank to the cell below, and lose the decay and burial fluxes
// that KINETIC_RATES formed at its last update.
//
// Per cell (K, I) of the current branch, top down, F = SEDIMENT_CONTACT_FACTOR
// (1/m, the plan area over the bed per unit volume: B/BH in the bottom cell,
// (1 - B(K+1)/B(K)) B(K)/BH(K) above it):
//   sources = F x (sinking algae, CBOD and particulate organic matter)
//             + epiphyton (burial for organic matter, the particulate share
//               of mortality for the nutrients and carbon)
//   net     = Tin - Tout, Tout = (1 - B(K+1)/B(K)) B(K+1) x downslope rate x S / BH(K),
//             carried on as Tin of the cell below (0 into the top, 0 out of the bottom)
//   S      := max(0, S + DLT (sources + net [+ nitrate uptake] - decay - burial))
// Rising groups (negative velocities) and inactive groups give nothing.
// With TESK_ACTIVE the bottom cell is the diagenesis component's: S is left
// as it is and the phosphorus, nitrogen and carbon members hand net + sources
// to it through slots 130, 129 and 128.
//
// Fluxes (g/m3/s, KINETIC_FLUX slots): algal 70/85/90/95, epiphyton -/88/93/98,
// CBOD 111-114, particulate organic matter 71/86/91/96, net 72/87/92/97,
// nitrate uptake 99; SEDIMENT_P_INFLUX and SEDIMENT_N_INFLUX hold DLT x sources
// (g/m3) of the step for the balances.
//
// Precondition: JW, KT, UPSTREAM_SEGMENT, DOWNSTREAM_SEGMENT set; the organic
// member runs first (it fills SEDIMENT_CONTACT_FACTOR). Segments with KB < KT
// are skipped after their accumulated slots are cleared. Each leaves
// SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT for an empty range).
#pragma once

namespace q5 {

class Model;

void SEDIMENT_KINETICS(Model& model);
void SEDIMENT_P_KINETICS(Model& model);
void SEDIMENT_N_KINETICS(Model& model);
void SEDIMENT_C_KINETICS(Model& model);

// RECORD_BED_SETTLING: with the first-order sediment off, what settles from
// the water onto the bed still leaves it. For every cell of the current
// branch, SEDIMENT_P_INFLUX and SEDIMENT_N_INFLUX := DLT x the phosphorus and
// nitrogen of the algae, CBOD and particulate organic matter settling onto
// the cell's bed (g/m3), as the sediment would gather them, for the balances.
// Precondition: JW, KT, UPSTREAM_SEGMENT, DOWNSTREAM_SEGMENT set.
void RECORD_BED_SETTLING(Model& model);

}  // namespace q5
