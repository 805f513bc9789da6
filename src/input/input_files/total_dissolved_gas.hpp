// The total-dissolved-gas generic constituent, settled at the end of the
// control input.
#pragma once

namespace q5 {
class Model;

// Undoes the reservation of the "TDG(%)" derived slot, then makes the first
// generic constituent whose equilibrium concentration is exactly -1.0 the
// total-dissolved-gas constituent (GAS_GENERIC_NUMBER, GAS_GENERIC_INDEX) and
// takes the slot back. Without one, the slot's output word is "     OFF" in
// every water body and DERIVED_CONSTITUENT_COUNT stays one below the extent
// of the derived-constituent arrays.
void settle_total_dissolved_gas(Model& model);

}  // namespace q5
