/*
 * Supplies the shared nutrient routine with the phosphate side of the model: its concentration,
 * source and flux arrays, and the P fractions of the living groups and organic matter. No kinetics
 * are computed here; the two enum values at the head of the set select the uptake and own-term
 * variants.
 */
#include "kinetics/phosphate_kinetics.hpp"

#include "kinetics/nutrient_family.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The entries are matched by position, so their order must follow the fields of
// NutrientCoefficients; two swapped entries of the same type would still compile.
NutrientCoefficients phosphate_coefficients(Model& model) {
  auto& c = model.kinetic;
  const auto& mc = model.macrophytec;
  // Two entries below are picked for this water body, so JW must be set before the set is built.
  const int jw = model.global.JW;
  return NutrientCoefficients{
      NutrientUptake::whole,
      NutrientOwnTerm::sorbed_settling,
      c.PO4_CONCENTRATION,
      c.PO4_NET_SETTLING_FLUX,
      c.PO4_KINETIC_SOURCE,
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

void PHOSPHATE_KINETICS(Model& model) { nutrient_family_kinetics(model, phosphate_coefficients(model)); }

}  // namespace q5
