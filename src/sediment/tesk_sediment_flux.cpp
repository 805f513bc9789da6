// The two-layer sediment flux solution of one segment and step: organic
// matter decays in three classes in layer 2; the carbon and nitrogen set free
// drive nitrification, denitrification, sulfide or methane formation and
// their oxidation, and optionally iron and manganese cycling; resuspension
// takes organic matter off the classes, and the pore-water pH and the user's
// organic groups follow the layer balances. Each dissolved
// species is a pair of layer balances coupled by pore-water diffusion KL12,
// particle mixing vm and burial vb; the oxygen demand SOD is iterated because
// the surface transfer velocity s = SOD / O2(0) depends on it. The results
// are the new layers, the fluxes across the bed and the sources to the bottom
// cell (g/m3/s), and the gas contents that the bubbles are formed from.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "io/free_form.hpp"
#include "sediment/tesk_bubbles.hpp"
#include "sediment/tesk_diagenesis.hpp"
#include "sediment/tesk_linear_system.hpp"
#include "sediment/tesk_organic_groups.hpp"
#include "sediment/tesk_pore_water_ph.hpp"
#include "sediment/tesk_resuspension.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real kSecondsPerDay = 86400.0;
constexpr Int kSodPassLimit = 1000;
constexpr Real kSodTolerancePercent = 0.001;
constexpr Real kLeastVelocity = 1e-20;          // m/day, floor of s
constexpr Real kLeastSod = 1e-20;               // g O2/m2/day: below it the estimate starts afresh
constexpr Real kOxygenPerNitrogenFirst = 1.714;  // first SOD estimate JC + 1.714 JN
constexpr Real kNitrificationOxygen = 4.571428571428571;  // 32/7 g O2 per g N nitrified
constexpr Real kDenitrificationCarbon = 2.8571428571428568;  // 20/7 g O2-eq per g N denitrified
constexpr Real kSulfideCo2 = 2.75;        // CO2 per O2-eq of carbon going to sulfide
constexpr Real kMethaneCo2 = 0.6875;      // CO2 per O2-eq of methane oxidised
constexpr Real kSulfateFromOxidation = 1.5;
constexpr Real kSulfateToSulfide = 3.0;
constexpr Real kCarbonPerCo2 = 0.272;     // g C per g CO2
constexpr Real kIronOxygen = 0.14325364849136002;      // O2 per Fe(II) oxidised
constexpr Real kManganeseOxygen = 0.2912267928649436;  // O2 per Mn(II) oxidised
constexpr Real kKappaLimit = 400.0;       // beyond it the methane oxidation is complete
constexpr Real kWaterHeatCapacity = 4186000.0;  // rho c, J/m3/K
constexpr Real kKelvin = 273.15;
constexpr Real kLeastAmount = 1e-20;      // organic matter below it is not resuspended

Real theta_power(Real theta, Real exponent) { return std::pow(theta, exponent); }

// Dissolved and particulate shares of a species with partition coefficient
// kd in a bed of porosity phi and solids density m.
struct Partition {
  Real fd = 0.0, fp = 0.0;
};
Partition partition(Real kd, Real m, Real phi) {
  const Real pi = kd * m * (1.0 - phi);
  return {1.0 / (phi + pi), pi / (phi + pi)};
}

// Everything a step computes besides the layer values.
struct StepWork {
  // Step-fixed quantities.
  Real KL12 = 0.0, vm = 0.0, vb = 0.0, H2 = 0.0, dt = 0.0;
  Real kappa_n = 0.0, kappa_d1 = 0.0;    // the velocity pair of the bottom oxygen
  Real JC = 0.0, JN = 0.0, JP = 0.0;     // diagenesis fluxes
  Real CH4_SATURATION = 0.0;
  Real nitrification_theta = 0.0, denitrification_theta_1 = 0.0, denitrification_theta_2 = 0.0;
  Real h2s_theta = 0.0, ch4_theta = 0.0;
  Real NH3_SHARE[3] = {};            // un-ionised share of the ammonium of each layer at its pH
  Real NH3_DISSOLVED_SHARE[3] = {};  // dissolved part of that ammonia
  bool sulfide_regime = false;
  // Old values of layer 2.
  Real NH4_2_old = 0.0, NO3_2_old = 0.0, HS_2_old = 0.0, TIC_2_old = 0.0, ALK_2_old = 0.0, PO4_2_old = 0.0;
  Real T_2_old = 0.0, FE_II_2_old = 0.0, FEOOH_2_old = 0.0, MN_II_2_old = 0.0, MNO2_2_old = 0.0;
  // Per pass.
  Real s = 0.0, kappa_n2 = 0.0, kappa_1 = 0.0, kappa_2 = 0.0, JC_left = 0.0, CSOD_MAX = 0.0;
  Real co2_production_1 = 0.0, co2_production_2 = 0.0;  // g O2-eq... as CO2 per area and day
  Real co2_1 = 0.0, co2_2 = 0.0;                          // the same as layer concentrations
  // Results of the iteration.
  Real NH3_DISSOLVED[3] = {}, NH4_ION[3] = {};
  Real H2S[3] = {}, HS_ION[3] = {};
  Real FE_II_DISSOLVED[3] = {}, MN_II_DISSOLVED[3] = {};
  Real NH4_FLUX = 0.0, NO3_FLUX = 0.0, H2S_FLUX = 0.0, CH4_DISSOLVED_FLUX = 0.0, CH4_GAS_FLUX = 0.0;
  Real SO4_FLUX = 0.0, TIC_FLUX = 0.0, ALK_FLUX = 0.0, PO4_FLUX = 0.0, FE_II_FLUX = 0.0, MN_II_FLUX = 0.0;
  Real PO4_FD[3] = {};
};

// Un-ionised share of a pair with the given pKa at the layer's pH.
Real unionised(Real total, Real ph, Real pka) { return total / (std::pow(10.0, -ph) / std::pow(10.0, -pka) + 1.0); }

// Step 4: the solids flux Rs carries each class off in proportion to its
// share of the organic matter at the start of the step. A class cannot lose
// more than it holds in the step (its old value and what settles onto it),
// so a strong resuspension empties the bed rather than drive it negative.
void resuspension_losses(Model& model, SedimentSegment& w) {
  for (Int c = 1; c <= 3; ++c) w.POC_RESUSPENDED[c] = w.PON_RESUSPENDED[c] = w.POP_RESUSPENDED[c] = 0.0;
  w.resuspension = 0.0;
  if (!model.teskvars.SEDIMENT_RESUSPENSION_ON) return;
  if (w.p.RESUSPENSION_METHOD != 0) {
    TESK_RESUSPENSION_PICKUP_ENTRY(model, w);
  } else {
    TESK_WIND_WAVE_SHEAR_ENTRY(model, w);
  }
  const auto& s = w.s;
  const auto& p = w.p;
  const auto total = [](const Real (&g)[4]) { return g[1] + g[2] + g[3]; };
  const Real organic_matter = total(s.POC) / model.kinetic.ORGANIC_MATTER_C_FRACTION(w.water_body);
  if (!(organic_matter > kLeastAmount)) return;
  const Real share = w.resuspension / organic_matter;
  const Real per_day = w.H2 / w.dt;
  const auto take = [&](const Real (&g)[4], Real (&loss)[4], const Real (&fraction)[4], Real deposition) {
    if (!(total(g) > kLeastAmount)) return;
    for (Int c = 1; c <= 3; ++c) loss[c] = std::min(g[c] * share, g[c] * per_day + fraction[c] * deposition);
  };
  take(s.POC, w.POC_RESUSPENDED, p.POC_CLASS_FRACTION, w.carbon_flux);
  take(s.PON, w.PON_RESUSPENDED, p.PON_CLASS_FRACTION, w.nitrogen_flux);
  take(s.POP, w.POP_RESUSPENDED, p.POP_CLASS_FRACTION, w.phosphorus_flux);
}

// Steps 1-6: velocities, class decay and the step's constants.
void prepare(Model& model, SedimentSegment& w, StepWork& x) {
  const auto& p = w.p;
  auto& s = w.s;
  x.dt = w.dt;
  x.H2 = w.H2;
  x.vm = w.particle_mixing_velocity;
  x.vb = w.burial_velocity;
  const Real T1 = s.T[1], T2 = s.T[2];
  x.KL12 = p.PORE_WATER_DIFFUSION_COEFFICIENT * theta_power(p.PORE_WATER_DIFFUSION_THETA, T2 - 20.0) / (0.5 * x.H2);
  const bool low_oxygen = w.w.O2 <= p.DIAGENESIS_DO_THRESHOLD;  // 1
  x.kappa_n = low_oxygen ? p.NITRIFICATION_VELOCITY_LOW_DO : p.NITRIFICATION_VELOCITY_HIGH_DO;
  x.kappa_d1 = low_oxygen ? p.DENITRIFICATION_VELOCITY_1_LOW_DO : p.DENITRIFICATION_VELOCITY_1_HIGH_DO;
  // 2: the old values of layer 2.
  x.NH4_2_old = s.NH4_OLD[2];
  x.NO3_2_old = s.NO3[2];
  x.HS_2_old = s.HS[2];
  x.TIC_2_old = s.TIC[2];
  x.ALK_2_old = s.ALK[2];
  x.PO4_2_old = s.PO4[2];
  x.T_2_old = s.T[2];
  x.FE_II_2_old = s.FE_II[2];
  x.FEOOH_2_old = s.FEOOH[2];
  x.MN_II_2_old = s.MN_II[2];
  x.MNO2_2_old = s.MNO2[2];
  // 3-5: deposition, resuspension and decay of each class.
  const Real h_dt = x.dt / x.H2;
  resuspension_losses(model, w);  // 4
  // What a class holds in the step before it decays; one emptied by the
  // resuspension stays at 0, not at a rounding below it.
  const auto remaining = [h_dt](Real fraction, Real deposition, Real value, Real loss) {
    return std::max(0.0, fraction * deposition * h_dt + value - loss * h_dt);
  };
  x.JC = x.JN = x.JP = 0.0;
  for (Int c = 1; c <= 3; ++c) {
    const Real kc = p.POC_DIAGENESIS_RATE[c] * theta_power(p.POC_DIAGENESIS_THETA[c], T2 - 20.0);
    const Real kn = p.PON_DIAGENESIS_RATE[c] * theta_power(p.PON_DIAGENESIS_THETA[c], T2 - 20.0);
    const Real kp = p.POP_DIAGENESIS_RATE[c] * theta_power(p.POP_DIAGENESIS_THETA[c], T2 - 20.0);
    s.POC[c] = remaining(p.POC_CLASS_FRACTION[c], w.carbon_flux, s.POC[c], w.POC_RESUSPENDED[c]) / (1.0 + kc * x.dt);
    s.PON[c] = remaining(p.PON_CLASS_FRACTION[c], w.nitrogen_flux, s.PON[c], w.PON_RESUSPENDED[c]) / (1.0 + kn * x.dt);
    s.POP[c] =
        remaining(p.POP_CLASS_FRACTION[c], w.phosphorus_flux, s.POP[c], w.POP_RESUSPENDED[c]) / (1.0 + kp * x.dt);
    x.JC += kc * s.POC[c] * x.H2;
    x.JN += kn * s.PON[c] * x.H2;
    x.JP += kp * s.POP[c] * x.H2;
  }
  // 6
  x.CH4_SATURATION = 100.0 * (1.0 + w.w.depth / 10.0) * std::pow(1.024, 20.0 - T2);
  if (model.teskvars.TESK_DIAGENESIS_FIRST_CALL) s.SOD = x.JC + kOxygenPerNitrogenFirst * x.JN;
  x.nitrification_theta = theta_power(p.NITRIFICATION_THETA, T1 - 20.0);
  x.denitrification_theta_1 = theta_power(p.DENITRIFICATION_THETA, T1 - 20.0);
  x.denitrification_theta_2 = theta_power(p.DENITRIFICATION_THETA, T2 - 20.0);
  x.h2s_theta = theta_power(p.H2S_OXIDATION_THETA, (T1 - 20.0) / 2.0);
  x.ch4_theta = theta_power(p.CH4_OXIDATION_THETA, (T1 - 20.0) / 2.0);
  x.sulfide_regime = s.SO4 > p.SO4_METHANOGENESIS_THRESHOLD;
  const auto& t = model.teskvars;
  for (Int l = 1; l <= 2; ++l) {
    x.NH3_SHARE[l] = unionised(1.0, s.PH[l], t.NH4_PKA);
    x.NH3_DISSOLVED_SHARE[l] = TESKDISGASPHASEDISTRIBUTION(1.0, s.T[l] + kKelvin, t.NH3_HENRY_CONSTANT).dissolved;
  }
}

// Step 7.3: ammonium, its speciation, the aerobic depth and NSOD.
void ammonium(SedimentSegment& w, StepWork& x) {
  auto& s = w.s;
  const Real s_ = x.s, KL12 = x.KL12, vb = x.vb, H2dt = x.H2 / x.dt;
  const LayerPair nh4 = LIN_SYS(-(x.kappa_n2 + KL12) - s_ - vb, KL12, KL12 + vb, -(KL12 + vb) - H2dt,
                                -s_ * w.w.NH4, -x.JN - H2dt * x.NH4_2_old);
  s.NH4[1] = nh4.x1;
  s.NH4[2] = nh4.x2;
  for (Int l = 1; l <= 2; ++l) {
    const Real nh3 = s.NH4[l] * x.NH3_SHARE[l];
    x.NH4_ION[l] = s.NH4[l] - nh3;
    x.NH3_DISSOLVED[l] = nh3 * x.NH3_DISSOLVED_SHARE[l];
  }
  w.H1 = std::min(x.H2, KL12 * x.H2 / s_);
  s.NSOD = x.kappa_n2 * kNitrificationOxygen * s.NH4[1];
}

// Step 7.4: nitrate and the carbon left for methane or sulfide.
void nitrate(SedimentSegment& w, StepWork& x) {
  auto& s = w.s;
  const Real KL12 = x.KL12, vb = x.vb, H2dt = x.H2 / x.dt;
  x.kappa_1 = x.kappa_d1 * x.kappa_d1 * x.denitrification_theta_1 / x.s;
  x.kappa_2 = w.p.DENITRIFICATION_VELOCITY_2 * x.denitrification_theta_2;
  const LayerPair no3 = LIN_SYS(-(KL12 + x.kappa_1) - x.s - vb, KL12, KL12 + vb, -(KL12 + x.kappa_2) - vb - H2dt,
                                -x.s * w.w.NO3 - x.kappa_n2 * s.NH4[1], -H2dt * x.NO3_2_old);
  s.NO3[1] = no3.x1;
  s.NO3[2] = no3.x2;
  const Real denitrification = kDenitrificationCarbon * (x.kappa_1 * s.NO3[1] + x.kappa_2 * s.NO3[2]);
  x.JC_left = std::max(0.0, x.JC - denitrification);
}

// Step 7.5: sulfate above the threshold turns the carbon into sulfide.
void sulfide(SedimentSegment& w, StepWork& x) {
  auto& s = w.s;
  const auto& p = w.p;
  const Real KL12 = x.KL12, vb = x.vb, H2dt = x.H2 / x.dt;
  const Real kappa_s = p.H2S_OXIDATION_VELOCITY * x.h2s_theta;
  const Real f = w.w.O2 / p.H2S_OXIDATION_DO_CONSTANT;
  const Real oxidation = kappa_s * kappa_s / x.s * f;
  const LayerPair hs = LIN_SYS(-(oxidation + x.s) - KL12 - vb, KL12, KL12 + vb, -KL12 - vb - H2dt, 0.0,
                               -x.JC_left - H2dt * x.HS_2_old);
  s.HS[1] = hs.x1;
  s.HS[2] = hs.x2;
  s.HS_DISSOLVED[1] = s.HS[1];
  s.HS_DISSOLVED[2] = s.HS[2];
  s.CSOD = oxidation * s.HS[1];
  s.CH4_1 = 0.0;
  x.co2_production_2 = kSulfideCo2 * x.JC_left;
  x.co2_2 = x.co2_production_2 * x.dt / x.H2;
}

// Step 7.6: otherwise methane, oxidised in layer 1.
void methane(SedimentSegment& w, StepWork& x) {
  auto& s = w.s;
  const auto& p = w.p;
  x.CSOD_MAX = std::min(std::sqrt(2.0 * x.KL12 * x.CH4_SATURATION * x.JC_left), x.JC_left);
  if (p.CH4_SOLUTION_OPTION == 0) {
    const Real kappa = p.CH4_OXIDATION_VELOCITY * x.ch4_theta / x.s;
    s.CSOD = kappa < kKappaLimit ? x.CSOD_MAX * (1.0 - 2.0 / (std::exp(kappa) + std::exp(-kappa))) : x.CSOD_MAX;
  } else {
    const Real kappa_m = p.CH4_OXIDATION_VELOCITY * p.CH4_OXIDATION_VELOCITY * x.ch4_theta / x.s;
    s.CH4_1 = (w.w.CH4 * x.s + x.CSOD_MAX) / (x.s + kappa_m);
    s.CSOD = kappa_m * s.CH4_1;
  }
  x.co2_production_1 = kMethaneCo2 * s.CSOD;
  x.co2_1 = x.co2_production_1 * x.dt / w.H1;
}

// One metal of steps 7.7 and 7.8: the dissolved form oxidised in layer 1, the
// oxide reduced in layer 2 (rates per day). Returns the oxygen it takes.
struct Metal {
  Real (&dissolved)[3];
  Real (&oxide)[3];
  Real (&dissolved_share)[3];
  Real& flux;
  Real dissolved_2_old, oxide_2_old, overlying, input;
  Real kd1, kd2, oxidation_rate, reduction_rate, oxygen_ratio;
};
Real metal(SedimentSegment& w, StepWork& x, Metal m) {
  const auto& s = w.s;
  const Partition l1 = partition(m.kd1, w.solids_density, w.porosity);
  const Partition l2 = partition(m.kd2, w.solids_density, w.porosity);
  const Real KL12 = x.KL12, vm = x.vm, vb = x.vb, H2dt = x.H2 / x.dt, H1 = w.H1, H2 = x.H2;
  const Real oxidation = m.oxidation_rate * w.w.O2 * std::pow(10.0, 2.0 * (s.PH[1] - 7.0)) * l1.fd * m.dissolved[1];
  const Real reduction = m.reduction_rate * m.oxide[1];
  const Real a12 = KL12 * l2.fd + vm * l2.fp;
  const LayerPair d = LIN_SYS(-(l1.fd * KL12 + l1.fp * vm) - l1.fd * x.s - vb - oxidation * H1, a12,
                              l1.fd * KL12 + l1.fp * vm + vb, -(vb + a12) - H2dt, -x.s * m.overlying,
                              -H2dt * m.dissolved_2_old - H2 * reduction);
  m.dissolved[1] = d.x1;
  m.dissolved[2] = d.x2;
  m.dissolved_share[1] = l1.fd * d.x1;
  m.dissolved_share[2] = l2.fd * d.x2;
  m.flux = x.s * (l1.fd * d.x1 - m.overlying);
  const LayerPair o = LIN_SYS(-(vm + vb), vm, vm + vb, -(H2 * reduction + vm + vb) - H2dt,
                              -(m.input + oxidation * H1), -H2dt * m.oxide_2_old);
  m.oxide[1] = o.x1;
  m.oxide[2] = o.x2;
  return m.oxygen_ratio * oxidation;
}

void iron_and_manganese(const Model& model, SedimentSegment& w, StepWork& x) {
  const auto& t = model.teskvars;
  auto& s = w.s;
  if (t.SEDIMENT_IRON_ON) {  // 7.7
    s.CSOD += metal(w, x,
                    {s.FE_II, s.FEOOH, x.FE_II_DISSOLVED, x.FE_II_FLUX, x.FE_II_2_old, x.FEOOH_2_old, w.w.FE_II,
                     w.feooh_input, t.FE_II_PARTITION_COEFFICIENT_1, t.FE_II_PARTITION_COEFFICIENT_2,
                     t.FE_II_OXIDATION_RATE * kSecondsPerDay, t.FEOOH_REDUCTION_RATE * kSecondsPerDay, kIronOxygen});
  }
  if (t.SEDIMENT_MANGANESE_ON) {  // 7.8
    s.CSOD += metal(w, x,
                    {s.MN_II, s.MNO2, x.MN_II_DISSOLVED, x.MN_II_FLUX, x.MN_II_2_old, x.MNO2_2_old, w.w.MN_II,
                     w.mno2_input, t.MN_II_PARTITION_COEFFICIENT_1, t.MN_II_PARTITION_COEFFICIENT_2,
                     t.MN_II_OXIDATION_RATE * kSecondsPerDay, t.MNO2_REDUCTION_RATE * kSecondsPerDay,
                     kManganeseOxygen});
  }
}

// Step 7: the passes until the oxygen demand settles. A demand of 0 against
// 0 has settled: a bed with nothing to decompose.
void sod_iteration(const Model& model, SedimentSegment& w, StepWork& x) {
  auto& s = w.s;
  const auto& p = w.p;
  const Real O2 = w.w.O2;
  for (w.sod_passes = 1;; ++w.sod_passes) {
    x.co2_production_1 = x.co2_production_2 = x.co2_1 = x.co2_2 = 0.0;  // 7.1
    if (s.SOD <= kLeastSod) s.SOD = x.JC + kOxygenPerNitrogenFirst * x.JN;
    x.s = std::max(kLeastVelocity, s.SOD / O2);
    const Real kn = p.NITRIFICATION_NH4_HALF_SATURATION;  // 7.2
    // Without ammonium and without a half-saturation nothing nitrifies.
    const Real ammonium_limit = kn + s.NH4[1] != 0.0 ? kn / (kn + s.NH4[1]) : 0.0;
    x.kappa_n2 = x.kappa_n * x.kappa_n * x.nitrification_theta / x.s * ammonium_limit * O2 /
                 (2.0 * p.NITRIFICATION_DO_HALF_SATURATION + O2);
    ammonium(w, x);  // 7.3
    nitrate(w, x);          // 7.4
    if (x.sulfide_regime) {
      sulfide(w, x);  // 7.5
    } else {
      methane(w, x);  // 7.6
    }
    iron_and_manganese(model, w, x);  // 7.7, 7.8
    const Real sod_new = (s.CSOD + s.SOD + s.NSOD) * 0.5;  // 7.9
    const bool settled = sod_new == s.SOD || std::abs(sod_new - s.SOD) / sod_new * 100.0 <= kSodTolerancePercent;
    s.SOD = sod_new;
    if (settled) return;
    if (w.sod_passes >= kSodPassLimit) {
      std::cout << io::free_form_line({"SOD iterations exceeded"}) << '\n';
      return;
    }
  }
}

// Steps 8 and 9: the fluxes after the iteration and the sulfide split.
void surface_fluxes(const Model& model, SedimentSegment& w, StepWork& x) {
  const auto& t = model.teskvars;
  auto& s = w.s;
  x.s = std::max(kLeastVelocity, s.SOD / w.w.O2);
  x.NH4_FLUX = x.s * (s.NH4[1] - w.w.NH4);
  x.NO3_FLUX = x.s * (s.NO3[1] - w.w.NO3);
  if (x.sulfide_regime) {
    for (Int l = 1; l <= 2; ++l) {
      x.HS_ION[l] = unionised(s.HS_DISSOLVED[l], s.PH[l], t.H2S_PKA);
      x.H2S[l] = s.HS_DISSOLVED[l] - x.HS_ION[l];
    }
    x.H2S_FLUX = x.s * s.HS[1];
  } else {
    x.H2S_FLUX = 0.0;
    if (w.p.CH4_SOLUTION_OPTION == 0) {
      x.CH4_DISSOLVED_FLUX = x.CSOD_MAX - s.CSOD;
      s.CH4_1 = x.CH4_DISSOLVED_FLUX / x.s + w.w.CH4;
    } else {
      x.CH4_DISSOLVED_FLUX = x.s * (s.CH4_1 - w.w.CH4);
    }
    x.CH4_GAS_FLUX = x.JC_left - x.CH4_DISSOLVED_FLUX - s.CSOD;
  }
  x.SO4_FLUX = x.s * s.SO4;
}

// Step 10: gas for the bubbles, then their formation.
void sediment_gas(Model& model, SedimentSegment& w, StepWork& x) {
  auto& t = model.teskvars;
  const auto& s = w.s;
  const Int i = w.segment;
  const Real dlt = model.global.DLT;
  const Real f = t.GAS_TO_BUBBLE_FRACTION;
  const GasSplit h2s_2 = TESKDISGASPHASEDISTRIBUTION(x.H2S[2], s.T[2] + kKelvin, t.H2S_HENRY_CONSTANT);  // 9
  const Real increment[5] = {0.0, f * h2s_2.gas, f * s.CH4_1, 0.0, f * x.co2_2};
  auto& A = t.SEDIMENT_GAS_ACCUMULATED;
  for (Int n : {1, 2, 4}) {
    A(n, i) += increment[n];
    t.SEDIMENT_GAS_PRODUCTION_RATE(n, i) = increment[n] / dlt;
  }
  t.SEDIMENT_GAS_PRODUCTION_RATE(3, i) = (s.NH4[2] - A(3, i)) / dlt;
  A(3, i) = s.NH4[2];
  for (Int n = 1; n <= TESKVARS::BUBBLE_GAS_COUNT; ++n) t.SEDIMENT_GAS_CONTENT(n, i) = A(n, i);
  t.SEDIMENT_GAS_PHASE_SHARE(1, i) = h2s_2.dissolved;
  t.SEDIMENT_GAS_PHASE_SHARE(2, i) = s.CH4_1;
  t.SEDIMENT_GAS_PHASE_SHARE(3, i) = x.NH3_DISSOLVED[2];
  t.SEDIMENT_GAS_PHASE_SHARE(4, i) = 0.0;
  GASBUBBLESFORMATION(model, t.SEDIMENT_BUBBLE_RADIUS(i), dlt, w.area * w.H2, s.T[1]);
}

// Step 11: sulfate, inorganic carbon, alkalinity, phosphate and heat.
void remaining_balances(const Model& model, SedimentSegment& w, StepWork& x) {
  const auto& t = model.teskvars;
  auto& s = w.s;
  const Real KL12 = x.KL12, vm = x.vm, vb = x.vb, H2dt = x.H2 / x.dt, s_ = x.s;
  if (x.sulfide_regime) {  // 11.1
    s.SO4 = std::max(0.0, s.SO4 + (kSulfateFromOxidation * s.CSOD - kSulfateToSulfide * x.JC_left) * x.dt /
                                      (w.H1 + x.H2));
  }
  const LayerPair tic = LIN_SYS(-(KL12 + s_), KL12, KL12, -(KL12 + H2dt), -s_ * w.w.TIC - kCarbonPerCo2 * x.co2_production_1,
                                -H2dt * x.TIC_2_old - kCarbonPerCo2 * x.co2_production_2);  // 11.2
  s.TIC[1] = tic.x1;
  s.TIC[2] = tic.x2;
  x.TIC_FLUX = s_ * (s.TIC[1] - w.w.TIC);
  if (t.SEDIMENT_ALKALINITY_ON) {  // 11.3
    const LayerPair alk =
        LIN_SYS(-(KL12 + s_), KL12, KL12, -(KL12 + H2dt), -s_ * w.w.ALK + 2.0 * x.kappa_n2 * s.NH4[1] - x.kappa_1 * s.NO3[1],
                -H2dt * x.ALK_2_old - x.kappa_2 * s.NO3[2]);
    s.ALK[1] = alk.x1;
    s.ALK[2] = alk.x2;
    x.ALK_FLUX = s_ * (s.ALK[1] - w.w.ALK);
  }
  const Partition l1 = partition(t.PO4_PARTITION_COEFFICIENT_1, w.solids_density, w.porosity);  // 11.4
  const Partition l2 = partition(t.PO4_PARTITION_COEFFICIENT_2, w.solids_density, w.porosity);
  const Real a12 = KL12 * l2.fd + vm * l2.fp;
  const LayerPair po4 = LIN_SYS(-(KL12 * l1.fd + vm * l1.fp) - l1.fd * s_ - vb, a12, KL12 * l1.fd + vm * l1.fp + vb,
                                -(vb + a12) - H2dt, -s_ * w.w.PO4, -x.JP - H2dt * x.PO4_2_old);
  s.PO4[1] = po4.x1;
  s.PO4[2] = po4.x2;
  s.PO4_DISSOLVED[1] = l1.fd * s.PO4[1];
  s.PO4_DISSOLVED[2] = l2.fd * s.PO4[2];
  x.PO4_FLUX = s_ * (s.PO4_DISSOLVED[1] - w.w.PO4);
  // 11.5: the rows are per day, so the bed's exchange with the deep sediment
  // (W/m2/K) enters x 86400.
  const Real rc = kWaterHeatCapacity;
  const Real hs = w.w.heat_exchange * kSecondsPerDay;
  const LayerPair heat = LIN_SYS(-(KL12 + s_), KL12, KL12 * rc, -(KL12 + H2dt) * rc - hs, -s_ * w.w.T,
                                 -(x.H2 * rc / x.dt) * x.T_2_old - hs * w.w.deep_temperature);
  s.T[1] = heat.x1;
  s.T[2] = heat.x2;
  if (t.SEDIMENT_PH_ON) {  // 11.6, at no dissolved solids: the ionic strength of the bare water type
    for (Int l = 1; l <= 2; ++l) {
      TESK_PORE_WATER_EQUILIBRIA_ENTRY(model, w.water_body, s.T[l], s.TIC[l], s.ALK[l], s.NH4[l], s.PO4_DISSOLVED[l],
                                       0.0, s.PH[l]);
    }
  }
}

// Step 12: the sources to the bottom cell, g/m3/s.
void sources(Model& model, SedimentSegment& w, const StepWork& x) {
  const auto& t = model.teskvars;
  auto& s = w.s;
  auto& out = w.out;
  const Real layers = w.H1 + x.H2;
  const Real V1 = w.expulsion_rate * w.H1 / layers * kSecondsPerDay;
  const Real V2 = w.expulsion_rate * x.H2 / layers * kSecondsPerDay;
  const Real Vc = w.area * w.hc;
  // The expelled pore water mixes into the bottom cell above the bed; a bed
  // without width expels none.
  const auto expelled = [&](Real q1, Real q2) { return Vc > 0.0 ? (q1 * V1 + q2 * V2) / Vc : 0.0; };
  const auto source = [&](Real q1, Real q2, Real flux) { return (expelled(q1, q2) + flux / w.hc) / kSecondsPerDay; };
  out.NH4 = source(x.NH3_DISSOLVED[1] + x.NH4_ION[1], x.NH3_DISSOLVED[2] + x.NH4_ION[2], x.NH4_FLUX);
  out.NO3 = source(s.NO3[1], s.NO3[2], x.NO3_FLUX);
  const Real h2s_1 = TESKDISGASPHASEDISTRIBUTION(x.H2S[1], s.T[1] + kKelvin, t.H2S_HENRY_CONSTANT).dissolved;
  const Real h2s_2 = TESKDISGASPHASEDISTRIBUTION(x.H2S[2], s.T[2] + kKelvin, t.H2S_HENRY_CONSTANT).dissolved;
  out.H2S = source(h2s_1 + x.HS_ION[1], h2s_2 + x.HS_ION[2], x.H2S_FLUX);
  out.SO4 = source(s.SO4, s.SO4, x.SO4_FLUX);
  out.TIC = source(x.co2_1, x.co2_2, x.TIC_FLUX);
  out.PO4 = source(s.PO4_DISSOLVED[1], s.PO4_DISSOLVED[2], x.PO4_FLUX);
  out.ALK = t.SEDIMENT_ALKALINITY_ON ? source(s.ALK[1], s.ALK[2], x.ALK_FLUX) : 0.0;
  out.FE_II = t.SEDIMENT_IRON_ON ? source(x.FE_II_DISSOLVED[1], x.FE_II_DISSOLVED[2], x.FE_II_FLUX) : 0.0;
  out.MN_II = t.SEDIMENT_MANGANESE_ON ? source(x.MN_II_DISSOLVED[1], x.MN_II_DISSOLVED[2], x.MN_II_FLUX) : 0.0;
  out.CH4 = x.CH4_DISSOLVED_FLUX * x.dt / layers / kSecondsPerDay;
  Real uptake = s.SOD / w.hc;  // per day
  if (t.SEDIMENT_ORGANIC_GROUPS_ON) uptake += TESK_ORGANIC_GROUPS_DECAY_ENTRY(model, w, x.s, x.KL12);
  out.oxygen_uptake = uptake / kSecondsPerDay;
  if (t.SEDIMENT_RESUSPENSION_ON) resuspended_organic_matter(model, w, out);
  s.SO4 = std::max(0.0, s.SO4 - x.s * s.SO4 * x.dt / layers);
}

}  // namespace

void TESK_SEDIMENT_FLUX_SOLVE_ENTRY(Model& model, SedimentSegment& w) {
  StepWork x;
  w.out = {};
  prepare(model, w, x);                 // 1-6
  sod_iteration(model, w, x);           // 7
  model.teskvars.AEROBIC_LAYER_DEPTH(w.segment) = w.H1;
  surface_fluxes(model, w, x);          // 8
  sediment_gas(model, w, x);            // 9, 10
  remaining_balances(model, w, x);      // 11
  sources(model, w, x);                 // 12
  // 13: the new class and layer values stand in the working record.
  w.s.NH4_OLD[1] = w.s.NH4[1];
  w.s.NH4_OLD[2] = w.s.NH4[2];
}

}  // namespace q5
