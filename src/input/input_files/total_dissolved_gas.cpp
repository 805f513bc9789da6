/*
 * Searches the generic constituents up to the first match and leaves the derived count as it came
 * or one lower.
 */
#include "input/input_files/total_dissolved_gas.hpp"

#include "state/model.hpp"

namespace q5 {

void settle_total_dissolved_gas(Model& model) {
  auto& g = model.global;
  const auto& GENERIC_EQUILIBRIUM_CONCENTRATION = model.kinetic.GENERIC_EQUILIBRIUM_CONCENTRATION;
  auto& DERIVED_OUTPUT_WORD = model.logicc.DERIVED_OUTPUT_WORD;
  constexpr Real gas_marker = -1.0;  // equilibrium concentration that marks the gas

  g.DERIVED_CONSTITUENT_COUNT -= 1;
  g.GAS_GENERIC_NUMBER = 0;
  g.GAS_GENERIC_INDEX = 0;
  for (Int j = 1; j <= g.GENERIC_CONSTITUENT_COUNT; ++j) {
    if (GENERIC_EQUILIBRIUM_CONCENTRATION(j) == gas_marker) {
      g.GAS_GENERIC_NUMBER = j;
      // With GENERIC_CONSTITUENT_FIRST = 5, a match at j = 3 gives index 7.
      g.GAS_GENERIC_INDEX = g.GENERIC_CONSTITUENT_FIRST + j - 1;
      g.DERIVED_CONSTITUENT_COUNT += 1;
      break;
    }
  }
  if (g.GAS_GENERIC_NUMBER == 0) {
    // The count is already lowered: 10 on entry is 9 here, so count + 1 is the released slot 10.
    for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) DERIVED_OUTPUT_WORD(g.DERIVED_CONSTITUENT_COUNT + 1, jw) = "     OFF";
  }
}

}  // namespace q5
