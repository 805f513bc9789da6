// The aeration component's private state: the oxygen-injection devices read
// from "Q5_AERATE.NPT", what each delivered, and the diffusivity factor of
// every cell. Created by the set-up (AERATE) and released at the end of the
// run; while AERATION_CELL_MULTIPLIER does not exist the component is not set
// up and its operations do nothing. Per-input arrays are (AERATION_INPUT_COUNT).
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct AerationWork {
  static constexpr Int AERATION_FILE_UNIT = 9520;  // the input file at set-up, then the output file

  Int AERATION_INPUT_COUNT = 0;             // number of aeration inputs N
  Text<16> AERATION_OUTPUT_FILE_NAME;       // name of the output file, as read

  Array<Int, 1> AERATION_SEGMENT{"AERATION_SEGMENT"};          // segment that receives the oxygen
  Array<Int, 1> AERATION_TOP_LAYER{"AERATION_TOP_LAYER"};      // first (uppermost) layer of the input
  Array<Int, 1> AERATION_BOTTOM_LAYER{"AERATION_BOTTOM_LAYER"};  // last (lowest) layer of the input
  Array<Real, 1> AERATION_MASS_RATE{"AERATION_MASS_RATE"};     // kg O2/day while the input runs
  Array<Real, 1> AERATION_START_DAY{"AERATION_START_DAY"};     // Julian day, first day of operation (inclusive)
  Array<Real, 1> AERATION_END_DAY{"AERATION_END_DAY"};         // Julian day, last day of operation (inclusive)
  Array<Real, 1> AERATION_DIFFUSIVITY_MULTIPLIER{"AERATION_DIFFUSIVITY_MULTIPLIER"};  // -, factor of the vertical
                                                                                     // diffusivity of its cells
  Array<Real, 1> AERATION_DO_THRESHOLD_1{"AERATION_DO_THRESHOLD_1"};  // g/m3, first oxygen threshold of the probe
  Array<Real, 1> AERATION_DO_THRESHOLD_2{"AERATION_DO_THRESHOLD_2"};  // g/m3, second oxygen threshold of the probe
  Array<Int, 1> AERATION_PROBE_SEGMENT{"AERATION_PROBE_SEGMENT"};     // segment of the probe cell
  Array<Int, 1> AERATION_PROBE_LAYER{"AERATION_PROBE_LAYER"};         // layer of the probe cell
  Array<Real, 1> AERATION_INSTANT_MASS_RATE{"AERATION_INSTANT_MASS_RATE"};  // kg O2/day applied at the input's last
                                                                            // examination (0 outside its days, paused)
  Array<Real, 1> AERATION_CUMULATIVE_MASS{"AERATION_CUMULATIVE_MASS"};  // kg O2 delivered since set-up
  Array<Real, 2> AERATION_CELL_MULTIPLIER{"AERATION_CELL_MULTIPLIER"};  // (LAYER_COUNT, SEGMENT_COUNT) -, diffusivity
                                                                        // factor of each cell: 1, or that of a running input

  // In the order of release: the per-input arrays, then the cell factors.
  template <class F>
  void for_each_array(F&& f) {
    f(AERATION_SEGMENT);
    f(AERATION_TOP_LAYER);
    f(AERATION_BOTTOM_LAYER);
    f(AERATION_MASS_RATE);
    f(AERATION_START_DAY);
    f(AERATION_END_DAY);
    f(AERATION_DIFFUSIVITY_MULTIPLIER);
    f(AERATION_DO_THRESHOLD_1);
    f(AERATION_DO_THRESHOLD_2);
    f(AERATION_PROBE_SEGMENT);
    f(AERATION_PROBE_LAYER);
    f(AERATION_INSTANT_MASS_RATE);
    f(AERATION_CUMULATIVE_MASS);
    f(AERATION_CELL_MULTIPLIER);
  }
};

}  // namespace q5
