/*
 * Numbers the constituents in one unbroken sequence, each block starting where the one before it
 * ends, and then derives slot totals and array extents from the counts. The group counts must be
 * set beforehand, since every index follows from them. It should run once per model, because the
 * last step increments a count in place and a second call would add another.
 */
#include "state/constituent_layout.hpp"

#include <algorithm>

#include "state/model.hpp"

namespace q5 {

void lay_out_constituents(Model& model) {
  auto& g = model.global;
  const Int G = g.GENERIC_CONSTITUENT_COUNT;
  const Int S = g.SUSPENDED_SOLIDS_COUNT;
  const Int A = g.ALGAL_GROUP_COUNT;
  const Int C = g.CBOD_GROUP_COUNT;
  const Int Z = g.ZOOPLANKTON_GROUP_COUNT;

  // Dissolved solids, the generic constituents and the suspended-solids groups.
  g.DISSOLVED_SOLIDS_CONSTITUENT_INDEX = 1;
  g.GENERIC_CONSTITUENT_FIRST = 2;
  g.GENERIC_CONSTITUENT_LAST = G + 1;
  // With G = 3 and S = 2 the generic constituents take 2..4 and the solids 5..6. With no group,
  // the last index falls one below the first, so a loop over the block does nothing.
  g.SUSPENDED_SOLIDS_CONSTITUENT_FIRST = G + 2;
  g.SUSPENDED_SOLIDS_CONSTITUENT_LAST = G + S + 1;

  // The ten fixed nutrient and organic-matter slots.
  g.PO4_CONSTITUENT_INDEX = G + S + 2;
  g.NH4_CONSTITUENT_INDEX = G + S + 3;
  g.NO3_CONSTITUENT_INDEX = G + S + 4;
  g.DSI_CONSTITUENT_INDEX = G + S + 5;
  g.PBSI_CONSTITUENT_INDEX = G + S + 6;
  g.FE_CONSTITUENT_INDEX = G + S + 7;
  g.LDOM_CONSTITUENT_INDEX = G + S + 8;
  g.RDOM_CONSTITUENT_INDEX = G + S + 9;
  g.LPOM_CONSTITUENT_INDEX = G + S + 10;
  g.RPOM_CONSTITUENT_INDEX = G + S + 11;

  // CBOD, CBOD-P and CBOD-N blocks, each C long.
  const Int B = G + S + 12;
  // Continuing with G = 3 and S = 2, B is 17; two CBOD groups then take 17..18, their phosphorus
  // 19..20 and their nitrogen 21..22.
  g.CBOD_BLOCK_START = B;
  g.CBOD_CONSTITUENT_LAST = B + C - 1;
  g.CBOD_P_CONSTITUENT_FIRST = B + C;
  g.CBOD_P_CONSTITUENT_LAST = B + 2 * C - 1;
  g.CBOD_N_CONSTITUENT_FIRST = B + 2 * C;
  g.CBOD_N_CONSTITUENT_LAST = B + 3 * C - 1;
  if (C >= 1) {
    g.CBOD_CONSTITUENT_INDEX.create(C);
    g.CBOD_P_CONSTITUENT_INDEX.create(C);
    g.CBOD_N_CONSTITUENT_INDEX.create(C);
    for (Int j = 1; j <= C; ++j) g.CBOD_CONSTITUENT_INDEX(j) = B + j - 1;
    for (Int j = 1; j <= C; ++j) g.CBOD_P_CONSTITUENT_INDEX(j) = B + C + j - 1;
    for (Int j = 1; j <= C; ++j) g.CBOD_N_CONSTITUENT_INDEX(j) = B + 2 * C + j - 1;
  }

  // Algae, oxygen, inorganic carbon, alkalinity, zooplankton.
  g.ALGAE_CONSTITUENT_FIRST = B + 3 * C;
  g.ALGAE_CONSTITUENT_LAST = B + 3 * C + A - 1;
  // With no algae L is the slot just before the block, so oxygen moves up and leaves no gap.
  const Int L = g.ALGAE_CONSTITUENT_LAST;
  g.DO_CONSTITUENT_INDEX = L + 1;
  g.TIC_CONSTITUENT_INDEX = L + 2;
  g.ALK_CONSTITUENT_INDEX = L + 3;
  g.ZOOPLANKTON_CONSTITUENT_FIRST = L + 4;
  g.ZOOPLANKTON_CONSTITUENT_LAST = L + 3 + Z;

  // Organic phosphorus and nitrogen pools.
  const Int Q = g.ZOOPLANKTON_CONSTITUENT_LAST;
  // The eight pools close the sequence, so the last one is also the constituent count. With G = 3,
  // S = 2, C = 2, A = 1 and Z = 1, Q is 27 and the count 35.
  g.LDOM_P_CONSTITUENT_INDEX = Q + 1;
  g.RDOM_P_CONSTITUENT_INDEX = Q + 2;
  g.LPOM_P_CONSTITUENT_INDEX = Q + 3;
  g.RPOM_P_CONSTITUENT_INDEX = Q + 4;
  g.LDOM_N_CONSTITUENT_INDEX = Q + 5;
  g.RDOM_N_CONSTITUENT_INDEX = Q + 6;
  g.LPOM_N_CONSTITUENT_INDEX = Q + 7;
  g.RPOM_N_CONSTITUENT_INDEX = Q + 8;
  g.CONSTITUENT_COUNT = g.RPOM_N_CONSTITUENT_INDEX;

  // Slot totals: the structures add their inflow and withdrawal sides.
  const Int structure_slots = g.GATE_COUNT + g.SPILLWAY_COUNT + g.PIPE_COUNT + g.PUMP_COUNT;
  // Each structure takes one slot in both totals, after the plain tributaries or withdrawals are
  // counted.
  g.TRIBUTARY_TOTAL_COUNT = g.TRIBUTARY_COUNT + structure_slots;
  g.WITHDRAWAL_TOTAL_COUNT = g.WITHDRAWAL_COUNT + structure_slots;
  g.EPIPHYTON_GROUP_DIM = std::max<Int>(g.EPIPHYTON_GROUP_COUNT, 1);
  g.MACROPHYTE_GROUP_DIM = std::max<Int>(g.MACROPHYTE_GROUP_COUNT, 1);
  g.ZOOPLANKTON_GROUP_DIM = std::max<Int>(g.ZOOPLANKTON_GROUP_COUNT, 1);

  // The 24th derived constituent is the total-dissolved-gas saturation "TDG(%)".
  g.DERIVED_CONSTITUENT_COUNT += 1;
}

}  // namespace q5
