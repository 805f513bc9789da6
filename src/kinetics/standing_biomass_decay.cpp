/*
 * Both entry points hand their own stock and decay flux to one shared loop, which takes an
 * explicit step of length DLT in place.
 */
#include "kinetics/standing_biomass_decay.hpp"

#include <algorithm>

#include "state/model.hpp"

namespace q5 {

namespace {

void decay_stock(Model& model, Array<Real, 2>& stock, const View<Real, 2>& decay_flux) {
  auto& g = model.global;
  const auto& KB = model.geomc.KB;
  const Real dlt = g.DLT;
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    // The floor matters when a step would remove more than is left: 1 g/m3 losing 0.02 g/m3/s over
    // 100 s would reach -1 and becomes 0.
    for (int k = g.KT; k <= KB(i); ++k) stock(k, i) = std::max(0.0, stock(k, i) - dlt * decay_flux(k, i));
  }
}

}  // namespace

void STANDING_BIOMASS_DECAY_1(Model& model) {
  auto& kn = model.kinetic;
  decay_stock(model, kn.LABILE_STANDING_BIOMASS, kn.LABILE_STANDING_BIOMASS_DECAY_FLUX);
}

void STANDING_BIOMASS_DECAY_2(Model& model) {
  auto& kn = model.kinetic;
  decay_stock(model, kn.REFRACTORY_STANDING_BIOMASS, kn.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX);
}

}  // namespace q5
