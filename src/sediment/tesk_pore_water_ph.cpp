/*
 * Finds the pH at which the charge balance of the pore water crosses zero. The entry gathers the
 * water type and the buffering switches; pore_water_ph then derives the ionic strength, the
 * constants and the molar amounts, and raises log10 H in three passes of finer steps. The previous
 * pH sets the start of the search, so it also limits how far one call can move the result.
 */
#include "sediment/tesk_pore_water_ph.hpp"

#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real kKelvin = 273.15;
// g/m3 of the species to mol/L.
constexpr Real kCarbonPerMole = 12011.0;
// The divisors are milligrams per mole or equivalent, as 1 g/m3 is 1 mg/L: 50.044 g/m3 of
// alkalinity is 0.001 equivalents per litre.
constexpr Real kAlkalinityPerEquivalent = 50044.0;
constexpr Real kNitrogenPerMole = 14006.74;
constexpr Real kPhosphorusPerMole = 30973.762;
constexpr Real kThirdPhosphateConstant = 4.1686938347033463e-13;
constexpr int kStepsPerPass = 12;

Real exp10(Real x) { return std::pow(10.0, x); }

struct Molar {
  Real carbon = 0.0, alkalinity = 0.0, ammonia = 0.0, phosphate = 0.0;
};

// The net charge of the solution at hydrogen activity H: positive while H is
// too small.
Real charge_balance(const PoreWaterEquilibria& k, const Molar& m, const PoreWaterBuffering& water, Real H) {
  // Bicarbonate counts once and carbonate twice, hence H + 2 K2. H is an activity, so its own
  // charge is divided by gamma_H to become a concentration.
  Real f = m.carbon * k.K1 * (H + 2.0 * k.K2) / (H * H + k.K1 * H + k.K1 * k.K2) + k.Kw / H - m.alkalinity -
           H / k.gamma_H;
  if (water.ammonia) f += m.ammonia * k.KNH4 / (k.KNH4 + H);
  if (water.phosphate) {
    const Real p12 = k.KP1 * k.KP2, H3 = H * H * H;
    // Charges are counted from H2PO4 as zero: PO4 weighs 2, HPO4 weighs 1 and H3PO4 weighs -1, so
    // the KP1 H^2 term appears only below the line.
    f += m.phosphate * (2.0 * p12 * k.KP3 + p12 * H - H3) / (H3 + k.KP1 * H * H + p12 * H + p12 * k.KP3);
  }
  return f;
}

}  // namespace

Real pore_water_ionic_strength(const PoreWaterBuffering& water, Real S) {
  // Fresh water is tested first and wins if both flags are set.
  if (water.fresh_water) return 2.5e-5 * S;
  if (water.salt_water) return 0.00147 + 0.019885 * S + 3.8e-5 * S * S;
  return 0.0;
}

PoreWaterEquilibria pore_water_equilibria(Real TK, Real I) {
  const Real r = std::sqrt(I);
  const Real gamma1 = exp10(-0.5085 * r / (1.0 + 1.3124 * r) + 0.004745694 + 0.04160762 * I - 0.009284843 * I * I);
  const Real gamma2 = exp10(-2.034 * r / (1.0 + 1.4765 * r) + 0.01205665 + 0.09715745 * I - 0.02067746 * I * I);
  const Real gamma3 = exp10(-4.5765 * r / (1.0 + 1.3124 * r));
  const Real gamma0 = exp10(0.0755 * I);
  const Real log_TK = std::log10(TK);
  PoreWaterEquilibria k;
  k.gamma_H = exp10(-0.5085 * r / (1.0 + 2.9529 * r));
  k.Kw = exp10(-283.971 - 0.05069842 * TK + 13323.0 / TK + 102.24447 * log_TK - 1119669.0 / (TK * TK)) / gamma1;
  k.K1 = exp10(-356.3094 - 0.06091964 * TK + 21834.37 / TK + 126.8339 * log_TK - 1684915.0 / (TK * TK)) * gamma0 /
         gamma1;
  k.K2 = exp10(-107.8871 - 0.03252849 * TK + 5151.79 / TK + 38.92561 * log_TK - 563713.9 / (TK * TK)) * gamma1 /
         gamma2;
  k.KNH4 = exp10(-0.09018 - 2729.92 / TK) * gamma1 / gamma0;
  k.KP1 = exp10(4.5535 - 0.013486 * TK - 799.31 / TK) * gamma0 / gamma1;
  k.KP2 = exp10(5.3541 - 0.01984 * TK - 1979.5 / TK) * gamma1 / gamma2;
  // Unlike the other constants this one does not follow the temperature, only the ionic strength
  // through the two coefficients.
  k.KP3 = kThirdPhosphateConstant * gamma2 / gamma3;
  return k;
}

Real pore_water_ph(const PoreWaterBuffering& water, Real T, Real carbon, Real alkalinity, Real ammonia,
                   Real phosphate, Real S, Real ph) {
  const PoreWaterEquilibria k = pore_water_equilibria(T + kKelvin, pore_water_ionic_strength(water, S));
  const Molar m{carbon / kCarbonPerMole, alkalinity / kAlkalinityPerEquivalent, ammonia / kNitrogenPerMole,
                phosphate / kPhosphorusPerMole};
  // From below the root upward: each pass stops at the first H whose balance
  // is no longer positive (or after its twelfth step) and steps back, so the
  // next, finer pass starts below the root again.
  // Within a pass H = 10^x grows by the factor of the step.
  static const Real kFactors[3] = {exp10(1.0), exp10(0.1), exp10(0.01)};
  constexpr Real kSteps[3] = {1.0, 0.1, 0.01};
  // If every pass stops at its first step, x ends where it began, so one call raises a positive pH
  // by 2.1 at most.
  Real x = ph <= 0.0 ? -14.0 : -ph - 2.1;
  for (int pass = 0; pass < 3; ++pass) {
    // Taken afresh from x, so rounding from the repeated multiplication does not carry into the
    // next pass.
    Real H = exp10(x);
    for (int n = 1; n <= kStepsPerPass; ++n) {
      x += kSteps[pass];
      H *= kFactors[pass];
      // The negated comparison also ends the pass when the balance is NaN.
      if (!(charge_balance(k, m, water, H) > 0.0)) break;
    }
    // With ph = 7 and the root at pH 7.234, x starts at -9.1; the passes stop at -7.1, -7.2 and
    // -7.23 and step back to -8.1, -7.3 and -7.24, giving 7.24.
    x -= kSteps[pass];
  }
  return -x;
}

void TESK_PORE_WATER_EQUILIBRIA_ENTRY(const Model& model, Int jw, Real T, Real carbon, Real alkalinity, Real ammonia,
                                      Real phosphate, Real S, Real& ph) {
  // The four flags are filled by position and are all bool, so their order must follow the
  // struct's fields.
  const PoreWaterBuffering water{model.logicc.FRESH_WATER(jw), model.logicc.SALT_WATER(jw),
                                 model.kinetic.AMMONIA_BUFFERING_ON, model.kinetic.PHOSPHATE_BUFFERING_ON};
  ph = pore_water_ph(water, T, carbon, alkalinity, ammonia, phosphate, S, ph);
}

}  // namespace q5
