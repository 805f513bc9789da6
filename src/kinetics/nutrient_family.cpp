#include "kinetics/nutrient_family.hpp"

#include "kinetics/ammonium_preference.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The terms of one cell that the total adds up (g/m3/s), as stored in the
// slots of the coefficient set.
struct NutrientCellTerms {
  Real algal_net = 0.0;
  Real epiphyton_net = 0.0;
  Real organic_matter_decay = 0.0;
  Real sediment_decay = 0.0;
  Real sod_release = 0.0;
  Real cbod = 0.0;
  Real macrophyte_respiration = 0.0;
  Real macrophyte_growth = 0.0;
  Real zooplankton = 0.0;
};

// Step 1: the terms accumulated over groups, in every layer of the range.
void clear_accumulators(Model& model, const NutrientCoefficients& set) {
  const auto& g = model.global;
  const int layers = g.LAYER_COUNT;
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    for (int k = 1; k <= layers; ++k) {
      set.ALGAL_RESPIRATION_FLUX(k, i) = 0.0;
      set.ALGAL_GROWTH_FLUX(k, i) = 0.0;
      set.EPIPHYTON_RESPIRATION_FLUX(k, i) = 0.0;
      set.EPIPHYTON_GROWTH_FLUX(k, i) = 0.0;
      set.CBOD_SOURCE(k, i) = 0.0;
      set.MACROPHYTE_RESPIRATION_FLUX(k, i) = 0.0;
      set.MACROPHYTE_GROWTH_FLUX(k, i) = 0.0;
      set.ZOOPLANKTON_SOURCE(k, i) = 0.0;
    }
  }
}

// The share of a growing group's uptake that this nutrient supplies in cell
// (k, i): all of it for phosphate; for ammonium PN, and nothing from a group
// that takes up no nitrogen (N half-saturation not positive).
Real uptake_share(const NutrientCoefficients& set, Real n_half_saturation, Int option, Real preference_half_saturation,
                  Real ammonium, Real nitrate) {
  if (set.uptake == NutrientUptake::whole) return 1.0;
  if (!(n_half_saturation > 0.0)) return 0.0;
  return ammonium_preference(option, preference_half_saturation, ammonium, nitrate);
}

// Steps 2-4: algal and epiphyton respiration and uptake, then the nets.
void living_group_terms(Model& model, const NutrientCoefficients& set, int k, int i, NutrientCellTerms& terms) {
  const auto& g = model.global;
  const auto& c = model.kinetic;
  const auto& l = model.logicc;
  const Real ammonium = c.NH4_CONCENTRATION(k, i);
  const Real nitrate = c.NO3_CONCENTRATION(k, i);
  // The accumulators start from the cleared 0 of every visited cell.
  Real respiration = 0.0;
  Real growth = 0.0;
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    if (!l.ALGAL_GROUP_ACTIVE(ja)) continue;
    const Real a = c.ALGAE_CONCENTRATION(k, i, ja);
    const Real p = set.ALGAE_FRACTION(ja);
    const Real share = uptake_share(set, c.ALGAE_N_HALF_SATURATION(ja), c.ALGAE_AMMONIUM_PREFERENCE_OPTION(ja),
                                    c.ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION(ja), ammonium, nitrate);
    growth += share * p * c.ALGAE_GROWTH_RATE(k, i, ja) * a;
    respiration += p * c.ALGAE_RESPIRATION_RATE(k, i, ja) * a;
  }
  set.ALGAL_RESPIRATION_FLUX(k, i) = respiration;
  set.ALGAL_GROWTH_FLUX(k, i) = growth;
  const Real algal_respiration = respiration;
  const Real algal_growth = growth;

  respiration = 0.0;
  growth = 0.0;
  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    if (!l.EPIPHYTON_GROUP_ACTIVE(g.JW, je)) continue;
    const Real e = c.EPIPHYTON_CONCENTRATION(k, i, je);
    const Real p = set.EPIPHYTON_FRACTION(je);
    const Real share = uptake_share(set, c.EPIPHYTON_N_HALF_SATURATION(je), c.EPIPHYTON_AMMONIUM_PREFERENCE_OPTION(je),
                                    c.EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION(je), ammonium, nitrate);
    growth += share * p * c.EPIPHYTON_GROWTH_RATE(k, i, je) * e;
    respiration += p * c.EPIPHYTON_RESPIRATION_RATE(k, i, je) * e;
  }
  set.EPIPHYTON_RESPIRATION_FLUX(k, i) = respiration;
  set.EPIPHYTON_GROWTH_FLUX(k, i) = growth;

  terms.epiphyton_net = respiration - growth;
  terms.algal_net = algal_respiration - algal_growth;
  set.EPIPHYTON_NET_FLUX(k, i) = terms.epiphyton_net;
  set.ALGAL_NET_FLUX(k, i) = terms.algal_net;
}

// Step 9: the plants' uptake from the water and their respiration, summed
// over the column elements that reach the cell (from the surface column KTI
// in the surface layer, from k below) and spread over the full cell volume.
void macrophyte_terms(Model& model, const NutrientCoefficients& set, int k, int i, NutrientCellTerms& terms) {
  const auto& g = model.global;
  if (g.MACROPHYTE_GROUP_COUNT < 1) return;  // the slots keep their cleared 0
  const auto& mc = model.macrophytec;
  const auto& geomc = model.geomc;
  const int kb = geomc.KB(i);
  const int j0 = k == g.KT ? geomc.KTI(i) : k;
  Real respiration = 0.0;
  Real growth = 0.0;
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!mc.MACROPHYTE_ON(g.JW, m) || j0 > kb) continue;
    const Real p = set.MACROPHYTE_FRACTION(m);
    const Real from_water = (1.0 - set.MACROPHYTE_SEDIMENT_UPTAKE_FRACTION(m)) * p;
    const Real respiring = p * mc.MACROPHYTE_RESPIRATION_RATE(k, i, m);
    for (int jj = j0; jj <= kb; ++jj) {
      const Real mass = mc.MACROPHYTE_COLUMN_MASS(jj, k, i, m);
      growth += from_water * mc.MACROPHYTE_GROWTH_RATE(jj, k, i, m) * mass;
      respiration += respiring * mass;
    }
  }
  const Real full_volume = geomc.DLX(i) * geomc.LAYER_AREA_FULL(k, i);
  terms.macrophyte_respiration = respiration / full_volume;
  terms.macrophyte_growth = growth / full_volume;
  set.MACROPHYTE_RESPIRATION_FLUX(k, i) = terms.macrophyte_respiration;
  set.MACROPHYTE_GROWTH_FLUX(k, i) = terms.macrophyte_growth;
}

// Steps 2.1-2.7, 2.9 and 2.10 for cell (k, i).
NutrientCellTerms cell_terms(Model& model, const NutrientCoefficients& set, int k, int i) {
  auto& g = model.global;
  NutrientCellTerms terms;
  const auto& c = model.kinetic;
  const auto& l = model.logicc;

  // 1. CBOD release, every group.
  Real cbod = 0.0;
  for (int jc = 1; jc <= g.CBOD_GROUP_COUNT; ++jc) {
    cbod += set.CBOD_POOL_ACTIVE(jc)
                ? c.CBOD_DECAY_RATE(k, i, jc) * set.CBOD_POOL_CONCENTRATION(k, i, jc)
                : c.CBOD_DECAY_RATE(k, i, jc) * c.CBOD_CONCENTRATION(k, i, jc) * set.CBOD_FRACTION(jc);
  }
  set.CBOD_SOURCE(k, i) = cbod;
  terms.cbod = cbod;

  // 2-4. Living groups.
  living_group_terms(model, set, k, i, terms);

  // 5. Organic matter.
  const Real pom = set.LPOM_FRACTION(k, i) * c.LPOM_DECAY_FLUX(k, i) + set.RPOM_FRACTION(k, i) * c.RPOM_DECAY_FLUX(k, i);
  const Real dom = set.LDOM_FRACTION(k, i) * c.LDOM_DECAY_FLUX(k, i) + set.RDOM_FRACTION(k, i) * c.RDOM_DECAY_FLUX(k, i);
  set.POM_DECAY_FLUX(k, i) = pom;
  set.DOM_DECAY_FLUX(k, i) = dom;
  terms.organic_matter_decay = pom + dom;
  set.OM_DECAY_FLUX(k, i) = terms.organic_matter_decay;

  // 6. Sediment decay, with the standing stocks when their file is present.
  terms.sediment_decay = c.STANDING_BIOMASS_FILE_PRESENT
                             ? c.LABILE_STANDING_BIOMASS_DECAY_FLUX(k, i) * set.ORGANIC_MATTER_FRACTION +
                                   set.SEDIMENT_NUTRIENT_DECAY_FLUX(k, i) +
                                   c.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX(k, i) * set.ORGANIC_MATTER_FRACTION
                             : set.SEDIMENT_NUTRIENT_DECAY_FLUX(k, i);
  set.SEDIMENT_DECAY_FLUX(k, i) = terms.sediment_decay;

  // 7. Release from the bed as oxygen falls, carried by the cell's bed share.
  terms.sod_release = set.SEDIMENT_RELEASE_FRACTION * c.SOD_DECAY_FLUX(k, i) * c.ANAEROBIC_FACTOR(k, i);
  set.SOD_RELEASE_FLUX(k, i) = terms.sod_release;

  // 9. Macrophytes.
  macrophyte_terms(model, set, k, i, terms);

  // 10. Zooplankton respiration, every group.
  if (l.ZOOPLANKTON_ACTIVE) {
    const auto& z = model.zooplanktonc;
    Real zooplankton = 0.0;
    for (g.ZOOPLANKTON_INDEX = 1; g.ZOOPLANKTON_INDEX <= g.ZOOPLANKTON_GROUP_COUNT; ++g.ZOOPLANKTON_INDEX) {
      const int jz = g.ZOOPLANKTON_INDEX;
      zooplankton += z.ZOOPLANKTON_RESPIRATION_RATE(k, i, jz) * c.ZOOPLANKTON_CONCENTRATION(k, i, jz) *
                     set.ZOOPLANKTON_FRACTION(jz);
    }
    set.ZOOPLANKTON_SOURCE(k, i) = zooplankton;
    terms.zooplankton = zooplankton;
  }
  return terms;
}

}  // namespace

void nutrient_family_kinetics(Model& model, const NutrientCoefficients& set) {
  auto& g = model.global;
  const auto& KB = model.geomc.KB;
  const auto& C = set.CONCENTRATION;
  const auto& SETTLING_IN = model.kinetic.TISS_SETTLING_IN_FLUX;
  const auto& SETTLING_OUT = model.kinetic.TISS_SETTLING_OUT_FLUX;
  const bool settles = set.own_term == NutrientOwnTerm::sorbed_settling;
  const int kt = g.KT;

  clear_accumulators(model, set);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    for (int k = kt; k <= KB(i); ++k) {
      const NutrientCellTerms t = cell_terms(model, set, k, i);
      if (settles) {
        // 2.8: sorbed phosphate settles in through the top face (nothing
        // through the water surface) and out through the bottom face.
        const Real settling_in = k == kt ? 0.0 : SETTLING_IN(k, i) * C(k - 1, i);
        const Real net_settling = settling_in - SETTLING_OUT(k, i) * C(k, i);
        set.OWN_TERM_FLUX(k, i) = net_settling;
        set.KINETIC_SOURCE(k, i) = t.algal_net + t.epiphyton_net + t.organic_matter_decay + t.sediment_decay +
                                   t.sod_release + net_settling + t.cbod + t.macrophyte_respiration -
                                   t.macrophyte_growth + t.zooplankton;
      } else {
        set.KINETIC_SOURCE(k, i) = t.algal_net + t.epiphyton_net + t.organic_matter_decay + t.sediment_decay +
                                   t.sod_release + t.cbod - set.OWN_TERM_FLUX(k, i) + t.macrophyte_respiration -
                                   t.macrophyte_growth + t.zooplankton;
      }
    }
  }
}

}  // namespace q5
