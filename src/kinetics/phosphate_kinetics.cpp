#include "kinetics/phosphate_kinetics.hpp"

#include "kinetics/nutrient_family.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

NutrientCoefficients phosphate_coefficients(Model& model) {
  auto& c = model.kinetic;
  const auto& mc = model.macrophytec;
  const int jw = model.global.JW;
  return NutrientCoefficients{
      NutrientUptake::whole,
      model.logicc.CBOD_P_GROUP_ACTIVE,
      c.CBOD_P_CONCENTRATION,
      c.CBOD_P_FRACTION,
      c.ALGAE_P_FRACTION,
      c.EPIPHYTON_P_FRACTION,
      mc.MACROPHYTE_P_FRACTION,
      mc.MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION,
      model.zooplanktonc.ZOOPLANKTON_P_FRACTION,
      c.LPOM_P_FRACTION,
      c.RPOM_P_FRACTION,
      c.LDOM_P_FRACTION,
      c.RDOM_P_FRACTION,
      c.SEDIMENT_P_DECAY_FLUX,
      c.ORGANIC_MATTER_P_FRACTION(jw),
      c.PO4_SEDIMENT_RELEASE_FRACTION(jw),
      c.PO4_ALGAL_RESPIRATION_FLUX,
      c.PO4_ALGAL_GROWTH_FLUX,
      c.PO4_ALGAL_NET_FLUX,
      c.PO4_EPIPHYTON_RESPIRATION_FLUX,
      c.PO4_EPIPHYTON_GROWTH_FLUX,
      c.PO4_EPIPHYTON_NET_FLUX,
      c.PO4_POM_DECAY_FLUX,
      c.PO4_DOM_DECAY_FLUX,
      c.PO4_OM_DECAY_FLUX,
      c.PO4_SEDIMENT_DECAY_FLUX,
      c.PO4_SOD_RELEASE_FLUX,
      c.PO4_MACROPHYTE_RESPIRATION_FLUX,
      c.PO4_MACROPHYTE_GROWTH_FLUX,
      model.kinetics_work.PO4_CBOD_SOURCE,
      model.zooplanktonc.PO4_ZOOPLANKTON_SOURCE,
  };
}

}  // namespace

void PHOSPHATE_KINETICS(Model& model) {
  auto& g = model.global;
  auto& c = model.kinetic;
  const auto& KB = model.geomc.KB;
  const auto& PO4 = c.PO4_CONCENTRATION;
  const auto& SETTLING_IN = c.TISS_SETTLING_IN_FLUX;
  const auto& SETTLING_OUT = c.TISS_SETTLING_OUT_FLUX;
  auto& NET_SETTLING = c.PO4_NET_SETTLING_FLUX;
  const int kt = g.KT;
  const NutrientCoefficients set = phosphate_coefficients(model);

  clear_nutrient_accumulators(model, set);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    for (int k = kt; k <= KB(i); ++k) {
      const NutrientCellTerms t = nutrient_cell_terms(model, set, k, i);
      // Sorbed phosphate settles in through the top face (nothing through the
      // water surface) and out through the bottom face.
      const Real settling_in = k == kt ? 0.0 : SETTLING_IN(k, i) * PO4(k - 1, i);
      const Real net_settling = settling_in - SETTLING_OUT(k, i) * PO4(k, i);
      NET_SETTLING(k, i) = net_settling;
      c.PO4_KINETIC_SOURCE(k, i) = t.algal_net + t.epiphyton_net + t.organic_matter_decay + t.sediment_decay +
                                   t.sod_release + net_settling + t.cbod + t.macrophyte_respiration -
                                   t.macrophyte_growth + t.zooplankton;
    }
  }
}

}  // namespace q5
