#include "kinetics/generic_constituent_kinetics.hpp"

#include <cassert>
#include <cmath>

#include "kinetics/gas_transfer.hpp"
#include "kinetics/settling_area.hpp"
#include "state/model.hpp"
#include "state/oxygen_saturation.hpp"
#include "structures/dissolved_gas.hpp"

namespace q5 {

namespace {

constexpr Real TOTAL_DISSOLVED_GAS_MARK = -1.0;  // equilibrium that selects the nitrogen saturation
constexpr Real H2S_TRANSFER_RATIO = 0.984;       // over the oxygen transfer velocity
constexpr Real CH4_TRANSFER_RATIO = 1.188;
constexpr Real AIR_OXYGEN_FRACTION = 0.21;       // of the dissolved gas pressure
constexpr Real AIR_NITROGEN_FRACTION = 0.79;

// What generic constituent jg is to the sediment component.
struct Species {
  bool h2s = false, ch4 = false, so4 = false;
  bool fe_ii = false, feooh = false, mn_ii = false, mno2 = false;  // metal species (with the component on)
  bool metal() const { return fe_ii || feooh || mn_ii || mno2; }
};

Species species_of(const Model& model, int jg) {
  const auto& t = model.teskvars;
  Species s;
  s.h2s = jg == t.H2S_GENERIC_NUMBER;
  s.ch4 = jg == t.CH4_GENERIC_NUMBER;
  s.so4 = jg == t.SO4_GENERIC_NUMBER;
  if (t.TESK_ON) {
    s.feooh = jg == t.FEOOH_GENERIC_NUMBER;
    s.fe_ii = !s.feooh && jg == t.FE_II_GENERIC_NUMBER;
    s.mno2 = !s.feooh && !s.fe_ii && jg == t.MNO2_GENERIC_NUMBER;
    s.mn_ii = !s.feooh && !s.fe_ii && !s.mno2 && jg == t.MN_II_GENERIC_NUMBER;
  }
  return s;
}

// A link below 1 names no generic constituent (the sediment input's index 0).
bool link_in_range(const Model& model, int link) { return link <= model.global.GENERIC_CONSTITUENT_COUNT; }

// 1. The slots of the species jg stands for start at 0 in the branch.
void clear_species_slots(Model& model, const Species& s) {
  const auto& g = model.global;
  auto& kn = model.kinetic;
  const auto clear = [&](View<Real, 2>& slot) {
    for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
      for (int k = 1; k <= g.LAYER_COUNT; ++k) slot(k, i) = 0.0;
    }
  };
  if (s.feooh) clear(kn.FEOOH_SETTLING_FLUX);
  if (s.mno2) clear(kn.MNO2_SETTLING_FLUX);
  if (s.h2s) clear(kn.H2S_DECAY_FLUX), clear(kn.H2S_GAS_EXCHANGE_FLUX);
  if (s.ch4) clear(kn.CH4_DECAY_FLUX), clear(kn.CH4_GAS_EXCHANGE_FLUX);
  if (s.fe_ii) clear(kn.FE_II_OXIDATION_FLUX);
  if (s.mn_ii) clear(kn.MN_II_OXIDATION_FLUX);
}

// The concentration of linked partner `link` in cell (k, i); an unlinked
// partner holds nothing.
Real partner(const Model& model, int k, int i, int link) {
  return link < 1 ? 0.0 : model.kinetic.GENERIC_CONCENTRATION(k, i, link);
}

// The concentration that settles into cell (k, i) from above: nothing
// enters through the water surface.
Real from_above(const Model& model, int k, int i, int jg) {
  return k == model.global.KT ? 0.0 : model.kinetic.GENERIC_CONCENTRATION(k - 1, i, jg);
}

// 5. The source of a metal species in cell (k, i); `d` is the settling term
// of the call, reassigned by the oxide forms.
Real metal_source(Model& model, int k, int i, int jg, const Species& s, Real& d) {
  const auto& t = model.teskvars;
  auto& kn = model.kinetic;
  const auto& geomc = model.geomc;
  const Real c = kn.GENERIC_CONCENTRATION(k, i, jg);
  const Real oxygen = kn.DO_CONCENTRATION(k, i);
  const Real ph_factor = std::pow(10.0, 2.0 * (kn.PH_VALUE(k, i) - 7.0));
  const Real width_over_area = geomc.SURFACE_WIDTH(k, i) / settling_area(model, k, i);
  if (s.feooh || s.fe_ii) {
    const Real oxidation = ph_factor * (t.FE_II_OXIDATION_RATE * oxygen) * partner(model, k, i, t.FE_II_GENERIC_NUMBER);
    const Real half = t.FEOOH_REDUCTION_DO_HALF_SATURATION;
    const Real reduction = half / (oxygen + half) * t.FEOOH_REDUCTION_RATE * partner(model, k, i, t.FEOOH_GENERIC_NUMBER);
    if (s.feooh) {
      d = (from_above(model, k, i, jg) - c) * t.FEOOH_SETTLING_VELOCITY * width_over_area;
      kn.FEOOH_SETTLING_FLUX(k, i) = d;
      return d + oxidation - reduction;
    }
    kn.FE_II_OXIDATION_FLUX(k, i) = -oxidation;
    return d - oxidation + reduction;
  }
  const Real oxidation = ph_factor * (t.MN_II_OXIDATION_RATE * oxygen) * partner(model, k, i, t.MN_II_GENERIC_NUMBER);
  const Real half = t.MNO2_REDUCTION_DO_HALF_SATURATION;
  const Real reduction = half / (oxygen + half) * t.MNO2_REDUCTION_RATE * partner(model, k, i, t.MNO2_GENERIC_NUMBER);
  if (s.mno2) {
    d = (from_above(model, k, i, jg) - c) * t.MNO2_SETTLING_VELOCITY * width_over_area;
    kn.MNO2_SETTLING_FLUX(k, i) = d;
    return d + oxidation - reduction;
  }
  kn.MN_II_OXIDATION_FLUX(k, i) = -oxidation;
  return d - oxidation + reduction;
}

// 6. Settling (v > 0) or rising (v < 0) of cell (k, i); v = 0 keeps `d`.
void settle(const Model& model, int k, int i, int jg, Real v, Real& d) {
  const auto& C = model.kinetic.GENERIC_CONCENTRATION;
  const auto& B = model.geomc.SURFACE_WIDTH;
  const Real area = settling_area(model, k, i);
  if (v > 0.0) {
    d = v * (from_above(model, k, i, jg) - C(k, i, jg)) * B(k, i) / area;
  } else if (v < 0.0) {
    const bool surface = k == model.global.KT;
    if (surface && k == model.geomc.KB(i)) {
      d = 0.0;  // a one-cell column: nothing rises in from below, nothing leaves through the surface
    } else if (k == model.geomc.KB(i)) {
      d = v * C(k, i, jg) * B(k, i) / area;  // rises out of the bottom cell
    } else if (surface) {
      d = -v * C(k + 1, i, jg) * B(k + 1, i) * model.geomc.DLX(i) / model.geomc.CELL_VOLUME(k, i);
    } else {
      d = -v * (C(k + 1, i, jg) * B(k + 1, i) / area - C(k, i, jg) * B(k, i) / area);
    }
  }
}

// 6. The source of any other constituent in cell (k, i) with mean light iavg.
Real generic_source(Model& model, int k, int i, int jg, const Species& s, Real iavg, Real& d) {
  auto& kn = model.kinetic;
  const Real c = kn.GENERIC_CONCENTRATION(k, i, jg);
  settle(model, k, i, jg, kn.GENERIC_SETTLING_VELOCITY(jg), d);
  const Real theta = kn.GENERIC_TEMPERATURE_COEFFICIENT(jg);
  const bool corrected = theta != 0.0;
  const Real zero_order = kn.GENERIC_ZERO_ORDER_DECAY_RATE(jg);
  const Real first_order = kn.GENERIC_FIRST_ORDER_DECAY_RATE(jg);
  const bool decaying = zero_order != 0.0 || first_order != 0.0;
  const Real a = corrected && decaying ? std::pow(theta, model.trans.T1(k, i) - 20.0) : 1.0;
  if (!s.h2s && !s.ch4) return d - a * zero_order - a * first_order * c - iavg * kn.GENERIC_LIGHT_DECAY_RATE(jg) * c;
  // Sulfide and methane are oxidised: no light decay, and oxygen is needed
  // (without the temperature correction only by the first-order part).
  const Real oxygen_present = kn.DO_PRESENT_SWITCH(k, i);
  const Real decay = corrected ? -(a * zero_order + a * first_order * c) * oxygen_present
                               : -zero_order - first_order * c * oxygen_present;
  if (s.h2s) kn.H2S_DECAY_FLUX(k, i) = decay;
  if (s.ch4) kn.CH4_DECAY_FLUX(k, i) = decay;
  return d + decay;
}

// The transfer velocity of segment i, computed when it is still exactly 0.
Real transfer_velocity(Model& model, int i) {
  if (model.kinetic.REAERATION_COEFFICIENT(i) == 0.0) GAS_TRANSFER(model);
  return model.kinetic.REAERATION_COEFFICIENT(i);
}

// 8, 9: a reduced gas escaping through the surface of segment i.
void species_escape(Model& model, int i, int jg, Real ratio, View<Real, 2>& slot) {
  const int kt = model.global.KT;
  auto& kn = model.kinetic;
  const Real ka = transfer_velocity(model, i);
  const Real g = -kn.GENERIC_CONCENTRATION(kt, i, jg) * (ka * ratio) * model.geomc.SURFACE_WIDTH(kt, i) /
                 model.geomc.LAYER_AREA(kt, i);
  slot(kt, i) = g;
  kn.GENERIC_KINETIC_SOURCE(kt, i, jg) += g;
}

// 10. The general exchange through the surface of ice-free segment i, and
// the total-dissolved-gas saturation of its column.
void surface_exchange(Model& model, int i, int jg, Real factor) {
  const auto& g = model.global;
  const int kt = g.KT;
  auto& kn = model.kinetic;
  const auto& T1 = model.trans.T1;
  const Real ka = transfer_velocity(model, i);
  const Real equilibrium = kn.GENERIC_EQUILIBRIUM_CONCENTRATION(jg);
  const Real c = kn.GENERIC_CONCENTRATION(kt, i, jg);
  const Real width_over_area = model.geomc.SURFACE_WIDTH(kt, i) / model.geomc.LAYER_AREA(kt, i);
  if (equilibrium != TOTAL_DISSOLVED_GAS_MARK) {
    kn.GENERIC_KINETIC_SOURCE(kt, i, jg) += ka * factor * (equilibrium - c) * width_over_area;
    return;
  }
  const Real pressure = kn.PRESSURE_FACTOR(i);
  // The nitrogen saturation of the surface cell serves the whole column.
  const Real nitrogen = total_gas_saturation(T1(kt, i), pressure, model.surfhe.TDEW(g.JW));
  kn.GENERIC_KINETIC_SOURCE(kt, i, jg) += (nitrogen - c) * (ka * factor) * width_over_area;
  const Logical salt = model.logicc.SALT_WATER(g.JW);
  for (int k = kt; k <= model.geomc.KB(i); ++k) {
    const Real oxygen = SATO(T1(k, i), kn.TDS_CONCENTRATION(k, i), pressure, salt);
    kn.TDG_PERCENT(k, i) = 100.0 * (AIR_OXYGEN_FRACTION * kn.DO_CONCENTRATION(k, i) / oxygen +
                                    AIR_NITROGEN_FRACTION * kn.GENERIC_CONCENTRATION(k, i, g.GAS_GENERIC_NUMBER) / nitrogen);
  }
}

}  // namespace

void GENERIC_CONSTITUENT_KINETICS(Model& model, int jg) {
  auto& g = model.global;
  const int jw = g.JW, kt = g.KT;
  const auto& t = model.teskvars;
  auto& kn = model.kinetic;
  const auto& geomc = model.geomc;
  const auto& KB = geomc.KB;
  auto& SOURCE = kn.GENERIC_KINETIC_SOURCE;
  assert(link_in_range(model, t.FE_II_GENERIC_NUMBER) && link_in_range(model, t.FEOOH_GENERIC_NUMBER) &&
         link_in_range(model, t.MN_II_GENERIC_NUMBER) && link_in_range(model, t.MNO2_GENERIC_NUMBER));
  (void)link_in_range;
  const Species s = species_of(model, jg);
  if (t.TESK_ON) clear_species_slots(model, s);
  const Real surface_light = (1.0 - model.surfhe.SURFACE_ABSORBED_FRACTION(jw)) * model.surfhe.SRON(jw);
  const Real exchange_factor = kn.GENERIC_GAS_EXCHANGE_FACTOR(jg);
  // Only the light decay of an ordinary constituent reads the light.
  const bool light_decays = !s.metal() && !s.h2s && !s.ch4 && kn.GENERIC_LIGHT_DECAY_RATE(jg) != 0.0;
  Real d = 0.0;  // 2. the settling term, kept from cell to cell
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    // A dry segment has neither cells nor a surface to exchange through.
    if (KB(i) < kt) continue;
    Real light = surface_light * model.shadec.SHADE(i);
    for (int k = kt; k <= KB(i); ++k) {
      // 4. Mean light of the layer; a clear layer keeps the light at its top.
      Real mean_light = 0.0;
      if (light_decays) {
        const Real depth = kn.EXT(k, i) * geomc.H2(k, i);
        const Real attenuation = std::exp(-depth);
        mean_light = depth > 0.0 ? light * (1.0 - attenuation) / depth : light;
        light *= attenuation;
      }
      Real source = s.metal() ? metal_source(model, k, i, jg, s, d) : generic_source(model, k, i, jg, s, mean_light, d);
      // 7. Oxidised sulfide becomes sulfate.
      if (s.so4) source -= kn.H2S_DECAY_FLUX(k, i);
      SOURCE(k, i, jg) = source;
    }
    if (model.surfhe.ICE_COVERED(i)) continue;
    if (s.h2s) species_escape(model, i, jg, H2S_TRANSFER_RATIO, kn.H2S_GAS_EXCHANGE_FLUX);
    if (s.ch4) species_escape(model, i, jg, CH4_TRANSFER_RATIO, kn.CH4_GAS_EXCHANGE_FLUX);
    if (exchange_factor != 0.0) surface_exchange(model, i, jg, exchange_factor);
  }
}

}  // namespace q5
