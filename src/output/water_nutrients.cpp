#include "output/water_nutrients.hpp"

namespace q5 {

namespace {

const Word kOn = "      ON";

}  // namespace

CellNutrients water_nutrients(const Model& model, Int jw, Int k, Int i) {
  const auto& g = model.global;
  const auto& kn = model.kinetic;
  const auto& l = model.logicc;
  const auto& SWITCH = model.namesc.CONSTITUENT_SWITCH;
  const auto C = [&](Int c) { return kn.CONCENTRATION_NEW(k, i, c); };
  // The nutrient of one organic-matter compartment: its own pool when that is
  // simulated, else the compartment times the water body's fixed content.
  const auto pool = [&](Int parent, Int nutrient, Real fixed) {
    return SWITCH(nutrient) == kOn ? C(nutrient) : C(parent) * fixed;
  };
  const Real p = kn.ORGANIC_MATTER_P_FRACTION(jw);
  const Real n = kn.ORGANIC_MATTER_N_FRACTION(jw);
  CellNutrients x;
  x.phosphorus = C(g.PO4_CONSTITUENT_INDEX) + pool(g.LDOM_CONSTITUENT_INDEX, g.LDOM_P_CONSTITUENT_INDEX, p) +
                 pool(g.RDOM_CONSTITUENT_INDEX, g.RDOM_P_CONSTITUENT_INDEX, p) +
                 pool(g.LPOM_CONSTITUENT_INDEX, g.LPOM_P_CONSTITUENT_INDEX, p) +
                 pool(g.RPOM_CONSTITUENT_INDEX, g.RPOM_P_CONSTITUENT_INDEX, p);
  x.nitrogen = C(g.NH4_CONSTITUENT_INDEX) + C(g.NO3_CONSTITUENT_INDEX) +
               pool(g.LDOM_CONSTITUENT_INDEX, g.LDOM_N_CONSTITUENT_INDEX, n) +
               pool(g.RDOM_CONSTITUENT_INDEX, g.RDOM_N_CONSTITUENT_INDEX, n) +
               pool(g.LPOM_CONSTITUENT_INDEX, g.LPOM_N_CONSTITUENT_INDEX, n) +
               pool(g.RPOM_CONSTITUENT_INDEX, g.RPOM_N_CONSTITUENT_INDEX, n);
  for (Int jcb = 1; jcb <= g.CBOD_GROUP_COUNT; ++jcb) {
    if (!l.CBOD_GROUP_ACTIVE(jcb)) continue;
    x.phosphorus += C(g.CBOD_P_CONSTITUENT_FIRST + jcb - 1);
    x.nitrogen += C(g.CBOD_N_CONSTITUENT_FIRST + jcb - 1);
  }
  for (Int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    if (!l.ALGAL_GROUP_ACTIVE(ja)) continue;
    const Real a = C(g.ALGAE_CONSTITUENT_FIRST + ja - 1);
    x.phosphorus += a * kn.ALGAE_P_FRACTION(ja);
    x.nitrogen += a * kn.ALGAE_N_FRACTION(ja);
  }
  if (l.ZOOPLANKTON_ACTIVE) {
    const auto& zc = model.zooplanktonc;
    for (Int jz = 1; jz <= g.ZOOPLANKTON_GROUP_COUNT; ++jz) {
      const Real z = C(g.ZOOPLANKTON_CONSTITUENT_FIRST + jz - 1);
      x.phosphorus += z * zc.ZOOPLANKTON_P_FRACTION(jz);
      x.nitrogen += z * zc.ZOOPLANKTON_N_FRACTION(jz);
    }
  }
  return x;
}

}  // namespace q5
