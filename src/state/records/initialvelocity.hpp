// INITIALVELOCITY: initial water levels and velocities of sloping branches.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct INITIALVELOCITY {
  // Work arrays of the initial-level option. The driver's block creates them
  // and releases the first three again at its end; none is created at start-up.
  Array<Real, 1> QSSI{"QSSI"};                                                  // (SEGMENT_COUNT) steady initial flow leaving the segment downstream (m3/s)
  Array<Logical, 1> BRANCH_HEADS_IN_SAME_BRANCH{"BRANCH_HEADS_IN_SAME_BRANCH"};  // (BRANCH_COUNT) both ends are internal heads inside one and the same other branch
  Array<Real, 1> INITIAL_ELWS_COPY{"INITIAL_ELWS_COPY"};                        // (SEGMENT_COUNT) water levels before the initial-level computation (m)
  Array<Real, 1> SEGMENT_INITIAL_VELOCITY{"SEGMENT_INITIAL_VELOCITY"};          // (SEGMENT_COUNT) steady flow over cross-sectional area (m/s)

  template <class F>
  void for_each_array(F&& f) {
    f(QSSI);
    f(BRANCH_HEADS_IN_SAME_BRANCH);
    f(INITIAL_ELWS_COPY);
    f(SEGMENT_INITIAL_VELOCITY);
  }
};

}  // namespace q5
