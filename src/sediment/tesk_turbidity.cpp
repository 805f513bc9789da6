// The turbidity constituent as a power law of itself, after every bed
// update: C := exp(a ln C + b) = e^b C^a, with a = TURBIDITY_EXPONENT and
// b = TURBIDITY_OFFSET, in CONCENTRATION_NEW and CONCENTRATION_NONNEGATIVE.
// A cell holding no turbidity (C <= 0, whose logarithm is undefined) is left
// as it is.
#include <cmath>

#include "sediment/tesk_processes.hpp"
#include "sediment/tesk_segment_loop.hpp"
#include "state/model.hpp"

namespace q5 {

void TESKCOMPUTETURBIDITY(Model& model) {
  const auto& t = model.teskvars;
  auto& kin = model.kinetic;
  const auto& KB = model.geomc.KB;
  const Int c = t.TURBIDITY_CONSTITUENT_INDEX;
  const Real a = t.TURBIDITY_EXPONENT;
  const Real b = t.TURBIDITY_OFFSET;
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    for (Int k = model.global.KT; k <= KB(i); ++k) {
      const Real turbidity = kin.CONCENTRATION_NEW(k, i, c);
      if (!(turbidity > 0.0)) continue;
      const Real y = std::exp(a * std::log(turbidity) + b);
      kin.CONCENTRATION_NEW(k, i, c) = y;
      kin.CONCENTRATION_NONNEGATIVE(k, i, c) = y;
    }
  });
}

}  // namespace q5
