// The concentrations and process rates of the algal and epiphyton groups in
// the column of one segment, each a (layer, group) column bound once, for
// the kinetics that sum the living groups cell by cell.
#pragma once

#include "core/layer_column.hpp"
#include "state/model.hpp"

namespace q5 {

struct LivingGroupColumns {
  using Groups = SlottedColumn<const Real>;
  LivingGroupColumns(const Model& model, int i)
      : ALGAE(model.kinetic.ALGAE_CONCENTRATION, i),
        ALGAE_GROWTH(model.kinetic.ALGAE_GROWTH_RATE, i),
        ALGAE_RESPIRATION(model.kinetic.ALGAE_RESPIRATION_RATE, i),
        ALGAE_EXCRETION(model.kinetic.ALGAE_EXCRETION_RATE, i),
        ALGAE_MORTALITY(model.kinetic.ALGAE_MORTALITY_RATE, i),
        EPIPHYTON(model.kinetic.EPIPHYTON_CONCENTRATION, i),
        EPIPHYTON_GROWTH(model.kinetic.EPIPHYTON_GROWTH_RATE, i),
        EPIPHYTON_RESPIRATION(model.kinetic.EPIPHYTON_RESPIRATION_RATE, i),
        EPIPHYTON_EXCRETION(model.kinetic.EPIPHYTON_EXCRETION_RATE, i),
        EPIPHYTON_MORTALITY(model.kinetic.EPIPHYTON_MORTALITY_RATE, i) {}
  Groups ALGAE, ALGAE_GROWTH, ALGAE_RESPIRATION, ALGAE_EXCRETION, ALGAE_MORTALITY;
  Groups EPIPHYTON, EPIPHYTON_GROWTH, EPIPHYTON_RESPIRATION, EPIPHYTON_EXCRETION, EPIPHYTON_MORTALITY;
};

}  // namespace q5
