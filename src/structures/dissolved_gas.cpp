/*
 * Turns the oxygen or total-gas content arriving at a spillway or gate into the content leaving
 * it. The saturation of the chosen gas is found first, then the equation number, coefficients and
 * discharge are taken from the gate or the spillway arrays. The discharge is only read, so it must
 * already hold the present flow.
 */
#include "structures/dissolved_gas.hpp"

#include <algorithm>
#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real THOUSAND_CUBIC_FEET_PER_SECOND = 0.035313;  // per m3/s
constexpr Real SATURATION_CAP = 145.0;                     // percent

}  // namespace

Real oxygen_saturation(Real t, Real pressure) { return std::exp(7.7117 - 1.31403 * std::log(t + 45.93)) * pressure; }

Real air_vapour_pressure(Real t_dew) { return std::exp(2.3026 * (7.5 * t_dew / (t_dew + 237.3) + 0.6609)) * 0.001316; }

Real total_gas_saturation(Real t, Real pressure, Real t_dew) {
  return (pressure - air_vapour_pressure(t_dew)) * 1229872.0 * (1.8816e-5 - 4.116e-7 * t + 4.6e-9 * t * t);
}

void TOTAL_DISSOLVED_GAS(const Model& model, int total_gas, Real pressure, int is_gate, int structure,
                         Real temperature, Real& concentration) {
  const Real saturation = total_gas != 0
                              ? total_gas_saturation(temperature, pressure, model.surfhe.TDEW(model.global.JW))
                              : oxygen_saturation(temperature, pressure);
  const auto& gas = model.tdgas;
  const auto& st = model.structures;
  const bool gate = is_gate != 0;
  const int equation = gate ? gas.GATE_GAS_EQUATION(structure) : gas.SPILLWAY_GAS_EQUATION(structure);
  const Real a = gate ? gas.GATE_GAS_COEFFICIENT_A(structure) : gas.SPILLWAY_GAS_COEFFICIENT_A(structure);
  const Real b = gate ? gas.GATE_GAS_COEFFICIENT_B(structure) : gas.SPILLWAY_GAS_COEFFICIENT_B(structure);
  const Real c = gate ? gas.GATE_GAS_COEFFICIENT_C(structure) : gas.SPILLWAY_GAS_COEFFICIENT_C(structure);
  const Real q = (gate ? st.GATE_DISCHARGE(structure) : st.SPILLWAY_DISCHARGE(structure)) *
                 THOUSAND_CUBIC_FEET_PER_SECOND;
  if (equation == 1 || equation == 2) {
    // At 100 m3/s q is 3.5313, so equation 1 with a = 5 and b = 100 gives 117.66 %. A result of
    // 160 is cut to 145, and one of 90 yields plain saturation.
    Real percent = equation == 1 ? a * q + b : b * std::exp(q * c) + a;
    percent = std::min(percent, SATURATION_CAP);
    concentration = percent >= 100.0 ? percent * saturation / 100.0 : saturation;
    return;
  }
  const Real deficit_ratio = 1.0 + 0.38 * a * b * c * (1.0 - 0.11 * c) * (1.0 + 0.046 * temperature);
  // With saturation 10, incoming 6 and ratio 2 the result is 10 - 4 / 2 = 8; an incoming 12 falls
  // to 11. A zero coefficient makes the ratio 1 and leaves the content unchanged.
  concentration = saturation - (saturation - concentration) / deficit_ratio;
}

}  // namespace q5
