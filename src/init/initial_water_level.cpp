// Initial water levels from steady flow (INITIAL_WATER_LEVEL).
//
// A sloping branch starts from uniform flow: every segment takes the normal
// depth of its steady flow above its bed. Water cannot stand lower upstream
// than downstream in a steady state, so the levels are then raised going
// upstream wherever they fall; a downstream head higher than the branch end,
// or a weir or gate at the end that needs more head to pass the flow, lifts
// the end and, through the same sweep, the reach above it. A branch whose two
// ends lie on one other branch (a side channel) gets a straight profile
// between the levels of its two heads.
#include "init/initial_water_level.hpp"

#include <algorithm>
#include <string>

#include "init/initial_water_level_steps.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace initial_level {

void sweep_upstream(Model& model, int jb) {
  auto& ELWS = model.geomc.ELWS;
  for (int i = model.geomc.DS(jb) - 1; i >= model.geomc.CUS(jb); --i) ELWS(i) = std::max(ELWS(i), ELWS(i + 1));
}

namespace {

// Step 6: every segment of a sloping branch at the normal depth of its steady
// flow. A hydraulic slope of 0 drives no flow at any depth, so no depth
// carries the flow: the branch keeps its levels.
void set_normal_depths(Model& model) {
  const auto& QSSI = model.initialvelocity.QSSI;
  for_each_branch(model, [&](int jb) {
    if (!sloping(model, jb)) return;
    if (model.geomc.BRANCH_HYDRAULIC_SLOPE(jb) == 0.0) {
      write_warning(model, "Branch " + std::to_string(jb) +
                               ": a hydraulic slope of 0 drives no steady flow; its initial levels are kept");
      return;
    }
    const int ds = model.geomc.DS(jb);
    for (int i = model.geomc.CUS(jb); i <= ds; ++i) {
      model.global.SEGMENT_INDEX = i;
      // The last segment's steady flow leaves it through the outlets, which
      // QSSI has already taken off: that flow, not the rest, sets its depth.
      NORMAL_DEPTH(model, i == ds ? QSSI(i) + outlet_flow(model, jb) : QSSI(i));
    }
  });
}

// Step 8: the last segment of a sloping branch stands at least as high as the
// segment its downstream head lies in.
void raise_to_downstream_heads(Model& model) {
  auto& ELWS = model.geomc.ELWS;
  for_each_branch(model, [&](int jb) {
    if (!sloping(model, jb) || !model.logicc.DOWNSTREAM_INTERNAL_HEAD(jb)) return;
    const int ds = model.geomc.DS(jb);
    const Real head = ELWS(model.geomc.DOWNSTREAM_HEAD_SEGMENT(jb));
    if (head > ELWS(ds)) {
      ELWS(ds) = head;
      sweep_upstream(model, jb);
    }
  });
}

// Step 10: a straight profile from the level at the upstream head segment to
// the level at the downstream head segment, over the length of the branch;
// segment I stands at its centre's distance from the branch's upstream end.
void set_linear_profiles(Model& model) {
  auto& ELWS = model.geomc.ELWS;
  const auto& DLX = model.geomc.DLX;
  const auto& SAME = model.initialvelocity.BRANCH_HEADS_IN_SAME_BRANCH;
  for_each_branch(model, [&](int jb) {
    if (!SAME(jb)) return;
    const int cus = model.geomc.CUS(jb);
    const int ds = model.geomc.DS(jb);
    Real length = 0.0;
    for (int i = cus; i <= ds; ++i) length += DLX(i);
    if (!(length > 0.0)) return;
    const Real upstream_level = ELWS(model.geomc.UPSTREAM_HEAD_SEGMENT(jb));
    const Real downstream_level = ELWS(model.geomc.DOWNSTREAM_HEAD_SEGMENT(jb));
    const Real slope = (upstream_level - downstream_level) / length;
    Real distance = 0.0;
    for (int i = cus; i <= ds; ++i) {
      distance += i == cus ? DLX(i) * 0.5 : (DLX(i - 1) + DLX(i)) * 0.5;
      ELWS(i) = upstream_level - slope * distance;
    }
  });
}

// The boundary segments beyond both ends of a branch whose levels were set
// here stand at the level of the segment they adjoin: left at their
// bathymetry levels they would hold the water body's surface layer where the
// branch no longer is.
void level_boundary_segments(Model& model) {
  auto& ELWS = model.geomc.ELWS;
  const auto& SAME = model.initialvelocity.BRANCH_HEADS_IN_SAME_BRANCH;
  for_each_branch(model, [&](int jb) {
    if (!sloping(model, jb) && !SAME(jb)) return;
    const int cus = model.geomc.CUS(jb);
    const int ds = model.geomc.DS(jb);
    ELWS(cus - 1) = ELWS(cus);
    ELWS(ds + 1) = ELWS(ds);
  });
}

}  // namespace
}  // namespace initial_level

void INITIAL_WATER_LEVEL(Model& model) {
  using namespace initial_level;
  compute_steady_flows(model);                          // steps 1-4
  find_branches_with_heads_in_one_branch(model);        // step 5
  set_normal_depths(model);                             // step 6
  for_each_branch(model, [&](int jb) {                  // step 7
    if (sloping(model, jb)) sweep_upstream(model, jb);
  });
  raise_to_downstream_heads(model);                     // step 8
  raise_at_end_structures(model);                       // step 9
  set_linear_profiles(model);                           // step 10
  level_boundary_segments(model);
}

}  // namespace q5
