// The water-quality figures of a periodic call with dissolved oxygen
// simulated: volume-weighted means over the water column and over its upper
// layers at the chosen segments, and the first-order sediment held in every
// segment.
#include <algorithm>

#include "fish/habitat.hpp"
#include "state/model.hpp"
#include "state/oxygen_saturation.hpp"

namespace q5 {

namespace {

constexpr Real NO_ACTIVE_LAYER = -99.0;  // sediment content of a segment without active layers
constexpr Real FRESH_WATER_SALINITY = 0.0;  // the oxygen cap is the saturation without salinity

}  // namespace

// HABITAT_COLUMN_MEANS over layers KT..KB(I) and HABITAT_SURFACE_MEANS over
// KT..KS, KS = KT + min(KB(I) - KT, HABITAT_SURFACE_LAYER_COUNT - 1), each
// the sum of V x value over the sum of V (g/m3; the extinction 1/m). Oxygen
// counts at most at saturation, SATO(T2, 0, PRESSURE_FACTOR, SALT_WATER). A
// segment without active layers keeps its previous surface means of the six
// constituents; its column means and surface extinction are 0.
void habitat_water_quality_means(Model& model) {
  auto& h = model.habitat_work;
  const auto& geo = model.geomc;
  const auto& kin = model.kinetic;
  const auto& V = geo.CELL_VOLUME;
  const auto& KB = geo.KB;
  const auto& T2 = model.main.T2;
  const auto& DO = kin.DO_CONCENTRATION;
  const auto& PO4 = kin.PO4_CONCENTRATION;
  const auto& NO3 = kin.NO3_CONCENTRATION;
  const auto& NH4 = kin.NH4_CONCENTRATION;
  const auto& CHLA = kin.CHLOROPHYLL_A;
  const auto& TP = kin.TOTAL_PHOSPHORUS;
  const auto& EXT = kin.EXT;
  auto& column = h.HABITAT_COLUMN_MEANS;
  auto& surface = h.HABITAT_SURFACE_MEANS;

  for (Int n = 1; n <= h.HABITAT_WQ_SEGMENT_COUNT; ++n) {
    for (Int c = 1; c <= HABITAT_COLUMN_MEAN_COUNT; ++c) column(n, c) = 0.0;
    surface(n, HABITAT_MEAN_EXTINCTION) = 0.0;
  }
  for (Int n = 1; n <= h.HABITAT_WQ_SEGMENT_COUNT; ++n) {
    const Int i = h.HABITAT_WQ_SEGMENTS(n);
    const Int jw = habitat_water_body_of_segment(model, i);  // the reader refuses a segment of none
    const Int kt = geo.WATER_BODY_SURFACE_LAYER(jw);
    if (KB(i) < kt) continue;
    const Int ks = kt + std::min(KB(i) - kt, h.HABITAT_SURFACE_LAYER_COUNT - 1);
    const Real pressure = kin.PRESSURE_FACTOR(i);
    const Logical salt = model.logicc.SALT_WATER(jw);
    Real sum[HABITAT_COLUMN_MEAN_COUNT + 1] = {};
    Real volume = 0.0;
    Real extinction = 0.0;
    for (Int k = kt; k <= KB(i); ++k) {
      const Real v = V(k, i);
      volume += v;
      sum[HABITAT_MEAN_DO] += v * std::min(SATO(T2(k, i), FRESH_WATER_SALINITY, pressure, salt), DO(k, i));
      sum[HABITAT_MEAN_PO4] += v * PO4(k, i);
      sum[HABITAT_MEAN_NO3] += v * NO3(k, i);
      sum[HABITAT_MEAN_NH4] += v * NH4(k, i);
      sum[HABITAT_MEAN_CHLOROPHYLL_A] += v * CHLA(k, i);
      sum[HABITAT_MEAN_TOTAL_PHOSPHORUS] += v * TP(k, i);
      if (k <= ks) extinction += v * EXT(k, i);
      if (k == ks) {
        for (Int c = 1; c <= HABITAT_COLUMN_MEAN_COUNT; ++c) surface(n, c) = sum[c] / volume;
        surface(n, HABITAT_MEAN_EXTINCTION) = extinction / volume;
      }
    }
    for (Int c = 1; c <= HABITAT_COLUMN_MEAN_COUNT; ++c) column(n, c) = sum[c] / volume;
  }
}

// SEGMENT_SEDIMENT_CONTENT(I): the sum of FIRST_ORDER_SEDIMENT x CELL_VOLUME
// over the active layers of every segment US..DS of the water bodies with the
// sediment compartment (-99.0 without active layers); 0 elsewhere.
void segment_sediment_content(Model& model) {
  auto& content = model.habitat_work.SEGMENT_SEDIMENT_CONTENT;
  const auto& geo = model.geomc;
  const auto& KB = geo.KB;
  const auto& V = geo.CELL_VOLUME;
  const auto& SED = model.kinetic.FIRST_ORDER_SEDIMENT;
  content.fill(0.0);
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    if (!model.logicc.SEDIMENT_ON(jw)) continue;
    const Int kt = geo.WATER_BODY_SURFACE_LAYER(jw);
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geo.US(jb); i <= geo.DS(jb); ++i) {
        if (KB(i) < kt) {
          content(i) = NO_ACTIVE_LAYER;
          continue;
        }
        Real total = 0.0;
        for (Int k = kt; k <= KB(i); ++k) total += SED(k, i) * V(k, i);
        content(i) = total;
      }
    }
  }
}

}  // namespace q5
