// TESKVARS: the sediment diagenesis and gas-bubble component.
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

  // No shared array is created here at start-up.
  template <class F>
  void for_each_array(F&&) {}
};

}  // namespace q5
