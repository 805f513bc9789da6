// Total phosphorus and nitrogen of a vector of constituent concentrations in
// water body jw, counted as the derived totals and the mass balance's
// inventory count them: phosphate, ammonium and nitrate; each organic-matter
// compartment by its simulated nutrient pool, or else by the compartment
// times the water body's fixed content; the P and N pools of the active CBOD
// groups; the active algal groups and, when simulated, the zooplankton by
// their contents. What flows in, out and across is counted the same way, so
// that the loads of the mass-balance file change the inventory by what they
// book.
#pragma once

#include "state/model.hpp"

namespace q5 {

struct NutrientTotals {
  Real phosphorus = 0.0;  // g/m3
  Real nitrogen = 0.0;    // g/m3
};

// Totals of the vector x(jc), jc a constituent number, in water body jw.
template <class Concentration>
NutrientTotals nutrient_totals(const Model& model, Int jw, const Concentration& x) {
  const auto& g = model.global;
  const auto& kn = model.kinetic;
  const auto& l = model.logicc;
  const auto& SWITCH = model.namesc.CONSTITUENT_SWITCH;
  // The nutrient of one organic-matter compartment: its own pool when that is
  // simulated, else the compartment times the water body's fixed content.
  const auto pool = [&](Int parent, Int nutrient, Real fixed) {
    return SWITCH(nutrient) == "      ON" ? x(nutrient) : x(parent) * fixed;
  };
  const Real p = kn.ORGANIC_MATTER_P_FRACTION(jw);
  const Real n = kn.ORGANIC_MATTER_N_FRACTION(jw);
  NutrientTotals t;
  t.phosphorus = x(g.PO4_CONSTITUENT_INDEX) + pool(g.LDOM_CONSTITUENT_INDEX, g.LDOM_P_CONSTITUENT_INDEX, p) +
                 pool(g.RDOM_CONSTITUENT_INDEX, g.RDOM_P_CONSTITUENT_INDEX, p) +
                 pool(g.LPOM_CONSTITUENT_INDEX, g.LPOM_P_CONSTITUENT_INDEX, p) +
                 pool(g.RPOM_CONSTITUENT_INDEX, g.RPOM_P_CONSTITUENT_INDEX, p);
  t.nitrogen = x(g.NH4_CONSTITUENT_INDEX) + x(g.NO3_CONSTITUENT_INDEX) +
               pool(g.LDOM_CONSTITUENT_INDEX, g.LDOM_N_CONSTITUENT_INDEX, n) +
               pool(g.RDOM_CONSTITUENT_INDEX, g.RDOM_N_CONSTITUENT_INDEX, n) +
               pool(g.LPOM_CONSTITUENT_INDEX, g.LPOM_N_CONSTITUENT_INDEX, n) +
               pool(g.RPOM_CONSTITUENT_INDEX, g.RPOM_N_CONSTITUENT_INDEX, n);
  for (Int jcb = 1; jcb <= g.CBOD_GROUP_COUNT; ++jcb) {
    if (!l.CBOD_GROUP_ACTIVE(jcb)) continue;
    t.phosphorus += x(g.CBOD_P_CONSTITUENT_INDEX(jcb));
    t.nitrogen += x(g.CBOD_N_CONSTITUENT_INDEX(jcb));
  }
  for (Int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    if (!l.ALGAL_GROUP_ACTIVE(ja)) continue;
    const Real a = x(g.ALGAE_CONSTITUENT_FIRST + ja - 1);
    t.phosphorus += a * kn.ALGAE_P_FRACTION(ja);
    t.nitrogen += a * kn.ALGAE_N_FRACTION(ja);
  }
  if (l.ZOOPLANKTON_ACTIVE) {
    const auto& zc = model.zooplanktonc;
    for (Int jz = 1; jz <= g.ZOOPLANKTON_GROUP_COUNT; ++jz) {
      const Real z = x(g.ZOOPLANKTON_CONSTITUENT_FIRST + jz - 1);
      t.phosphorus += z * zc.ZOOPLANKTON_P_FRACTION(jz);
      t.nitrogen += z * zc.ZOOPLANKTON_N_FRACTION(jz);
    }
  }
  return t;
}

}  // namespace q5
