#include "kinetics/organic_nutrient_pools.hpp"

#include "kinetics/branch_cell_clears.hpp"
#include "kinetics/living_group_columns.hpp"
#include "kinetics/organic_matter_terms.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The contents one nutrient is carried by: each group's own (g per g of
// biomass) and each pool's ratio in the cell (g per g of organic matter).
struct NutrientContents {
  const Span<Real, 1>& ALGAE;
  const Span<Real, 1>& EPIPHYTON;
  const Span<Real, 1>& MACROPHYTE;
  const Span<Real, 1>& ZOOPLANKTON;
  const Span<Real, 2>& LDOM_RATIO;
  const Span<Real, 2>& RDOM_RATIO;
  const Span<Real, 2>& LPOM_RATIO;
  const Span<Real, 2>& RPOM_RATIO;
};

NutrientContents phosphorus(const Model& model) {
  const auto& kn = model.kinetic;
  return {kn.ALGAE_P_FRACTION,
          kn.EPIPHYTON_P_FRACTION,
          model.macrophytec.MACROPHYTE_P_FRACTION,
          model.zooplanktonc.ZOOPLANKTON_P_FRACTION,
          kn.LDOM_P_FRACTION,
          kn.RDOM_P_FRACTION,
          kn.LPOM_P_FRACTION,
          kn.RPOM_P_FRACTION};
}

NutrientContents nitrogen(const Model& model) {
  const auto& kn = model.kinetic;
  return {kn.ALGAE_N_FRACTION,
          kn.EPIPHYTON_N_FRACTION,
          model.macrophytec.MACROPHYTE_N_FRACTION,
          model.zooplanktonc.ZOOPLANKTON_N_FRACTION,
          kn.LDOM_N_FRACTION,
          kn.RDOM_N_FRACTION,
          kn.LPOM_N_FRACTION,
          kn.RPOM_N_FRACTION};
}

// One member of the family: its pool, its nutrient and the slots it writes;
// a null slot is a term the member does not have.
struct PoolMember {
  OrganicPool pool;
  NutrientContents x;
  const Span<Real, 2>* algal_flux;
  const Span<Real, 2>* epiphyton_flux;
  const Span<Real, 2>* macrophyte_source;
  const Span<Real, 2>* zooplankton_source;
  const Span<Real, 2>* zooplankton_grazing;
  const Span<Real, 2>* net_settling;
  const Span<Real, 2>& kinetic_source;
};

// The members table.
//            pool   nutrient     algal  epiphyton  macrophyte  zooplankton (source, grazing)  settling  net rate
//   LDOM-P   ldom   phosphorus   74     75         LDOM_P_MS   -                              -         LDOM_P
//   RDOM-P   rdom   phosphorus   -      -          -           -                              -         RDOM_P
//   LPOM-P   lpom   phosphorus   76     -          LPOM_P_MS   LPOM_P_ZS, LPOM_P_ZG           77        LPOM_P
//   RPOM-P   rpom   phosphorus   -      -          RPOM_P_MS   -                              78        RPOM_P
// and the nitrogen members likewise with slots 79-83 and the N arrays.
PoolMember LDOM_P(Model& m) {
  auto& kn = m.kinetic;
  return {OrganicPool::ldom, phosphorus(m), &kn.LDOM_P_ALGAL_MORTALITY_FLUX, &kn.LDOM_P_EPIPHYTON_MORTALITY_FLUX,
          &kn.LDOM_P_MACROPHYTE_SOURCE, nullptr, nullptr, nullptr, kn.LDOM_P_KINETIC_SOURCE};
}
PoolMember RDOM_P(Model& m) {
  auto& kn = m.kinetic;
  return {OrganicPool::rdom, phosphorus(m), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          kn.RDOM_P_KINETIC_SOURCE};
}
PoolMember LPOM_P(Model& m) {
  auto& kn = m.kinetic;
  auto& zc = m.zooplanktonc;
  return {OrganicPool::lpom, phosphorus(m), &kn.LPOM_P_ALGAL_PRODUCTION_FLUX, nullptr, &kn.LPOM_P_MACROPHYTE_SOURCE,
          &zc.LPOM_P_ZOOPLANKTON_SOURCE, &zc.LPOM_P_ZOOPLANKTON_GRAZING, &kn.LPOM_P_NET_SETTLING_FLUX,
          kn.LPOM_P_KINETIC_SOURCE};
}
PoolMember RPOM_P(Model& m) {
  auto& kn = m.kinetic;
  return {OrganicPool::rpom, phosphorus(m), nullptr, nullptr, &kn.RPOM_P_MACROPHYTE_SOURCE, nullptr, nullptr,
          &kn.RPOM_P_NET_SETTLING_FLUX, kn.RPOM_P_KINETIC_SOURCE};
}
PoolMember LDOM_N(Model& m) {
  auto& kn = m.kinetic;
  return {OrganicPool::ldom, nitrogen(m), &kn.LDOM_N_ALGAL_MORTALITY_FLUX, &kn.LDOM_N_EPIPHYTON_MORTALITY_FLUX,
          &kn.LDOM_N_MACROPHYTE_SOURCE, nullptr, nullptr, nullptr, kn.LDOM_N_KINETIC_SOURCE};
}
PoolMember RDOM_N(Model& m) {
  auto& kn = m.kinetic;
  return {OrganicPool::rdom, nitrogen(m), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          kn.RDOM_N_KINETIC_SOURCE};
}
PoolMember LPOM_N(Model& m) {
  auto& kn = m.kinetic;
  auto& zc = m.zooplanktonc;
  return {OrganicPool::lpom, nitrogen(m), &kn.LPOM_N_ALGAL_PRODUCTION_FLUX, nullptr, &kn.LPOM_N_MACROPHYTE_SOURCE,
          &zc.LPOM_N_ZOOPLANKTON_SOURCE, &zc.LPOM_N_ZOOPLANKTON_GRAZING, &kn.LPOM_N_NET_SETTLING_FLUX,
          kn.LPOM_N_KINETIC_SOURCE};
}
PoolMember RPOM_N(Model& m) {
  auto& kn = m.kinetic;
  return {OrganicPool::rpom, nitrogen(m), nullptr, nullptr, &kn.RPOM_N_MACROPHYTE_SOURCE, nullptr, nullptr,
          &kn.RPOM_N_NET_SETTLING_FLUX, kn.RPOM_N_KINETIC_SOURCE};
}

// 1. The slots summed over groups, 0 in every layer of the branch's segments.
// The member's loop below writes every one of its slots in each active cell
// (KT..KB of a segment with KB >= KT), so only the layers above and below
// those are cleared here.
void clear_sums(const Model& model, const PoolMember& p) {
  for (const Span<Real, 2>* slot :
       {p.algal_flux, p.epiphyton_flux, p.macrophyte_source, p.zooplankton_source, p.zooplankton_grazing}) {
    if (slot) clear_unvisited_cells(model, *slot);
  }
}

// 2.1: the nutrient of dying and excreting algae of every simulated group:
// excretion and the dissolved share of mortality to LDOM, the particulate
// share to LPOM.
template <OrganicPool POOL>
Real algal_input(const Model& model, const PoolMember& p, const LivingGroupColumns& living, int k) {
  const auto& g = model.global;
  const auto& kn = model.kinetic;
  Real sum = 0.0;
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    if (!model.logicc.ALGAL_GROUP_ACTIVE(ja)) continue;
    const Real mortality = living.ALGAE_MORTALITY(k, ja);
    const Real a = living.ALGAE(k, ja);
    sum += POOL == OrganicPool::ldom
               ? ((1.0 - kn.ALGAE_POM_FRACTION(ja)) * mortality + living.ALGAE_EXCRETION(k, ja)) * a * p.x.ALGAE(ja)
               : mortality * a * kn.ALGAE_POM_FRACTION(ja) * p.x.ALGAE(ja);
  }
  return sum;
}

// The epiphyton's excretion and the dissolved share of their mortality (LDOM only).
Real epiphyton_input(const Model& model, const PoolMember& p, const LivingGroupColumns& living, int k) {
  const auto& g = model.global;
  const auto& kn = model.kinetic;
  Real sum = 0.0;
  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    if (!model.logicc.EPIPHYTON_GROUP_ACTIVE(g.JW, je)) continue;
    sum += ((1.0 - kn.EPIPHYTON_POM_FRACTION(je)) * living.EPIPHYTON_MORTALITY(k, je) +
            living.EPIPHYTON_EXCRETION(k, je)) *
           living.EPIPHYTON(k, je) * p.x.EPIPHYTON(je);
  }
  return sum;
}

// The particulate share of the epiphyton's mortality (LPOM only): the
// organic matter it makes carries the epiphyton's nutrient with it.
Real epiphyton_particulate_input(const Model& model, const PoolMember& p, const LivingGroupColumns& living, int k) {
  const auto& g = model.global;
  const auto& kn = model.kinetic;
  Real sum = 0.0;
  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    if (!model.logicc.EPIPHYTON_GROUP_ACTIVE(g.JW, je)) continue;
    sum += kn.EPIPHYTON_POM_FRACTION(je) * living.EPIPHYTON_MORTALITY(k, je) * living.EPIPHYTON(k, je) *
           p.x.EPIPHYTON(je);
  }
  return sum;
}

// 2.2: the nutrient of dying macrophytes of the pool's share, over the full cell volume.
template <OrganicPool POOL>
Real macrophyte_input(const Model& model, const PoolMember& p, int k, int i) {
  const auto& g = model.global;
  Real mass = 0.0;
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!model.macrophytec.MACROPHYTE_ON(g.JW, m)) continue;
    mass += p.x.MACROPHYTE(m) * macrophyte_pool_share(model, POOL, m) * macrophyte_mortality_mass(model, k, i, m);
  }
  return mass / (model.geomc.DLX(i) * model.geomc.LAYER_AREA_FULL(k, i));
}

// 2.4: net settling of the particulate pool's nutrient, each cell's organic
// matter carried at its own ratio.
template <OrganicPool POOL>
Real net_settling(const Model& model, const PoolMember& p, int k, int i) {
  const auto& kn = model.kinetic;
  constexpr bool labile = POOL == OrganicPool::lpom;
  const auto& C = labile ? kn.LPOM_CONCENTRATION : kn.RPOM_CONCENTRATION;
  const auto& r = labile ? p.x.LPOM_RATIO : p.x.RPOM_RATIO;
  const Real above = k == model.global.KT ? 0.0 : C(k - 1, i) * r(k - 1, i);
  return pom_net_settling(model, k, i, kn.POM_SETTLING_VELOCITY(model.global.JW), above, C(k, i) * r(k, i));
}

// The member's kinetics; the pool is known at compile time, so each member's
// loop holds only its own terms.
template <OrganicPool POOL>
void pool_kinetics(Model& model, const PoolMember& p) {
  auto& g = model.global;
  const auto& kn = model.kinetic;
  const auto& KB = model.geomc.KB;
  constexpr bool dissolved_labile = POOL == OrganicPool::ldom;
  constexpr bool particulate = POOL == OrganicPool::lpom || POOL == OrganicPool::rpom;
  constexpr bool algae = dissolved_labile || POOL == OrganicPool::lpom;
  constexpr bool plants_feed = POOL != OrganicPool::rdom;
  const bool plants = plants_feed && g.MACROPHYTE_GROUP_COUNT >= 1;
  const bool zooplankton = POOL == OrganicPool::lpom && model.logicc.ZOOPLANKTON_ACTIVE;

  clear_sums(model, p);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < g.KT) continue;
    const LivingGroupColumns living(model, i);
    for (int k = g.KT; k <= KB(i); ++k) {
      const Real algal = algae ? algal_input<POOL>(model, p, living, k) : 0.0;
      const Real epiphyton = dissolved_labile ? epiphyton_input(model, p, living, k) : 0.0;
      const Real epiphyton_pom = POOL == OrganicPool::lpom ? epiphyton_particulate_input(model, p, living, k) : 0.0;
      const Real macrophyte = plants ? macrophyte_input<POOL>(model, p, k, i) : 0.0;
      ZooplanktonLpomTerms eaten;
      if (zooplankton) eaten = zooplankton_lpom_terms(model, k, i, &p.x.ZOOPLANKTON);
      const Real settling = particulate ? net_settling<POOL>(model, p, k, i) : 0.0;
      if constexpr (algae) (*p.algal_flux)(k, i) = algal;
      if constexpr (dissolved_labile) (*p.epiphyton_flux)(k, i) = epiphyton;
      if constexpr (plants_feed) (*p.macrophyte_source)(k, i) = macrophyte;
      if constexpr (POOL == OrganicPool::lpom) {
        (*p.zooplankton_source)(k, i) = eaten.source;
        (*p.zooplankton_grazing)(k, i) = eaten.grazing;
      }
      if constexpr (particulate) (*p.net_settling)(k, i) = settling;

      // 2.5: the net rate; losses carry the cell's ratios.
      const Real r_ldom = p.x.LDOM_RATIO(k, i);
      const Real r_lpom = p.x.LPOM_RATIO(k, i);
      Real net = 0.0;
      if constexpr (POOL == OrganicPool::ldom) {
        net = algal + epiphyton + macrophyte - (kn.LDOM_DECAY_FLUX(k, i) + kn.LDOM_DECAY_TO_RDOM_FLUX(k, i)) * r_ldom;
      } else if constexpr (POOL == OrganicPool::rdom) {
        net = kn.LDOM_DECAY_TO_RDOM_FLUX(k, i) * r_ldom - kn.RDOM_DECAY_FLUX(k, i) * p.x.RDOM_RATIO(k, i);
      } else if constexpr (POOL == OrganicPool::lpom) {
        net = macrophyte + algal + epiphyton_pom - kn.LPOM_DECAY_FLUX(k, i) * r_lpom + settling -
              kn.LPOM_DECAY_TO_RPOM_FLUX(k, i) * r_lpom + eaten.source - eaten.grazing;
      } else {
        net = kn.LPOM_DECAY_TO_RPOM_FLUX(k, i) * r_lpom + settling - kn.RPOM_DECAY_FLUX(k, i) * p.x.RPOM_RATIO(k, i) +
              macrophyte;
      }
      p.kinetic_source(k, i) = net;
    }
  }
}

// The member's kinetics for the pool its row names.
void member_kinetics(Model& model, const PoolMember& p) {
  switch (p.pool) {
    case OrganicPool::ldom: return pool_kinetics<OrganicPool::ldom>(model, p);
    case OrganicPool::rdom: return pool_kinetics<OrganicPool::rdom>(model, p);
    case OrganicPool::lpom: return pool_kinetics<OrganicPool::lpom>(model, p);
    case OrganicPool::rpom: return pool_kinetics<OrganicPool::rpom>(model, p);
  }
}

}  // namespace

void LDOM_P_KINETICS(Model& model) { member_kinetics(model, LDOM_P(model)); }
void RDOM_P_KINETICS(Model& model) { member_kinetics(model, RDOM_P(model)); }
void LPOM_P_KINETICS(Model& model) { member_kinetics(model, LPOM_P(model)); }
void RPOM_P_KINETICS(Model& model) { member_kinetics(model, RPOM_P(model)); }
void LDOM_N_KINETICS(Model& model) { member_kinetics(model, LDOM_N(model)); }
void RDOM_N_KINETICS(Model& model) { member_kinetics(model, RDOM_N(model)); }
void LPOM_N_KINETICS(Model& model) { member_kinetics(model, LPOM_N(model)); }
void RPOM_N_KINETICS(Model& model) { member_kinetics(model, RPOM_N(model)); }

}  // namespace q5
