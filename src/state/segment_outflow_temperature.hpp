// The outflow temperature of a withdrawal-output segment, as the last
// withdrawal output left it.
//
// SEGMENT_OUTFLOW_TEMPERATURE is kept by position in the withdrawal-output
// list (WITHDRAWAL_OUTPUT_SEGMENTS), not by segment number; selective
// withdrawal asks by segment number.
#pragma once

#include <optional>

#include "core/array.hpp"

namespace q5 {

class Model;

// The position of `segment` in WITHDRAWAL_OUTPUT_SEGMENTS (its first
// occurrence), 0 when the segment is not listed.
Int withdrawal_output_position(const Model& model, Int segment);

// The flow-weighted temperature of everything that left `segment` at the
// last withdrawal output (deg C; 0 before the first one or when nothing
// flowed); empty when the segment is not listed for withdrawal output.
std::optional<Real> segment_outflow_temperature(const Model& model, Int segment);

// The same as a reading of the outflow: empty as well when nothing flowed
// out of the segment at the last withdrawal output (or none was written yet).
std::optional<Real> segment_outflow_reading(const Model& model, Int segment);

}  // namespace q5
