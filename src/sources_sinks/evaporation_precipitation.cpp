/*
 * Turns surface temperature, dew point, wind and rainfall rate into water taken from or added to
 * the surface cells of one branch. For each segment the wind function feeds the evaporation flow,
 * and the result goes to the segment, the cell source and the branch sum. Both branch routines
 * read JW, KT and BRANCH_INDEX, so the caller must set these first.
 */
#include "sources_sinks/evaporation_precipitation.hpp"

#include <algorithm>
#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real LATENT_HEAT_VOLUME = 2.45e9;  // latent heat of evaporation per volume of water (J/m3)

// Saturation vapour pressure (mm Hg) at t (deg C), over ice below 0 deg C.
Real saturation_vapour_pressure(Real t) {
  // 2.3026 is ln 10, so this is a power of ten. Both formulas give 10^0.6609, about 4.58 mm Hg, at
  // t = 0 and join there without a step.
  if (t < 0.0) return std::exp(2.3026 * (9.5 * t / (t + 265.5) + 0.6609));
  return std::exp(2.3026 * (7.5 * t / (t + 237.3) + 0.6609));
}

}  // namespace

Real evaporation_wind_function(const Model& model, int jw, Real w, Real ts) {
  const auto& surfhe = model.surfhe;
  if (!model.logicc.EVAPORATION_FREE_CONVECTION(jw)) {
    return surfhe.WIND_FUNCTION_CONSTANT(jw) +
           surfhe.WIND_FUNCTION_COEFFICIENT(jw) * std::pow(w, surfhe.WIND_FUNCTION_EXPONENT(jw));
  }
  // free convection: the virtual temperature excess of the water over the air
  const Real ea = saturation_vapour_pressure(surfhe.TDEW(jw));
  const Real es = saturation_vapour_pressure(ts);
  const Real air_virtual = (surfhe.TAIR(jw) + 273.0) / (1.0 - 0.378 * ea / 760.0);
  const Real water_virtual = (ts + 273.0) / (1.0 - 0.378 * es / 760.0);
  const Real excess = water_virtual - air_virtual;
  // The wind term is a floor: water colder than the air can make the excess negative, and a
  // negative base with a fractional exponent would give NaN.
  return 3.59 * std::pow(std::max(0.0084 * w * w * w, excess), 0.3333333) + 4.26 * w;
}

Real evaporation_flow(Real ts, Real td, Real f, Real b, Real dlx) {
  const Real tm = 0.5 * (ts + td);
  const Real slope = 0.35 + 0.015 * tm + 0.0012 * tm * tm;
  // Example: ts = 20 and td = 10 give tm = 15 and slope 0.845; with f = 10, b = 100 and dlx = 1000
  // the flow is 8.45e6 / 2.45e9, about 0.0034 m3/s.
  const Real q = (ts - td) * slope * f * b * dlx / LATENT_HEAT_VOLUME;
  return q < 0.0 ? 0.0 : q;  // condensation adds no water
}

void branch_evaporation(Model& model) {
  const auto& g = model.global;
  const int jw = g.JW;
  if (!model.logicc.EVAPORATION_ON(jw)) return;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const auto& CUS = model.geomc.CUS;
  const auto& DS = model.geomc.DS;
  const auto& B = model.geomc.SURFACE_WIDTH;
  const auto& DLX = model.geomc.DLX;
  const auto& T2 = model.main.T2;
  const auto& W2 = model.surfhe.WIND_SPEED_2M;
  const auto& ICE = model.surfhe.ICE_COVERED;
  const Real td = model.surfhe.TDEW(jw);
  auto& QSS = model.main.CELL_SOURCE_FLOW;
  auto& EVAPORATION = model.tvdc.SEGMENT_EVAPORATION_FLOW;
  auto& EV = model.tvdc.EV;

  // The sum restarts here, but CELL_SOURCE_FLOW is only added to, so a second call in one attempt
  // would count the flow twice there.
  EV(jb) = 0.0;
  for (int i = CUS(jb); i <= DS(jb); ++i) {
    const Real ts = T2(kt, i);
    const Real f = evaporation_wind_function(model, jw, W2(i), ts);
    const Real q = ICE(i) ? 0.0 : evaporation_flow(ts, td, f, B(kt, i), DLX(i));
    EVAPORATION(i) = q;
    QSS(kt, i) -= q;
    EV(jb) += q;
  }
}

void branch_precipitation(Model& model) {
  const auto& g = model.global;
  if (!model.logicc.PRECIPITATION_ON(g.JW)) return;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const auto& CUS = model.geomc.CUS;
  const auto& DS = model.geomc.DS;
  const auto& B = model.geomc.SURFACE_WIDTH;
  const auto& DLX = model.geomc.DLX;
  const Real rate = model.tvdc.PR(jb);
  auto& QSS = model.main.CELL_SOURCE_FLOW;
  auto& PRECIPITATION = model.tvdc.SEGMENT_PRECIPITATION_FLOW;
  auto& QPR = model.tvdc.BRANCH_PRECIPITATION_FLOW;

  QPR(jb) = 0.0;
  for (int i = CUS(jb); i <= DS(jb); ++i) {
    PRECIPITATION(i) = rate * B(kt, i) * DLX(i);
    QSS(kt, i) += PRECIPITATION(i);
    QPR(jb) += PRECIPITATION(i);
  }
}

}  // namespace q5
