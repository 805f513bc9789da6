#include "kinetics/temperature_rate_multipliers.hpp"

#include <algorithm>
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

// The distinct limbs of one kind met in a call. Processes and groups given
// the same temperatures and multipliers (as the defaults of several are)
// share one limb, evaluated once per cell: the same values give the factor
// bit for bit.
template <class Limb>
class DistinctLimbs {
 public:
  // The slot of `limb`: that of an earlier limb with the same values, else a new one.
  int slot(const Limb& limb) {
    const auto same = std::find(limbs_.begin(), limbs_.end(), limb);
    if (same != limbs_.end()) return static_cast<int>(same - limbs_.begin());
    limbs_.push_back(limb);
    factors_.push_back(0.0);
    return static_cast<int>(limbs_.size()) - 1;
  }
  // Every distinct limb at temperature t (deg C).
  void evaluate(Real t) {
    for (std::size_t n = 0; n < limbs_.size(); ++n) factors_[n] = limbs_[n].factor(t);
  }
  // The factor of a slot at the temperature last evaluated.
  Real factor(int slot) const { return factors_[static_cast<std::size_t>(slot)]; }

 private:
  std::vector<Limb> limbs_;
  std::vector<Real> factors_;
};

// The distinct rising and falling limbs of the call.
struct CellLimbs {
  DistinctLimbs<RisingRateLimb> rising;
  DistinctLimbs<FallingRateLimb> falling;
};

// The slots of both limbs of every group of a curve that the call evaluates
// (`evaluated`(n) for group n); index n - 1 for group n, -1 for one left out.
struct GroupSlots {
  std::vector<int> rising;
  std::vector<int> falling;
};

template <class Evaluated>
GroupSlots group_slots(const GroupCurve& c, int groups, Evaluated evaluated, CellLimbs& limbs) {
  GroupSlots slots;
  for (int n = 1; n <= groups; ++n) {
    const bool used = evaluated(n);
    slots.rising.push_back(used ? limbs.rising.slot(rising_rate_limb(c.t1(n), c.t2(n), c.k1(n), c.k2(n))) : -1);
    slots.falling.push_back(used ? limbs.falling.slot(falling_rate_limb(c.t3(n), c.t4(n), c.k3(n), c.k4(n))) : -1);
  }
  return slots;
}

// The three factors of group n in cell (k, i).
template <class Target>
void set_group_factors(const CellLimbs& limbs, const GroupSlots& slots, int n, int k, int i, Target& rising,
                       Target& falling, Target& product) {
  const auto u = static_cast<std::size_t>(n - 1);
  const Real r = limbs.rising.factor(slots.rising[u]);
  const Real f = limbs.falling.factor(slots.falling[u]);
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

  // The curves of the step, their slopes evaluated once for every cell, and
  // each distinct limb once per cell.
  CellLimbs limbs;
  const int nitrification = limbs.rising.slot(
      rising_rate_limb(k_.NITRIFICATION_TEMPERATURE_T1(jw), k_.NITRIFICATION_TEMPERATURE_T2(jw),
                       k_.NITRIFICATION_TEMPERATURE_K1(jw), k_.NITRIFICATION_TEMPERATURE_K2(jw)));
  const int denitrification = limbs.rising.slot(
      rising_rate_limb(k_.DENITRIFICATION_TEMPERATURE_T1(jw), k_.DENITRIFICATION_TEMPERATURE_T2(jw),
                       k_.DENITRIFICATION_TEMPERATURE_K1(jw), k_.DENITRIFICATION_TEMPERATURE_K2(jw)));
  const int organic_matter = limbs.rising.slot(
      rising_rate_limb(k_.ORGANIC_MATTER_TEMPERATURE_T1(jw), k_.ORGANIC_MATTER_TEMPERATURE_T2(jw),
                       k_.ORGANIC_MATTER_TEMPERATURE_K1(jw), k_.ORGANIC_MATTER_TEMPERATURE_K2(jw)));
  const int sediment = limbs.rising.slot(
      rising_rate_limb(k_.SEDIMENT_TEMPERATURE_T1(jw), k_.SEDIMENT_TEMPERATURE_T2(jw),
                       k_.SEDIMENT_TEMPERATURE_K1(jw), k_.SEDIMENT_TEMPERATURE_K2(jw)));
  const GroupSlots algae = group_slots(
      algae_curve, g.ALGAL_GROUP_COUNT, [&](int ja) { return l.ALGAL_GROUP_ACTIVE(ja); }, limbs);
  const GroupSlots epiphyton = group_slots(
      epiphyton_curve, g.EPIPHYTON_GROUP_COUNT, [&](int je) { return l.EPIPHYTON_GROUP_ACTIVE(jw, je); },
      limbs);
  const GroupSlots macrophyte = group_slots(
      macrophyte_curve, g.MACROPHYTE_GROUP_COUNT, [&](int m) { return mc.MACROPHYTE_ON(jw, m); }, limbs);
  const GroupSlots zooplankton = group_slots(
      zooplankton_curve, l.ZOOPLANKTON_ACTIVE ? g.ZOOPLANKTON_GROUP_COUNT : 0, [](int) { return true; }, limbs);

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    for (int k = kt; k <= KB(i); ++k) {
      const Real t = T1(k, i);
      limbs.rising.evaluate(t);
      limbs.falling.evaluate(t);
      w.NITRIFICATION_TEMPERATURE_FACTOR(k, i) = limbs.rising.factor(nitrification);
      w.DENITRIFICATION_TEMPERATURE_FACTOR(k, i) = limbs.rising.factor(denitrification);
      w.ORGANIC_MATTER_TEMPERATURE_FACTOR(k, i) = limbs.rising.factor(organic_matter);
      w.SEDIMENT_TEMPERATURE_FACTOR(k, i) = limbs.rising.factor(sediment);
      for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
        if (!l.ALGAL_GROUP_ACTIVE(ja)) continue;
        set_group_factors(limbs, algae, ja, k, i, w.ALGAE_RISING_TEMPERATURE_FACTOR,
                          w.ALGAE_FALLING_TEMPERATURE_FACTOR, w.ALGAE_TEMPERATURE_FACTOR);
      }
      for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
        if (!l.EPIPHYTON_GROUP_ACTIVE(jw, je)) continue;
        set_group_factors(limbs, epiphyton, je, k, i, w.EPIPHYTON_RISING_TEMPERATURE_FACTOR,
                          w.EPIPHYTON_FALLING_TEMPERATURE_FACTOR, w.EPIPHYTON_TEMPERATURE_FACTOR);
      }
      for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
        if (!mc.MACROPHYTE_ON(jw, m)) continue;
        set_group_factors(limbs, macrophyte, m, k, i, mc.MACROPHYTE_RISING_TEMPERATURE_FACTOR,
                          mc.MACROPHYTE_FALLING_TEMPERATURE_FACTOR, mc.MACROPHYTE_TEMPERATURE_FACTOR);
      }
      if (!l.ZOOPLANKTON_ACTIVE) continue;
      for (g.ZOOPLANKTON_INDEX = 1; g.ZOOPLANKTON_INDEX <= g.ZOOPLANKTON_GROUP_COUNT; ++g.ZOOPLANKTON_INDEX) {
        set_group_factors(limbs, zooplankton, g.ZOOPLANKTON_INDEX, k, i, zc.ZOOPLANKTON_RISING_TEMPERATURE_FACTOR,
                          zc.ZOOPLANKTON_FALLING_TEMPERATURE_FACTOR, zc.ZOOPLANKTON_TEMPERATURE_FACTOR);
      }
    }
  }
}

}  // namespace q5
