// Formation of bubble groups in the bed of one segment. The gas of the pore
// water splits by Henry's law into a dissolved part C0 and a gas phase Cg;
// the gas phase feeds a bubble that grows by diffusion; the gas pressure Pg
// in it is compared with the pressure Pc that fractures the sediment. A bed
// that cracks releases a gas volume, and while the crack stays open every
// step starts a group of bubbles of that size in the bottom water layer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/run_stop.hpp"
#include "io/free_form.hpp"
#include "sediment/tesk_bubbles.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Int kGases = TESKVARS::BUBBLE_GAS_COUNT;
constexpr Real kMolarMass[kGases + 1] = {0.0, 34.0, 16.0, 17.0, 44.0};  // g/mol: H2S, CH4, NH3, CO2
constexpr Real kSphereVolume = 4.1887902666666665;  // 4 pi / 3
constexpr Real kHydrostaticOffset = 9800.0;         // pressure of the water over the bubble
constexpr Real kGasPressureFactor = 8318.78 * 0.001;
constexpr Real kKelvin = 273.15;

// Truncation toward zero that never overflows: out-of-range values take the
// nearest representable count, NaN none.
std::int64_t truncated(Real value) {
  constexpr Real limit = 9.2e18;
  if (!(value == value)) return 0;
  return static_cast<std::int64_t>(std::clamp(value, -limit, limit));
}

struct Gases {
  Real KH[kGases + 1] = {};
  Real CT[kGases + 1] = {}, C0[kGases + 1] = {}, Cg[kGases + 1] = {};
  // Scales the gas phase by `factor`; the dissolved part and the total follow
  // it, except for a gas without a gas phase (Henry constant 0).
  void scale_gas_phase(Real factor) {
    for (Int n = 1; n <= kGases; ++n) {
      Cg[n] *= factor;
      if (KH[n] > 0.0) {
        C0[n] = Cg[n] / KH[n];
        CT[n] = C0[n] * (KH[n] + 1.0);
      }
    }
  }
};

[[noreturn]] void table_full(Model& model) {
  const std::string line =
      io::free_form_line({"Insufficient array size for bubbles release at JDAY = ", model.global.JDAY});
  model.units.text(TESKVARS::TESK_LOG_FILE_UNIT).write_line(line);
  throw RunStop(line.substr(1), 4, RunStop::ErrorFile::untouched);
}

// Step 7: a new group in the first free slot of segment i.
void start_group(Model& model, Int i, std::int64_t bubbles, Real radius, const Gases& gas) {
  auto& t = model.teskvars;
  for (Int j = 1; j <= t.BUBBLE_GROUP_COUNT; ++j) {
    if (t.BUBBLE_GROUP_ACTIVE(i, j) != 0) continue;
    t.BUBBLE_GROUP_ACTIVE(i, j) = 1;
    t.BUBBLE_GROUP_BUBBLE_COUNT(i, j) = static_cast<Real>(bubbles);
    t.BUBBLE_GROUP_RADIUS(i, j) = radius;
    t.BUBBLE_GROUP_LAYER(i, j) = model.geomc.KB(i);
    for (Int n = 1; n <= kGases; ++n) t.BUBBLE_GROUP_GAS_CONCENTRATION(i, j, n) = gas.Cg[n];
    return;
  }
  table_full(model);
}

}  // namespace

CrackState crack_after(bool open, Real Pg, Real Pc, Real f) {
  CrackState crack{open, false};
  if (Pg < f * Pc) crack.open = false;  // 4
  if (Pg > Pc && !crack.open) crack = {true, true};  // 6
  return crack;
}

void GASBUBBLESFORMATION(Model& model, Real& radius, Real dt, Real V, Real sediment_temperature) {
  auto& t = model.teskvars;
  const Int i = t.TESK_SEGMENT_INDEX;
  const Real phi = t.BED_POROSITY(i);
  const Real D = t.BUBBLE_GAS_DIFFUSION_COEFFICIENT;
  const Real L = t.BUBBLE_SUPPLY_RADIUS;
  const Real E = t.SEDIMENT_YOUNG_MODULUS;
  const Real Kf6 = std::pow(t.SEDIMENT_FRACTURE_TOUGHNESS, 6);
  const Real f = t.CRACK_PRESSURE_FRACTION;
  const Real T = sediment_temperature + kKelvin;
  const Real henry[kGases + 1] = {0.0, t.H2S_HENRY_CONSTANT, t.CH4_HENRY_CONSTANT, t.NH3_HENRY_CONSTANT,
                                  t.CO2_HENRY_CONSTANT};
  // 1
  Gases gas;
  Real production = 0.0;
  for (Int n = 1; n <= kGases; ++n) {
    gas.KH[n] = henry[n] / (TESKVARS::IDEAL_GAS_CONSTANT * T);
    gas.CT[n] = t.SEDIMENT_GAS_CONTENT(n, i);
    production += t.SEDIMENT_GAS_PRODUCTION_RATE(n, i);
  }
  Real c = t.SEDIMENT_CRACK_OPEN(i) ? static_cast<Real>(t.CRACK_BUBBLE_COUNT(i)) : 0.0;
  // 2: the first step, and a bubble that has not yet started, take the
  // radius the gas reaches by diffusion in one step.
  const bool first_rule = t.TESK_BUBBLES_FIRST_CALL || radius <= 0.0;
  if (!t.TESK_BUBBLES_FIRST_CALL) {
    for (Int n = 1; n <= kGases; ++n) gas.CT[n] += t.SEDIMENT_GAS_PRODUCTION_RATE(n, i) * dt;
  }
  Real sum_ct = 0.0, sum_c0 = 0.0, sum_cg = 0.0;
  for (Int n = 1; n <= kGases; ++n) {
    gas.C0[n] = gas.CT[n] / (1.0 + gas.KH[n]);
    gas.Cg[n] = gas.KH[n] * gas.C0[n];
    sum_ct += gas.CT[n];
    sum_c0 += gas.C0[n];
    sum_cg += gas.Cg[n];
  }
  // 8: the sums of this step, before any release.
  t.SEDIMENT_BUBBLE_CG(i) = sum_cg;
  t.SEDIMENT_BUBBLE_C0(i) = sum_c0;
  t.SEDIMENT_BUBBLE_CT(i) = sum_ct;
  if (!(sum_cg > 0.0)) return;  // no gas phase: nothing grows
  Real r = radius;
  if (first_rule) {
    r = std::sqrt(2.0 * phi * D * dt * (sum_ct - sum_c0) / sum_cg);
  } else {
    // phi D / (sum Cg r) x sum P L^2 / (6 D) x dt, with D cancelled
    r += phi * production * L * L * dt / (6.0 * sum_cg * r);
    if (t.BUBBLE_RADIUS_LIMIT_ON && r > t.MAXIMUM_BUBBLE_RADIUS / 1000.0) r = t.MAXIMUM_BUBBLE_RADIUS / 1000.0;
  }
  // 3
  const Real Vb = kSphereVolume * r * r * r;
  Real N = (sum_ct * V * phi - sum_c0 * V * phi) / (Vb * sum_cg);
  if (!(Vb > 0.0) || !(N > 0.0) || !std::isfinite(N)) return;  // no bubble in the bed
  radius = r;
  const Real Pc = 1.324 * std::pow(Kf6 / (E * N * Vb), 0.2) + kHydrostaticOffset;
  Real Pg = 0.0;
  for (Int n = 1; n <= kGases; ++n) Pg += gas.Cg[n] * kGasPressureFactor * T / kMolarMass[n];
  const CrackState crack = crack_after(t.SEDIMENT_CRACK_OPEN(i), Pg, Pc, f);
  t.SEDIMENT_CRACK_OPEN(i) = crack.open;
  if (!crack.open) c = 0.0;                                               // 4
  std::int64_t S = std::max<std::int64_t>(0, t.CRACK_RELEASE_VOLUME(i));  // 5
  if (crack.opened) {                                                     // 6
    const Real Vrel = t.CRACK_THRESHOLD_PRESSURE_ON
                          ? (Vb * N - Kf6 / (E * std::pow(f * Pc / 1.32, 5))) * t.CRACK_COEFFICIENT_THRESHOLD_PRESSURE
                          : (Vb * N - Kf6 / (E * std::pow((Pg - kHydrostaticOffset) / 1.32, 5))) *
                                t.CRACK_COEFFICIENT_GAS_PRESSURE;
    c = Vrel / Vb;
    S = truncated(Vrel);
    gas.scale_gas_phase(std::max(0.0, (Vb * N - Vrel) / (Vb * N)));
    N -= c;
  }
  t.CRACK_RELEASE_VOLUME(i) = S;
  if (!t.SEDIMENT_CRACK_OPEN(i)) return;
  // 7: the open crack lets one group out, taking its gas from the bed.
  const Real bubble_volume = Vb * N;
  gas.scale_gas_phase(bubble_volume > 0.0 ? std::max(0.0, (bubble_volume - static_cast<Real>(S)) / bubble_volume) : 0.0);
  for (Int n = 1; n <= kGases; ++n) {
    t.SEDIMENT_GAS_ACCUMULATED(n, i) = gas.CT[n];
    t.SEDIMENT_GAS_CONTENT(n, i) = gas.CT[n];
  }
  t.CRACK_BUBBLE_COUNT(i) = truncated(c);
  start_group(model, i, t.CRACK_BUBBLE_COUNT(i), r, gas);
}

}  // namespace q5
