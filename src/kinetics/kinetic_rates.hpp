// KINETIC_RATES: the process rates that the constituent kinetics combine into
// sources and sinks, for every active cell of the current branch, in five
// stages:
//   1 cell rates: oxygen switches, first-order decay of organic matter,
//     sediment and standing biomass, burial, nitrification, denitrification,
//     CBOD decay, sediment oxygen demand, phosphate sorption and the organic
//     phosphorus and nitrogen contents;
//   2 light extinction of the cell and of each macrophyte column element;
//   3 zooplankton food, ingestion, grazing, predation, respiration, mortality;
//   4 algal light and nutrient limitation and the algal rates;
//   5 macrophyte light and nutrient limitation and the macrophyte rates.
// Stages 1-3 run cell by cell; stage 4 needs EXT of every cell of the branch,
// stage 5 every column extinction, so each runs after the whole branch.
// Rates are per second (the set-up has converted the coefficients), fluxes
// g/m3/s, extinction 1/m, light W/m2, limitations dimensionless.
#pragma once

namespace q5 {

class Model;

// Precondition: JW, KT, UPSTREAM_SEGMENT and DOWNSTREAM_SEGMENT are set and
// TEMPERATURE_RATE_MULTIPLIERS has run for the branch with the current
// temperatures. Segments with KB < KT are skipped. Leaves SEGMENT_INDEX at
// DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT for an empty range) and, with
// zooplankton, ZOOPLANKTON_INDEX at ZOOPLANKTON_GROUP_COUNT + 1.
void KINETIC_RATES(Model& model);

}  // namespace q5
