#include "init/branch_boundary_types.hpp"

#include <cstdlib>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr int EXTERNAL_HEAD = -1;

// The first branch, in branch order, whose range US..DS holds the segment; 0 when none does.
int branch_containing(const Model& model, int segment) {
  const auto& US = model.geomc.US;
  const auto& DS = model.geomc.DS;
  for (int jjb = 1; jjb <= model.global.BRANCH_COUNT; ++jjb)
    if (US(jjb) <= segment && segment <= DS(jjb)) return jjb;
  return 0;
}

// The first branch whose last segment is the segment; 0 when none.
int branch_ending_at(const Model& model, int segment) {
  const auto& DS = model.geomc.DS;
  for (int k = 1; k <= model.global.BRANCH_COUNT; ++k)
    if (DS(k) == segment) return k;
  return 0;
}

// The upstream end of a branch attached to the last segment of a branch:
// either the two are joined end to end, or it receives that branch's outflow.
void classify_attached_upstream_end(Model& model, int jb) {
  auto& l = model.logicc;
  auto& geomc = model.geomc;
  const auto& US = geomc.US;
  const auto& DS = geomc.DS;
  auto& UHS = geomc.UPSTREAM_HEAD_SEGMENT;
  const int u = UHS(jb);
  const int segment = std::abs(u);
  const int jjb = branch_containing(model, segment);
  if (jjb == 0 || segment != DS(jjb)) return;  // a side branch on a main stem, or no branch

  const bool joined_end_to_end = geomc.DOWNSTREAM_HEAD_SEGMENT(jjb) == US(jb);
  if (joined_end_to_end) {
    l.UPSTREAM_JOINS_BRANCH_END(jb) = true;
    l.UPSTREAM_INFLOW(jb) = true;
    l.UPSTREAM_INTERNAL_FLOW(jb) = true;
    l.UPSTREAM_HEAD_BOUNDARY(jb) = false;
    l.UPSTREAM_INTERNAL_HEAD(jb) = false;
  }
  if (u < 0) {
    const int k = branch_ending_at(model, segment);
    l.UPSTREAM_INFLOW(jb) = true;
    l.UPSTREAM_RECEIVES_BRANCH_OUTFLOW(jb) = true;
    l.UPSTREAM_INTERNAL_FLOW(jb) = true;
    l.DOWNSTREAM_FLOWS_INTO_BRANCH(k) = true;
    UHS(jb) = segment;
    l.UPSTREAM_HEAD_BOUNDARY(jb) = false;
    geomc.RECEIVING_BRANCH(k) = jb;
  }
}

void classify_branch_ends(Model& model, int jb) {
  auto& l = model.logicc;
  auto& geomc = model.geomc;
  const int u = geomc.UPSTREAM_HEAD_SEGMENT(jb);
  const int d = geomc.DOWNSTREAM_HEAD_SEGMENT(jb);

  l.UPSTREAM_INFLOW(jb) = u == 0;
  l.STRUCTURE_OUTFLOW_ON(jb) = d == 0;
  l.UPSTREAM_HEAD_BOUNDARY(jb) = u != 0;
  l.UPSTREAM_INTERNAL_HEAD(jb) = u >= 1;
  if (l.UPSTREAM_HEAD_BOUNDARY(jb)) classify_attached_upstream_end(model, jb);

  l.DOWNSTREAM_INTERNAL_HEAD(jb) = d >= 1;
  l.DOWNSTREAM_HEAD_BOUNDARY(jb) = d != 0;
  // taken after an outflow reception has replaced the upstream value
  l.UPSTREAM_EXTERNAL_HEAD(jb) = geomc.UPSTREAM_HEAD_SEGMENT(jb) == EXTERNAL_HEAD;
  l.DOWNSTREAM_EXTERNAL_HEAD(jb) = d == EXTERNAL_HEAD;
}

}  // namespace

void set_branch_boundary_types(Model& model) {
  const auto& g = model.global;
  auto& l = model.logicc;
  auto& geomc = model.geomc;

  geomc.RECEIVING_BRANCH.fill(0);
  for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jb) = geomc.DOWNSTREAM_HEAD_SEGMENT(jb);

  for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) classify_branch_ends(model, jb);

  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      if (l.UPSTREAM_EXTERNAL_HEAD(jb) || l.DOWNSTREAM_EXTERNAL_HEAD(jb)) l.EXTERNAL_HEAD_PRESENT(jw) = true;
      // a slope that is not a number counts as not equal to 0
      const bool sloping = !(geomc.BRANCH_SLOPE(jb) == 0.0);
      if (sloping) geomc.WATER_BODY_HORIZONTAL(jw) = false;
    }
  }
}

}  // namespace q5
