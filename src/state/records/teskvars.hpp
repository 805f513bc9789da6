// TESKVARS: the sediment diagenesis and gas-bubble component.
//
// Here only the switch and the species links that the water-column kinetics
// of the linked generic constituents read, and the water-column iron and
// manganese constants (per second; settling in m/s). The component's reader
// sets them; without it every link is 0 (links nothing) and the switch off.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct TESKVARS {
  // Switches the water-quality kinetics read; the component's reader sets
  // them, all false until then.
  Logical TESK_ACTIVE = false;            // diagenesis runs: the bottom cell of every column is left to it
  Logical TESK_FFT_LAYER_ACTIVE = false;  // a window of the fixed-concentration bottom layer is open
  Logical TESK_BED_MODEL_ON = false;      // the bed model resuspends the bed
  Logical TESK_FFT_LAYER_ON = false;      // the fixed-concentration bottom layer is in use
  Real FFT_LAYER_SETTLING_VELOCITY = 0.0;  // m/s, settling out of the bottom cell while a window is open

  // --- Generic group numbers of the linked constituents (index - GENERIC_CONSTITUENT_FIRST + 1) ---
  Int H2S_GENERIC_NUMBER = 0;
  Int CH4_GENERIC_NUMBER = 0;
  Int SO4_GENERIC_NUMBER = 0;
  Int FE_II_GENERIC_NUMBER = 0;
  Int FEOOH_GENERIC_NUMBER = 0;
  Int MN_II_GENERIC_NUMBER = 0;
  Int MNO2_GENERIC_NUMBER = 0;

  Logical TESK_ON = false;        // the file asks for the component
  Int CH4_CONSTITUENT_INDEX = 0;  // methane

  // --- Water-column iron and manganese ---
  Real FEOOH_REDUCTION_DO_HALF_SATURATION = 0.0;  // g/m3
  Real FEOOH_REDUCTION_RATE = 0.0;                // 1/s
  Real FE_II_OXIDATION_RATE = 0.0;                // 1/s
  Real FEOOH_SETTLING_VELOCITY = 0.0;             // m/s
  Real MNO2_REDUCTION_DO_HALF_SATURATION = 0.0;   // g/m3
  Real MNO2_REDUCTION_RATE = 0.0;                 // 1/s
  Real MN_II_OXIDATION_RATE = 0.0;                // 1/s
  Real MNO2_SETTLING_VELOCITY = 0.0;              // m/s

  // No shared array is created here at start-up.
  template <class F>
  void for_each_array(F&&) {}
};

}  // namespace q5
