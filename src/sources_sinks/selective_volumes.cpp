/*
 * Sums cell volumes of one water body in a single pass over its branches, segments and layers,
 * adding each cell to the total and to each critical temperature it does not exceed.
 */
#include "sources_sinks/selective_volumes.hpp"

#include "state/model.hpp"

namespace q5 {

void sum_critical_temperature_volumes(const Model& model, SelectiveTowerState& s, Int jw) {
  const auto& geomc = model.geomc;
  const auto& CUS = geomc.CUS;
  const auto& DS = geomc.DS;
  const auto& KB = geomc.KB;
  const auto& DLX = geomc.DLX;
  const auto& LAYER_AREA = geomc.LAYER_AREA;
  const auto& LAYER_AREA_FULL = geomc.LAYER_AREA_FULL;
  const auto& T2 = model.main.T2;
  const auto& critical = s.CRITICAL_TEMPERATURE;
  auto& below = s.CRITICAL_TEMPERATURE_VOLUME;
  auto& total = s.WATER_BODY_VOLUME;
  const Int C = s.CRITICAL_TEMPERATURE_COUNT;
  // One surface layer serves all segments of the water body.
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);

  total(jw) = 0.0;
  for (Int n = 1; n <= C; ++n) below(jw, n) = 0.0;
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    for (Int i = CUS(jb); i <= DS(jb); ++i) {
      for (Int k = kt; k <= KB(i); ++k) {
        const Real volume = (k == kt ? LAYER_AREA(k, i) : LAYER_AREA_FULL(k, i)) * DLX(i);
        total(jw) += volume;
        // The sums are cumulative, not bands: a cell at 8 deg C counts under both 10 and 12.
        for (Int n = 1; n <= C; ++n)
          if (T2(k, i) <= critical(jw, n)) below(jw, n) += volume;
      }
    }
  }
}

}  // namespace q5
