// Total phosphorus and nitrogen of a vector of constituent concentrations:
// every phosphorus- and nitrogen-bearing constituent over all groups,
// simulated or not (a switched-off constituent holds 0), the algae and
// zooplankton by their contents.
#pragma once

#include "state/model.hpp"

namespace q5 {

struct NutrientTotals {
  Real phosphorus = 0.0;  // g/m3
  Real nitrogen = 0.0;    // g/m3
};

// Totals of the vector x(jc), jc a constituent number.
template <class Concentration>
NutrientTotals nutrient_totals(const Model& model, const Concentration& x) {
  const auto& g = model.global;
  const auto& kn = model.kinetic;
  const auto& zc = model.zooplanktonc;
  NutrientTotals t;
  t.phosphorus = x(g.PO4_CONSTITUENT_INDEX) + x(g.LDOM_P_CONSTITUENT_INDEX) + x(g.RDOM_P_CONSTITUENT_INDEX) +
                 x(g.LPOM_P_CONSTITUENT_INDEX) + x(g.RPOM_P_CONSTITUENT_INDEX);
  t.nitrogen = x(g.NH4_CONSTITUENT_INDEX) + x(g.NO3_CONSTITUENT_INDEX) + x(g.LDOM_N_CONSTITUENT_INDEX) +
               x(g.RDOM_N_CONSTITUENT_INDEX) + x(g.LPOM_N_CONSTITUENT_INDEX) + x(g.RPOM_N_CONSTITUENT_INDEX);
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    const Real a = x(g.ALGAE_CONSTITUENT_FIRST + ja - 1);
    t.phosphorus += kn.ALGAE_P_FRACTION(ja) * a;
    t.nitrogen += kn.ALGAE_N_FRACTION(ja) * a;
  }
  for (int jz = 1; jz <= g.ZOOPLANKTON_GROUP_COUNT; ++jz) {
    const Real z = x(g.ZOOPLANKTON_CONSTITUENT_FIRST + jz - 1);
    t.phosphorus += zc.ZOOPLANKTON_P_FRACTION(jz) * z;
    t.nitrogen += zc.ZOOPLANKTON_N_FRACTION(jz) * z;
  }
  for (int jcb = 1; jcb <= g.CBOD_GROUP_COUNT; ++jcb) {
    t.phosphorus += x(g.CBOD_P_CONSTITUENT_INDEX(jcb));
    t.nitrogen += x(g.CBOD_N_CONSTITUENT_INDEX(jcb));
  }
  return t;
}

}  // namespace q5
