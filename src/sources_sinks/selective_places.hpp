// Where an outlet of the selective withdrawal sits in the grid, and the
// current-position indices the withdrawal-zone estimates read, set for it.
//
// The water body of a branch is the first whose branch range holds it; the
// branch of a segment the first whose range US..DS holds it. A structure is
// estimated at DS of its branch with the surface layer of its water body; a
// withdrawal at the segment it draws from (its own, or the current upstream
// segment of its branch when that lies below it, as the sources and sinks
// take it) with the surface layer of that branch's water body.
#pragma once

#include <algorithm>

#include "state/model.hpp"

namespace q5 {

inline Int water_body_of_branch(const Model& model, Int jb) {
  const auto& geomc = model.geomc;
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw)
    if (geomc.WATER_BODY_FIRST_BRANCH(jw) <= jb && jb <= geomc.WATER_BODY_LAST_BRANCH(jw)) return jw;
  return 0;
}

inline Int branch_of_segment(const Model& model, Int segment) {
  const auto& geomc = model.geomc;
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb)
    if (geomc.US(jb) <= segment && segment <= geomc.DS(jb)) return jb;
  return 0;
}

// The segment withdrawal jwd draws from.
inline Int withdrawal_draw_segment(const Model& model, Int jwd) {
  const auto& st = model.structures;
  return std::max(model.geomc.CUS(st.WITHDRAWAL_BRANCH(jwd)), st.WITHDRAWAL_SEGMENT(jwd));
}

// JW, BRANCH_INDEX, DOWNSTREAM_SEGMENT and KT for a structure of branch jb.
inline void set_structure_position(Model& model, Int jb) {
  auto& g = model.global;
  g.JW = water_body_of_branch(model, jb);
  g.BRANCH_INDEX = jb;
  g.DOWNSTREAM_SEGMENT = model.geomc.DS(jb);
  g.KT = model.geomc.WATER_BODY_SURFACE_LAYER(g.JW);
}

// SEGMENT_INDEX and KT (and JW, BRANCH_INDEX) for withdrawal jwd; returns the segment.
inline Int set_withdrawal_position(Model& model, Int jwd) {
  auto& g = model.global;
  const Int jb = model.structures.WITHDRAWAL_BRANCH(jwd);
  g.JW = water_body_of_branch(model, jb);
  g.BRANCH_INDEX = jb;
  g.SEGMENT_INDEX = withdrawal_draw_segment(model, jwd);
  g.KT = model.geomc.WATER_BODY_SURFACE_LAYER(g.JW);
  return g.SEGMENT_INDEX;
}

}  // namespace q5
