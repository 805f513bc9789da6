// Which kinetics operations one constituent's number calls, in the order of
// the water-quality step's dispatch table: the single constituents by their
// number, the generic, suspended-solids and algal groups by their block (algae
// only when the group is simulated), the CBOD blocks through the group loop
// (CBOD-P and CBOD-N only of a group whose CBOD is simulated) and zooplankton
// once per active zooplankton constituent. Dissolved solids and inorganic
// carbon have no entry: inorganic carbon reacts in the pH step.
#pragma once

#include <array>

namespace q5 {

class Model;

enum class KineticOperation {
  PHOSPHATE_KINETICS,
  AMMONIUM_KINETICS,
  NITRATE_KINETICS,
  DISSOLVED_SILICA_KINETICS,
  PARTICULATE_SILICA_KINETICS,
  IRON_KINETICS,
  LDOM_KINETICS,
  RDOM_KINETICS,
  LPOM_KINETICS,
  RPOM_KINETICS,
  DISSOLVED_OXYGEN_KINETICS,
  GENERIC_CONSTITUENT_KINETICS,
  SUSPENDED_SOLIDS_KINETICS,
  ALGAE_KINETICS,
  CBOD_KINETICS,
  CBOD_P_KINETICS,
  CBOD_N_KINETICS,
  ZOOPLANKTON_KINETICS,
  LDOM_P_KINETICS,
  RDOM_P_KINETICS,
  LPOM_P_KINETICS,
  RPOM_P_KINETICS,
  LDOM_N_KINETICS,
  RDOM_N_KINETICS,
  LPOM_N_KINETICS,
  RPOM_N_KINETICS,
  ALKALINITY_KINETICS,
};

// What the operation computes, in the words of the start-up refusal
// ("phosphate kinetics").
const char* kinetic_operation_description(KineticOperation operation);

// One call: the operation and its 1-based group number (0: no argument).
struct KineticCall {
  KineticOperation operation;
  int group;
};

// The calls of one constituent, in order. With a consistent numbering there
// is at most one; the room for more serves inconsistent layouts in tests.
struct KineticCalls {
  static constexpr int CAPACITY = 8;
  std::array<KineticCall, CAPACITY> call{};
  int count = 0;
  void add(KineticOperation operation, int group = 0);
};

// The dispatch rows 1..25 tested in order for constituent number c, with the
// constituent layout and the group switches of `model`. Allocates nothing.
KineticCalls constituent_kinetic_calls(const Model& model, int c);

}  // namespace q5
