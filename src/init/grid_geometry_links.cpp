// Branch links and segment spacing (step 5 of INITGEOM), the downstream head
// segments in use (step 11), and the branch and water-body look-ups of the grid.
#include <algorithm>
#include <string>

#include "init/grid_geometry_steps.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5::grid {

int branch_holding(const Model& model, int segment) {
  const auto& US = model.geomc.US;
  const auto& DS = model.geomc.DS;
  for (int jjb = 1; jjb <= model.global.BRANCH_COUNT; ++jjb)
    if (US(jjb) <= segment && segment <= DS(jjb)) return jjb;
  return 0;
}

int water_body_of(const Model& model, int branch) {
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw)
    if (model.geomc.WATER_BODY_FIRST_BRANCH(jw) <= branch && branch <= model.geomc.WATER_BODY_LAST_BRANCH(jw))
      return jw;
  return 0;
}

int head_branch(const Model& model, int jb, int segment, const char* end) {
  const int jjb = branch_holding(model, segment);
  if (jjb == 0)
    throw InputError({"q5_con.npt", 0, "branch " + std::to_string(jb), std::string(end) + " head segment",
                      "a computational segment (US to DS) of some branch", std::to_string(segment)});
  return jjb;
}

namespace {

// The branch of every tributary and withdrawal inside branch jb.
void assign_inflows_and_withdrawals(Model& model, int jb) {
  auto& st = model.structures;
  const int us = model.geomc.US(jb);
  const int ds = model.geomc.DS(jb);
  if (model.logicc.TRIBUTARIES_PRESENT)
    for (int jt = 1; jt <= model.global.TRIBUTARY_COUNT; ++jt)
      if (us <= st.ITR(jt) && st.ITR(jt) <= ds) st.TRIBUTARY_BRANCH(jt) = jb;
  if (model.logicc.WITHDRAWALS_PRESENT)
    for (int jwd = 1; jwd <= model.global.WITHDRAWAL_COUNT; ++jwd)
      if (us <= st.WITHDRAWAL_SEGMENT(jwd) && st.WITHDRAWAL_SEGMENT(jwd) <= ds) st.WITHDRAWAL_BRANCH(jwd) = jb;
}

// Branch and water body of the head segments of jb.
void find_head_branches(Model& model, int jb) {
  auto& geomc = model.geomc;
  const auto& l = model.logicc;
  if (l.UPSTREAM_INTERNAL_HEAD(jb) || l.UPSTREAM_INTERNAL_FLOW(jb)) {
    geomc.UPSTREAM_HEAD_BRANCH(jb) = head_branch(model, jb, geomc.UPSTREAM_HEAD_SEGMENT(jb), "upstream");
    geomc.UPSTREAM_HEAD_WATER_BODY(jb) = water_body_of(model, geomc.UPSTREAM_HEAD_BRANCH(jb));
  }
  if (l.DOWNSTREAM_INTERNAL_HEAD(jb)) {
    geomc.DOWNSTREAM_HEAD_BRANCH(jb) = head_branch(model, jb, geomc.DOWNSTREAM_HEAD_SEGMENT(jb), "downstream");
    geomc.DOWNSTREAM_HEAD_WATER_BODY(jb) = water_body_of(model, geomc.DOWNSTREAM_HEAD_BRANCH(jb));
  }
}

// Bottom layer of the end segment `end` next to segment `own`
// of the branch, attached to segment `other` of branch `other_branch`. In the
// same water body the shallower bottom holds; across water bodies, whose layers
// lie at other elevations, the end segment reaches down to the first own layer
// whose top lies at or below the top of the connected bottom layer.
void set_junction_bottom(Model& model, int jw, int own, int end, int other, int other_branch) {
  auto& KB = model.geomc.KB;
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const int bs = model.geomc.WATER_BODY_FIRST_BRANCH(jw);
  const int be = model.geomc.WATER_BODY_LAST_BRANCH(jw);
  const int kt = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
  const bool same_water_body = bs <= other_branch && other_branch <= be;
  if (same_water_body) {
    KB(end) = std::min(KB(own), KB(other));
    return;
  }
  const Real connected_bottom_top = EL(KB(other), other);
  if (EL(KB(own), own) >= connected_bottom_top) {
    KB(end) = KB(own);
    return;
  }
  for (int k = kt; k <= KB(own); ++k) {
    if (connected_bottom_top >= EL(k, own)) {
      KB(end) = k;
      return;
    }
  }
}

// End-segment lengths, face bottom layers, centre distances and
// the segment-length extremes of branch jb.
void set_segment_spacing(Model& model, int jb) {
  auto& geomc = model.geomc;
  auto& DLX = geomc.DLX;
  const auto& KB = geomc.KB;
  auto& KBMIN = geomc.FACE_BOTTOM_LAYER;
  auto& DLXR = geomc.SEGMENT_CENTRE_DISTANCE;
  const int us = geomc.US(jb);
  const int ds = geomc.DS(jb);
  DLX(us - 1) = DLX(us);
  DLX(ds + 1) = DLX(ds);
  for (int i = us - 1; i <= ds; ++i) {
    KBMIN(i) = std::min(KB(i), KB(i + 1));
    DLXR(i) = (DLX(i) + DLX(i + 1)) * 0.5;
  }
  DLXR(ds + 1) = DLX(ds);
  KBMIN(ds + 1) = KBMIN(ds);
  for (int i = us; i <= ds; ++i) {
    geomc.MIN_SEGMENT_LENGTH = std::min(geomc.MIN_SEGMENT_LENGTH, DLX(i));
    geomc.MAX_SEGMENT_LENGTH = std::max(geomc.MAX_SEGMENT_LENGTH, DLX(i));
  }
}

}  // namespace

void link_branches(Model& model) {
  auto& geomc = model.geomc;
  auto& KB = geomc.KB;
  const auto& l = model.logicc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    model.global.JW = jw;
    model.global.KT = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      model.global.BRANCH_INDEX = jb;
      const int us = geomc.US(jb);
      const int ds = geomc.DS(jb);
      if (l.UPSTREAM_EXTERNAL_HEAD(jb)) KB(us - 1) = KB(us);
      if (l.DOWNSTREAM_EXTERNAL_HEAD(jb)) KB(ds + 1) = KB(ds);
      assign_inflows_and_withdrawals(model, jb);
      find_head_branches(model, jb);
      if (l.UPSTREAM_INTERNAL_HEAD(jb))
        set_junction_bottom(model, jw, us, us - 1, geomc.UPSTREAM_HEAD_SEGMENT(jb), geomc.UPSTREAM_HEAD_BRANCH(jb));
      if (l.DOWNSTREAM_INTERNAL_HEAD(jb))
        set_junction_bottom(model, jw, ds, ds + 1, geomc.DOWNSTREAM_HEAD_SEGMENT(jb),
                            geomc.DOWNSTREAM_HEAD_BRANCH(jb));
      set_segment_spacing(model, jb);
    }
  }
}

void set_downstream_heads_in_use(Model& model) {
  auto& geomc = model.geomc;
  const auto& DHS = geomc.DOWNSTREAM_HEAD_SEGMENT;
  for (int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    if (DHS(jb) <= 0) continue;
    const int jjb = head_branch(model, jb, DHS(jb), "downstream");
    if (geomc.CUS(jjb) <= DHS(jb)) continue;
    const int current = geomc.CUS(jjb);
    geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jb) = current;
    // A junction dry from the start: the branch's end reaches down to the
    // shallower of its last segment and the head segment in use, as it would
    // had the junction fallen dry in the run; at the dry junction's bed it
    // would lose its outflow below that bed.
    if (water_body_of(model, jb) == water_body_of(model, jjb)) {
      auto& KB = geomc.KB;
      const int ds = geomc.DS(jb);
      KB(ds + 1) = std::min(KB(ds), KB(current));
      geomc.FACE_BOTTOM_LAYER(ds) = std::min(KB(ds), KB(ds + 1));
      geomc.FACE_BOTTOM_LAYER(ds + 1) = geomc.FACE_BOTTOM_LAYER(ds);
    }
  }
}

}  // namespace q5::grid
