/*
 * Both temperature lookups turn a segment number into its position in the withdrawal-output list
 * and read the selwc arrays at that position.
 */
#include "state/segment_outflow_temperature.hpp"

#include "state/model.hpp"

namespace q5 {

Int withdrawal_output_position(const Model& model, Int segment) {
  const auto& main = model.main;
  for (Int n = 1; n <= main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT; ++n)
    if (main.WITHDRAWAL_OUTPUT_SEGMENTS(n) == segment) return n;
  return 0;
}

std::optional<Real> segment_outflow_temperature(const Model& model, Int segment) {
  const Int n = withdrawal_output_position(model, segment);
  if (n == 0) return std::nullopt;
  return model.selwc.SEGMENT_OUTFLOW_TEMPERATURE(n);
}

std::optional<Real> segment_outflow_reading(const Model& model, Int segment) {
  const Int n = withdrawal_output_position(model, segment);
  // The position test comes first, so position 0 never indexes the flow array; zero flow yields
  // empty here instead of the stored temperature.
  if (n == 0 || model.selwc.WITHDRAWAL_SEGMENT_FLOW(n) == 0.0) return std::nullopt;
  return model.selwc.SEGMENT_OUTFLOW_TEMPERATURE(n);
}

}  // namespace q5
