#include "transport/surface_heat/surface_heat_budget.hpp"

#include <cmath>

#include "core/layer_column.hpp"
#include "state/model.hpp"
#include "transport/surface_heat/heat_exchange.hpp"
#include "transport/surface_heat/shading.hpp"
#include "transport/surface_heat/solar_radiation.hpp"

namespace q5 {

namespace {

// Surface exchange RS of segment i (deg C m3/s), the whole short wave at the
// surface included.
Real surface_exchange(Model& model, int i, int kt) {
  const int jw = model.global.JW;
  auto& s = model.surfhe;
  const Real W = s.WATER_DENSITY_SPECIFIC_HEAT;
  const Real area = model.geomc.SURFACE_WIDTH(kt, i) * model.geomc.DLX(i);  // water surface (m2)
  const Real ts = model.main.T2(kt, i);
  if (model.logicc.TERM_BY_TERM_HEAT_EXCHANGE(jw)) {
    SURFACE_HEAT_TERMS(model, ts);
    s.SWSolar(i) = s.SRON(jw) * model.shadec.SHADE(i);
    s.NetRad(i) = s.SWSolar(i) + s.LWRad(jw) - s.BackRad(i) - s.EvapF(i) - s.ConducF(i);
    return s.NetRad(i) / W * area;
  }
  EQUILIBRIUM_TEMPERATURE(model);
  return (s.ET(i) - ts) * s.CSHE(i) * area;
}

// exp(exponent), the share of the short wave entering layer k that leaves
// its bottom: the value worked out for the segment before when the exponent
// is the same (the call would return the same bits), else a new one, kept.
Real layer_transmission(TransportWork& w, int k, Real exponent) {
  if (exponent != w.LAYER_SOLAR_EXPONENT(k)) {
    w.LAYER_SOLAR_EXPONENT(k) = exponent;
    w.LAYER_SOLAR_TRANSMISSION(k) = std::exp(exponent);
  }
  return w.LAYER_SOLAR_TRANSMISSION(k);
}

// Steps 3 and 4: the surface exchange and the short wave that penetrates
// below the surface layer, layer by layer down to the bed. Returns what stays
// in the water (deg C m3/s).
Real surface_exchange_and_penetration(Model& model, int i, int kt) {
  const int jw = model.global.JW;
  const auto& s = model.surfhe;
  const auto& geomc = model.geomc;
  const LayerColumn<const Real, 2> B(geomc.SURFACE_WIDTH, i), b(geomc.LAYER_WIDTH, i);
  const LayerColumn<const Real, 2> EXT(model.kinetic.EXT, i), H1(geomc.H1, i);
  const LayerColumn<Real, 2> HEAT_SOURCE_SINK(model.trans.HEAT_SOURCE_SINK, i);
  auto& w = model.transport_work;
  const int kb = geomc.KB(i);
  const Real W = s.WATER_DENSITY_SPECIFIC_HEAT;
  const Real beta = s.SURFACE_ABSORBED_FRACTION(jw);
  const Real gamma = s.BOTTOM_SOLAR_ABSORPTION(jw);

  const Real rs = surface_exchange(model, i, kt);
  // Short wave leaving the bottom of the surface layer, and the part of it
  // that falls on the bed exposed under the surface layer.
  const Real p = (1.0 - beta) * s.SRON(jw) * model.shadec.SHADE(i) / W * B(kt) * geomc.DLX(i) *
                 std::exp(-EXT(kt) * geomc.DEPTH_TO_LAYER_BOTTOM(kt, i));
  const Real g_surface = kb == kt ? gamma * p : gamma * p * (1.0 - B(kt + 1) / B(kt));
  Real kept = rs - p + g_surface;
  HEAT_SOURCE_SINK(kt) += kept;

  Real entering = p * b(kt + 1) / B(kt);
  for (int k = kt + 1; k <= kb; ++k) {
    const Real leaving = entering * layer_transmission(w, k, -EXT(k) * H1(k));
    const Real g = k == kb ? gamma * leaving : gamma * leaving * (1.0 - B(k + 1) / B(k));
    const Real absorbed = (entering - leaving) + g;
    HEAT_SOURCE_SINK(k) += absorbed;
    kept += absorbed;
    entering = leaving * b(k + 1) / b(k);
  }
  return kept;
}

// Step 5: exchange with the sediment through the bed exposed at each layer.
void sediment_exchange(Model& model, int i, int kt, int jb) {
  const int jw = model.global.JW;
  const auto& s = model.surfhe;
  const auto& geomc = model.geomc;
  const LayerColumn<const Real, 2> B(geomc.SURFACE_WIDTH, i), T2(model.main.T2, i);
  const LayerColumn<Real, 2> HEAT_SOURCE_SINK(model.trans.HEAT_SOURCE_SINK, i);
  const int kb = geomc.KB(i);
  const Real coefficient = s.SEDIMENT_HEAT_EXCHANGE_COEFFICIENT(jw) / s.WATER_DENSITY_SPECIFIC_HEAT;  // m/s
  const Real sediment_temperature = s.DEEP_SEDIMENT_TEMPERATURE(jw);
  const Real length = geomc.DLX(i);
  const Real dlt = model.global.DLT;
  // The branch's total is carried in a local down the column (the same sums
  // in the same order) and stored back once.
  Real sediment_heat = model.surfhe.SEDIMENT_HEAT(jb);
  for (int k = kt; k <= kb; ++k) {
    const Real bed_width = k == kb ? B(k) : B(k) - B(k + 1);
    const Real q = (sediment_temperature - T2(k)) * coefficient * bed_width * length;
    HEAT_SOURCE_SINK(k) += q;
    sediment_heat += q * dlt;
  }
  model.surfhe.SEDIMENT_HEAT(jb) = sediment_heat;
}

}  // namespace

void surface_terms_of_water_body(Model& model) {
  const int jw = model.global.JW;
  auto& s = model.surfhe;
  if (!model.logicc.SOLAR_RADIATION_FROM_FILE(jw)) SOLAR_RADIATION(model, model.global.JDAY);
  if (model.logicc.TERM_BY_TERM_HEAT_EXCHANGE(jw)) s.LWRad(jw) = atmospheric_long_wave(s.TAIR(jw), s.CLOUD(jw));
}

void surface_heat_budget(Model& model) {
  const int i = model.global.SEGMENT_INDEX;
  const int kt = model.global.KT;
  const int jb = model.global.BRANCH_INDEX;
  if (model.shadec.DYNAMIC_SHADE(i)) SHADING(model);
  if (!model.surfhe.ICE_COVERED(i)) {
    model.surfhe.SURFACE_HEAT(jb) += model.global.DLT * surface_exchange_and_penetration(model, i, kt);
  }
  sediment_exchange(model, i, kt, jb);
}

}  // namespace q5
