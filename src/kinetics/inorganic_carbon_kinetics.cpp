/*
 * Forms the net kinetic sources of inorganic carbon and of alkalinity for the cells of the current
 * branch. TIC_KINETICS clears its group slots, sums the biological terms of each cell into them,
 * combines these with decay fluxes already held in the model, and finally adds carbon dioxide
 * exchange at the surface. ALKALINITY_KINETICS works apart from that, weighting nitrogen fluxes by
 * their acid-base equivalents. Both read fluxes formed elsewhere, so those must be up to date
 * first. Both loop on the shared SEGMENT_INDEX and leave it one past the last segment.
 */
#include "kinetics/inorganic_carbon_kinetics.hpp"

#include <cmath>

#include "kinetics/gas_transfer.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real CO2_SATURATION_AT_0C = 0.286;        // g C/m3 in equilibrium with the air
constexpr Real CO2_SATURATION_TEMPERATURE = 0.0314;  // 1/deg C
constexpr Real CO2_TRANSFER_RATIO = 0.923;           // CO2 over O2 transfer velocity

// Grams of CaCO3 per equivalent over grams of nitrogen per mole.
constexpr Real ALKALINITY_PER_NITROGEN = 3.572851355847256;
constexpr Real AMMONIUM_RELEASE_EQUIVALENTS = 0.875;
constexpr Real NITRATE_UPTAKE_EQUIVALENTS = 1.125;
// Nitrification has the largest weight here: 1 g of nitrogen oxidised costs 2.0 x 3.573 = 7.15 g
// of alkalinity as CaCO3.
constexpr Real NITRIFICATION_EQUIVALENTS = 2.0;

// 1. The group sums start at 0 in every layer of the branch's segments.
void clear_carbon_slots(Model& model) {
  // The group terms are added with +=, so without this reset each call would build on the last.
  // The loop starts at layer 1, not KT, so that inactive layers and dry segments also hold 0 and
  // not old values.
  const auto& g = model.global;
  auto& kn = model.kinetic;
  auto& CBOD_SOURCE = model.kinetics_work.TIC_CBOD_SOURCE;
  auto& ZOOPLANKTON_SOURCE = model.zooplanktonc.TIC_ZOOPLANKTON_SOURCE;
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    for (int k = 1; k <= g.LAYER_COUNT; ++k) {
      kn.TIC_ALGAL_UPTAKE_FLUX(k, i) = 0.0;
      kn.TIC_EPIPHYTON_UPTAKE_FLUX(k, i) = 0.0;
      CBOD_SOURCE(k, i) = 0.0;
      kn.TIC_MACROPHYTE_GROWTH_RESPIRATION_FLUX(k, i) = 0.0;
      ZOOPLANKTON_SOURCE(k, i) = 0.0;
    }
  }
}

// 2.1-2.5: the group terms of cell (k, i), summed in group order into the slots.
void group_carbon_fluxes(Model& model, int k, int i) {
  // Not const, because the zooplankton loop below counts with the shared ZOOPLANKTON_INDEX.
  auto& g = model.global;
  const int jw = g.JW;
  const auto& l = model.logicc;
  auto& kn = model.kinetic;
  auto& CBOD_SOURCE = model.kinetics_work.TIC_CBOD_SOURCE;

  for (int jc = 1; jc <= g.CBOD_GROUP_COUNT; ++jc) {
    if (l.CBOD_GROUP_ACTIVE(jc)) {
      CBOD_SOURCE(k, i) += kn.CBOD_DECAY_RATE(k, i, jc) * kn.CBOD_CONCENTRATION(k, i, jc) * kn.CBOD_C_FRACTION(jc);
    }
  }
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    if (l.ALGAL_GROUP_ACTIVE(ja)) {
      // Respiration minus growth, so the slot is negative when algae take up carbon. With
      // respiration 0.5e-5 and growth 2e-5 per second, carbon fraction 0.45 and 2 g/m3, the term
      // is -1.5e-5 x 0.45 x 2 = -1.35e-5 g/m3/s.
      kn.TIC_ALGAL_UPTAKE_FLUX(k, i) += (kn.ALGAE_RESPIRATION_RATE(k, i, ja) - kn.ALGAE_GROWTH_RATE(k, i, ja)) *
                                        kn.ALGAE_C_FRACTION(ja) * kn.ALGAE_CONCENTRATION(k, i, ja);
    }
  }
  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    // Epiphyton groups are switched per water body, unlike the algal and CBOD groups, which have
    // one switch each.
    if (l.EPIPHYTON_GROUP_ACTIVE(jw, je)) {
      kn.TIC_EPIPHYTON_UPTAKE_FLUX(k, i) +=
          (kn.EPIPHYTON_RESPIRATION_RATE(k, i, je) - kn.EPIPHYTON_GROWTH_RATE(k, i, je)) * kn.EPIPHYTON_C_FRACTION(je) *
          kn.EPIPHYTON_CONCENTRATION(k, i, je);
    }
  }
  // Macrophytes: the column elements rooted in the cell (from the layer that
  // holds the water surface in the surface cell), per unit of its full volume.
  if (g.MACROPHYTE_GROUP_COUNT > 0) {
    const auto& mc = model.macrophytec;
    const auto& KB = model.geomc.KB;
    auto& MACROPHYTE = kn.TIC_MACROPHYTE_GROWTH_RESPIRATION_FLUX;
    const int first = k == g.KT ? model.geomc.KTI(i) : k;
    for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
      if (!mc.MACROPHYTE_ON(jw, m)) continue;
      for (int j = first; j <= KB(i); ++j) {
        // Growth varies with the height j in the plant column, while respiration has one rate for
        // the whole cell, so each element is weighted by its own mass.
        MACROPHYTE(k, i) += mc.MACROPHYTE_C_FRACTION(m) *
                            (mc.MACROPHYTE_RESPIRATION_RATE(k, i, m) - mc.MACROPHYTE_GROWTH_RATE(j, k, i, m)) *
                            mc.MACROPHYTE_COLUMN_MASS(j, k, i, m);
      }
    }
    // Turns the summed mass rate into a concentration rate. It divides the whole slot, so the slot
    // must start at 0 and this must run once per cell, after all groups.
    MACROPHYTE(k, i) /= model.geomc.DLX(i) * model.geomc.LAYER_AREA_FULL(k, i);
  }
  if (l.ZOOPLANKTON_ACTIVE) {
    auto& z = model.zooplanktonc;
    for (g.ZOOPLANKTON_INDEX = 1; g.ZOOPLANKTON_INDEX <= g.ZOOPLANKTON_GROUP_COUNT; ++g.ZOOPLANKTON_INDEX) {
      const int jz = g.ZOOPLANKTON_INDEX;
      z.TIC_ZOOPLANKTON_SOURCE(k, i) +=
          z.ZOOPLANKTON_RESPIRATION_RATE(k, i, jz) * kn.ZOOPLANKTON_CONCENTRATION(k, i, jz) * z.ZOOPLANKTON_C_FRACTION(jz);
    }
  }
}

// 2.6: whether methane is one of the generic constituents.
bool methane_simulated(const Model& model) {
  const auto& g = model.global;
  const int ch4 = model.teskvars.CH4_CONSTITUENT_INDEX;
  // The test on the first index covers a run without generic constituents: if both bounds and the
  // methane index were 0, the range test alone would pass.
  return g.GENERIC_CONSTITUENT_FIRST <= ch4 && ch4 <= g.GENERIC_CONSTITUENT_LAST && g.GENERIC_CONSTITUENT_FIRST != 0;
}

// 2.7: the net source of cell (k, i), summed left to right in this order.
Real net_carbon_source(const Model& model, int k, int i, bool methane) {
  const int jw = model.global.JW;
  const auto& kn = model.kinetic;
  const Real om_carbon = kn.ORGANIC_MATTER_C_FRACTION(jw);
  const Real methane_loss = methane ? kn.CH4_DECAY_FLUX(k, i) : 0.0;  // negative
  // The organic matter fluxes are in mass of organic matter and need the carbon fraction, whereas
  // the sediment carbon flux and the group slots are carbon already. The sediment oxygen demand
  // term is scaled by the oxygen switch and by its own release fraction.
  Real source = kn.TIC_ALGAL_UPTAKE_FLUX(k, i) + kn.TIC_EPIPHYTON_UPTAKE_FLUX(k, i) + kn.SEDIMENT_C_DECAY_FLUX(k, i) +
                om_carbon * (kn.LPOM_DECAY_FLUX(k, i) + kn.RPOM_DECAY_FLUX(k, i) + kn.LDOM_DECAY_FLUX(k, i) +
                             kn.RDOM_DECAY_FLUX(k, i)) +
                kn.DO_PRESENT_SWITCH(k, i) * kn.TIC_SEDIMENT_RELEASE_FRACTION(jw) * kn.SOD_DECAY_FLUX(k, i) +
                model.kinetics_work.TIC_CBOD_SOURCE(k, i) + kn.TIC_MACROPHYTE_GROWTH_RESPIRATION_FLUX(k, i) +
                model.zooplanktonc.TIC_ZOOPLANKTON_SOURCE(k, i) + methane_loss;
  // These two fluxes are read just when the standing biomass input exists; otherwise they add
  // nothing.
  if (kn.STANDING_BIOMASS_FILE_PRESENT) {
    source += om_carbon * kn.LABILE_STANDING_BIOMASS_DECAY_FLUX(k, i);
    source += om_carbon * kn.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX(k, i);
  }
  return source;
}

// 3: carbon dioxide through the surface of segment i (SEGMENT_INDEX).
void carbon_dioxide_exchange(Model& model, int i) {
  const int kt = model.global.KT;
  auto& kn = model.kinetic;
  const auto& geomc = model.geomc;
  if (model.surfhe.ICE_COVERED(i)) return;
  // A coefficient of exactly 0 means it is not yet computed. GAS_TRANSFER takes the segment from
  // SEGMENT_INDEX, not from i, so the two must be equal here. Its result is above 0 at ordinary
  // temperatures, so later constituents can reuse it.
  if (kn.REAERATION_COEFFICIENT(i) == 0.0) GAS_TRANSFER(model);
  const Real saturation =
      CO2_SATURATION_AT_0C * std::exp(-CO2_SATURATION_TEMPERATURE * model.main.T2(kt, i) * kn.PRESSURE_FACTOR(i));
  // Positive when the water is undersaturated and gains carbon. With a transfer velocity of 1e-5
  // m/s, saturation 0.2, water at 0.5 g/m3, width 20 m and area 40 m2, it is 0.923 x 1e-5 x (-0.3)
  // x 20 / 40 = -1.4e-6 g/m3/s, a loss to the air.
  kn.CO2_GAS_EXCHANGE_FLUX(kt, i) = CO2_TRANSFER_RATIO * kn.REAERATION_COEFFICIENT(i) *
                                    (saturation - kn.CARBON_DIOXIDE(kt, i)) * geomc.SURFACE_WIDTH(kt, i) /
                                    geomc.LAYER_AREA(kt, i);
  // Adds to a source that the cell loop has just assigned; run before that loop, the exchange
  // would be overwritten.
  kn.TIC_KINETIC_SOURCE(kt, i) += kn.CO2_GAS_EXCHANGE_FLUX(kt, i);
}

}  // namespace

void TIC_KINETICS(Model& model) {
  auto& g = model.global;
  const auto& KB = model.geomc.KB;
  auto& SOURCE = model.kinetic.TIC_KINETIC_SOURCE;
  const bool methane = methane_simulated(model);
  clear_carbon_slots(model);
  // The loop counter must stay the shared SEGMENT_INDEX, because GAS_TRANSFER reads it further
  // down.
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    for (int k = g.KT; k <= KB(i); ++k) {
      group_carbon_fluxes(model, k, i);
      SOURCE(k, i) = net_carbon_source(model, k, i, methane);
    }
    // A dry segment has no surface cell to exchange through.
    if (KB(i) >= g.KT) carbon_dioxide_exchange(model, i);
  }
}

void ALKALINITY_KINETICS(Model& model) {
  auto& g = model.global;
  const int jw = g.JW;
  const auto& KB = model.geomc.KB;
  const auto& kn = model.kinetic;
  const auto& NH4_ZOOPLANKTON = model.zooplanktonc.NH4_ZOOPLANKTON_SOURCE;
  auto& SOURCE = model.kinetic.ALK_KINETIC_SOURCE;
  const bool reacting = kn.ALKALINITY_KINETICS_ON;
  // The share of nitrate uptake by the sediment that counts towards alkalinity. A fraction of 0.4
  // leaves 0.6, weighted below like denitrification, at one equivalent per mole of nitrogen.
  const Real lost_to_sediment = 1.0 - kn.NO3_SEDIMENT_FRACTION(jw);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    for (int k = g.KT; k <= KB(i); ++k) {
      // With the reactions switched off the source is still written as 0, so that no value from an
      // earlier call remains.
      if (!reacting) {
        SOURCE(k, i) = 0.0;
        continue;
      }
      // Macrophyte growth is subtracted because it is stored apart from respiration; the algal and
      // epiphyton terms are already net fluxes.
      const Real ammonium = kn.NH4_ALGAL_NET_FLUX(k, i) + kn.NH4_EPIPHYTON_NET_FLUX(k, i) + NH4_ZOOPLANKTON(k, i) +
                            kn.NH4_MACROPHYTE_RESPIRATION_FLUX(k, i) - kn.NH4_MACROPHYTE_GROWTH_FLUX(k, i);
      const Real nitrate = kn.NO3_ALGAL_GROWTH_FLUX(k, i) + kn.NO3_EPIPHYTON_GROWTH_FLUX(k, i);
      // Ammonium release, nitrate uptake and denitrification raise alkalinity, and nitrification
      // lowers it. If nitrification of 1e-6 g/m3/s were the sole flux, the source would be 3.573 x
      // (-2.0 x 1e-6) = -7.15e-6 g/m3/s as CaCO3.
      SOURCE(k, i) = ALKALINITY_PER_NITROGEN *
                     (AMMONIUM_RELEASE_EQUIVALENTS * ammonium + NITRATE_UPTAKE_EQUIVALENTS * nitrate -
                      NITRIFICATION_EQUIVALENTS * kn.NH4_NITRIFICATION_FLUX(k, i) + kn.NO3_DENITRIFICATION_FLUX(k, i) +
                      lost_to_sediment * kn.NO3_SEDIMENT_UPTAKE_FLUX(k, i));
    }
  }
}

}  // namespace q5
