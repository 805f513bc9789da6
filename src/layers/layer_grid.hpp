// Small shared pieces of the surface-layer adjustment: the face
// interpolation between two segment centres, guarded quotients for cells
// that can be empty at the top of a narrow section, and the messages.
#pragma once

#include <initializer_list>

#include "core/array.hpp"
#include "io/format.hpp"
#include "state/model.hpp"

namespace q5::layers {

// Value on the downstream face of segment i of a cell quantity c(k, .):
//   c(k,i) + 0.5 DLX(i) (c(k,i+1) - c(k,i)) / (0.5 (DLX(i) + DLX(i+1))).
// At the last segment of the grid there is no segment beyond the face and
// the cell value stands; the same when both lengths are zero.
template <class A>
Real face_value(const Model& model, const A& c, int k, int i) {
  const auto& DLX = model.geomc.DLX;
  if (i >= model.global.SEGMENT_COUNT) return c(k, i);
  const Real mean_length = 0.5 * (DLX(i) + DLX(i + 1));
  if (mean_length <= 0.0) return c(k, i);
  return c(k, i) + 0.5 * DLX(i) * (c(k, i + 1) - c(k, i)) / mean_length;
}

// a / b, or `otherwise` when b is not positive (a cell of zero width or
// thickness holds nothing to divide among).
inline Real ratio_or(Real a, Real b, Real otherwise) { return b > 0.0 ? a / b : otherwise; }

// A notice of a grid change in the snapshot file of water body jw, written
// with `format` only when the water body's snapshot output is on.
void write_snapshot_notice(Model& model, int jw, const io::Format& format, std::initializer_list<io::Item> items);

// A warning line written with `format`.
void write_warning_line(Model& model, const io::Format& format, std::initializer_list<io::Item> items);

}  // namespace q5::layers
