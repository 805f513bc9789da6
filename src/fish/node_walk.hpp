// The walk over the nodes of the plot grid in creation order: water bodies
// in order, their branches in order, rows K = 2 .. LAYER_COUNT from the top
// and, within a row, columns I = US .. DS+1 from upstream. Node (K, I) is the
// corner at the top of layer K on the upstream face of segment I; it exists
// when the cell above it on either side is part of the grid.
#pragma once

#include "state/model.hpp"

namespace q5 {

inline bool plot_node_exists(const Array<Int, 1>& KB, Int k, Int i) { return KB(i) >= k - 1 || KB(i - 1) >= k - 1; }

// Calls visit(jw, jb, k, i, m) at every node, m its running number from 1;
// leaves JW, BRANCH_INDEX and SEGMENT_INDEX at the last values visited.
template <class Visit>
void for_each_plot_node(Model& model, Visit&& visit) {
  auto& g = model.global;
  const auto& geo = model.geomc;
  const auto& KB = geo.KB;
  Int m = 0;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      const Int us = geo.US(jb);
      const Int ds = geo.DS(jb);
      for (Int k = 2; k <= g.LAYER_COUNT; ++k) {
        for (Int i = us; i <= ds + 1; ++i) {
          if (!plot_node_exists(KB, k, i)) continue;
          g.SEGMENT_INDEX = i;
          visit(jw, jb, k, i, ++m);
        }
      }
    }
  }
}

}  // namespace q5
