// Terms that the organic-matter kinetics and the kinetics of the phosphorus
// and nitrogen they hold share, for one cell (k, i) of the current branch:
// the macrophyte mortality reaching the cell, how dying plants divide among
// the pools, the zooplankton's unassimilated food and dead bodies and the
// LPOM they eat, and the settling of a particulate quantity.
#pragma once

#include "state/model.hpp"

namespace q5 {

// The four organic-matter pools.
enum class OrganicPool { ldom, rdom, lpom, rpom };

// The share of the mortality of macrophyte group m that becomes `pool`: the
// dissolved part 1 - MPOM to LDOM, the particulate part MPOM divided into its
// labile share to LPOM and the rest to RPOM; RDOM takes none.
inline Real macrophyte_pool_share(const Model& model, OrganicPool pool, int m) {
  const Real particulate = model.macrophytec.MACROPHYTE_POM_FRACTION(m);
  const Real labile = model.macrophytec.MACROPHYTE_LABILE_POM_FRACTION(m);
  switch (pool) {
    case OrganicPool::ldom: return 1.0 - particulate;
    case OrganicPool::lpom: return particulate * labile;
    case OrganicPool::rpom: return (1.0 - labile) * particulate;
    case OrganicPool::rdom: return 0.0;
  }
  return 0.0;
}

// Mortality of macrophyte group m reaching cell (k, i), g/s: the group's rate
// in the cell times the plant mass of the column elements in the cell, from
// the surface column KTI(i) in the surface layer and from column k below.
inline Real macrophyte_mortality_mass(const Model& model, int k, int i, int m) {
  const auto& geomc = model.geomc;
  const auto& MASS = model.macrophytec.MACROPHYTE_COLUMN_MASS;
  const int kb = geomc.KB(i);
  const int j0 = k == model.global.KT ? geomc.KTI(i) : k;
  Real column_sum = 0.0;
  for (int j = j0; j <= kb; ++j) column_sum += MASS(j, k, i, m);
  return model.macrophytec.MACROPHYTE_MORTALITY_RATE(k, i, m) * column_sum;
}

// The zooplankton's LPOM terms of cell (k, i), g/m3/s of organic matter, or
// of its phosphorus or nitrogen when `content` holds the groups' contents.
struct ZooplanktonLpomTerms {
  Real source = 0.0;   // unassimilated food and dead zooplankton
  Real grazing = 0.0;  // LPOM eaten
};

// Sums the terms over every zooplankton group, looping the shared
// ZOOPLANKTON_INDEX. A group with no food (F not above 0) ingests nothing and
// so eats no LPOM: it adds nothing to the grazing and leaves what the other
// groups ate in place. `content` null: organic matter itself.
inline ZooplanktonLpomTerms zooplankton_lpom_terms(Model& model, int k, int i, const Span<Real, 1>* content) {
  auto& g = model.global;
  const auto& z = model.zooplanktonc;
  const Real lpom = model.kinetic.LPOM_CONCENTRATION(k, i);
  ZooplanktonLpomTerms terms;
  for (g.ZOOPLANKTON_INDEX = 1; g.ZOOPLANKTON_INDEX <= g.ZOOPLANKTON_GROUP_COUNT; ++g.ZOOPLANKTON_INDEX) {
    const int jz = g.ZOOPLANKTON_INDEX;
    const Real fraction = content ? (*content)(jz) : 1.0;
    const Real ingestion = z.ZOOPLANKTON_INGESTION_RATE(k, i, jz);
    const Real biomass = model.kinetic.ZOOPLANKTON_CONCENTRATION(k, i, jz);
    const Real food = z.ZOOPLANKTON_TOTAL_FOOD(k, i, jz);
    terms.source += fraction * biomass *
                    (ingestion - ingestion * z.ZOOPLANKTON_ASSIMILATION_EFFICIENCY(jz) +
                     z.ZOOPLANKTON_MORTALITY_RATE(k, i, jz));
    if (food > 0.0) {
      terms.grazing += fraction * (ingestion * biomass * z.ZOOPLANKTON_POM_PREFERENCE(jz) * lpom / food);
    }
  }
  return terms;
}

// Net settling (g/m3/s) into cell (k, i) of a quantity whose concentration
// times its carrying ratio is `above` in the cell above and `here` in the
// cell, at velocity w (m/s): in through the cell's top width, out through the
// same width. Nothing settles in through the water surface (`above` is 0 in
// the surface layer); what leaves the bottom cell leaves the water column.
inline Real pom_net_settling(const Model& model, int k, int i, Real w, Real above, Real here) {
  return w * (above - here) * model.geomc.SURFACE_WIDTH(k, i) / model.geomc.LAYER_AREA(k, i);
}

}  // namespace q5
