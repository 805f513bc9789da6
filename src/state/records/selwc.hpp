// SELWC: selective-withdrawal state shared with the structures.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct SELWC {
  // per segment: surface exchange, wind, ice and sources (SEGMENT_COUNT)
  Array<Real, 1> WITHDRAWAL_SEGMENT_FLOW{"WITHDRAWAL_SEGMENT_FLOW"};          // total outflow through all outlets
  Array<Real, 1> SEGMENT_OUTFLOW_TEMPERATURE{"SEGMENT_OUTFLOW_TEMPERATURE"};  // flow-weighted temperature of all outflows drawn at each withdrawal-output segment (deg C)

  // per derived constituent (DERIVED_CONSTITUENT_COUNT, 24 entries)
  Array<Real, 1> WITHDRAWAL_DERIVED_WORK{"WITHDRAWAL_DERIVED_WORK"};  // per derived constituent work sum of the withdrawal output

  // withdrawal-output tables, one column per withdrawal-output segment, created by the
  // output-control card #112 with max(WITHDRAWAL_OUTPUT_SEGMENT_COUNT, 1) columns
  Array<Real, 2> WITHDRAWAL_SEGMENT_CONCENTRATIONS{"WITHDRAWAL_SEGMENT_CONCENTRATIONS"};  // (CONSTITUENT_COUNT, segments) flow-weighted concentration of each constituent in the outflow of each withdrawal-output segment (g/m3)
  Array<Real, 2> WITHDRAWAL_SEGMENT_DERIVED{"WITHDRAWAL_SEGMENT_DERIVED"};        // (DERIVED_CONSTITUENT_COUNT, segments) the same for the derived constituents

  template <class F>
  void for_each_array(F&& f) {
    f(WITHDRAWAL_SEGMENT_FLOW);
    f(SEGMENT_OUTFLOW_TEMPERATURE);
    f(WITHDRAWAL_DERIVED_WORK);
    f(WITHDRAWAL_SEGMENT_CONCENTRATIONS);
    f(WITHDRAWAL_SEGMENT_DERIVED);
  }
};

}  // namespace q5
