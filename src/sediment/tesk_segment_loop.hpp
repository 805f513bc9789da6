// The component's walk over the grid: water body by water body (KT its
// surface layer), branch by branch, segment by segment from the branch's
// first segment (US, or CUS for the current one) to DS, setting the shared
// position indices and TESK_SEGMENT_INDEX as it goes and leaving their final
// values.
#pragma once

#include "state/model.hpp"

namespace q5 {

enum class FirstSegment { US, CUS };

template <class F>
void for_each_tesk_segment(Model& model, FirstSegment first, F&& visit) {
  auto& g = model.global;
  const auto& geo = model.geomc;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    g.KT = geo.WATER_BODY_SURFACE_LAYER(jw);
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      g.UPSTREAM_SEGMENT = first == FirstSegment::CUS ? geo.CUS(jb) : geo.US(jb);
      g.DOWNSTREAM_SEGMENT = geo.DS(jb);
      for (Int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
        model.teskvars.TESK_SEGMENT_INDEX = i;
        visit(jw, i);
      }
    }
  }
}

}  // namespace q5
