/*
 * Turns a constituent number into the list of kinetics operations that act on it, and gives each
 * operation a printable description. constituent_kinetic_calls compares the number with the layout
 * indices held in the model, row after row, and appends each match through KineticCalls::add, so
 * the list keeps the row order. The model is only read and the operations are only named here, so
 * running them is left to the caller.
 */
#include "kinetics/constituent_kinetics_dispatch.hpp"

#include "core/array.hpp"
#include "state/model.hpp"

namespace q5 {

// The returned texts are string literals: they last for the whole run and the caller must not free
// them. A new enumerator needs its own case here, or it gets the empty text after the switch.
const char* kinetic_operation_description(KineticOperation operation) {
  switch (operation) {
    case KineticOperation::PHOSPHATE_KINETICS: return "phosphate kinetics";
    case KineticOperation::AMMONIUM_KINETICS: return "ammonium kinetics";
    case KineticOperation::NITRATE_KINETICS: return "nitrate kinetics";
    case KineticOperation::DISSOLVED_SILICA_KINETICS: return "dissolved silica kinetics";
    case KineticOperation::PARTICULATE_SILICA_KINETICS: return "particulate biogenic silica kinetics";
    case KineticOperation::IRON_KINETICS: return "iron kinetics";
    case KineticOperation::LDOM_KINETICS: return "labile dissolved organic matter kinetics";
    case KineticOperation::RDOM_KINETICS: return "refractory dissolved organic matter kinetics";
    case KineticOperation::LPOM_KINETICS: return "labile particulate organic matter kinetics";
    case KineticOperation::RPOM_KINETICS: return "refractory particulate organic matter kinetics";
    case KineticOperation::DISSOLVED_OXYGEN_KINETICS: return "dissolved oxygen kinetics";
    case KineticOperation::GENERIC_CONSTITUENT_KINETICS: return "generic constituent kinetics";
    case KineticOperation::SUSPENDED_SOLIDS_KINETICS: return "inorganic suspended solids kinetics";
    case KineticOperation::ALGAE_KINETICS: return "algae kinetics";
    case KineticOperation::CBOD_KINETICS: return "CBOD kinetics";
    case KineticOperation::CBOD_P_KINETICS: return "CBOD phosphorus kinetics";
    case KineticOperation::CBOD_N_KINETICS: return "CBOD nitrogen kinetics";
    case KineticOperation::ZOOPLANKTON_KINETICS: return "zooplankton kinetics";
    case KineticOperation::LDOM_P_KINETICS: return "LDOM phosphorus kinetics";
    case KineticOperation::RDOM_P_KINETICS: return "RDOM phosphorus kinetics";
    case KineticOperation::LPOM_P_KINETICS: return "LPOM phosphorus kinetics";
    case KineticOperation::RPOM_P_KINETICS: return "RPOM phosphorus kinetics";
    case KineticOperation::LDOM_N_KINETICS: return "LDOM nitrogen kinetics";
    case KineticOperation::RDOM_N_KINETICS: return "RDOM nitrogen kinetics";
    case KineticOperation::LPOM_N_KINETICS: return "LPOM nitrogen kinetics";
    case KineticOperation::RPOM_N_KINETICS: return "RPOM nitrogen kinetics";
    case KineticOperation::ALKALINITY_KINETICS: return "alkalinity kinetics";
  }
  return "";
}

// The capacity test comes before the write, so call[count] stays inside the array. A ninth call
// throws ArrayError and leaves the eight held ones as they were.
void KineticCalls::add(KineticOperation operation, int group) {
  if (count == CAPACITY) throw ArrayError("more kinetics calls for one constituent than the dispatch holds");
  call[count++] = KineticCall{operation, group};
}

KineticCalls constituent_kinetic_calls(const Model& model, int c) {
  using Op = KineticOperation;
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  KineticCalls calls;
  // An index of 0 matches nothing, not even c = 0. The group is left at its default of 0, since
  // these operations take no group number.
  const auto single = [&](int index, Op operation) {
    if (index != 0 && c == index) calls.add(operation);
  };
  // A block whose first number is 0 matches nothing, even if its last number is above 0. A block
  // with last below first is empty as well.
  const auto within = [c](int first, int last) { return first <= c && c <= last && first != 0; };
  // The rows are not chained by else: a match does not end the search, so two indices that share
  // one number give two calls, in row order.
  single(g.PO4_CONSTITUENT_INDEX, Op::PHOSPHATE_KINETICS);                // 1
  single(g.NH4_CONSTITUENT_INDEX, Op::AMMONIUM_KINETICS);                 // 2
  single(g.NO3_CONSTITUENT_INDEX, Op::NITRATE_KINETICS);                  // 3
  single(g.DSI_CONSTITUENT_INDEX, Op::DISSOLVED_SILICA_KINETICS);         // 4
  single(g.PBSI_CONSTITUENT_INDEX, Op::PARTICULATE_SILICA_KINETICS);      // 5
  single(g.FE_CONSTITUENT_INDEX, Op::IRON_KINETICS);                      // 6
  single(g.LDOM_CONSTITUENT_INDEX, Op::LDOM_KINETICS);                    // 7
  single(g.RDOM_CONSTITUENT_INDEX, Op::RDOM_KINETICS);                    // 8
  single(g.LPOM_CONSTITUENT_INDEX, Op::LPOM_KINETICS);                    // 9
  single(g.RPOM_CONSTITUENT_INDEX, Op::RPOM_KINETICS);                    // 10
  single(g.DO_CONSTITUENT_INDEX, Op::DISSOLVED_OXYGEN_KINETICS);          // 11
  if (within(g.GENERIC_CONSTITUENT_FIRST, g.GENERIC_CONSTITUENT_LAST)) {  // 12
    // Group numbers count from 1: with a block starting at 4, constituent 6 gives 6 - 4 + 1 =
    // group 3.
    calls.add(Op::GENERIC_CONSTITUENT_KINETICS, c - g.GENERIC_CONSTITUENT_FIRST + 1);
  }
  if (within(g.SUSPENDED_SOLIDS_CONSTITUENT_FIRST, g.SUSPENDED_SOLIDS_CONSTITUENT_LAST)) {  // 13
    calls.add(Op::SUSPENDED_SOLIDS_KINETICS, c - g.SUSPENDED_SOLIDS_CONSTITUENT_FIRST + 1);
  }
  if (within(g.ALGAE_CONSTITUENT_FIRST, g.ALGAE_CONSTITUENT_LAST)) {  // 14
    const int j = c - g.ALGAE_CONSTITUENT_FIRST + 1;
    // The number of an inactive group lies in the block all the same, but gives no call.
    if (logicc.ALGAL_GROUP_ACTIVE(j)) calls.add(Op::ALGAE_KINETICS, j);
  }
  // The range test only spares other constituents the loop. Inside it the index arrays decide the
  // group, not an offset as in the blocks above, so the groups' numbers need not follow each
  // other.
  if (within(g.CBOD_BLOCK_START, g.CBOD_N_CONSTITUENT_LAST)) {  // 15, the CBOD group loop
    for (int j = 1; j <= g.CBOD_GROUP_COUNT; ++j) {
      if (!logicc.CBOD_GROUP_ACTIVE(j)) continue;
      if (c == g.CBOD_CONSTITUENT_INDEX(j)) calls.add(Op::CBOD_KINETICS, j);
      // The phosphorus part needs two switches: its own, and that of its CBOD group, already
      // tested by the continue above. The nitrogen part follows the same rule.
      if (c == g.CBOD_P_CONSTITUENT_INDEX(j) && logicc.CBOD_P_GROUP_ACTIVE(j)) calls.add(Op::CBOD_P_KINETICS, j);
      if (c == g.CBOD_N_CONSTITUENT_INDEX(j) && logicc.CBOD_N_GROUP_ACTIVE(j)) calls.add(Op::CBOD_N_KINETICS, j);
    }
  }
  // No group is passed, so the call is the same for each number in the block.
  if (within(g.ZOOPLANKTON_CONSTITUENT_FIRST, g.ZOOPLANKTON_CONSTITUENT_LAST) && logicc.ZOOPLANKTON_ACTIVE) {  // 16
    calls.add(Op::ZOOPLANKTON_KINETICS);
  }
  single(g.LDOM_P_CONSTITUENT_INDEX, Op::LDOM_P_KINETICS);  // 17
  single(g.RDOM_P_CONSTITUENT_INDEX, Op::RDOM_P_KINETICS);  // 18
  single(g.LPOM_P_CONSTITUENT_INDEX, Op::LPOM_P_KINETICS);  // 19
  single(g.RPOM_P_CONSTITUENT_INDEX, Op::RPOM_P_KINETICS);  // 20
  single(g.LDOM_N_CONSTITUENT_INDEX, Op::LDOM_N_KINETICS);  // 21
  single(g.RDOM_N_CONSTITUENT_INDEX, Op::RDOM_N_KINETICS);  // 22
  single(g.LPOM_N_CONSTITUENT_INDEX, Op::LPOM_N_KINETICS);  // 23
  single(g.RPOM_N_CONSTITUENT_INDEX, Op::RPOM_N_KINETICS);  // 24
  single(g.ALK_CONSTITUENT_INDEX, Op::ALKALINITY_KINETICS);  // 25
  // A count of 0 is a valid result: no row matched, or the matching group is switched off.
  return calls;
}

}  // namespace q5
