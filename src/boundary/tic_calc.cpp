#include "boundary/tic_calc.hpp"

#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {
// Milligrams per mole (or per equivalent): g/m3 = mg/L divided by these gives mol/L.
constexpr Real CARBON_MG_PER_MOL = 12011.0;
constexpr Real CACO3_MG_PER_EQUIVALENT = 50044.0;
constexpr Real NITROGEN_MG_PER_MOL = 14006.74;
constexpr Real PHOSPHORUS_MG_PER_MOL = 30973.762;
constexpr Real KELVIN_OFFSET = 273.15;
// Third dissociation constant of phosphoric acid, 10^-12.38, taken as independent of temperature.
constexpr Real PHOSPHATE_KP3 = 4.1686938347033463e-13;
// Reference pH at which the organic-acid sites count as fully protonated in the alkalinity titration.
constexpr Real ORGANIC_ACID_REFERENCE_PH = 4.5;

// Ionic strength (mol/L) of the water body's water from its dissolved solids or salinity.
Real ionic_strength(const Model& model, Real dissolved_solids, Int jw) {
  Real strength = 0.0;
  if (model.logicc.FRESH_WATER(jw)) strength = 2.5e-5 * dissolved_solids;
  if (model.logicc.SALT_WATER(jw)) {
    strength = 0.00147 + 0.019885 * dissolved_solids + 3.8e-5 * dissolved_solids * dissolved_solids;
  }
  return strength;
}
}  // namespace

Real TIC_CALC(const Model& model, Real temperature, Real dissolved_solids, Real ph, Real alkalinity, Real nh4,
              Real po4, Real dom, Real pom, Int jw) {
  const auto& kinetic = model.kinetic;
  const Real carbon_fraction = kinetic.ORGANIC_MATTER_C_FRACTION(jw);

  // Organic carbon that carries the acid sites (mol C/L).
  Real organic_carbon = dom * carbon_fraction / CARBON_MG_PER_MOL;
  if (kinetic.POM_BUFFERING_ON) organic_carbon += pom * carbon_fraction / CARBON_MG_PER_MOL;

  // Activity coefficients of neutral, singly, doubly and triply charged species and of H+.
  const Real strength = ionic_strength(model, dissolved_solids, jw);
  const Real root = std::sqrt(strength);
  const Real gamma0 = std::pow(10.0, 0.0755 * strength);
  const Real gamma1 = std::pow(10.0, 0.004745694 - 0.5085 * root / (1.0 + 1.3124 * root) + 0.04160762 * strength -
                                         0.009284843 * strength * strength);
  const Real gamma2 = std::pow(10.0, 0.01205665 - 2.034 * root / (1.0 + 1.4765 * root) + 0.09715745 * strength -
                                         0.02067746 * strength * strength);
  const Real gamma3 = std::pow(10.0, -4.5765 * root / (1.0 + 1.3124 * root));
  const Real gamma_h = std::pow(10.0, -0.5085 * root / (1.0 + 2.9529 * root));

  // Thermodynamic equilibrium constants at the absolute temperature.
  const Real tk = temperature + KELVIN_OFFSET;
  const Real log_tk = std::log10(tk);
  const Real kw = std::pow(10.0, -283.971 - 0.05069842 * tk + 13323.0 / tk + 102.24447 * log_tk - 1119669.0 / (tk * tk));
  const Real k1 =
      std::pow(10.0, -356.3094 - 0.06091964 * tk + 21834.37 / tk + 126.8339 * log_tk - 1684915.0 / (tk * tk));
  const Real k2 =
      std::pow(10.0, -107.8871 - 0.03252849 * tk + 5151.79 / tk + 38.92561 * log_tk - 563713.9 / (tk * tk));
  const Real kn = std::pow(10.0, -0.09018 - 2729.92 / tk);
  const Real kp1 = std::pow(10.0, 4.5535 - 0.013486 * tk - 799.31 / tk);
  const Real kp2 = std::pow(10.0, 5.3541 - 0.01984 * tk - 1979.5 / tk);

  // Apparent constants in concentrations.
  const Real kw_a = kw / gamma1;
  const Real k1_a = k1 * gamma0 / gamma1;
  const Real k2_a = k2 * gamma1 / gamma2;
  const Real kn_a = kn * gamma1 / gamma0;
  const Real kp1_a = kp1 * gamma0 / gamma1;
  const Real kp2_a = kp2 * gamma1 / gamma2;
  const Real kp3_a = PHOSPHATE_KP3 * gamma2 / gamma3;

  const Real h = std::pow(10.0, -ph);

  // Carbonate alkalinity (eq/L): total alkalinity less the other proton acceptors.
  Real carbonate_alkalinity = alkalinity / CACO3_MG_PER_EQUIVALENT - kw_a / h + h / gamma_h;
  if (kinetic.AMMONIA_BUFFERING_ON && nh4 > 0.0) {
    carbonate_alkalinity -= (nh4 / NITROGEN_MG_PER_MOL) * kn_a / (kn_a + h);
  }
  if (kinetic.PHOSPHATE_BUFFERING_ON && po4 > 0.0) {
    const Real h2 = h * h;
    const Real h3 = h2 * h;
    carbonate_alkalinity -= (po4 / PHOSPHORUS_MG_PER_MOL) * (h * kp1_a * kp2_a + 2.0 * kp1_a * kp2_a * kp3_a - h3) /
                            (h3 + kp1_a * h2 + kp1_a * kp2_a * h + kp1_a * kp2_a * kp3_a);
  }
  if (kinetic.OM_BUFFERING_ON && organic_carbon > 0.0) {
    for (Int site = 1; site <= kinetic.OM_BUFFER_SITE_COUNT; ++site) {
      const Real pka = kinetic.OM_BUFFER_SITE_PKA(site);
      carbonate_alkalinity -= organic_carbon * kinetic.OM_BUFFER_SITE_DENSITY(site) *
                              (1.0 / (1.0 + h * std::pow(10.0, pka)) -
                               1.0 / (1.0 + std::pow(10.0, pka - ORGANIC_ACID_REFERENCE_PH)));
    }
  }

  // Total carbon from the carbonate alkalinity: C_T = CA (h^2 + K1 h + K1 K2) / (K1 (h + 2 K2)).
  return CARBON_MG_PER_MOL * carbonate_alkalinity * (h * h + k1_a * h + k1_a * k2_a) / (k1_a * (h + 2.0 * k2_a));
}

}  // namespace q5
