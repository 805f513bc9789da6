// The mixing by rising bubbles: a plume term in every layer that holds
// groups, the mean bubble diameter times the mean of their rise velocity and
// the water's vertical velocity (m2/s), and a release term of the groups
// still in the bottom layer, added once to the face above it.
#include <algorithm>

#include "sediment/tesk_processes.hpp"
#include "sediment/tesk_segment_loop.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Count, summed diameters and summed velocities of the active groups of
// segment i in layer k (velocities relative to the face above: rise plus the
// water's vertical velocity there).
struct LayerGroups {
  Int count = 0;
  Real diameters = 0.0;
  Real velocities = 0.0;
};
LayerGroups groups_in_layer(const Model& model, Int i, Int k) {
  const auto& t = model.teskvars;
  const Real w = model.main.VERTICAL_VELOCITY(k - 1, i);
  LayerGroups sum;
  for (Int j = 1; j <= t.BUBBLE_GROUP_COUNT; ++j) {
    if (t.BUBBLE_GROUP_ACTIVE(i, j) != 1 || t.BUBBLE_GROUP_LAYER(i, j) != k) continue;
    ++sum.count;
    sum.diameters += 2.0 * t.BUBBLE_GROUP_RADIUS(i, j);
    sum.velocities += t.BUBBLE_GROUP_RISE_VELOCITY(i, j) + w;
  }
  return sum;
}

}  // namespace

void TESKBUBBLESRELEASETURBULENCE(Model& model) {
  auto& t = model.teskvars;
  const auto& KB = model.geomc.KB;
  t.BOTTOM_RELEASE_MIXING.fill(0.0);  // 1
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {  // 2
    const LayerGroups bottom = groups_in_layer(model, i, KB(i));
    if (bottom.count == 0) return;
    const Real n = bottom.count;
    t.BOTTOM_RELEASE_MIXING(i) = (bottom.diameters / n) * t.BUBBLE_RELEASE_MIXING_COEFFICIENT / (bottom.velocities / n);
  });
}

void TESKBUBBLESTURBULENCE(Model& model) {
  auto& t = model.teskvars;
  const auto& g = model.global;
  auto& AZ = model.main.VERTICAL_EDDY_VISCOSITY;
  const Int i = g.SEGMENT_INDEX;
  t.TESK_SEGMENT_INDEX = i;
  // Only the layers between the highest and the lowest group can hold one.
  Int highest = model.global.LAYER_COUNT + 1, lowest = 0;
  for (Int j = 1; j <= t.BUBBLE_GROUP_COUNT; ++j) {
    if (t.BUBBLE_GROUP_ACTIVE(i, j) != 1) continue;
    highest = std::min(highest, t.BUBBLE_GROUP_LAYER(i, j));
    lowest = std::max(lowest, t.BUBBLE_GROUP_LAYER(i, j));
  }
  const Int face_bottom = model.geomc.FACE_BOTTOM_LAYER(i);
  for (Int k = std::max(g.KT, highest); k <= std::min(face_bottom - 1, lowest); ++k) {
    const LayerGroups layer = groups_in_layer(model, i, k);  // 1
    if (layer.count > 0) {                                    // 2
      const Real n = layer.count;
      AZ(k, i) += (layer.diameters / n) * (layer.velocities / n);
    }
  }
  // 3: the release term, once per call, at the face above the bottom layer
  // when that face lies in the water.
  const Int kb = model.geomc.KB(i);
  if (kb - 1 >= g.KT) AZ(kb - 1, i) += t.BOTTOM_RELEASE_MIXING(i);
}

}  // namespace q5
