/*
 * Integrates the listed kinetic rates over one time step into running cell masses, which nothing
 * here clears.
 */
#include "kinetics/kinetic_flux_sums.hpp"

#include "state/model.hpp"

namespace q5 {

void KINETIC_FLUX_SUMS(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const int jw = g.JW;
  const int kt = g.KT;
  const Real dlt = g.DLT;
  const auto& flux = model.kinetic.KINETIC_FLUX;
  auto& sums = model.kinetic.KINETIC_FLUX_CELL_SUMS;
  for (int n = 1; n <= model.main.KINETIC_FLUX_ACTIVE_COUNT(jw); ++n) {
    // The sums are indexed by flux slot f, not list position n, so a repeated entry adds twice.
    const int f = model.namesc.KINETIC_FLUX_ACTIVE_LIST(n, jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        for (int k = kt; k <= geomc.KB(i); ++k) {
          // A rate of 0.002 g/m3/s over 10 s in 500 m3 adds 10 g.
          sums(k, i, f) += dlt * flux(k, i, f) * geomc.CELL_VOLUME(k, i);
        }
      }
    }
  }
}

}  // namespace q5
