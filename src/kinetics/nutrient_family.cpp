#include "kinetics/nutrient_family.hpp"

#include "core/layer_column.hpp"
#include "kinetics/ammonium_preference.hpp"
#include "kinetics/branch_cell_clears.hpp"
#include "kinetics/living_group_columns.hpp"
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

// Step 1: the terms accumulated over groups start at 0 in every layer of the
// range. The cell loop below writes the algal, epiphyton and CBOD slots in
// every active cell, the plants' slots when there are plants and the
// zooplankton slot when zooplankton are simulated; only the cells it leaves
// are cleared here.
void clear_accumulators(Model& model, const NutrientCoefficients& set) {
  const bool plants = model.global.MACROPHYTE_GROUP_COUNT >= 1;
  const bool zooplankton = model.logicc.ZOOPLANKTON_ACTIVE;
  for (const Span<Real, 2>* slot : {&set.ALGAL_RESPIRATION_FLUX, &set.ALGAL_GROWTH_FLUX,
                                    &set.EPIPHYTON_RESPIRATION_FLUX, &set.EPIPHYTON_GROWTH_FLUX, &set.CBOD_SOURCE}) {
    clear_unvisited_cells(model, *slot);
  }
  clear_before_pass(model, set.MACROPHYTE_RESPIRATION_FLUX, plants);
  clear_before_pass(model, set.MACROPHYTE_GROWTH_FLUX, plants);
  clear_before_pass(model, set.ZOOPLANKTON_SOURCE, zooplankton);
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

// The cell arrays the terms read and the set's slots they write, bound to
// the column of segment i once.
struct NutrientColumn {
  using In = LayerColumn<const Real, 2>;
  using Out = LayerColumn<Real, 2>;
  NutrientColumn(const Model& model, const NutrientCoefficients& set, int i)
      : ammonium(model.kinetic.NH4_CONCENTRATION, i),
        nitrate(model.kinetic.NO3_CONCENTRATION, i),
        lpom_decay(model.kinetic.LPOM_DECAY_FLUX, i),
        rpom_decay(model.kinetic.RPOM_DECAY_FLUX, i),
        ldom_decay(model.kinetic.LDOM_DECAY_FLUX, i),
        rdom_decay(model.kinetic.RDOM_DECAY_FLUX, i),
        labile_standing_decay(model.kinetic.LABILE_STANDING_BIOMASS_DECAY_FLUX, i),
        refractory_standing_decay(model.kinetic.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX, i),
        sod_decay(model.kinetic.SOD_DECAY_FLUX, i),
        anaerobic(model.kinetic.ANAEROBIC_FACTOR, i),
        full_area(model.geomc.LAYER_AREA_FULL, i),
        LPOM_FRACTION(set.LPOM_FRACTION, i),
        RPOM_FRACTION(set.RPOM_FRACTION, i),
        LDOM_FRACTION(set.LDOM_FRACTION, i),
        RDOM_FRACTION(set.RDOM_FRACTION, i),
        SEDIMENT_NUTRIENT_DECAY_FLUX(set.SEDIMENT_NUTRIENT_DECAY_FLUX, i),
        ALGAL_RESPIRATION_FLUX(set.ALGAL_RESPIRATION_FLUX, i),
        ALGAL_GROWTH_FLUX(set.ALGAL_GROWTH_FLUX, i),
        ALGAL_NET_FLUX(set.ALGAL_NET_FLUX, i),
        EPIPHYTON_RESPIRATION_FLUX(set.EPIPHYTON_RESPIRATION_FLUX, i),
        EPIPHYTON_GROWTH_FLUX(set.EPIPHYTON_GROWTH_FLUX, i),
        EPIPHYTON_NET_FLUX(set.EPIPHYTON_NET_FLUX, i),
        POM_DECAY_FLUX(set.POM_DECAY_FLUX, i),
        DOM_DECAY_FLUX(set.DOM_DECAY_FLUX, i),
        OM_DECAY_FLUX(set.OM_DECAY_FLUX, i),
        SEDIMENT_DECAY_FLUX(set.SEDIMENT_DECAY_FLUX, i),
        SOD_RELEASE_FLUX(set.SOD_RELEASE_FLUX, i),
        MACROPHYTE_RESPIRATION_FLUX(set.MACROPHYTE_RESPIRATION_FLUX, i),
        MACROPHYTE_GROWTH_FLUX(set.MACROPHYTE_GROWTH_FLUX, i),
        CBOD_SOURCE(set.CBOD_SOURCE, i),
        ZOOPLANKTON_SOURCE(set.ZOOPLANKTON_SOURCE, i),
        living(model, i) {}
  In ammonium, nitrate, lpom_decay, rpom_decay, ldom_decay, rdom_decay, labile_standing_decay,
      refractory_standing_decay, sod_decay, anaerobic, full_area;
  In LPOM_FRACTION, RPOM_FRACTION, LDOM_FRACTION, RDOM_FRACTION, SEDIMENT_NUTRIENT_DECAY_FLUX;
  Out ALGAL_RESPIRATION_FLUX, ALGAL_GROWTH_FLUX, ALGAL_NET_FLUX;
  Out EPIPHYTON_RESPIRATION_FLUX, EPIPHYTON_GROWTH_FLUX, EPIPHYTON_NET_FLUX;
  Out POM_DECAY_FLUX, DOM_DECAY_FLUX, OM_DECAY_FLUX, SEDIMENT_DECAY_FLUX, SOD_RELEASE_FLUX;
  Out MACROPHYTE_RESPIRATION_FLUX, MACROPHYTE_GROWTH_FLUX, CBOD_SOURCE, ZOOPLANKTON_SOURCE;
  LivingGroupColumns living;
};

// Steps 2-4: algal and epiphyton respiration and uptake, then the nets.
void living_group_terms(Model& model, const NutrientCoefficients& set, const NutrientColumn& col, int k,
                        NutrientCellTerms& terms) {
  const auto& g = model.global;
  const auto& c = model.kinetic;
  const auto& l = model.logicc;
  const Real ammonium = col.ammonium(k);
  const Real nitrate = col.nitrate(k);
  // The accumulators start from the cleared 0 of every visited cell.
  Real respiration = 0.0;
  Real growth = 0.0;
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    if (!l.ALGAL_GROUP_ACTIVE(ja)) continue;
    const Real a = col.living.ALGAE(k, ja);
    const Real p = set.ALGAE_FRACTION(ja);
    const Real share = uptake_share(set, c.ALGAE_N_HALF_SATURATION(ja), c.ALGAE_AMMONIUM_PREFERENCE_OPTION(ja),
                                    c.ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION(ja), ammonium, nitrate);
    growth += share * p * col.living.ALGAE_GROWTH(k, ja) * a;
    respiration += p * col.living.ALGAE_RESPIRATION(k, ja) * a;
  }
  col.ALGAL_RESPIRATION_FLUX(k) = respiration;
  col.ALGAL_GROWTH_FLUX(k) = growth;
  const Real algal_respiration = respiration;
  const Real algal_growth = growth;

  respiration = 0.0;
  growth = 0.0;
  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    if (!l.EPIPHYTON_GROUP_ACTIVE(g.JW, je)) continue;
    const Real e = col.living.EPIPHYTON(k, je);
    const Real p = set.EPIPHYTON_FRACTION(je);
    const Real share = uptake_share(set, c.EPIPHYTON_N_HALF_SATURATION(je), c.EPIPHYTON_AMMONIUM_PREFERENCE_OPTION(je),
                                    c.EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION(je), ammonium, nitrate);
    growth += share * p * col.living.EPIPHYTON_GROWTH(k, je) * e;
    respiration += p * col.living.EPIPHYTON_RESPIRATION(k, je) * e;
  }
  col.EPIPHYTON_RESPIRATION_FLUX(k) = respiration;
  col.EPIPHYTON_GROWTH_FLUX(k) = growth;

  terms.epiphyton_net = respiration - growth;
  terms.algal_net = algal_respiration - algal_growth;
  col.EPIPHYTON_NET_FLUX(k) = terms.epiphyton_net;
  col.ALGAL_NET_FLUX(k) = terms.algal_net;
}

// Step 9: the plants' uptake from the water and their respiration, summed
// over the column elements that reach the cell (from the surface column KTI
// in the surface layer, from k below) and spread over the full cell volume.
void macrophyte_terms(Model& model, const NutrientCoefficients& set, const NutrientColumn& col, int k, int i,
                      NutrientCellTerms& terms) {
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
  const Real full_volume = geomc.DLX(i) * col.full_area(k);
  terms.macrophyte_respiration = respiration / full_volume;
  terms.macrophyte_growth = growth / full_volume;
  col.MACROPHYTE_RESPIRATION_FLUX(k) = terms.macrophyte_respiration;
  col.MACROPHYTE_GROWTH_FLUX(k) = terms.macrophyte_growth;
}

// Steps 2.1-2.7, 2.9 and 2.10 for cell (k, i).
NutrientCellTerms cell_terms(Model& model, const NutrientCoefficients& set, const NutrientColumn& col, int k, int i) {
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
  col.CBOD_SOURCE(k) = cbod;
  terms.cbod = cbod;

  // 2-4. Living groups.
  living_group_terms(model, set, col, k, terms);

  // 5. Organic matter.
  const Real pom = col.LPOM_FRACTION(k) * col.lpom_decay(k) + col.RPOM_FRACTION(k) * col.rpom_decay(k);
  const Real dom = col.LDOM_FRACTION(k) * col.ldom_decay(k) + col.RDOM_FRACTION(k) * col.rdom_decay(k);
  col.POM_DECAY_FLUX(k) = pom;
  col.DOM_DECAY_FLUX(k) = dom;
  terms.organic_matter_decay = pom + dom;
  col.OM_DECAY_FLUX(k) = terms.organic_matter_decay;

  // 6. Sediment decay, with the standing stocks when their file is present.
  terms.sediment_decay = c.STANDING_BIOMASS_FILE_PRESENT
                             ? col.labile_standing_decay(k) * set.ORGANIC_MATTER_FRACTION +
                                   col.SEDIMENT_NUTRIENT_DECAY_FLUX(k) +
                                   col.refractory_standing_decay(k) * set.ORGANIC_MATTER_FRACTION
                             : col.SEDIMENT_NUTRIENT_DECAY_FLUX(k);
  col.SEDIMENT_DECAY_FLUX(k) = terms.sediment_decay;

  // 7. Release from the bed as oxygen falls, carried by the cell's bed share.
  terms.sod_release = set.SEDIMENT_RELEASE_FRACTION * col.sod_decay(k) * col.anaerobic(k);
  col.SOD_RELEASE_FLUX(k) = terms.sod_release;

  // 9. Macrophytes.
  macrophyte_terms(model, set, col, k, i, terms);

  // 10. Zooplankton respiration, every group.
  if (l.ZOOPLANKTON_ACTIVE) {
    const auto& z = model.zooplanktonc;
    Real zooplankton = 0.0;
    for (g.ZOOPLANKTON_INDEX = 1; g.ZOOPLANKTON_INDEX <= g.ZOOPLANKTON_GROUP_COUNT; ++g.ZOOPLANKTON_INDEX) {
      const int jz = g.ZOOPLANKTON_INDEX;
      zooplankton += z.ZOOPLANKTON_RESPIRATION_RATE(k, i, jz) * c.ZOOPLANKTON_CONCENTRATION(k, i, jz) *
                     set.ZOOPLANKTON_FRACTION(jz);
    }
    col.ZOOPLANKTON_SOURCE(k) = zooplankton;
    terms.zooplankton = zooplankton;
  }
  return terms;
}

}  // namespace

void nutrient_family_kinetics(Model& model, const NutrientCoefficients& set) {
  auto& g = model.global;
  const auto& KB = model.geomc.KB;
  const bool settles = set.own_term == NutrientOwnTerm::sorbed_settling;
  const int kt = g.KT;

  clear_accumulators(model, set);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    const NutrientColumn col(model, set, i);
    const LayerColumn<const Real, 2> C(set.CONCENTRATION, i), SETTLING_IN(model.kinetic.TISS_SETTLING_IN_FLUX, i),
        SETTLING_OUT(model.kinetic.TISS_SETTLING_OUT_FLUX, i);
    const LayerColumn<Real, 2> OWN_TERM_FLUX(set.OWN_TERM_FLUX, i), KINETIC_SOURCE(set.KINETIC_SOURCE, i);
    for (int k = kt; k <= KB(i); ++k) {
      const NutrientCellTerms t = cell_terms(model, set, col, k, i);
      if (settles) {
        // 2.8: sorbed phosphate settles in through the top face (nothing
        // through the water surface) and out through the bottom face.
        const Real settling_in = k == kt ? 0.0 : SETTLING_IN(k) * C(k - 1);
        const Real net_settling = settling_in - SETTLING_OUT(k) * C(k);
        OWN_TERM_FLUX(k) = net_settling;
        KINETIC_SOURCE(k) = t.algal_net + t.epiphyton_net + t.organic_matter_decay + t.sediment_decay +
                            t.sod_release + net_settling + t.cbod + t.macrophyte_respiration - t.macrophyte_growth +
                            t.zooplankton;
      } else {
        KINETIC_SOURCE(k) = t.algal_net + t.epiphyton_net + t.organic_matter_decay + t.sediment_decay +
                            t.sod_release + t.cbod - OWN_TERM_FLUX(k) + t.macrophyte_respiration -
                            t.macrophyte_growth + t.zooplankton;
      }
    }
  }
}

}  // namespace q5
