/*
 * Builds the pairs of layer columns that the overlap walk compares where a branch end meets a
 * segment of another water body. Each link function takes the current branch and its end segment
 * from the model's globals, looks up the branch and surface layer on the far side, and calls
 * link_column for both sides. The elevations go into two shared work arrays, so a pair has to be
 * walked before the next link is built.
 */
#include "transport/waterbody_walk.hpp"

#include "state/model.hpp"

namespace q5 {

// The enum value of the face is the sign of the offset, so a positive slope sine lowers the
// downstream face and raises the upstream one: sine 0.01 and length 1000 m give 5 m either way.
// The surface moves with the layers, which keeps the top layer as thick as at the centre.
LinkColumn link_column(const Model& model, const Span<Real, 1>& elevations, int segment, int branch, int top,
                       int bottom, LinkFace face) {
  const auto& geomc = model.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  assert(top >= 1 && bottom >= top && bottom + 1 <= elevations.extent(1));
  const Real offset = static_cast<int>(face) * 0.5 * geomc.BRANCH_SLOPE_SINE(branch) * geomc.DLX(segment);
  // Runs one past `bottom` because the walk reads e(k + 1) as the bottom of layer k.
  for (int k = top; k <= bottom + 1; ++k) elevations(k) = EL(k, segment) + offset;
  return LinkColumn{segment, top, bottom, geomc.ELWS(segment) + offset};
}

int branch_holding_segment(const Model& model, int segment) {
  const auto& US = model.geomc.US;
  const auto& DS = model.geomc.DS;
  const int nbr = model.global.BRANCH_COUNT;
  for (int jb = 1; jb <= nbr; ++jb)
    if (US(jb) <= segment && segment <= DS(jb)) return jb;
  return nbr + 1;
}

int water_body_holding_branch(const Model& model, int branch) {
  const auto& geomc = model.geomc;
  const int nwb = model.global.WATER_BODY_COUNT;
  for (int jw = 1; jw <= nwb; ++jw)
    if (geomc.WATER_BODY_FIRST_BRANCH(jw) <= branch && branch <= geomc.WATER_BODY_LAST_BRANCH(jw)) return jw;
  return nwb + 1;
}

BranchEndLink downstream_end_link(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& w = model.waterbody_work;
  const int jb = g.BRANCH_INDEX;
  const int id = g.DOWNSTREAM_SEGMENT;
  const int d = geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jb);
  g.SEARCH_INDEX = branch_holding_segment(model, d);
  assert(g.SEARCH_INDEX <= g.BRANCH_COUNT);
  // KT belongs to the current branch's water body; the head segment's own surface layer has to be
  // looked up.
  const int kth = geomc.WATER_BODY_SURFACE_LAYER(water_body_holding_branch(model, g.SEARCH_INDEX));
  const LinkColumn receiving =
      link_column(model, w.LINK_ELEVATIONS_B, d, g.SEARCH_INDEX, kth, geomc.KB(d), LinkFace::centre);
  const LinkColumn source = link_column(model, w.LINK_ELEVATIONS_A, id, jb, g.KT, geomc.KB(id), LinkFace::downstream);
  return {source, receiving};
}

bool continued_branch_feeds_from_last_step(const Model& model, int jb) {
  const auto& geomc = model.geomc;
  // Compares branch numbers as step order: jb = 2 fed from a water body whose first branch is 3
  // gives true, from one whose first branch is 1 false.
  return geomc.WATER_BODY_FIRST_BRANCH(geomc.UPSTREAM_HEAD_WATER_BODY(jb)) > jb;
}

BranchEndLink upstream_end_link(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& w = model.waterbody_work;
  const int jb = g.BRANCH_INDEX;
  const int cus = g.UPSTREAM_SEGMENT;
  const int u = geomc.UPSTREAM_HEAD_SEGMENT(jb);
  g.SEARCH_INDEX = branch_holding_segment(model, u);
  assert(g.SEARCH_INDEX <= g.BRANCH_COUNT);
  const int kth = geomc.WATER_BODY_SURFACE_LAYER(geomc.UPSTREAM_HEAD_WATER_BODY(jb));
  const LinkColumn receiving =
      link_column(model, w.LINK_ELEVATIONS_B, u, g.SEARCH_INDEX, kth, geomc.KB(u), LinkFace::centre);
  const LinkColumn source = link_column(model, w.LINK_ELEVATIONS_A, cus, jb, g.KT, geomc.KB(cus), LinkFace::upstream);
  return {source, receiving};
}

BranchEndLink continued_branch_link(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& w = model.waterbody_work;
  const int jb = g.BRANCH_INDEX;
  const int cus = g.UPSTREAM_SEGMENT;
  const int u = geomc.UPSTREAM_HEAD_SEGMENT(jb);
  g.SEARCH_INDEX = branch_holding_segment(model, u);
  assert(g.SEARCH_INDEX <= g.BRANCH_COUNT);
  const int kts = geomc.WATER_BODY_SURFACE_LAYER(water_body_holding_branch(model, g.SEARCH_INDEX));
  // The roles are reversed against the two end links: the head segment gives and the current
  // branch receives.
  const LinkColumn source =
      link_column(model, w.LINK_ELEVATIONS_A, u, g.SEARCH_INDEX, kts, geomc.KB(u), LinkFace::downstream);
  const LinkColumn receiving = link_column(model, w.LINK_ELEVATIONS_B, cus, jb, g.KT, geomc.KB(cus), LinkFace::upstream);
  return {source, receiving};
}

}  // namespace q5
