/*
 * Turns the rates held in the model into net source rates for the four organic-matter pools of the
 * current branch. Each public routine walks the active cells through for_each_cell, and those that
 * sum over living groups first zero their flux slots with clear_over_branch. Decay and conversion
 * fluxes are only read here, so they must be filled for the same branch beforehand. A conversion
 * flux is subtracted from the labile pool and added to the refractory one, which keeps the
 * transfer balanced. No routine reads a slot another one writes.
 */
#include "kinetics/organic_matter_kinetics.hpp"

#include "kinetics/organic_matter_terms.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Sets the given slots to 0 in every layer of every segment of the branch.
template <class... Slot>
void clear_over_branch(const Model& model, const Slot&... slot) {
  const auto& g = model.global;
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    // Runs from layer 1 rather than KT because the cell loop writes KT to KB only; layers outside
    // that range would otherwise keep values from an earlier call.
    for (int k = 1; k <= g.LAYER_COUNT; ++k) ((slot(k, i) = 0.0), ...);
  }
}

// Mortality of every macrophyte group simulated in the water body going to
// POOL in cell (k, i), g/m3/s.
template <OrganicPool POOL>
Real macrophyte_input(const Model& model, int k, int i) {
  const auto& g = model.global;
  Real mass = 0.0;
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!model.macrophytec.MACROPHYTE_ON(g.JW, m)) continue;
    mass += macrophyte_pool_share(model, POOL, m) * macrophyte_mortality_mass(model, k, i, m);
  }
  // Dividing g/s by the full cell volume gives g/m3/s: 6 g/s in a cell 100 m long with an area of
  // 30 m2 gives 0.002.
  return mass / (model.geomc.DLX(i) * model.geomc.LAYER_AREA_FULL(k, i));
}

// Calls cell(k, i) for every active cell of the branch, top down.
template <class Cell>
void for_each_cell(Model& model, Cell&& cell) {
  auto& g = model.global;
  const auto& KB = model.geomc.KB;
  // The loop counter is shared model state, so a callback must not change it; it ends at
  // DOWNSTREAM_SEGMENT + 1.
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    // Layers are numbered downward, so this segment has no active cell. Its cleared fluxes stay 0,
    // but its net rate and settling slots keep their former values.
    if (KB(i) < g.KT) continue;
    for (int k = g.KT; k <= KB(i); ++k) cell(k, i);
  }
}

}  // namespace

void LDOM_KINETICS(Model& model) {
  const auto& g = model.global;
  const auto& l = model.logicc;
  auto& kn = model.kinetic;
  const auto& A = kn.ALGAE_CONCENTRATION;
  const auto& E = kn.EPIPHYTON_CONCENTRATION;
  auto& ALGAL = kn.LDOM_ALGAL_MORTALITY_FLUX;
  auto& EPIPHYTON = kn.LDOM_EPIPHYTON_MORTALITY_FLUX;
  auto& MACROPHYTE = kn.LDOM_MACROPHYTE_MORTALITY_FLUX;
  const bool plants = g.MACROPHYTE_GROUP_COUNT >= 1;

  clear_over_branch(model, ALGAL, EPIPHYTON, MACROPHYTE);
  for_each_cell(model, [&](int k, int i) {
    Real algal = 0.0;
    for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
      if (!l.ALGAL_GROUP_ACTIVE(ja)) continue;
      // With mortality 0.1, particulate fraction 0.8, excretion 0.02 and concentration 5, this
      // adds (0.2 * 0.1 + 0.02) * 5 = 0.2; LPOM_KINETICS takes the other 0.4 of the 0.6 lost.
      algal += ((1.0 - kn.ALGAE_POM_FRACTION(ja)) * kn.ALGAE_MORTALITY_RATE(k, i, ja) +
                kn.ALGAE_EXCRETION_RATE(k, i, ja)) *
               A(k, i, ja);
    }
    Real epiphyton = 0.0;
    for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
      // Epiphyton groups are switched per water body, whereas the algal flag depends on the group
      // alone.
      if (!l.EPIPHYTON_GROUP_ACTIVE(g.JW, je)) continue;
      epiphyton += ((1.0 - kn.EPIPHYTON_POM_FRACTION(je)) * kn.EPIPHYTON_MORTALITY_RATE(k, i, je) +
                    kn.EPIPHYTON_EXCRETION_RATE(k, i, je)) *
                   E(k, i, je);
    }
    const Real macrophyte = plants ? macrophyte_input<OrganicPool::ldom>(model, k, i) : 0.0;
    ALGAL(k, i) = algal;
    EPIPHYTON(k, i) = epiphyton;
    MACROPHYTE(k, i) = macrophyte;
    kn.LDOM_KINETIC_SOURCE(k, i) =
        algal + epiphyton - kn.LDOM_DECAY_FLUX(k, i) - kn.LDOM_DECAY_TO_RDOM_FLUX(k, i) + macrophyte;
  });
}

void RDOM_KINETICS(Model& model) {
  auto& kn = model.kinetic;
  for_each_cell(model, [&](int k, int i) {
    // No clearing is needed, since nothing is summed over groups.
    kn.RDOM_KINETIC_SOURCE(k, i) = kn.LDOM_DECAY_TO_RDOM_FLUX(k, i) - kn.RDOM_DECAY_FLUX(k, i);
  });
}

void LPOM_KINETICS(Model& model) {
  const auto& g = model.global;
  const auto& l = model.logicc;
  auto& kn = model.kinetic;
  auto& zc = model.zooplanktonc;
  const auto& A = kn.ALGAE_CONCENTRATION;
  const auto& E = kn.EPIPHYTON_CONCENTRATION;
  const auto& C = kn.LPOM_CONCENTRATION;
  auto& ALGAL = kn.LPOM_ALGAL_PRODUCTION_FLUX;
  auto& EPIPHYTON = kn.LPOM_EPIPHYTON_PRODUCTION_FLUX;
  auto& MACROPHYTE = kn.LPOM_MACROPHYTE_MORTALITY_FLUX;
  auto& ZOOPLANKTON_SOURCE = zc.LPOM_ZOOPLANKTON_SOURCE;
  auto& ZOOPLANKTON_GRAZING = zc.LPOM_ZOOPLANKTON_GRAZING;
  const Real w = kn.POM_SETTLING_VELOCITY(g.JW);
  const bool plants = g.MACROPHYTE_GROUP_COUNT >= 1;
  const bool zooplankton = l.ZOOPLANKTON_ACTIVE;

  clear_over_branch(model, ALGAL, EPIPHYTON, MACROPHYTE, ZOOPLANKTON_SOURCE, ZOOPLANKTON_GRAZING);
  for_each_cell(model, [&](int k, int i) {
    Real algal = 0.0;
    for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
      if (l.ALGAL_GROUP_ACTIVE(ja)) algal += kn.ALGAE_MORTALITY_RATE(k, i, ja) * A(k, i, ja) * kn.ALGAE_POM_FRACTION(ja);
    }
    Real epiphyton = 0.0;
    for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
      if (!l.EPIPHYTON_GROUP_ACTIVE(g.JW, je)) continue;
      epiphyton += kn.EPIPHYTON_MORTALITY_RATE(k, i, je) * E(k, i, je) * kn.EPIPHYTON_POM_FRACTION(je);
    }
    // The surface layer has no cell above, so C(k - 1, i) must not be read there; with KT = 1 it
    // would be layer 0.
    const Real above = k == g.KT ? 0.0 : C(k - 1, i);
    // Positive when the cell above is the more concentrated: above 2 and here 3 gives a net loss.
    const Real settling = pom_net_settling(model, k, i, w, above, C(k, i));
    const Real macrophyte = plants ? macrophyte_input<OrganicPool::lpom>(model, k, i) : 0.0;
    ZooplanktonLpomTerms eaten;
    // When zooplankton are off, both terms keep their default of 0 and ZOOPLANKTON_INDEX is left
    // alone.
    if (zooplankton) eaten = zooplankton_lpom_terms(model, k, i, nullptr);
    ALGAL(k, i) = algal;
    EPIPHYTON(k, i) = epiphyton;
    kn.LPOM_NET_SETTLING_FLUX(k, i) = settling;
    MACROPHYTE(k, i) = macrophyte;
    ZOOPLANKTON_SOURCE(k, i) = eaten.source;
    ZOOPLANKTON_GRAZING(k, i) = eaten.grazing;
    // Settling is already signed, so it is added even when the cell loses matter.
    kn.LPOM_KINETIC_SOURCE(k, i) = algal + epiphyton - kn.LPOM_DECAY_FLUX(k, i) + settling -
                                   kn.LPOM_DECAY_TO_RPOM_FLUX(k, i) + macrophyte + eaten.source - eaten.grazing;
  });
}

void RPOM_KINETICS(Model& model) {
  const auto& g = model.global;
  auto& kn = model.kinetic;
  const auto& C = kn.RPOM_CONCENTRATION;
  auto& MACROPHYTE = kn.RPOM_MACROPHYTE_MORTALITY_FLUX;
  const Real w = kn.POM_SETTLING_VELOCITY(g.JW);
  const bool plants = g.MACROPHYTE_GROUP_COUNT >= 1;

  clear_over_branch(model, MACROPHYTE);
  for_each_cell(model, [&](int k, int i) {
    const Real above = k == g.KT ? 0.0 : C(k - 1, i);
    const Real settling = pom_net_settling(model, k, i, w, above, C(k, i));
    const Real macrophyte = plants ? macrophyte_input<OrganicPool::rpom>(model, k, i) : 0.0;
    kn.RPOM_NET_SETTLING_FLUX(k, i) = settling;
    MACROPHYTE(k, i) = macrophyte;
    // Algae and epiphyton have no direct term here; their matter reaches this pool only through
    // the LPOM conversion.
    kn.RPOM_KINETIC_SOURCE(k, i) =
        kn.LPOM_DECAY_TO_RPOM_FLUX(k, i) + settling - kn.RPOM_DECAY_FLUX(k, i) + macrophyte;
  });
}

}  // namespace q5
