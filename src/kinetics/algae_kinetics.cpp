/*
 * Forms one algal group's net source in two passes over the branch: the first zeroes the grazing
 * loss, the second sums grazing over the zooplankton groups and combines it with rates already in
 * the model.
 */
#include "kinetics/algae_kinetics.hpp"

#include "state/model.hpp"

namespace q5 {

void ALGAE_KINETICS(Model& model, int ja) {
  auto& g = model.global;
  const int kt = g.KT;
  const int iu = g.UPSTREAM_SEGMENT;
  const int id = g.DOWNSTREAM_SEGMENT;
  const bool zooplankton = model.logicc.ZOOPLANKTON_ACTIVE;
  const auto& KB = model.geomc.KB;
  const auto& C = model.kinetic.ALGAE_CONCENTRATION;
  const auto& GROWTH = model.kinetic.ALGAE_GROWTH_RATE;
  const auto& EXCRETION = model.kinetic.ALGAE_EXCRETION_RATE;
  const auto& MORTALITY = model.kinetic.ALGAE_MORTALITY_RATE;
  const auto& RESPIRATION = model.kinetic.ALGAE_RESPIRATION_RATE;
  const auto& SETTLING = model.kinetic.ALGAE_NET_SETTLING;
  const auto& GRAZING = model.zooplanktonc.ZOOPLANKTON_ALGAE_GRAZING;
  auto& GRAZING_LOSS = model.kinetic.ALGAE_GRAZING_LOSS;
  auto& SOURCE = model.kinetic.ALGAE_KINETIC_SOURCE;

  // 1. No grazing anywhere in the branch's segments until it is summed.
  for (int i = iu; i <= id; ++i) {
    // Layers outside KT..KB are cleared too, and without zooplankton this 0 is the grazing term
    // the source uses.
    for (int k = 1; k <= g.LAYER_COUNT; ++k) GRAZING_LOSS(k, i, ja) = 0.0;
  }
  // 2. Grazing of all zooplankton groups, then the net source.
  for (g.SEGMENT_INDEX = iu; g.SEGMENT_INDEX <= id; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    for (int k = kt; k <= KB(i); ++k) {
      if (zooplankton) {
        Real grazing = 0.0;
        for (g.ZOOPLANKTON_INDEX = 1; g.ZOOPLANKTON_INDEX <= g.ZOOPLANKTON_GROUP_COUNT; ++g.ZOOPLANKTON_INDEX) {
          grazing += GRAZING(k, i, ja, g.ZOOPLANKTON_INDEX);
        }
        GRAZING_LOSS(k, i, ja) = grazing;
      }
      // Only the four rates multiply the concentration; settling and grazing are already in
      // g/m3/s. With a net rate of 2e-5 per second, c = 3, settling 1e-6 and grazing 5e-6, the
      // source is 6e-5 + 1e-6 - 5e-6 = 5.6e-5.
      SOURCE(k, i, ja) =
          (GROWTH(k, i, ja) - EXCRETION(k, i, ja) - MORTALITY(k, i, ja) - RESPIRATION(k, i, ja)) * C(k, i, ja) +
          SETTLING(k, i, ja) - GRAZING_LOSS(k, i, ja);
    }
  }
}

}  // namespace q5
