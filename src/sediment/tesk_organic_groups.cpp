#include "sediment/tesk_organic_groups.hpp"

#include <algorithm>
#include <cmath>

#include "sediment/tesk_diagenesis.hpp"
#include "sediment/tesk_linear_system.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {
constexpr Real kSecondsPerDay = 86400.0;
}  // namespace

void TESK_ORGANIC_GROUPS_SET_UP(Model& model) {
  auto& t = model.teskvars;
  auto& C = t.SEDIMENT_ORGANIC_GROUP_CONCENTRATION;
  C.fill(0.0);
  t.SEDIMENT_ORGANIC_GROUP_DECAY_RATE.fill(0.0);
  t.SEDIMENT_ORGANIC_GROUP_DECAY_THETA.fill(0.0);
  for (Int g = 1; g <= t.ORGANIC_GROUP_COUNT; ++g) {
    for (Int r = 1; r <= t.ORGANIC_INITIAL_REGION_COUNT; ++r) {
      for (Int i = t.ORGANIC_INITIAL_REGION_FIRST_SEGMENT(r); i <= t.ORGANIC_INITIAL_REGION_LAST_SEGMENT(r); ++i) {
        C(g, i, 1) = C(g, i, 2) = t.ORGANIC_GROUP_INITIAL_CONCENTRATION(g, r);
      }
    }
    for (Int r = 1; r <= t.ORGANIC_DECAY_REGION_COUNT; ++r) {
      for (Int i = t.ORGANIC_DECAY_REGION_FIRST_SEGMENT(r); i <= t.ORGANIC_DECAY_REGION_LAST_SEGMENT(r); ++i) {
        t.SEDIMENT_ORGANIC_GROUP_DECAY_RATE(g, i) = t.ORGANIC_GROUP_DECAY_RATE(g, r);
        t.SEDIMENT_ORGANIC_GROUP_DECAY_THETA(g, i) = t.ORGANIC_GROUP_DECAY_THETA(g, r);
      }
    }
  }
}

Real TESK_ORGANIC_GROUPS_DECAY_ENTRY(Model& model, const SedimentSegment& w, Real s, Real KL12) {
  auto& t = model.teskvars;
  auto& C = t.SEDIMENT_ORGANIC_GROUP_CONCENTRATION;
  auto& flux = t.SEDIMENT_ORGANIC_GROUP_FLUX;
  const Int i = w.segment;
  const Int kb = model.geomc.KB(i);
  const Real dt = w.dt, H1 = w.H1, H2 = w.H2;
  const bool aerobic = w.w.O2 > w.p.DIAGENESIS_DO_THRESHOLD;
  // The pore water expelled in a day, per area of bed and by layer (m/day);
  // a segment whose bed has no width has no bed to expel from.
  const Real expelled = w.area > 0.0 ? w.expulsion_rate * kSecondsPerDay / w.area : 0.0;
  const Real q1 = expelled * H1 / (H1 + H2), q2 = expelled * H2 / (H1 + H2);
  // The exchange with the water only while the bed is aerobic.
  const Real s_water = aerobic ? s : 0.0;
  Real oxygen = 0.0;
  for (Int g = 1; g <= t.ORGANIC_GROUP_COUNT; ++g) {
    Real G1 = C(g, i, 1);
    const Real G2 = C(g, i, 2);
    if (aerobic) {  // 2
      // A segment in no decay region holds rate and coefficient 0: no decay.
      const Real rate = t.SEDIMENT_ORGANIC_GROUP_DECAY_RATE(g, i);
      const Real k = rate == 0.0 ? 0.0 : rate * std::pow(t.SEDIMENT_ORGANIC_GROUP_DECAY_THETA(g, i), w.w.T - 20.0);
      // A step longer than the group's lifetime empties the layer; it does
      // not give oxygen back.
      G1 = std::max(0.0, (1.0 - dt * k) * G1);  // and 3
      oxygen += k * G1;
    }
    // 4-6: the exchange between the layers F12 = KL12 (G2 - G1), with the
    // water Fw = s (G1 - Cw) and the expelled water e = -G q, taken at the
    // new values: under an anoxic bottom the aerobic layer is a film far
    // thinner than s dt, where a step from the old values overshoots without
    // bound.
    const Real water = std::max(0.0, model.kinetic.CBOD_CONCENTRATION(kb, i, g));
    const LayerPair next = LIN_SYS(-(KL12 + s_water + q1) - H1 / dt, KL12, KL12, -(KL12 + q2) - H2 / dt,
                                   -s_water * water - H1 / dt * G1, -H2 / dt * G2);
    flux(g) = s_water * (next.x1 - water) + next.x1 * q1 + next.x2 * q2;
    C(g, i, 1) = std::max(0.0, next.x1);  // 7
    C(g, i, 2) = next.x2;
  }
  return oxygen;
}

}  // namespace q5
