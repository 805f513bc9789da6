#include "sources_sinks/selective_mero_share.hpp"

#include <algorithm>
#include <cmath>

namespace q5 {

namespace {
// Temperatures closer than this count as equal (deg C).
constexpr Real SAME_TEMPERATURE = 0.001;
}  // namespace

Real blended_part_target(Real target, Real nonblended_share, Real t_nonblended) {
  if (!(nonblended_share > 0.0)) return target;
  return (target - nonblended_share * t_nonblended) / (1.0 - nonblended_share);
}

Real next_first_class_share(const ClassMixture& first, const ClassMixture& second, Real target,
                            Real blended_share, Real first_minimum, Real second_minimum) {
  const Real A = blended_share;
  const Real m1 = first_minimum;
  const Real m2 = second_minimum;
  const Real all_to_first = A - m2;
  const Real T1 = first.temperature;
  const Real T2 = second.temperature;
  const bool distinct = std::fabs(T1 - T2) >= SAME_TEMPERATURE;
  const bool same_priority = first.priority == second.priority;
  const Real by_priority = first.priority < second.priority ? all_to_first : m1;
  if (!distinct && !same_priority) return by_priority;
  if (T1 > target && T2 > target) {  // both too warm: favour the colder, or the lower
    if (distinct) return T2 > T1 ? all_to_first : m1;
    return second.elevation >= first.elevation ? all_to_first : m1;
  }
  if (T1 < target && T2 < target) {  // both too cold: favour the warmer, or the higher
    if (distinct) return T1 > T2 ? all_to_first : m1;
    return first.elevation >= second.elevation ? all_to_first : m1;
  }
  if (distinct) return std::min(all_to_first, std::max(m1, std::fabs((target - T2) / ((T1 - T2) + 1e-20)) * A));
  return m1 + (A - m1 - m2) * 0.5;
}

}  // namespace q5
