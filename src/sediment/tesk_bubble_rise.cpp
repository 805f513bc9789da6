// Rise velocity of bubbles in water, from the drag correlations for small,
// contaminated and large bubbles, joined linearly between 15 and 18 mm. The
// constants are the bubble correlations' own (water viscosity, surface
// tension, g = 9.8 and water density 1000), not the model's; the radius
// stands where the correlations take the diameter.
#include <cmath>

#include "sediment/tesk_bubbles.hpp"
#include "sediment/tesk_processes.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real kViscosity = 0.001002;       // mu, kg/m/s
constexpr Real kSurfaceTension = 0.0725;    // sigma, N/m
constexpr Real kGravity = 9.8;              // m/s2
constexpr Real kWaterDensity = 1000.0;      // kg/m3
constexpr Real kThreeMuSquared = 3.0120120000000005e-6;
constexpr Real kTransitionWidth = 0.002999999999999999;  // 0.018 - 0.015 m

// Rule 1: small bubbles, the Reynolds number from the Best number.
Real small_bubble(Real r, Real d, Real millimetres) {
  const Real ND = d * 4000.0 * kGravity * r * r * r / kThreeMuSquared;
  const Real w = std::log10(ND);
  Real Re = 0.0;
  if (ND <= 73.0) {
    Re = ND / 24.0 - 0.00017569 * ND * ND + 6.9252e-7 * ND * ND * ND - 2.3027e-10 * ND * ND * ND * ND;
  } else if (ND <= 580.0) {
    Re = std::pow(10.0, 1.33438 * w - 1.7095 - 0.11591 * w * w);
  } else {
    Re = std::pow(10.0, 1.34671 * w - 1.81391 - 0.12427 * w * w + 0.006344 * w * w * w);
  }
  return Re * kViscosity / millimetres;
}

// Rule 2: contaminated bubbles, from the Morton number.
Real contaminated_bubble(Real r_squared, Real d, Real millimetres) {
  const Real Mo = std::pow(kViscosity, 4) * kGravity * d / (std::pow(kSurfaceTension, 3) * 1000000.0);
  const Real Hg = d * kGravity * r_squared / kSurfaceTension * 4.0 / 3.0 * std::pow(Mo, -0.149);
  const Real J = Hg < 59.3 ? 0.94 * std::pow(Hg, 0.757) : 3.42 * std::pow(Hg, 0.441);
  return kViscosity / millimetres * std::pow(Mo, -0.149) * (J - 0.857);
}

// Rule 4: large bubbles.
Real large_bubble(Real r, Real d) { return 0.711 * std::sqrt(r * kGravity * d / kWaterDensity); }

}  // namespace

Real TESKBUBBLESRISEVELOCITY(Real r, Real gas_density) {
  const Real d = kWaterDensity - gas_density;
  const Real m = 1000.0 * r;
  if (m <= 1.0) return small_bubble(r, d, m);
  if (m <= 15.0) return contaminated_bubble(r * r, d, m);
  if (m <= 18.0) {
    const Real u15 = contaminated_bubble(0.000225, d, 15.0);
    const Real u18 = 0.711 * std::sqrt(0.1764 * d / kWaterDensity);
    return ((r - 0.015) * u18 + u15 * (0.018 - r)) / kTransitionWidth;
  }
  return large_bubble(r, d);
}

// The slots are visited slot by slot over the segments of each branch, in
// the order the arrays are laid out; each value depends only on its own slot.
void TESKCALCULATERISEVELOCITY(Model& model) {
  auto& t = model.teskvars;
  auto& g = model.global;
  const auto& geo = model.geomc;
  const Int slots = t.BUBBLE_GROUP_COUNT;
  constexpr Int gases = TESKVARS::BUBBLE_GAS_COUNT;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    g.KT = geo.WATER_BODY_SURFACE_LAYER(jw);
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      const Int first = g.UPSTREAM_SEGMENT = geo.CUS(jb);
      const Int last = g.DOWNSTREAM_SEGMENT = geo.DS(jb);
      // 1: a free slot holds no release; the segment's release sums are
      // cleared as soon as one of its slots is free.
      for (Int n = 1; n <= gases; ++n) {
        for (Int j = 1; j <= slots; ++j) {
          for (Int i = first; i <= last; ++i) {
            if (t.BUBBLE_GROUP_ACTIVE(i, j) != 0) continue;
            t.BUBBLE_GROUP_RELEASED_MASS(i, j, n) = 0.0;
            t.BUBBLE_GROUP_RELEASE_RATE(i, j, n) = 0.0;
            t.BUBBLE_GAS_RELEASE_RATE(i, n) = 0.0;
          }
        }
      }
      // 2: the velocity of each group from its radius and its gas density.
      for (Int j = 1; j <= slots; ++j) {
        for (Int i = first; i <= last; ++i) {
          if (t.BUBBLE_GROUP_ACTIVE(i, j) != 1) continue;
          Real gas_density = 0.0;
          for (Int n = 1; n <= gases; ++n) gas_density += t.BUBBLE_GROUP_GAS_CONCENTRATION(i, j, n) / 1000.0;
          t.BUBBLE_GROUP_RISE_VELOCITY(i, j) = TESKBUBBLESRISEVELOCITY(t.BUBBLE_GROUP_RADIUS(i, j), gas_density);
        }
      }
      t.TESK_SEGMENT_INDEX = last + 1;
    }
  }
}

}  // namespace q5
