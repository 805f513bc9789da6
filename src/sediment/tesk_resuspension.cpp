/*
 * Computes the rate at which solids leave the bed, by particle pick-up or by wind waves, and turns
 * the organic matter removed with them into sources for the bottom cell. Each entry function
 * gathers a segment's values into a plain input struct, passes it to a function that only does
 * arithmetic, and leaves the rate in w.resuspension. The flux solution then splits that rate over
 * the organic classes, so resuspended_organic_matter has to run after the split, whose stored
 * losses it reads.
 */
#include "sediment/tesk_resuspension.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sediment/tesk_diagenesis.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real kSecondsPerDay = 86400.0;
constexpr Real kOxygenPerCarbon = 2.67;  // g O2 per g C: the bed holds carbon as oxygen equivalents
constexpr Real kLeastWindSquared = 1e-20;
constexpr Real kWaveLengthTolerance = 0.001;  // m
constexpr Real kLargestWaveNumberDepth = 710.0;  // sinh stays finite below it
constexpr Real kWaveErosionCoefficient = 0.00016326530612244898;

// The near-bed concentration may not exceed a bound that rises linearly
// through 1, 3 and 5 at specific gravities 1.2, 1.8 and 2.2.
Real near_bed_cap(Real s) {
  if (s < 1.2) return 1.0;
  // Each term weights one end value by the distance to the other end: s = 1.5 gives 0.5 + 1.5 = 2.
  if (s < 1.8) return (1.8 - s) / 0.6 + 3.0 * (s - 1.2) / 0.6;
  if (s <= 2.2) return 3.0 * (2.2 - s) / 0.4 + 5.0 * (s - 1.8) / 0.4;
  return 5.0;
}

}  // namespace

Real critical_shields_parameter(Real R) {
  if (R < 6.0) return 0.1414 * std::pow(R, -0.2306);
  // At R = 282.8 this curve has come down to about 0.045, so it meets the constant that follows.
  if (R <= 282.8) return std::pow(1.0 + std::pow(0.0223 * R, 2.8358), 0.3542) / (3.0946 * std::pow(R, 0.6769));
  return 0.045;
}

Real pickup_resuspension(const PickUp& in) {
  const Real g = GRAVITY;
  const Real nu = 1.79e-6 * std::exp(0.0266 * in.T);  // kinematic viscosity, m2/s
  const Real theta = in.tau_b / (g * (in.s - 1.0) * in.d);
  const Real E = 0.00033 * (theta / in.theta_c - 1.0) * std::pow(in.s - 1.0, 0.6) * std::pow(g, 0.6) *
                 std::pow(in.d, 0.8) / nu;
  // E is negative while theta is below theta_c. The negated tests also turn a NaN into 0, as a
  // specific gravity below 1 gives through pow.
  if (!(E > 0.0) || !(in.pom > 0.0)) return 0.0;
  // The settling matter gathers towards the bed against the mixing above it;
  // without mixing the bound holds.
  const Real gathering = in.Kz > 0.0 ? in.ws * in.h / in.Kz
                         : in.ws > 0.0 ? std::numeric_limits<Real>::infinity()
                                       : 0.0;
  // An infinite exponential, from no mixing or from overflow, ends at the cap; pom is above 0
  // here, so the product cannot be NaN.
  const Real cb = std::min(in.pom * std::exp(gathering), near_bed_cap(in.s));
  return cb * E;
}

WindWaveResult wind_wave_resuspension(const WindWave& in) {
  const Real g = GRAVITY;
  // The small addend keeps the ratios below finite in a dead calm, where U2 would otherwise be a
  // zero divisor.
  const Real U2 = in.U * in.U + kLeastWindSquared;
  const Real U = std::sqrt(U2);
  const Real depth_ratio = g * in.D / U2, fetch_ratio = g * in.fetch / U2;
  const Real A1 = 0.53 * std::pow(depth_ratio, 0.75), B1 = 0.0125 * std::pow(fetch_ratio, 0.42);
  const Real A2 = 0.833 * std::pow(depth_ratio, 0.375), B2 = 0.077 * std::pow(fetch_ratio, 0.25);
  const Real height = 0.283 * U2 / g * std::tanh(A1) * std::tanh(B1 / std::tanh(A1));
  const Real period = 1.2 * 2.0 * PI * U / g * std::tanh(A2) * std::tanh(B2 / std::tanh(A2));
  // The dispersion relation L = L0 tanh(2 pi D / L) by repeated substitution.
  const Real L0 = g * period * period / (2.0 * PI);
  Real L = L0 * std::tanh(2.0 * PI * in.D / L0);
  // Starting from an infinite change forces at least one pass; the loop ends once L moves by no
  // more than the tolerance.
  for (Real change = std::numeric_limits<Real>::infinity(); std::abs(change) > kWaveLengthTolerance;) {
    const Real next = L0 * std::tanh(2.0 * PI * in.D / L);
    change = next - L;
    L = next;
  }
  WindWaveResult out;
  // In deep water or a near calm, D / L runs far past the bound. There sinh is about 1e308, so the
  // orbital velocity practically vanishes.
  out.kD = std::min(2.0 * PI * in.D / L, kLargestWaveNumberDepth);
  const Real orbital = PI * height / period * 100.0 / std::sinh(out.kD);  // cm/s at the bed
  // An orbital velocity of 10 cm/s gives a shear of 0.3; tau_c must be in the same unit.
  out.shear = 0.003 * orbital * orbital;
  // The eroded amount grows with the cube of the excess shear and is spread over the step: an
  // excess of 1 with dlt = 100 gives about 0.0163.
  const Real erosion = out.shear > in.tau_c
                           ? std::max(0.0, std::pow(out.shear - in.tau_c, 3) * kWaveErosionCoefficient * 10000.0 / in.dlt)
                           : 0.0;
  out.Rs = erosion * in.bed_per_volume;
  return out;
}

Real wind_wave_fetch(const Model& model, Int jw, Int jb, Int i) {
  const auto& geo = model.geomc;
  // The cosine is negative when the two angles differ by more than a quarter turn, and needs no
  // wrapping of the difference. A wind exactly across the segment counts as blowing along it, from
  // the upstream end.
  const bool against = std::cos(model.surfhe.PHI(jw) - geo.SEGMENT_ORIENTATION(i)) < 0.0;
  const Real along = against ? geo.DISTANCE_FROM_DOWNSTREAM(i, jb) : geo.DISTANCE_FROM_UPSTREAM(i, jb);
  return std::max({along, geo.SURFACE_WIDTH(geo.WATER_BODY_SURFACE_LAYER(jw), i), geo.DLX(i)});
}

void TESK_RESUSPENSION_PICKUP_ENTRY(Model& model, SedimentSegment& w) {
  auto& t = model.teskvars;
  const auto& g = model.global;
  const Int i = w.segment, jw = w.water_body, kb = model.geomc.KB(i);
  PickUp in;
  in.s = t.PARTICLE_SPECIFIC_GRAVITY;
  in.d = t.PARTICLE_DIAMETER;
  // With the option on, the stored parameter is overwritten at each call; otherwise the value
  // already in the model is used.
  if (t.COMPUTE_CRITICAL_SHIELDS) {
    t.CRITICAL_SHIELDS_PARAMETER = critical_shields_parameter(in.d * std::sqrt(in.s * GRAVITY * in.d));
  }
  in.theta_c = t.CRITICAL_SHIELDS_PARAMETER;
  // The bed feels the shear whichever way the water flows over it.
  in.tau_b = std::abs(w.w.bottom_shear);
  in.T = w.s.T[1];
  in.ws = model.kinetic.POM_SETTLING_VELOCITY(jw);
  in.h = model.geomc.LAYER_HEIGHT(kb, jw);
  in.Kz = model.trans.CELL_VERTICAL_DIFFUSIVITY(kb - 1, i);
  const auto& C = model.kinetic.CONCENTRATION_NONNEGATIVE;
  in.pom = C(kb, i, g.LPOM_CONSTITUENT_INDEX) + C(kb, i, g.RPOM_CONSTITUENT_INDEX);
  w.resuspension = pickup_resuspension(in);
}

void TESK_WIND_WAVE_SHEAR_ENTRY(const Model& model, SedimentSegment& w) {
  const auto& geo = model.geomc;
  const Int i = w.segment, jw = w.water_body, kb = geo.KB(i);
  WindWave in;
  in.U = model.surfhe.WIND_SPEED(jw) * model.surfhe.WIND_SHELTERING(i);
  in.fetch = wind_wave_fetch(model, jw, model.global.BRANCH_INDEX, i);
  in.D = geo.DEPTH_TO_LAYER_BOTTOM(kb, i);
  in.tau_c = model.teskvars.WAVE_CRITICAL_SHEAR_STRESS;
  in.dlt = model.global.DLT;
  const Real volume = geo.CELL_VOLUME(kb, i);
  // A bottom cell without volume gets no resuspension instead of a division by zero.
  in.bed_per_volume = volume > 0.0 ? geo.DLX(i) * geo.SURFACE_WIDTH(kb, i) / volume : 0.0;
  w.resuspension = wind_wave_resuspension(in).Rs;
}

void resuspended_organic_matter(const Model& model, const SedimentSegment& w, SedimentSources& out) {
  // With hc = 2 m, 1 g/m2/day becomes 1 / 172800 g/m3/s; hc must not be 0.
  const Real per_second = 1.0 / (w.hc * kSecondsPerDay);  // g/m2/day over the bottom cell
  const Real carbon_fraction = model.kinetic.ORGANIC_MATTER_C_FRACTION(w.water_body);
  const auto organic_matter = [&](Real carbon_as_oxygen) {
    // At a carbon fraction of 0.45, 2.67 g of oxygen equivalents are 1 g of carbon and so about
    // 2.22 g of organic matter. Nitrogen and phosphorus below need no such conversion.
    return carbon_as_oxygen > 0.0 ? carbon_as_oxygen / kOxygenPerCarbon / carbon_fraction * per_second : 0.0;
  };
  out.LPOM = organic_matter(w.POC_RESUSPENDED[1]);
  out.RPOM = organic_matter(w.POC_RESUSPENDED[2] + w.POC_RESUSPENDED[3]);
  out.LPOM_N = w.PON_RESUSPENDED[1] * per_second;
  out.RPOM_N = (w.PON_RESUSPENDED[2] + w.PON_RESUSPENDED[3]) * per_second;
  out.LPOM_P = w.POP_RESUSPENDED[1] * per_second;
  out.RPOM_P = (w.POP_RESUSPENDED[2] + w.POP_RESUSPENDED[3]) * per_second;
}

}  // namespace q5
