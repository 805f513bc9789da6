#include "kinetics/dissolved_oxygen_kinetics.hpp"

#include "kinetics/branch_cell_clears.hpp"
#include "kinetics/gas_transfer.hpp"
#include "kinetics/living_group_columns.hpp"
#include "state/model.hpp"
#include "state/oxygen_saturation.hpp"

namespace q5 {

namespace {

// Whether constituent n is a generic constituent: a reduced species linked to
// one is simulated.
bool generic_constituent(const Model& model, Int n) {
  const auto& g = model.global;
  return n >= g.GENERIC_CONSTITUENT_FIRST && n <= g.GENERIC_CONSTITUENT_LAST;
}

// 1. The slots that are summed over groups, or written only for matching
// species, start at 0 in every layer of the branch's segments. The cell loop
// writes the CBOD, algal, epiphyton and plant slots in every active cell, the
// zooplankton sink when zooplankton are simulated and each reduced species'
// slot when the species is linked to a generic constituent; only the cells it
// leaves are cleared here.
void clear_summed_slots(Model& model) {
  const auto& t = model.teskvars;
  auto& kn = model.kinetic;
  for (const Span<Real, 2>* slot : {&kn.DO_ALGAL_PRODUCTION_FLUX, &kn.DO_ALGAL_RESPIRATION_FLUX,
                                    &kn.DO_EPIPHYTON_PRODUCTION_FLUX, &kn.DO_EPIPHYTON_RESPIRATION_FLUX,
                                    &kn.DO_CBOD_UPTAKE_FLUX, &kn.DO_MACROPHYTE_PRODUCTION_FLUX,
                                    &kn.DO_MACROPHYTE_RESPIRATION_FLUX}) {
    clear_unvisited_cells(model, *slot);
  }
  clear_before_pass(model, model.zooplanktonc.DO_ZOOPLANKTON_SINK, model.logicc.ZOOPLANKTON_ACTIVE);
  clear_before_pass(model, kn.DO_H2S_DECAY_FLUX, generic_constituent(model, t.H2S_CONSTITUENT_INDEX));
  clear_before_pass(model, kn.DO_CH4_DECAY_FLUX, generic_constituent(model, t.CH4_CONSTITUENT_INDEX));
  clear_before_pass(model, kn.DO_FE_II_OXIDATION_FLUX, generic_constituent(model, t.FE_II_CONSTITUENT_INDEX));
  clear_before_pass(model, kn.DO_MN_II_OXIDATION_FLUX, generic_constituent(model, t.MN_II_CONSTITUENT_INDEX));
}

// The processes of one cell (g O2/m3/s), each also stored in its slot.
struct CellOxygen {
  Real cbod = 0.0, algal_production = 0.0, algal_respiration = 0.0;
  Real epiphyton_production = 0.0, epiphyton_respiration = 0.0;
  Real macrophyte_production = 0.0, macrophyte_respiration = 0.0;
  Real organic_matter = 0.0, nitrification = 0.0, sediment = 0.0, sod = 0.0, zooplankton = 0.0;
};

// 2.2.1-2.2.4: uptake by CBOD decay and the production and respiration of
// the living groups in cell (k, i), summed over the groups in their order.
void biological_fluxes(Model& model, const LivingGroupColumns& living, int k, int i, CellOxygen& o) {
  const auto& g = model.global;
  const int jw = g.JW;
  const auto& l = model.logicc;
  auto& kn = model.kinetic;
  const auto& mc = model.macrophytec;

  for (int jc = 1; jc <= g.CBOD_GROUP_COUNT; ++jc) {
    if (l.CBOD_GROUP_ACTIVE(jc)) o.cbod += kn.CBOD_OXYGEN_RATIO(jc) * kn.CBOD_DECAY_RATE(k, i, jc) * kn.CBOD_CONCENTRATION(k, i, jc);
  }
  kn.DO_CBOD_UPTAKE_FLUX(k, i) = o.cbod;

  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    if (!l.ALGAL_GROUP_ACTIVE(ja)) continue;
    const Real algae = living.ALGAE(k, ja);
    o.algal_production += living.ALGAE_GROWTH(k, ja) * algae * kn.ALGAE_OXYGEN_PRODUCTION_RATIO(ja);
    o.algal_respiration += living.ALGAE_RESPIRATION(k, ja) * algae * kn.ALGAE_OXYGEN_RESPIRATION_RATIO(ja);
  }
  kn.DO_ALGAL_PRODUCTION_FLUX(k, i) = o.algal_production;
  kn.DO_ALGAL_RESPIRATION_FLUX(k, i) = o.algal_respiration;

  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    if (!l.EPIPHYTON_GROUP_ACTIVE(jw, je)) continue;
    const Real epiphyton = living.EPIPHYTON(k, je);
    o.epiphyton_production += living.EPIPHYTON_GROWTH(k, je) * epiphyton * kn.EPIPHYTON_OXYGEN_PRODUCTION_RATIO(je);
    o.epiphyton_respiration +=
        living.EPIPHYTON_RESPIRATION(k, je) * epiphyton * kn.EPIPHYTON_OXYGEN_RESPIRATION_RATIO(je);
  }
  kn.DO_EPIPHYTON_PRODUCTION_FLUX(k, i) = o.epiphyton_production;
  kn.DO_EPIPHYTON_RESPIRATION_FLUX(k, i) = o.epiphyton_respiration;

  // Macrophytes: the column elements rooted in the cell, from the layer that
  // holds the water surface in the surface cell; grams per second over the
  // cell's full volume. Without plants the fluxes are 0 over any volume.
  if (g.MACROPHYTE_GROUP_COUNT > 0) {
    const auto& KB = model.geomc.KB;
    const int first = k == g.KT ? model.geomc.KTI(i) : k;
    Real production = 0.0, respiration = 0.0;
    for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
      if (!mc.MACROPHYTE_ON(jw, m)) continue;
      for (int j = first; j <= KB(i); ++j) {
        const Real mass = mc.MACROPHYTE_COLUMN_MASS(j, k, i, m);
        production += mc.MACROPHYTE_OXYGEN_PRODUCTION_RATIO(m) * mc.MACROPHYTE_GROWTH_RATE(j, k, i, m) * mass;
        respiration += mc.MACROPHYTE_OXYGEN_RESPIRATION_RATIO(m) * mc.MACROPHYTE_RESPIRATION_RATE(k, i, m) * mass;
      }
    }
    const Real volume = model.geomc.DLX(i) * model.geomc.LAYER_AREA_FULL(k, i);
    o.macrophyte_production = production / volume;
    o.macrophyte_respiration = respiration / volume;
  }
  kn.DO_MACROPHYTE_PRODUCTION_FLUX(k, i) = o.macrophyte_production;
  kn.DO_MACROPHYTE_RESPIRATION_FLUX(k, i) = o.macrophyte_respiration;
}

// 2.2.9: the oxygen that oxidising the reduced species costs in cell (k, i),
// each the species' own loss (negative) times its oxygen ratio, for every
// species linked to a generic constituent; the others keep the 0 of step 1.
void reduced_species(Model& model, int k, int i) {
  const auto& t = model.teskvars;
  auto& kn = model.kinetic;
  const auto generic = [&](Int n) { return generic_constituent(model, n); };
  if (generic(t.CH4_CONSTITUENT_INDEX)) kn.DO_CH4_DECAY_FLUX(k, i) = t.CH4_DECAY_OXYGEN_RATIO * kn.CH4_DECAY_FLUX(k, i);
  if (generic(t.H2S_CONSTITUENT_INDEX)) kn.DO_H2S_DECAY_FLUX(k, i) = t.H2S_DECAY_OXYGEN_RATIO * kn.H2S_DECAY_FLUX(k, i);
  if (generic(t.FE_II_CONSTITUENT_INDEX)) {
    kn.DO_FE_II_OXIDATION_FLUX(k, i) = t.FE_II_OXIDATION_OXYGEN_RATIO * kn.FE_II_OXIDATION_FLUX(k, i);
  }
  if (generic(t.MN_II_CONSTITUENT_INDEX)) {
    kn.DO_MN_II_OXIDATION_FLUX(k, i) = t.MN_II_OXIDATION_OXYGEN_RATIO * kn.MN_II_OXIDATION_FLUX(k, i);
  }
}

// 2.2.5-2.2.10: decay, nitrification, sediment, reduced-species and
// zooplankton uptake of cell (k, i).
void decay_fluxes(Model& model, int k, int i, CellOxygen& o) {
  auto& g = model.global;
  const int jw = g.JW;
  auto& kn = model.kinetic;
  const Real om_ratio = kn.ORGANIC_MATTER_OXYGEN_RATIO(jw);
  const Real pom = om_ratio * (kn.LPOM_DECAY_FLUX(k, i) + kn.RPOM_DECAY_FLUX(k, i));
  const Real dom = om_ratio * (kn.LDOM_DECAY_FLUX(k, i) + kn.RDOM_DECAY_FLUX(k, i));
  kn.DO_POM_DECAY_FLUX(k, i) = pom;
  kn.DO_DOM_DECAY_FLUX(k, i) = dom;
  o.organic_matter = pom + dom + o.cbod;
  kn.DO_OM_DECAY_FLUX(k, i) = o.organic_matter;
  o.nitrification = kn.NITRIFICATION_OXYGEN_RATIO(jw) * kn.NH4_NITRIFICATION_FLUX(k, i);
  kn.DO_NITRIFICATION_FLUX(k, i) = o.nitrification;
  o.sediment = om_ratio * kn.SEDIMENT_DECAY_FLUX(k, i);
  if (kn.STANDING_BIOMASS_FILE_PRESENT) {
    o.sediment += om_ratio * kn.LABILE_STANDING_BIOMASS_DECAY_FLUX(k, i) +
                  om_ratio * kn.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX(k, i);
  }
  kn.DO_SEDIMENT_UPTAKE_FLUX(k, i) = o.sediment;
  o.sod = kn.SOD_DECAY_FLUX(k, i) * kn.DO_PRESENT_SWITCH(k, i);
  kn.DO_SOD_UPTAKE_FLUX(k, i) = o.sod;
  reduced_species(model, k, i);
  if (model.logicc.ZOOPLANKTON_ACTIVE) {
    auto& z = model.zooplanktonc;
    for (g.ZOOPLANKTON_INDEX = 1; g.ZOOPLANKTON_INDEX <= g.ZOOPLANKTON_GROUP_COUNT; ++g.ZOOPLANKTON_INDEX) {
      const int jz = g.ZOOPLANKTON_INDEX;
      o.zooplankton +=
          z.ZOOPLANKTON_RESPIRATION_RATE(k, i, jz) * kn.ZOOPLANKTON_CONCENTRATION(k, i, jz) * z.ZOOPLANKTON_OXYGEN_RATIO(jz);
    }
    z.DO_ZOOPLANKTON_SINK(k, i) = o.zooplankton;
  }
}

// 2.2.11: the net source, summed left to right in this order (the
// zooplankton sink as it stands in its array, the reduced species from their
// slots).
Real net_source(const Model& model, int k, int i, const CellOxygen& o) {
  const auto& kn = model.kinetic;
  return o.algal_production + o.epiphyton_production - o.algal_respiration - o.epiphyton_respiration -
         o.organic_matter - o.nitrification - o.sod - o.sediment + o.macrophyte_production -
         o.macrophyte_respiration - model.zooplanktonc.DO_ZOOPLANKTON_SINK(k, i) + kn.DO_CH4_DECAY_FLUX(k, i) +
         kn.DO_H2S_DECAY_FLUX(k, i) + kn.DO_FE_II_OXIDATION_FLUX(k, i) + kn.DO_MN_II_OXIDATION_FLUX(k, i);
}

// 2.3: exchange with the air through the surface of segment i.
void reaeration(Model& model, int i) {
  const auto& g = model.global;
  const int kt = g.KT;
  auto& kn = model.kinetic;
  const auto& geomc = model.geomc;
  if (model.surfhe.ICE_COVERED(i)) return;
  const Real saturation = SATO(model.trans.T1(kt, i), kn.TDS_CONCENTRATION(kt, i), kn.PRESSURE_FACTOR(i),
                               model.logicc.SALT_WATER(g.JW));
  GAS_TRANSFER(model);
  kn.DO_REAERATION_FLUX(kt, i) = (saturation - kn.DO_CONCENTRATION(kt, i)) * kn.REAERATION_COEFFICIENT(i) *
                                 geomc.SURFACE_WIDTH(kt, i) / geomc.LAYER_AREA(kt, i);
  kn.DO_KINETIC_SOURCE(kt, i) += kn.DO_REAERATION_FLUX(kt, i);
}

}  // namespace

void DISSOLVED_OXYGEN_KINETICS(Model& model) {
  auto& g = model.global;
  const int kt = g.KT;
  const auto& KB = model.geomc.KB;
  auto& SOURCE = model.kinetic.DO_KINETIC_SOURCE;
  clear_summed_slots(model);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    SOURCE(kt, i) = 0.0;
    // A dry segment has no surface cell to aerate.
    if (KB(i) < kt) continue;
    const LivingGroupColumns living(model, i);
    for (int k = kt; k <= KB(i); ++k) {
      CellOxygen o;
      biological_fluxes(model, living, k, i, o);
      decay_fluxes(model, k, i, o);
      SOURCE(k, i) = net_source(model, k, i, o);
    }
    reaeration(model, i);
  }
}

}  // namespace q5
