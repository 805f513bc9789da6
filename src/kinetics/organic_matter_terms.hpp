// Terms that the organic-matter kinetics and the kinetics of the phosphorus
// and nitrogen they hold share, for one cell (k, i) of the current branch:
// the macrophyte mortality reaching the cell, how dying plants divide among
// the pools, the zooplankton's unassimilated food and dead bodies and the
// LPOM they eat, and the settling of a particulate quantity.
#pragma once

#include "kinetics/settling_area.hpp"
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
  // Four partial sums: a deep column's additions need not wait on each other.
  Real s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  int j = j0;
  for (; j + 3 <= kb; j += 4) {
    s0 += MASS(j, k, i, m);
    s1 += MASS(j + 1, k, i, m);
    s2 += MASS(j + 2, k, i, m);
    s3 += MASS(j + 3, k, i, m);
  }
  for (; j <= kb; ++j) s0 += MASS(j, k, i, m);
  return model.macrophytec.MACROPHYTE_MORTALITY_RATE(k, i, m) * ((s0 + s1) + (s2 + s3));
}

// The zooplankton's LPOM terms of cell (k, i), g/m3/s of organic matter, or
// of its phosphorus or nitrogen when `content` holds the groups' contents.
struct ZooplanktonLpomTerms {
  Real source = 0.0;   // unassimilated food and dead zooplankton
  Real grazing = 0.0;  // LPOM eaten
};

// Sums the terms over every zooplankton group, leaving the shared
// ZOOPLANKTON_INDEX at the group count + 1 as its loop would. A group with no food (F not above 0) ingests nothing and
// so eats no LPOM: it adds nothing to the grazing and leaves what the other
// groups ate in place. `content` null: organic matter itself.
inline ZooplanktonLpomTerms zooplankton_lpom_terms(Model& model, int k, int i, const Span<Real, 1>* content) {
  auto& g = model.global;
  const auto& z = model.zooplanktonc;
  const Real lpom = model.kinetic.LPOM_CONCENTRATION(k, i);
  const int groups = g.ZOOPLANKTON_GROUP_COUNT;
  ZooplanktonLpomTerms terms;
  for (int jz = 1; jz <= groups; ++jz) {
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
  g.ZOOPLANKTON_INDEX = groups + 1;  // where the loop in the shared index would leave it
  return terms;
}

// Net settling (g/m3/s) into cell (k, i) of a quantity whose concentration
// times its carrying ratio is `above` in the cell above and `here` in the
// cell, at velocity w (m/s): in through the cell's top width, out through the
// same width. Nothing settles in through the water surface (`above` is 0 in
// the surface layer); what leaves the bottom cell leaves the water column.
inline Real pom_net_settling(const Model& model, int k, int i, Real w, Real above, Real here) {
  return w * (above - here) * model.geomc.SURFACE_WIDTH(k, i) / settling_area(model, k, i);
}

}  // namespace q5
