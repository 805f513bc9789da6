// Schooling: by day a fish keeps its distance from the fish around it, too
// close it moves away, within the outer zone it closes to one body length;
// by night the fish disperse, pushed apart the harder the closer they are;
// at dawn and dusk nothing changes. Distances along the branch and depths
// are taken on the plot grid (NODE_POSITION), so fish of different cells of
// one branch compare.
#include <cmath>

#include "fish/fish_behaviour.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

enum class DayPart { day, night, twilight };

DayPart day_part(const FISHY& f) {
  if (f.DAWN_END_HOUR < f.MILTIME && f.MILTIME <= f.DUSK_START_HOUR) return DayPart::day;
  if (f.MILTIME > f.DUSK_END_HOUR || f.MILTIME <= f.DAWN_START_HOUR) return DayPart::night;
  return DayPart::twilight;
}

// The bounds of the inner, middle and outer zone along one axis.
struct Zones {
  Real inner, middle, outer;  // (m)
};

}  // namespace

void school_fish(Model& model) {
  auto& f = model.fishy;
  const DayPart part = day_part(f);
  if (part == DayPart::twilight) return;
  const auto& FISHES = f.FISHES;
  const auto& P = f.NODE_POSITION;
  const Real L = f.FSIZE;
  const Zones x{f.XINZONE * L, f.XMDZONE * L, f.XOTZONE * L};
  const Zones z{f.ZINZONE * L, f.ZMDZONE * L, f.ZOTZONE * L};
  // the fish's own place, from its move of this sub-step
  const Real own_x = f.FXLOC + P(f.FKMP, f.FIMP, 1);
  const Real own_z = std::abs(P(f.FKMP, f.FIMP, 2) - f.FZLOC);
  // the fish before it in the table already hold this sub-step's rows, the
  // fish itself its row from the start of the sub-step
  for (Int j = 1; j <= f.FISH_NUMBER; ++j) {
    if (static_cast<Int>(FISHES(j, FISH_BRANCH)) != f.FNBP) continue;
    const auto ij = static_cast<Int>(FISHES(j, FISH_SEGMENT));
    const auto kj = static_cast<Int>(FISHES(j, FISH_LAYER));
    const Real dx = P(kj, ij, 1) + FISHES(j, FISH_X) - own_x;
    const Real dz = std::abs(P(kj, ij, 2) - FISHES(j, FISH_Z)) - own_z;
    f.SCHOOL_NEIGHBOUR_DX = dx, f.SCHOOL_NEIGHBOUR_DZ = dz;
    const Real ax = std::abs(dx), az = std::abs(dz);
    if (part == DayPart::night) {
      if (ax > x.outer || az > z.outer) continue;
      const Real ox = x.outer - ax, oz = z.outer - az;
      const Real push_x = std::exp(f.XDISPCOEFF * ox) * ox / 2.0;
      const Real push_z = std::exp(f.ZDISPCOEFF * oz) * oz / 2.0;
      f.FXLOC += dx > 0.0 ? -push_x : push_x;
      f.FZLOC += dz > 0.0 ? -push_z : push_z;
    } else if (ax <= x.inner && az <= z.inner) {  // too close: a quarter length away
      if (dx > 0.0) f.FXLOC -= L / 4.0;
      if (dx < 0.0) f.FXLOC += L / 4.0;
      if (dz > 0.0) f.FZLOC -= L / 4.0;
      if (dz < 0.0) f.FZLOC += L / 4.0;
    } else if (x.middle < ax && ax <= x.outer && z.middle < az && az <= z.outer) {  // to one length short of it
      if (dx > 0.0) f.FXLOC += dx - L;
      if (dx < 0.0) f.FXLOC += dx + L;
      if (dz > 0.0) f.FZLOC += dz - L;
      if (dz < 0.0) f.FZLOC += dz + L;
    }
  }
}

}  // namespace q5
