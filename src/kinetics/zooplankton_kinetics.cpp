/*
 * Fills the zooplankton source array from rates and biomass it only reads, overwriting each cell,
 * so a repeated call on unchanged inputs gives the same result.
 */
#include "kinetics/zooplankton_kinetics.hpp"

#include "state/model.hpp"

namespace q5 {

void ZOOPLANKTON_KINETICS(Model& model) {
  auto& g = model.global;
  const auto& z = model.zooplanktonc;
  const auto& KB = model.geomc.KB;
  const auto& Z = model.kinetic.ZOOPLANKTON_CONCENTRATION;
  const auto& PREDATION = z.ZOOPLANKTON_PREDATION;
  auto& SOURCE = model.kinetic.ZOOPLANKTON_KINETIC_SOURCE;
  const int groups = g.ZOOPLANKTON_GROUP_COUNT;

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < g.KT) continue;
    for (int k = g.KT; k <= KB(i); ++k) {
      for (int jz = 1; jz <= groups; ++jz) {
        Real eaten = 0.0;
        // Index three is the group eaten, index four the eater; a group's feeding on itself counts
        // too.
        for (int predator = 1; predator <= groups; ++predator) eaten += PREDATION(k, i, jz, predator);
        // Predation is already a flux, so it stays outside the biomass product: (0.5 x 0.6 - 0.1 -
        // 0.1) x 2 - 0.05 = 0.15.
        SOURCE(k, i, jz) = (z.ZOOPLANKTON_INGESTION_RATE(k, i, jz) * z.ZOOPLANKTON_ASSIMILATION_EFFICIENCY(jz) -
                            z.ZOOPLANKTON_RESPIRATION_RATE(k, i, jz) - z.ZOOPLANKTON_MORTALITY_RATE(k, i, jz)) *
                               Z(k, i, jz) -
                           eaten;
      }
    }
  }
  g.ZOOPLANKTON_INDEX = groups + 1;  // where its group loop leaves the shared index
}

}  // namespace q5
