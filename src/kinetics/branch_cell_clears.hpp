// Clearing the flux slots of the current branch before a kinetics pass writes
// them. A pass visits the active cells, layers KT..KB of each segment with
// KB >= KT; a slot that the pass writes in every visited cell needs only the
// other cells cleared, a slot written only for some processes needs all.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// The cells of segments UPSTREAM_SEGMENT..DOWNSTREAM_SEGMENT that the pass
// does not visit set to 0: the layers above KT and below KB, and every layer
// of a dry segment.
void clear_unvisited_cells(const Model& model, const Span<Real, 2>& slot);

// Every layer of segments UPSTREAM_SEGMENT..DOWNSTREAM_SEGMENT set to 0.
void clear_branch_cells(const Model& model, const Span<Real, 2>& slot);

// The one or the other, as the pass writes the slot in every visited cell or not.
inline void clear_before_pass(const Model& model, const Span<Real, 2>& slot, bool written_in_visited_cells) {
  if (written_in_visited_cells) {
    clear_unvisited_cells(model, slot);
  } else {
    clear_branch_cells(model, slot);
  }
}

}  // namespace q5
