#include "transport/surface_heat/heat_exchange.hpp"

#include <algorithm>
#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real STEFAN_BOLTZMANN_EMISSIVITY = 5.51e-8;  // emissivity x Stefan-Boltzmann constant of water (W/m2/K4)
constexpr Real BOWEN_RATIO = 0.47;  // conduction per unit of the evaporative wind function (mm Hg/deg C)
constexpr Real ZERO_CELSIUS_IN_KELVIN = 273.15;

// English units of the equilibrium computation.
constexpr Real W_PER_M2_TO_BTU_PER_FT2_DAY = 7.60796;
constexpr Real M_PER_S_TO_MPH = 2.23714;
constexpr Real BTU_PER_FT2_DAY_F_TO_W_PER_M2_C = 0.23659;
constexpr Real EQUILIBRIUM_TOLERANCE = 0.05;  // deg F
constexpr int EQUILIBRIUM_PASSES = 10;

// Unit factor of the wind term b W^c of the wind function, W/m2/mm Hg with W
// in m/s turned into BTU/ft2/day/mm Hg with W in mph. The factors for c = 1
// and c = 2 are the tabulated ones; any other exponent takes the same
// conversion in closed form, 7.60796 / 2.23714^c.
Real wind_term_unit_factor(Real c) {
  if (c == 1.0) return 3.401062;
  if (c == 2.0) return 1.520411;
  return W_PER_M2_TO_BTU_PER_FT2_DAY / std::pow(M_PER_S_TO_MPH, c);
}

}  // namespace

Real vapour_pressure_over_water(Real t) { return std::exp(2.3026 * (7.5 * t / (t + 237.3) + 0.6609)); }

Real surface_vapour_pressure(Real t) {
  if (t < 0.0) return std::exp(2.3026 * (9.5 * t / (265.5 + t) + 0.6609));
  return vapour_pressure_over_water(t);
}

Real atmospheric_long_wave(Real ta, Real cloud) {
  const Real cloud_factor = 1.0 + 0.0017 * cloud * cloud;
  const Real tk = ta + ZERO_CELSIUS_IN_KELVIN;
  if (ta >= 5.0) return 5.31e-13 * std::pow(tk, 6) * cloud_factor * 0.97;
  return 5.62e-8 * std::pow(tk, 4) * (1.0 - 0.261 * std::exp(-7.77e-4 * ta * ta)) * cloud_factor * 0.97;
}

void SURFACE_HEAT_TERMS(Model& model, const Real& ts) {
  const int jw = model.global.JW;
  const int i = model.global.SEGMENT_INDEX;
  auto& s = model.surfhe;
  const Real ta = s.TAIR(jw);
  const Real wind = s.WIND_SPEED_2M(i);
  const Real ea = vapour_pressure_over_water(s.TDEW(jw));
  const Real es = surface_vapour_pressure(ts);
  Real f = 0.0;  // wind function (W/m2 per mm Hg)
  if (model.logicc.EVAPORATION_FREE_CONVECTION(jw)) {
    const Real virtual_difference =
        (ts + 273.0) / (1.0 - 0.378 * es / 760.0) - (ta + 273.0) / (1.0 - 0.378 * ea / 760.0);
    f = 3.59 * std::pow(std::max(0.0084 * wind * wind * wind, virtual_difference), 0.3333) + 4.26 * wind;
  } else {
    f = s.WIND_FUNCTION_CONSTANT(jw) + s.WIND_FUNCTION_COEFFICIENT(jw) * std::pow(wind, s.WIND_FUNCTION_EXPONENT(jw));
  }
  s.ConducF(i) = BOWEN_RATIO * f * (ts - ta);
  s.EvapF(i) = f * (es - ea);
  s.BackRad(i) = STEFAN_BOLTZMANN_EMISSIVITY * std::pow(ts + ZERO_CELSIUS_IN_KELVIN, 4);
}

void EQUILIBRIUM_TEMPERATURE(Model& model) {
  const int jw = model.global.JW;
  const int i = model.global.SEGMENT_INDEX;
  auto& s = model.surfhe;
  const Real td = s.TDEW(jw) * 1.8 + 32.0;
  const Real ta = s.TAIR(jw) * 1.8 + 32.0;
  const Real sro = s.SRON(jw) * W_PER_M2_TO_BTU_PER_FT2_DAY * model.shadec.SHADE(i);
  const Real z0 = s.WIND_ROUGHNESS_HEIGHT(jw);
  const Real wind = s.WIND_SPEED(jw) * s.WIND_SHELTERING(i) * M_PER_S_TO_MPH * std::log(2.0 / z0) /
                        std::log(s.WIND_MEASUREMENT_HEIGHT(jw) / z0) +
                    1e-20;
  const Real c = s.WIND_FUNCTION_EXPONENT(jw);
  const Real fw = W_PER_M2_TO_BTU_PER_FT2_DAY * s.WIND_FUNCTION_CONSTANT(jw) +
                  wind_term_unit_factor(c) * s.WIND_FUNCTION_COEFFICIENT(jw) * std::pow(wind, c);
  const Real ra = 3.1872e-8 * std::pow(ta + 459.67, 4);

  // One estimate from the current value x; k is the exchange coefficient
  // (BTU/ft2/day/deg F) at the mean of x and the dew point.
  Real k = 0.0;
  const auto estimate = [&](Real x) {
    const Real t_star = 0.5 * (x + td);
    const Real beta = 0.255 - 0.0085 * t_star + 2.04e-4 * t_star * t_star;
    k = 15.7 + (0.26 + beta) * fw;
    return (sro + ra - 1801.0) / k + (k - 15.7) * (0.26 * ta + beta * td) / (k * (0.26 + beta));
  };
  Real x = td;
  Real y = estimate(x);
  for (int pass = 0; std::abs(y - x) > EQUILIBRIUM_TOLERANCE && pass < EQUILIBRIUM_PASSES; ++pass) {
    x = y;
    y = estimate(x);
  }
  s.ET(i) = (x - 32.0) * 5.0 / 9.0;
  s.CSHE(i) = k * BTU_PER_FT2_DAY_F_TO_W_PER_M2_C / s.WATER_DENSITY_SPECIFIC_HEAT;
}

Real DEG_C(const Real& f) { return (f - 32.0) * 5.0 / 9.0; }
Real DEG_F(const Real& c) { return c * 1.8 + 32.0; }

}  // namespace q5
