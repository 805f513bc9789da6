/*
 * Sizes the scratch arrays of the kinetics from the model's dimension counts and frees them again.
 * Most are layer by segment grids, some with a third extent for the algal or epiphyton groups. The
 * counts must be final first, since the extents are not revisited here.
 */
#include "kinetics/kinetics_work.hpp"

#include "state/model.hpp"

namespace q5 {

void KINETICS(Model& model) {
  auto& w = model.kinetics_work;
  const Int L = model.global.LAYER_COUNT;
  const Int S = model.global.SEGMENT_COUNT;
  const Int NA = model.global.ALGAL_GROUP_COUNT;
  const Int NE = model.global.EPIPHYTON_GROUP_COUNT;

  w.ORGANIC_MATTER_TEMPERATURE_FACTOR.create(L, S);
  w.SEDIMENT_TEMPERATURE_FACTOR.create(L, S);
  w.NITRIFICATION_TEMPERATURE_FACTOR.create(L, S);
  w.DENITRIFICATION_TEMPERATURE_FACTOR.create(L, S);
  w.DOM_TOTAL.create(L, S);
  w.POM_TOTAL.create(L, S);
  w.PO4_CBOD_SOURCE.create(L, S);
  w.NH4_CBOD_SOURCE.create(L, S);
  w.TIC_CBOD_SOURCE.create(L, S);
  w.ALGAE_TEMPERATURE_FACTOR.create(L, S, NA);
  w.ALGAE_RISING_TEMPERATURE_FACTOR.create(L, S, NA);
  w.ALGAE_FALLING_TEMPERATURE_FACTOR.create(L, S, NA);
  w.EPIPHYTON_TEMPERATURE_FACTOR.create(L, S, NE);
  w.EPIPHYTON_RISING_TEMPERATURE_FACTOR.create(L, S, NE);
  w.EPIPHYTON_FALLING_TEMPERATURE_FACTOR.create(L, S, NE);
  // Both extents are layers and there is no segment extent, so values of one segment are
  // overwritten by the next.
  w.MACROPHYTE_LAYER_LIGHT.create(L, L);
  w.SEDIMENT_CONTACT_FACTOR.create(L, S);
  w.NEGATIVE_CONCENTRATION_REPORTED.create(model.global.CONSTITUENT_COUNT);
  // One flag per constituent, so each starts out as not yet reported.
  w.NEGATIVE_CONCENTRATION_REPORTED.fill(false);
  // The organic-acid sites are known only after the pH-buffering file: the
  // first buffered pH call sizes and fills them.
  w.OM_SITE_ACID_POWER.create(0);
  w.OM_SITE_REFERENCE_DISSOCIATION.create(0);
  w.OM_SITE_DENSITY.create(0);
}

void DEALLOCATE_KINETICS(Model& model) {
  // Release goes through the record's own visitor, so an array the visitor does not reach would
  // stay allocated.
  model.kinetics_work.for_each_array([](auto& array) { array.release(); });
}

}  // namespace q5
