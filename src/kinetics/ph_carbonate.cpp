#include "kinetics/ph_carbonate.hpp"

#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real KELVIN = 273.15;

// Molar masses of the totals (g per mol or per equivalent, x 1000 for g/m3
// to mol/L). Each form keeps its own rounding of carbon and of CaCO3/2.
constexpr Real PLAIN_CARBON_DIVISOR = 12000.0;
constexpr Real PLAIN_ALKALINITY_DIVISOR = 50000.0;
constexpr Real BUFFERED_CARBON_DIVISOR = 12011.0;
constexpr Real BUFFERED_ALKALINITY_DIVISOR = 50044.0;
constexpr Real NITROGEN_DIVISOR = 14006.74;
constexpr Real PHOSPHORUS_DIVISOR = 30973.762;

// The organic-acid sites count from their dissociation at this pH.
constexpr Real OM_REFERENCE_PH = 4.5;

// 10^x: every exponent of this file is decimal.
Real p10(Real x) { return std::pow(10.0, x); }

struct ActivityCoefficients {
  Real g0 = 1.0, g1 = 1.0, g2 = 1.0;  // carbonic acid, bicarbonate (and OH-), carbonate
  Real gp = 1.0, gh = 1.0;            // phosphate, hydrogen ion (buffered form)
};

// The carbonate coefficients g0, g1 and g2 that both forms use; the plain
// form leaves gp and gh at 1, since it never reads them.
ActivityCoefficients activity_coefficients(Real s_ionic) {
  const Real s = std::sqrt(s_ionic);
  const Real s2 = s_ionic * s_ionic;
  ActivityCoefficients a;
  a.g0 = p10(0.0755 * s_ionic);
  a.g1 = p10(0.004745694 - 0.5085 * s / (1.0 + 1.3124 * s) + 0.04160762 * s_ionic - 0.009284843 * s2);
  a.g2 = p10(0.01205665 - 2.034 * s / (1.0 + 1.4765 * s) + 0.09715745 * s_ionic - 0.02067746 * s2);
  return a;
}

// All five coefficients, for the buffered form.
ActivityCoefficients buffered_activity_coefficients(Real s_ionic) {
  ActivityCoefficients a = activity_coefficients(s_ionic);
  const Real s = std::sqrt(s_ionic);
  a.gp = p10(-4.5765 * s / (1.0 + 1.3124 * s));
  a.gh = p10(-0.5085 * s / (1.0 + 2.9529 * s));
  return a;
}

// The activity coefficients of the cells of a branch taken in turn, formed
// again only where the ionic strength differs from that of the cell before:
// with the dissolved solids well mixed it is the same to the bit down most
// columns, and the same strength gives the same coefficients.
template <ActivityCoefficients (*FORM)(Real)>
class SuccessiveActivity {
 public:
  const ActivityCoefficients& at(Real s_ionic) {
    if (!(formed_ && s_ionic == s_ionic_)) {
      coefficients_ = FORM(s_ionic);
      s_ionic_ = s_ionic;
      formed_ = true;
    }
    return coefficients_;
  }

 private:
  bool formed_ = false;
  Real s_ionic_ = 0.0;
  ActivityCoefficients coefficients_;
};

Real water_constant(Real t, const ActivityCoefficients& a) {
  return p10(-283.971 - 0.05069842 * t + 13323.0 / t + 102.24447 * std::log10(t) - 1119669.0 / (t * t)) / a.g1;
}

// Bicarbonate plus twice carbonate, hydroxide, less alkalinity and the
// hydrogen ion (mol/L) at activity h.
Real carbonate_residual(Real h, Real ct, Real at, const CarbonateConstants& c) {
  return ct * c.k1 * (h + 2.0 * c.k2) / (h * h + c.k1 * h + c.k1 * c.k2) + c.kw / h - at - h / c.hydrogen_activity;
}

// The buffers of one cell of the buffered form.
struct Buffers {
  Real ammonium = 0.0;       // NT (mol/L), 0 when the term is off
  Real phosphate = 0.0;      // PT (mol/L), 0 when the term is off
  Real organic_carbon = 0.0; // OC (mol/L), 0 when the term is off
};

// The ammonia, phosphate and organic-acid terms at activity h.
Real buffer_residual(Real h, const Buffers& b, const CarbonateConstants& c, const KineticsWork& w, int sites) {
  Real f = 0.0;
  if (b.ammonium != 0.0) f += b.ammonium * c.ka / (h + c.ka);
  if (b.phosphate != 0.0) {
    const Real h2 = h * h, h3 = h2 * h;
    const Real p12 = c.kp1 * c.kp2, p123 = p12 * c.kp3;
    f += b.phosphate * (2.0 * p123 + p12 * h - h3) / (p123 + h3 + c.kp1 * h2 + p12 * h);
  }
  if (b.organic_carbon != 0.0) {
    for (int j = 1; j <= sites; ++j) {
      f += (1.0 / (1.0 + h * w.OM_SITE_ACID_POWER(j)) - w.OM_SITE_REFERENCE_DISSOCIATION(j)) * b.organic_carbon *
           w.OM_SITE_DENSITY(j);
    }
  }
  return f;
}

// 10^pKa, the dissociated fraction at the reference pH and the density of
// every organic-acid site: fixed for the run, made on the first buffered call
// (the set-up creates the lists empty).
void prepare_organic_acid_sites(Model& model) {
  const auto& kn = model.kinetic;
  auto& w = model.kinetics_work;
  const int sites = kn.OM_BUFFER_SITE_COUNT;
  if (sites <= 0 || w.OM_SITE_ACID_POWER.extent(1) == sites) return;
  w.OM_SITE_ACID_POWER.release();
  w.OM_SITE_REFERENCE_DISSOCIATION.release();
  w.OM_SITE_DENSITY.release();
  w.OM_SITE_ACID_POWER.create(sites);
  w.OM_SITE_REFERENCE_DISSOCIATION.create(sites);
  w.OM_SITE_DENSITY.create(sites);
  for (int j = 1; j <= sites; ++j) {
    const Real pka = kn.OM_BUFFER_SITE_PKA(j);
    w.OM_SITE_ACID_POWER(j) = p10(pka);
    w.OM_SITE_REFERENCE_DISSOCIATION(j) = 1.0 / (1.0 + p10(pka - OM_REFERENCE_PH));
    w.OM_SITE_DENSITY(j) = kn.OM_BUFFER_SITE_DENSITY(j);
  }
}

// The constants of the plain form with the cell's activity coefficients.
CarbonateConstants plain_constants(const ActivityCoefficients& a, Real t) {
  CarbonateConstants c;
  c.kw = water_constant(t, a);
  c.k1 = p10(14.8435 - 3404.71 / t - 0.032786 * t) * a.g0 / a.g1;
  c.k2 = p10(6.498 - 2902.39 / t - 0.02379 * t) * a.g1 / a.g2;
  c.hydrogen_activity = a.g1;
  return c;
}

// The constants of the buffered form with the cell's activity coefficients.
CarbonateConstants buffered_constants(const ActivityCoefficients& a, Real t) {
  const Real lt = std::log10(t), t2 = t * t;
  CarbonateConstants c;
  c.kw = water_constant(t, a);
  c.k1 = p10(-356.3094 - 0.06091964 * t + 21834.37 / t + 126.8339 * lt - 1684915.0 / t2) * a.g0 / a.g1;
  c.k2 = p10(-107.8871 - 0.03252849 * t + 5151.79 / t + 38.92561 * lt - 563713.9 / t2) * a.g1 / a.g2;
  c.hydrogen_activity = a.gh;
  c.ka = p10(-0.09018 - 2729.92 / t) * a.g1 / a.g0;
  c.kp1 = p10(4.5535 - 0.013486 * t - 799.31 / t) * a.g0 / a.g1;
  c.kp2 = p10(5.3541 - 0.01984 * t - 1979.5 / t) * a.g1 / a.g2;
  c.kp3 = 4.1686938347033463e-13 * a.g2 / a.gp;
  return c;
}

void write_species(Model& model, int k, int i, Real ph, const CarbonateConstants& c, DecimalPowers& powers) {
  auto& kn = model.kinetic;
  const CarbonateSpecies s = carbonate_species(kn.TIC_CONCENTRATION(k, i), powers.at(-ph), c);
  kn.PH_VALUE(k, i) = ph;
  kn.CARBON_DIOXIDE(k, i) = s.carbon_dioxide;
  kn.BICARBONATE(k, i) = s.bicarbonate;
  kn.CARBONATE(k, i) = s.carbonate;
}

}  // namespace

Real ionic_strength(bool fresh_water, bool salt_water, Real tds) {
  Real s = 0.0;
  if (fresh_water) s = 2.5e-05 * tds;
  if (salt_water) s = 0.00147 + 0.019885 * tds + 3.8e-05 * tds * tds;
  return s;
}

CarbonateConstants plain_carbonate_constants(Real s_ionic, Real t) {
  return plain_constants(activity_coefficients(s_ionic), t);
}

CarbonateConstants buffered_carbonate_constants(Real s_ionic, Real t) {
  return buffered_constants(buffered_activity_coefficients(s_ionic), t);
}

CarbonateSpecies carbonate_species(Real tic, Real h, const CarbonateConstants& c) {
  CarbonateSpecies s;
  s.carbon_dioxide = tic / (1.0 + c.k1 / h + c.k1 * c.k2 / (h * h));
  s.bicarbonate = tic / (1.0 + h / c.k1 + c.k2 / h);
  s.carbonate = tic / (1.0 + h * h / (c.k1 * c.k2) + h / c.k2);
  return s;
}

void PH_CO2(Model& model) {
  auto& g = model.global;
  const int jw = g.JW;
  const auto& KB = model.geomc.KB;
  const auto& T1 = model.trans.T1;
  const auto& kn = model.kinetic;
  const bool fresh = model.logicc.FRESH_WATER(jw), salt = model.logicc.SALT_WATER(jw);
  SuccessiveActivity<activity_coefficients> activity;
  DecimalPowers powers;
  const auto power_of_ten = [&](Real x) { return powers.at(x); };
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    for (int k = g.KT; k <= KB(i); ++k) {
      const CarbonateConstants c =
          plain_constants(activity.at(ionic_strength(fresh, salt, kn.TDS_CONCENTRATION(k, i))), T1(k, i) + KELVIN);
      const Real ct = kn.TIC_CONCENTRATION(k, i) / PLAIN_CARBON_DIVISOR;
      const Real at = kn.ALK_CONCENTRATION(k, i) / PLAIN_ALKALINITY_DIVISOR;
      const Real ph = ph_search(
          kn.PH_VALUE(k, i), [&](Real h) { return carbonate_residual(h, ct, at, c); }, power_of_ten);
      write_species(model, k, i, ph, c, powers);
    }
  }
}

void PH_CO2_BUFFERED(Model& model) {
  auto& g = model.global;
  const int jw = g.JW;
  const auto& KB = model.geomc.KB;
  const auto& T1 = model.trans.T1;
  const auto& kn = model.kinetic;
  const bool fresh = model.logicc.FRESH_WATER(jw), salt = model.logicc.SALT_WATER(jw);
  const Real om_carbon = kn.ORGANIC_MATTER_C_FRACTION(jw);
  prepare_organic_acid_sites(model);
  const auto& w = model.kinetics_work;
  const int sites = kn.OM_BUFFERING_ON ? kn.OM_BUFFER_SITE_COUNT : 0;
  SuccessiveActivity<buffered_activity_coefficients> activity;
  DecimalPowers powers;
  const auto power_of_ten = [&](Real x) { return powers.at(x); };
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    for (int k = g.KT; k <= KB(i); ++k) {
      const CarbonateConstants c = buffered_constants(
          activity.at(ionic_strength(fresh, salt, kn.TDS_CONCENTRATION(k, i))), T1(k, i) + KELVIN);
      const Real ct = kn.TIC_CONCENTRATION(k, i) / BUFFERED_CARBON_DIVISOR;
      const Real at = kn.ALK_CONCENTRATION(k, i) / BUFFERED_ALKALINITY_DIVISOR;
      Buffers b;
      if (kn.AMMONIA_BUFFERING_ON) b.ammonium = kn.NH4_CONCENTRATION(k, i) / NITROGEN_DIVISOR;
      if (kn.PHOSPHATE_BUFFERING_ON) b.phosphate = kn.PO4_CONCENTRATION(k, i) / PHOSPHORUS_DIVISOR;
      if (sites > 0) {
        b.organic_carbon = om_carbon * (kn.LDOM_CONCENTRATION(k, i) + kn.RDOM_CONCENTRATION(k, i)) / BUFFERED_CARBON_DIVISOR;
        if (kn.POM_BUFFERING_ON) {
          b.organic_carbon +=
              om_carbon * (kn.LPOM_CONCENTRATION(k, i) + kn.RPOM_CONCENTRATION(k, i)) / BUFFERED_CARBON_DIVISOR;
        }
      }
      const Real ph = ph_search(
          kn.PH_VALUE(k, i),
          [&](Real h) {
            return carbonate_residual(h, ct, at, c) + buffer_residual(h, b, c, w, sites);
          },
          power_of_ten);
      write_species(model, k, i, ph, c, powers);
    }
  }
}

}  // namespace q5
