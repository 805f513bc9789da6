#include "driver/time_loop.hpp"

#include <algorithm>

#include "state/model.hpp"

namespace q5 {

void cut_step_at_boundary_update(Model& model) {
  auto& g = model.global;
  constexpr Real kSecondsPerDay = 86400.0;
  // A step may end up to 1 s past the update day, and one that ends within
  // 0.001 s of that limit counts as cut.
  constexpr Real kOvershoot = 1.0;
  constexpr Real kCutTolerance = 0.999;
  const Real seconds_to_update = (g.NEXT_UPDATE_DAY - g.JDAY) * kSecondsPerDay;
  g.DLT = std::min(g.DLT, seconds_to_update + kOvershoot);
  g.STEP_START_DLT = g.DLT;
  const bool limited_by_boundary_data = g.DLT > seconds_to_update + kCutTolerance;
  if (limited_by_boundary_data) {
    g.KLOC = 1;
    g.ILOC = 1;
  } else {
    g.LAST_DLT = g.DLT;
  }
}

}  // namespace q5
