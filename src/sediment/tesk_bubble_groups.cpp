// The bubble groups in the water column: each step a rising group moves up
// from the middle of its layer by its rise velocity, exchanges gas with the
// water of its cell, and once in the surface layer sends a fixed number of
// its bubbles to the air each ice-free step until none are left.
#include <algorithm>

#include "sediment/tesk_processes.hpp"
#include "sediment/tesk_segment_loop.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Int kGases = TESKVARS::BUBBLE_GAS_COUNT;
constexpr Real kKelvin = 273.15;
constexpr Real kBubbleVolumeFactor = 3.14;  // gas mass of a bubble = concentration x 3.14 r^3

bool active(const TESKVARS& t, Int i, Int j) { return t.BUBBLE_GROUP_ACTIVE(i, j) == 1; }

}  // namespace

void TESKBUBBLESTRANSPORT(Model& model) {
  auto& t = model.teskvars;
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& KB = model.geomc.KB;
  const Real dlt = model.global.DLT;
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    const Int kt = model.global.KT;
    for (Int j = 1; j <= t.BUBBLE_GROUP_COUNT; ++j) {
      if (!active(t, i, j) || t.BUBBLE_GROUP_AT_SURFACE(i, j)) continue;
      const Int l = t.BUBBLE_GROUP_LAYER(i, j);
      const Real z = (EL(l + 1, i) + EL(l, i)) * 0.5 + t.BUBBLE_GROUP_RISE_VELOCITY(i, j) * dlt;  // 1
      Int layer = kt;  // 2: the deepest layer whose top lies above z
      for (Int k = kt; k <= KB(i); ++k) {
        if (EL(k, i) > z) layer = k;
      }
      t.BUBBLE_GROUP_LAYER(i, j) = layer;  // 3
      if (layer == kt) {
        t.BUBBLE_GROUP_AT_SURFACE(i, j) = true;
        t.BUBBLE_GROUP_RELEASE_PER_STEP(i, j) = t.BUBBLE_GROUP_BUBBLE_COUNT(i, j) * t.BUBBLE_RELEASE_FACTOR;
      }
    }
  });
}

// Gas 3 (ammonia) exchanges with no constituent: none is linked to it; nor
// does a gas whose Henry constant leaves it no gas phase.
//
// The group's gas concentration changes at the rate F = (Cg / KH - Cw) x the
// transfer coefficient (g/m3/s of bubble gas), never below 0. The gas mass
// the group gives up, its loss of concentration x bubble count x 3.14 r^3
// (g), goes to the water of its cell as a source of the step
// (CONSTITUENT_SOURCE_SINK, g/s), which the transport of the same step
// delivers; BUBBLE_WATER_EXCHANGE_RATE keeps the same rate per cell and gas.
// A group sees the water value Cw its predecessors in the cell left: the
// concentration at the start of the step plus what they have booked.
//   CONSTITUENT_SOURCE_SINK (g/s)  += exchanged mass / DLT
//   BUBBLE_WATER_EXCHANGE_RATE (g/s), BUBBLE_GROUP_GAS_CONCENTRATION (g/m3)
void TESKBUBBWATTRANSFER(Model& model) {
  auto& t = model.teskvars;
  const auto& C = model.kinetic.CONCENTRATION_NEW;
  auto& S = model.kinetic.CONSTITUENT_SOURCE_SINK;
  auto& exchange = t.BUBBLE_WATER_EXCHANGE_RATE;
  const auto& A_new = model.geomc.LAYER_AREA_NEW;
  const auto& DLX = model.geomc.DLX;
  const auto& T1 = model.trans.T1;
  const Real dlt = model.global.DLT;
  const Int constituent[kGases + 1] = {0, t.H2S_CONSTITUENT_INDEX, t.CH4_CONSTITUENT_INDEX, 0,
                                       model.global.TIC_CONSTITUENT_INDEX};
  const Real henry[kGases + 1] = {0.0, t.H2S_HENRY_CONSTANT, t.CH4_HENRY_CONSTANT, t.NH3_HENRY_CONSTANT,
                                  t.CO2_HENRY_CONSTANT};
  const Real coefficient = t.BUBBLE_WATER_TRANSFER_COEFFICIENT;
  exchange.fill(0.0);
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    for (Int j = 1; j <= t.BUBBLE_GROUP_COUNT; ++j) {
      if (!active(t, i, j)) continue;
      const Int l = t.BUBBLE_GROUP_LAYER(i, j);  // 1
      const Real T = T1(l, i) + kKelvin;
      const Real cell_volume = A_new(l, i) * DLX(i);  // m3
      const Real r = t.BUBBLE_GROUP_RADIUS(i, j);
      const Real group_volume = t.BUBBLE_GROUP_BUBBLE_COUNT(i, j) * r * r * r * kBubbleVolumeFactor;  // m3
      for (Int n = 1; n <= kGases; ++n) {  // 2, each group seeing the water the one before left
        if (constituent[n] == 0) continue;
        const Real KH = henry[n] / (TESKVARS::IDEAL_GAS_CONSTANT * T);
        if (!(KH > 0.0)) continue;  // a gas without a gas phase
        const Real Cg = t.BUBBLE_GROUP_GAS_CONCENTRATION(i, j, n);
        const Real Cw = C(l, i, constituent[n]) + exchange(l, i, n) * dlt / cell_volume;
        const Real F = (Cg / KH - Cw) * coefficient;
        const Real Cg_new = std::max(0.0, Cg - F * dlt);
        t.BUBBLE_GROUP_GAS_CONCENTRATION(i, j, n) = Cg_new;
        const Real rate = (Cg - Cg_new) * group_volume / dlt;  // g/s into the water
        exchange(l, i, n) += rate;
        S(l, i, constituent[n]) += rate;
      }
    }
  });
}

void TESKBUBBLESRELEASE(Model& model) {
  auto& t = model.teskvars;
  const auto& ice = model.surfhe.ICE_COVERED;
  const Real dlt = model.global.DLT;
  t.BUBBLE_GAS_RELEASE_RATE.fill(0.0);  // 1
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    if (ice(i)) return;  // under ice the surfaced groups keep their gas
    for (Int j = 1; j <= t.BUBBLE_GROUP_COUNT; ++j) {
      if (!active(t, i, j) || !t.BUBBLE_GROUP_AT_SURFACE(i, j)) continue;
      // 2: the last portion is what is left, so no more gas leaves than
      // the group holds.
      const Real a = std::min(t.BUBBLE_GROUP_RELEASE_PER_STEP(i, j), t.BUBBLE_GROUP_BUBBLE_COUNT(i, j));
      const Real r = t.BUBBLE_GROUP_RADIUS(i, j);
      for (Int n = 1; n <= kGases; ++n) {
        const Real mass = t.BUBBLE_GROUP_GAS_CONCENTRATION(i, j, n) * a * (r * r * r * kBubbleVolumeFactor);
        t.BUBBLE_GROUP_RELEASED_MASS(i, j, n) = mass;
        t.BUBBLE_GROUP_RELEASE_RATE(i, j, n) = mass / dlt;
        t.BUBBLE_GAS_RELEASE_RATE(i, n) += mass / dlt;
      }
      // 3: a group whose last portion has gone is freed.
      if (t.BUBBLE_GROUP_BUBBLE_COUNT(i, j) - a <= 0.0) {
        t.BUBBLE_GROUP_RELEASE_PER_STEP(i, j) = 0.0;
        t.BUBBLE_GROUP_BUBBLE_COUNT(i, j) = 0.0;
        for (Int n = 1; n <= kGases; ++n) t.BUBBLE_GROUP_GAS_CONCENTRATION(i, j, n) = 0.0;
        t.BUBBLE_GROUP_AT_SURFACE(i, j) = false;
        t.BUBBLE_GROUP_ACTIVE(i, j) = 0;
      } else {
        t.BUBBLE_GROUP_BUBBLE_COUNT(i, j) -= a;
      }
    }
  });
}

}  // namespace q5
