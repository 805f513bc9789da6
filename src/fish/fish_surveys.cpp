#include <algorithm>
#include <vector>

#include "fish/fish_sampling.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// A survey record that is full doubles its room: a fish that stays in a box
// is counted again at every call, so the detections are not bounded by the
// number of fish.
void grow_detections(FISHY& f) {
  auto& d = f.SURVEY_DETECTION;
  const Int surveys = d.extent(1), room = d.extent(2);
  std::vector<Real> kept(static_cast<std::size_t>(surveys) * static_cast<std::size_t>(room) * 2);
  auto at = [&](Int s, Int n, Int c) -> Real& {
    return kept[static_cast<std::size_t>(((c - 1) * room + (n - 1)) * surveys + (s - 1))];
  };
  for (Int c = 1; c <= 2; ++c)
    for (Int n = 1; n <= room; ++n)
      for (Int s = 1; s <= surveys; ++s) at(s, n, c) = d(s, n, c);
  d.release();
  d.create(surveys, std::max<Int>(2 * room, 1), 2);
  for (Int c = 1; c <= 2; ++c)
    for (Int n = 1; n <= room; ++n)
      for (Int s = 1; s <= surveys; ++s) d(s, n, c) = at(s, n, c);
}

}  // namespace

void survey_test(Model& model) {
  auto& f = model.fishy;
  const auto& box = f.SURVEY_DEFINITION;
  const SamplingPoint p0 = sub_step_start(model);
  const SamplingPoint p1 = sub_step_end(model);
  const Real ym = (p0.y + p1.y) / 2, zm = (p0.z + p1.z) / 2;
  for (Int i = 1; i <= f.SURVEY_COUNT; ++i) {
    if (box(i, 13) != 1.0) continue;
    const Real a0 = f.SURVEY_BOX_POSITION(i, 1), b0 = f.SURVEY_BOX_POSITION(i, 2);  // edges before the move
    const Real a1 = box(i, 5), b1 = box(i, 6);                                      // and after it
    Real y, z;
    if (((p0.x <= a0 && p1.x >= a1) || (p0.x >= b0 && p1.x <= b1)) && zm != 0.0) {
      y = ym, z = zm;  // 1. an edge passed the fish during the call
    } else if (a1 <= p1.x && p1.x <= b1) {
      y = p1.y, z = p1.z;  // 2. inside the box at the end
    } else {
      continue;
    }
    if (!(box(i, 8) <= y && y <= box(i, 9) && -box(i, 11) <= z && z <= -box(i, 10))) continue;  // 4.
    const Int n = f.SURVEY_DETECT_COUNT(i) + 1;
    f.SURVEY_DETECT_COUNT(i) = n;
    if (n > f.SURVEY_DETECTION.extent(2)) grow_detections(f);
    f.SURVEY_DETECTION(i, n, 1) = n;
    f.SURVEY_DETECTION(i, n, 2) = z;
  }
}

}  // namespace q5
