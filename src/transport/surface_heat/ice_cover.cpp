#include "transport/surface_heat/ice_cover.hpp"

#include <algorithm>
#include <cmath>

#include "state/model.hpp"
#include "transport/surface_heat/heat_exchange.hpp"

namespace q5 {

namespace {

constexpr Real ICE_THERMAL_CONDUCTIVITY = 2.12;         // W/m/deg C
constexpr Real MINIMUM_ICE_THICKNESS = 0.005;           // m
constexpr Real ICE_WATER_DENSITY_RATIO = 0.917;         // water volume per ice volume
constexpr Real INVERSE_WATER_HEAT_CAPACITY = 2.392e-7;  // 1 / (1000 x 4186) m3 deg C/J
constexpr Real NET_SOLAR_FRACTION = 0.94;               // share the meteorology reader keeps of the measured short wave
constexpr int ICE_SURFACE_PASSES = 500;
constexpr Real ICE_SURFACE_TOLERANCE = 1.0;     // W/m2
constexpr Real ICE_SURFACE_RELAXATION = 500.0;  // W/m2 per deg C of the surface-temperature correction

// Freezing temperature (deg C) of the surface cell: lowered by salt in salt water.
Real freezing_temperature(const Model& model, int kt, int i) {
  if (!model.logicc.SALT_WATER(model.global.JW)) return 0.0;
  const Real salinity = model.kinetic.TDS_CONCENTRATION(kt, i);
  if (salinity < 35.0) return -0.0545 * salinity;
  return -0.31462 - 0.04177 * salinity - 1.66e-4 * salinity * salinity;
}

// Detailed model: the thickness change of the step (m).
Real detailed_thickness_change(Model& model, int i, int kt, int jb, Real tf) {
  const int jw = model.global.JW;
  auto& s = model.surfhe;
  const auto& geomc = model.geomc;
  auto& HEAT_SOURCE_SINK = model.trans.HEAT_SOURCE_SINK;
  const Real W = s.WATER_DENSITY_SPECIFIC_HEAT;
  const Real dlt = model.global.DLT;
  const Real B = geomc.SURFACE_WIDTH(kt, i);
  const Real X = geomc.DLX(i);
  const Real tw = model.main.T2(kt, i);

  if (tw < 0.0 && !s.ICE_COVERED(i)) {
    // Formation: the heat deficit of the surface cell below 0 deg C turns into ice.
    const Real rho_c_h = model.main.WATER_DENSITY(kt, i) * WATER_SPECIFIC_HEAT * geomc.H2(kt, i);
    const Real h = -tw * rho_c_h / s.ICE_DENSITY_LATENT_HEAT;
    if (h < MINIMUM_ICE_THICKNESS) return 0.0;
    const Real q = tw * rho_c_h * B / (W * dlt) * X;
    HEAT_SOURCE_SINK(kt, i) -= q;
    s.ICE_HEAT(jb) -= q * dlt;
    return h;
  }
  if (!s.ICE_COVERED(i)) return 0.0;

  // Energy balance of the ice surface, iterated for its temperature ti.
  s.LWRad(jw) = atmospheric_long_wave(s.TAIR(jw), s.CLOUD(jw));
  const Real solar = s.SRON(jw) / NET_SOLAR_FRACTION * model.shadec.SHADE(i) * (1.0 - s.ICE_ALBEDO(jw));
  const Real absorbed = solar * s.ICE_SURFACE_ABSORBED_FRACTION(jw) + s.LWRad(jw);
  // Net heat into the ice surface at a surface temperature (W/m2): what it
  // absorbs less what it gives the air, plus what the ice conducts up to it.
  const auto surface_net_heat = [&](Real surface) {
    SURFACE_HEAT_TERMS(model, surface);
    s.NetRad(i) = absorbed - s.BackRad(i) - s.EvapF(i) - s.ConducF(i);
    return s.NetRad(i) + (tf - surface) * ICE_THERMAL_CONDUCTIVITY / s.ICETH(i);
  };
  Real ti = s.TAIR(jw);
  for (int pass = 1; pass < ICE_SURFACE_PASSES; ++pass) {
    const Real net = surface_net_heat(ti);
    if (!(std::abs(net) > ICE_SURFACE_TOLERANCE)) break;
    ti += net / ICE_SURFACE_RELAXATION;
  }
  // Short wave through the ice into the surface cell.
  const Real qs = s.SRON(jw) * X / (NET_SOLAR_FRACTION * W) * model.shadec.SHADE(i) * (1.0 - s.ICE_ALBEDO(jw)) *
                  (1.0 - s.ICE_SURFACE_ABSORBED_FRACTION(jw)) * std::exp(-s.ICE_SOLAR_EXTINCTION(jw) * s.ICETH(i)) * B;
  HEAT_SOURCE_SINK(kt, i) += qs;
  s.ICE_HEAT(jb) += qs * dlt;

  // Top melt: a surface that would balance above 0 deg C stays at 0, and the
  // heat it then takes in over the step melts ice (m, negative).
  Real top_melt = 0.0;
  if (ti > 0.0) {
    ti = 0.0;
    top_melt = -std::max(surface_net_heat(ti), 0.0) * dlt / s.ICE_DENSITY_LATENT_HEAT;
  }
  // Conduction through the cover between its surface and its underside at
  // freezing: growth, or, where the surface lies above the freezing point of
  // salt water, a melt from below by the share of the surface heat that the
  // ice conducts down.
  const Real growth = ICE_THERMAL_CONDUCTIVITY * (tf - ti) / s.ICETH(i) * dlt / s.ICE_DENSITY_LATENT_HEAT;
  Real bottom_melt = 0.0;
  if (tw > 0.0) {
    const Real q = s.ICE_WATER_HEAT_COEFFICIENT(jw) * INVERSE_WATER_HEAT_CAPACITY * (tf - tw) * B * X;
    HEAT_SOURCE_SINK(kt, i) += q;
    s.ICE_HEAT(jb) += q * dlt;
    bottom_melt = -dlt * s.ICE_WATER_HEAT_COEFFICIENT(jw) * (tw - tf) / s.ICE_DENSITY_LATENT_HEAT;
  }
  // A melt by the surface heat that finds less ice than it could melt gives
  // the rest of its heat to the surface cell.
  const Real surface_melt = top_melt + std::min(growth, 0.0);
  const Real unmelted = std::min(-surface_melt, -(s.ICETH(i) + top_melt + growth + bottom_melt));
  if (unmelted > 0.0) {
    const Real q = unmelted * s.ICE_DENSITY_LATENT_HEAT * B * X / (W * dlt);
    HEAT_SOURCE_SINK(kt, i) += q;
    s.ICE_HEAT(jb) += q * dlt;
  }
  return top_melt + growth + bottom_melt;
}

// The water balance of the cover: the water that the change of its volume
// takes from or gives to the surface cell (ICE_MELT_FLOW, m3/s).
void ice_water_balance(Model& model, int i, int kt, int jb, Real change, Real new_thickness) {
  auto& s = model.surfhe;
  const auto& geomc = model.geomc;
  auto& V = s.SEGMENT_ICE_VOLUME;
  const Real dlt = model.global.DLT;
  const Real old_thickness = s.ICETH(i);
  const bool first_active = i == geomc.CUS(jb) && geomc.US(jb) < geomc.CUS(jb);
  // Growth takes the water of the new ice. A cover formed at exactly the
  // least thickness grows from none, so it is growth too (scaling a volume
  // by the old thickness has nothing to scale there).
  if (change >= 0.0 && (new_thickness > MINIMUM_ICE_THICKNESS || (old_thickness == 0.0 && change > 0.0))) {
    const Real dv = change * geomc.SURFACE_WIDTH(kt, i) * geomc.DLX(i);
    s.ICE_MELT_FLOW(i) = -ICE_WATER_DENSITY_RATIO * dv / dlt;
    s.ICETH(i) = new_thickness;
    V(i) += dv;
  } else if (new_thickness < MINIMUM_ICE_THICKNESS) {
    // The cover disappears; at the branch's first active segment the ice left
    // on the dry segments upstream of it melts into the same cell.
    s.ICE_MELT_FLOW(i) = V(i) * ICE_WATER_DENSITY_RATIO / dlt;
    s.ICETH(i) = 0.0;
    V(i) = 0.0;
    if (first_active) {
      for (int k = geomc.US(jb); k <= geomc.CUS(jb) - 1; ++k) {
        s.ICE_MELT_FLOW(i) += V(k) * ICE_WATER_DENSITY_RATIO / dlt;
        s.ICETH(k) = 0.0;
        V(k) = 0.0;
        s.ICE_COVERED(k) = false;
      }
    }
  } else {
    // The cover stays and thins. Its volume scales with the thickness it had
    // at the start of the step: V_new = V (1 + change / old thickness), so a
    // cover that loses more than half its thickness in one step keeps a
    // positive volume and gives back no more water than it held.
    const Real r = change / old_thickness;
    s.ICETH(i) = new_thickness;
    s.ICE_MELT_FLOW(i) = -V(i) * r * ICE_WATER_DENSITY_RATIO / dlt;
    V(i) = V(i) * (1.0 + r);
    if (first_active) {
      for (int k = geomc.US(jb); k <= geomc.CUS(jb) - 1; ++k) {
        s.ICE_MELT_FLOW(i) -= r * V(k) * ICE_WATER_DENSITY_RATIO / dlt;
        V(k) = V(k) * (1.0 + r);
      }
    }
  }
  model.main.VOLICE(jb) += dlt * s.ICE_MELT_FLOW(i);
}

void detailed_ice(Model& model, int i, int kt, int jb, Real tf) {
  auto& s = model.surfhe;
  const Real change = detailed_thickness_change(model, i, kt, jb, tf);
  const Real new_thickness = s.ICETH(i) + change;
  const bool water_balance = model.surfhe.ICE_OPTION_WORD(model.global.JW) == "    ONWB";
  if (water_balance) {
    ice_water_balance(model, i, kt, jb, change, new_thickness);
  } else {
    s.ICETH(i) = new_thickness;
  }
  if (new_thickness < MINIMUM_ICE_THICKNESS) s.ICETH(i) = 0.0;
  s.ICE_COVERED(i) = s.ICETH(i) > 0.0;
  s.OPEN_WATER_FACTOR(i) = s.ICE_COVERED(i) ? 0.0 : 1.0;
}

void simple_ice(Model& model, int i, int kt, int jb, Real tf) {
  const int jw = model.global.JW;
  auto& s = model.surfhe;
  const auto& geomc = model.geomc;
  const Real dlt = model.global.DLT;
  const Real tw = model.main.T2(kt, i);
  // ET and CSHE of this step's weather: the term-by-term method never forms
  // them, and under the equilibrium method a covered segment skipped the
  // surface exchange that does, so it would keep those of its last step of
  // open water (the weather of the day the cover formed) all winter.
  if (model.logicc.TERM_BY_TERM_HEAT_EXCHANGE(jw) || s.ICE_COVERED(i)) EQUILIBRIUM_TEMPERATURE(model);
  const Real hs = s.CSHE(i) * 0.2367 / 5.65e-8;  // surface exchange coefficient (W/m2/deg C)
  const Real flux = (tf - s.ET(i)) / (s.ICETH(i) / ICE_THERMAL_CONDUCTIVITY + 1.0 / hs) +
                    s.ICE_WATER_HEAT_COEFFICIENT(jw) * (tf - tw);  // W/m2 leaving the ice
  // Open water starts a cover only once its surface cell has cooled to the
  // card's formation threshold or to freezing: a cold sky alone does not
  // freeze water that is still warm.
  const bool cold_enough = tw <= std::max(s.ICE_THRESHOLD_TEMPERATURE(jw), tf);
  if (s.ICE_COVERED(i) || cold_enough)
    s.ICETH(i) = std::max(0.0, s.ICETH(i) + flux * dlt / s.ICE_DENSITY_LATENT_HEAT);
  s.ICE_COVERED(i) = s.ICETH(i) > 0.0;
  if (s.ICE_COVERED(i)) {
    const Real q = s.ICE_WATER_HEAT_COEFFICIENT(jw) * INVERSE_WATER_HEAT_CAPACITY * (tf - tw) *
                   geomc.SURFACE_WIDTH(kt, i) * geomc.DLX(i);
    model.trans.HEAT_SOURCE_SINK(kt, i) += q;
    s.ICE_HEAT(jb) += q * dlt;
    s.OPEN_WATER_FACTOR(i) = 0.0;
  } else {
    s.OPEN_WATER_FACTOR(i) = 1.0;
  }
}

}  // namespace

void ice_step(Model& model) {
  const int i = model.global.SEGMENT_INDEX;
  const int kt = model.global.KT;
  const int jb = model.global.BRANCH_INDEX;
  const Real tf = freezing_temperature(model, kt, i);
  if (model.logicc.ICE_DETAIL_ON(model.global.JW)) {
    detailed_ice(model, i, kt, jb, tf);
  } else {
    simple_ice(model, i, kt, jb, tf);
  }
}

}  // namespace q5
