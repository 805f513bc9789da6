// TDGAS: total dissolved gas below structures.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct TDGAS {
  // per spillway or weir (SPILLWAY_COUNT)
  Array<Word, 1> SPILLWAY_GAS_TRANSFER{"SPILLWAY_GAS_TRANSFER"};            // "      ON" = the dissolved-gas change of the spillway flow is computed
  Array<Int, 1> SPILLWAY_GAS_EQUATION{"SPILLWAY_GAS_EQUATION"};             // number of the dissolved-gas equation used for the spillway
  Array<Real, 1> SPILLWAY_GAS_COEFFICIENT_A{"SPILLWAY_GAS_COEFFICIENT_A"};  // first coefficient of that equation
  Array<Real, 1> SPILLWAY_GAS_COEFFICIENT_B{"SPILLWAY_GAS_COEFFICIENT_B"};  // second coefficient
  Array<Real, 1> SPILLWAY_GAS_COEFFICIENT_C{"SPILLWAY_GAS_COEFFICIENT_C"};  // third coefficient

  // per gate (GATE_COUNT)
  Array<Word, 1> GATE_GAS_TRANSFER{"GATE_GAS_TRANSFER"};            // "      ON" = the dissolved-gas change of the gate flow is computed
  Array<Int, 1> GATE_GAS_EQUATION{"GATE_GAS_EQUATION"};             // number of the dissolved-gas equation used for the gate, same equations as for spillways
  Array<Real, 1> GATE_GAS_COEFFICIENT_A{"GATE_GAS_COEFFICIENT_A"};  // first coefficient of that equation
  Array<Real, 1> GATE_GAS_COEFFICIENT_B{"GATE_GAS_COEFFICIENT_B"};  // second coefficient
  Array<Real, 1> GATE_GAS_COEFFICIENT_C{"GATE_GAS_COEFFICIENT_C"};  // third coefficient

  template <class F>
  void for_each_array(F&& f) {
    f(SPILLWAY_GAS_TRANSFER);
    f(SPILLWAY_GAS_EQUATION);
    f(SPILLWAY_GAS_COEFFICIENT_A);
    f(SPILLWAY_GAS_COEFFICIENT_B);
    f(SPILLWAY_GAS_COEFFICIENT_C);
    f(GATE_GAS_TRANSFER);
    f(GATE_GAS_EQUATION);
    f(GATE_GAS_COEFFICIENT_A);
    f(GATE_GAS_COEFFICIENT_B);
    f(GATE_GAS_COEFFICIENT_C);
  }
};

}  // namespace q5
