#include "kinetics/temperature_rate_multipliers.hpp"

#include "state/model.hpp"
#include "state/rate_multipliers.hpp"

namespace q5 {

namespace {

// The normalised limbs (state/rate_multipliers.hpp) under short names.
Real rising_factor(Real t, Real t1, Real t2, Real k1, Real k2) { return rising_rate_factor(t, t1, t2, k1, k2); }
Real falling_factor(Real t, Real t3, Real t4, Real k3, Real k4) { return falling_rate_factor(t, t3, t4, k3, k4); }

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

// The three factors of group n in cell (k, i).
template <class Target>
void set_group_factors(const GroupCurve& c, int n, Real t, int k, int i, Target& rising, Target& falling,
                       Target& product) {
  const Real r = rising_factor(t, c.t1(n), c.t2(n), c.k1(n), c.k2(n));
  const Real f = falling_factor(t, c.t3(n), c.t4(n), c.k3(n), c.k4(n));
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

  const GroupCurve algae{k_.ALGAE_TEMPERATURE_T1, k_.ALGAE_TEMPERATURE_T2, k_.ALGAE_TEMPERATURE_T3,
                         k_.ALGAE_TEMPERATURE_T4, k_.ALGAE_TEMPERATURE_K1, k_.ALGAE_TEMPERATURE_K2,
                         k_.ALGAE_TEMPERATURE_K3, k_.ALGAE_TEMPERATURE_K4};
  const GroupCurve epiphyton{k_.EPIPHYTON_TEMPERATURE_T1, k_.EPIPHYTON_TEMPERATURE_T2, k_.EPIPHYTON_TEMPERATURE_T3,
                             k_.EPIPHYTON_TEMPERATURE_T4, k_.EPIPHYTON_TEMPERATURE_K1, k_.EPIPHYTON_TEMPERATURE_K2,
                             k_.EPIPHYTON_TEMPERATURE_K3, k_.EPIPHYTON_TEMPERATURE_K4};
  const GroupCurve macrophyte{mc.MACROPHYTE_TEMPERATURE_T1, mc.MACROPHYTE_TEMPERATURE_T2, mc.MACROPHYTE_TEMPERATURE_T3,
                              mc.MACROPHYTE_TEMPERATURE_T4, mc.MACROPHYTE_TEMPERATURE_K1, mc.MACROPHYTE_TEMPERATURE_K2,
                              mc.MACROPHYTE_TEMPERATURE_K3, mc.MACROPHYTE_TEMPERATURE_K4};
  const GroupCurve zooplankton{zc.ZOOPLANKTON_TEMPERATURE_T1, zc.ZOOPLANKTON_TEMPERATURE_T2,
                               zc.ZOOPLANKTON_TEMPERATURE_T3, zc.ZOOPLANKTON_TEMPERATURE_T4,
                               zc.ZOOPLANKTON_TEMPERATURE_K1, zc.ZOOPLANKTON_TEMPERATURE_K2,
                               zc.ZOOPLANKTON_TEMPERATURE_K3, zc.ZOOPLANKTON_TEMPERATURE_K4};

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    for (int k = kt; k <= KB(i); ++k) {
      const Real t = T1(k, i);
      w.NITRIFICATION_TEMPERATURE_FACTOR(k, i) =
          rising_factor(t, k_.NITRIFICATION_TEMPERATURE_T1(jw), k_.NITRIFICATION_TEMPERATURE_T2(jw),
                        k_.NITRIFICATION_TEMPERATURE_K1(jw), k_.NITRIFICATION_TEMPERATURE_K2(jw));
      w.DENITRIFICATION_TEMPERATURE_FACTOR(k, i) =
          rising_factor(t, k_.DENITRIFICATION_TEMPERATURE_T1(jw), k_.DENITRIFICATION_TEMPERATURE_T2(jw),
                        k_.DENITRIFICATION_TEMPERATURE_K1(jw), k_.DENITRIFICATION_TEMPERATURE_K2(jw));
      w.ORGANIC_MATTER_TEMPERATURE_FACTOR(k, i) =
          rising_factor(t, k_.ORGANIC_MATTER_TEMPERATURE_T1(jw), k_.ORGANIC_MATTER_TEMPERATURE_T2(jw),
                        k_.ORGANIC_MATTER_TEMPERATURE_K1(jw), k_.ORGANIC_MATTER_TEMPERATURE_K2(jw));
      w.SEDIMENT_TEMPERATURE_FACTOR(k, i) =
          rising_factor(t, k_.SEDIMENT_TEMPERATURE_T1(jw), k_.SEDIMENT_TEMPERATURE_T2(jw),
                        k_.SEDIMENT_TEMPERATURE_K1(jw), k_.SEDIMENT_TEMPERATURE_K2(jw));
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
