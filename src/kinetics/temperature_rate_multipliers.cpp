#include "kinetics/temperature_rate_multipliers.hpp"

#include <cstddef>
#include <vector>

#include "state/model.hpp"
#include "state/rate_multipliers.hpp"

namespace q5 {

namespace {

// The eight temperatures and multipliers of one group's curve.
struct GroupCurve {
  const Array<Real, 1>& t1;
  const Array<Real, 1>& t2;
  const Array<Real, 1>& t3;
  const Array<Real, 1>& t4;
  const Array<Real, 1>& k1;
  const Array<Real, 1>& k2;
  const Array<Real, 1>& k3;
  const Array<Real, 1>& k4;
};

// The two limbs of every group of a curve, their slopes evaluated once per
// call; index n - 1 for group n.
struct GroupLimbs {
  std::vector<RisingRateLimb> rising;
  std::vector<FallingRateLimb> falling;
};

GroupLimbs group_limbs(const GroupCurve& c, int groups) {
  GroupLimbs limbs;
  for (int n = 1; n <= groups; ++n) {
    limbs.rising.push_back(rising_rate_limb(c.t1(n), c.t2(n), c.k1(n), c.k2(n)));
    limbs.falling.push_back(falling_rate_limb(c.t3(n), c.t4(n), c.k3(n), c.k4(n)));
  }
  return limbs;
}

// The three factors of group n in cell (k, i).
template <class Target>
void set_group_factors(const GroupLimbs& limbs, int n, Real t, int k, int i, Target& rising, Target& falling,
                       Target& product) {
  const auto u = static_cast<std::size_t>(n - 1);
  const Real r = limbs.rising[u].factor(t);
  const Real f = limbs.falling[u].factor(t);
  rising(k, i, n) = r;
  falling(k, i, n) = f;
  product(k, i, n) = r * f;
}

}  // namespace

void TEMPERATURE_RATE_MULTIPLIERS(Model& model) {
  auto& g = model.global;
  const int jw = g.JW;
  const int kt = g.KT;
  const auto& k_ = model.kinetic;
  const auto& l = model.logicc;
  auto& mc = model.macrophytec;
  auto& zc = model.zooplanktonc;
  auto& w = model.kinetics_work;
  const auto& KB = model.geomc.KB;
  const auto& T1 = model.trans.T1;

  const GroupCurve algae_curve{k_.ALGAE_TEMPERATURE_T1, k_.ALGAE_TEMPERATURE_T2, k_.ALGAE_TEMPERATURE_T3,
                               k_.ALGAE_TEMPERATURE_T4, k_.ALGAE_TEMPERATURE_K1, k_.ALGAE_TEMPERATURE_K2,
                               k_.ALGAE_TEMPERATURE_K3, k_.ALGAE_TEMPERATURE_K4};
  const GroupCurve epiphyton_curve{k_.EPIPHYTON_TEMPERATURE_T1, k_.EPIPHYTON_TEMPERATURE_T2,
                                   k_.EPIPHYTON_TEMPERATURE_T3, k_.EPIPHYTON_TEMPERATURE_T4,
                                   k_.EPIPHYTON_TEMPERATURE_K1, k_.EPIPHYTON_TEMPERATURE_K2,
                                   k_.EPIPHYTON_TEMPERATURE_K3, k_.EPIPHYTON_TEMPERATURE_K4};
  const GroupCurve macrophyte_curve{mc.MACROPHYTE_TEMPERATURE_T1, mc.MACROPHYTE_TEMPERATURE_T2,
                                    mc.MACROPHYTE_TEMPERATURE_T3, mc.MACROPHYTE_TEMPERATURE_T4,
                                    mc.MACROPHYTE_TEMPERATURE_K1, mc.MACROPHYTE_TEMPERATURE_K2,
                                    mc.MACROPHYTE_TEMPERATURE_K3, mc.MACROPHYTE_TEMPERATURE_K4};
  const GroupCurve zooplankton_curve{zc.ZOOPLANKTON_TEMPERATURE_T1, zc.ZOOPLANKTON_TEMPERATURE_T2,
                                     zc.ZOOPLANKTON_TEMPERATURE_T3, zc.ZOOPLANKTON_TEMPERATURE_T4,
                                     zc.ZOOPLANKTON_TEMPERATURE_K1, zc.ZOOPLANKTON_TEMPERATURE_K2,
                                     zc.ZOOPLANKTON_TEMPERATURE_K3, zc.ZOOPLANKTON_TEMPERATURE_K4};

  // The curves of the step, their slopes evaluated once for every cell.
  const GroupLimbs algae = group_limbs(algae_curve, g.ALGAL_GROUP_COUNT);
  const GroupLimbs epiphyton = group_limbs(epiphyton_curve, g.EPIPHYTON_GROUP_COUNT);
  const GroupLimbs macrophyte = group_limbs(macrophyte_curve, g.MACROPHYTE_GROUP_COUNT);
  const GroupLimbs zooplankton = group_limbs(zooplankton_curve, l.ZOOPLANKTON_ACTIVE ? g.ZOOPLANKTON_GROUP_COUNT : 0);
  const RisingRateLimb nitrification =
      rising_rate_limb(k_.NITRIFICATION_TEMPERATURE_T1(jw), k_.NITRIFICATION_TEMPERATURE_T2(jw),
                       k_.NITRIFICATION_TEMPERATURE_K1(jw), k_.NITRIFICATION_TEMPERATURE_K2(jw));
  const RisingRateLimb denitrification =
      rising_rate_limb(k_.DENITRIFICATION_TEMPERATURE_T1(jw), k_.DENITRIFICATION_TEMPERATURE_T2(jw),
                       k_.DENITRIFICATION_TEMPERATURE_K1(jw), k_.DENITRIFICATION_TEMPERATURE_K2(jw));
  const RisingRateLimb organic_matter =
      rising_rate_limb(k_.ORGANIC_MATTER_TEMPERATURE_T1(jw), k_.ORGANIC_MATTER_TEMPERATURE_T2(jw),
                       k_.ORGANIC_MATTER_TEMPERATURE_K1(jw), k_.ORGANIC_MATTER_TEMPERATURE_K2(jw));
  const RisingRateLimb sediment =
      rising_rate_limb(k_.SEDIMENT_TEMPERATURE_T1(jw), k_.SEDIMENT_TEMPERATURE_T2(jw),
                       k_.SEDIMENT_TEMPERATURE_K1(jw), k_.SEDIMENT_TEMPERATURE_K2(jw));

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    for (int k = kt; k <= KB(i); ++k) {
      const Real t = T1(k, i);
      w.NITRIFICATION_TEMPERATURE_FACTOR(k, i) = nitrification.factor(t);
      w.DENITRIFICATION_TEMPERATURE_FACTOR(k, i) = denitrification.factor(t);
      w.ORGANIC_MATTER_TEMPERATURE_FACTOR(k, i) = organic_matter.factor(t);
      w.SEDIMENT_TEMPERATURE_FACTOR(k, i) = sediment.factor(t);
      for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
        if (!l.ALGAL_GROUP_ACTIVE(ja)) continue;
        set_group_factors(algae, ja, t, k, i, w.ALGAE_RISING_TEMPERATURE_FACTOR, w.ALGAE_FALLING_TEMPERATURE_FACTOR,
                          w.ALGAE_TEMPERATURE_FACTOR);
      }
      for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
        if (!l.EPIPHYTON_GROUP_ACTIVE(jw, je)) continue;
        set_group_factors(epiphyton, je, t, k, i, w.EPIPHYTON_RISING_TEMPERATURE_FACTOR,
                          w.EPIPHYTON_FALLING_TEMPERATURE_FACTOR, w.EPIPHYTON_TEMPERATURE_FACTOR);
      }
      for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
        if (!mc.MACROPHYTE_ON(jw, m)) continue;
        set_group_factors(macrophyte, m, t, k, i, mc.MACROPHYTE_RISING_TEMPERATURE_FACTOR,
                          mc.MACROPHYTE_FALLING_TEMPERATURE_FACTOR, mc.MACROPHYTE_TEMPERATURE_FACTOR);
      }
      if (!l.ZOOPLANKTON_ACTIVE) continue;
      for (g.ZOOPLANKTON_INDEX = 1; g.ZOOPLANKTON_INDEX <= g.ZOOPLANKTON_GROUP_COUNT; ++g.ZOOPLANKTON_INDEX) {
        set_group_factors(zooplankton, g.ZOOPLANKTON_INDEX, t, k, i, zc.ZOOPLANKTON_RISING_TEMPERATURE_FACTOR,
                          zc.ZOOPLANKTON_FALLING_TEMPERATURE_FACTOR, zc.ZOOPLANKTON_TEMPERATURE_FACTOR);
      }
    }
  }
}

}  // namespace q5
