// Outlets that draw a branch's last segment dry within a step attempt.
//
// In a step of DLT seconds the outlets at the end of a branch take
// outflow x DLT from its last segment, which holds its volume at the start
// of the step and gains what enters through its upstream face and from its
// own sources during the step. An attempt whose outlets take more than that
// is repeated with a shorter step: the segment holds out for
//   held / (outflow - inflow)   (s),
// which bounds the step as the stability tests' cell bounds do. Only an
// attempt at the smallest step DLTMIN that still draws more ends the run.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

struct DrainingCheck {
  enum class Kind { passed, limited, fatal } kind = Kind::passed;
  Real limit = 0.0;  // s, the bound when limited
};

// Preconditions: the second pass of the attempt has run for branch jb of the
// water body whose surface layer is kt (QC and SEGMENT_LATERAL_FLOW hold the
// attempt's face and source flows, BRANCH_TOTAL_OUTFLOW its outlets' flow).
// On fatal writes the error line naming the first outlet that draws, the
// branch and the day to "q5.err", FATAL_ERROR and END_MESSAGE.
DrainingCheck check_draining_outlets(Model& model, int jb, int kt);

}  // namespace q5
