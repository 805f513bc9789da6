// Creation of the shared arrays of constituent tables, output selections and output row
// texts.
//
// One straight sequence in table order: each extent is a dimension count (or a
// derived count) of GLOBAL, a count below 1 gives an empty array, and no array
// receives a value here (every element starts value-initialised).
#include "state/model.hpp"
#include "state/shared_arrays_steps.hpp"

namespace q5 {

void create_constituent_table_arrays(Model& model) {
  const GLOBAL& g = model.global;
  auto& namesc = model.namesc;
  auto& kinetic = model.kinetic;
  auto& structures = model.structures;
  auto& prec = model.prec;
  auto& logicc = model.logicc;
  auto& tvdc = model.tvdc;

  namesc.CONSTITUENT_CONTROL_NAME.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_SWITCH.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_NAMES.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_OUTPUT_MULTIPLIERS.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_GRAPH_SECOND_VALUE.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_GRAPH_THIRD_VALUE.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_PLOT_WORD.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_SHORT_NAMES.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_COLUMN_NAMES.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_NAME_PIECE.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_UNITS.create(g.CONSTITUENT_COUNT);
  namesc.CONSTITUENT_MASS_UNITS.create(g.CONSTITUENT_COUNT);
  kinetic.ACTIVE_CONSTITUENT_LIST.create(g.CONSTITUENT_COUNT);
  structures.OUTFLOW_MASS_SUM.create(g.CONSTITUENT_COUNT);
  prec.CONSTITUENT_VALUE_TEXT.create(g.CONSTITUENT_COUNT);
  // The graph values and plot words exist once per output family, each with its own count, so an
  // index valid for a constituent is not valid here.
  namesc.HYDRO_GRAPH_SECOND_VALUE.create(g.HYDRO_OUTPUT_COUNT);
  namesc.HYDRO_GRAPH_THIRD_VALUE.create(g.HYDRO_OUTPUT_COUNT);
  namesc.HYDRO_PLOT_WORD.create(g.HYDRO_OUTPUT_COUNT);
  namesc.DERIVED_GRAPH_SECOND_VALUE.create(g.DERIVED_CONSTITUENT_COUNT);
  namesc.DERIVED_GRAPH_THIRD_VALUE.create(g.DERIVED_CONSTITUENT_COUNT);
  namesc.DERIVED_PLOT_WORD.create(g.DERIVED_CONSTITUENT_COUNT);
  prec.DERIVED_VALUE_TEXT.create(g.DERIVED_CONSTITUENT_COUNT);
  prec.FLUX_VALUE_TEXT.create(g.KINETIC_FLUX_COUNT);
  // Algal texts are sized by a group count, while the epiphyton and macrophyte texts below use a
  // group dimension; loops must take their limit from the matching one.
  prec.ALGAL_P_LIMIT_TEXT.create(g.ALGAL_GROUP_COUNT);
  prec.ALGAL_N_LIMIT_TEXT.create(g.ALGAL_GROUP_COUNT);
  prec.ALGAL_LIGHT_LIMIT_TEXT.create(g.ALGAL_GROUP_COUNT);
  prec.EPIPHYTON_VALUE_TEXT.create(g.EPIPHYTON_GROUP_DIM);
  prec.MACROPHYTE_VALUE_TEXT.create(g.MACROPHYTE_GROUP_DIM);
  // The selected item comes first and the water body second: 20 constituents and 3 water bodies
  // give a 20 by 3 table.
  logicc.CONSTITUENT_OUTPUT_WORD.create(g.CONSTITUENT_COUNT, g.WATER_BODY_COUNT);
  logicc.DERIVED_OUTPUT_WORD.create(g.DERIVED_CONSTITUENT_COUNT, g.WATER_BODY_COUNT);
  logicc.KINETIC_FLUX_OUTPUT_WORD.create(g.KINETIC_FLUX_COUNT, g.WATER_BODY_COUNT);
  // The second index follows the source of the water: a branch for inflow, distributed tributary
  // and precipitation, but a tributary for the next table.
  tvdc.INFLOW_CONSTITUENT_SWITCH.create(g.CONSTITUENT_COUNT, g.BRANCH_COUNT);
  tvdc.TRIBUTARY_CONSTITUENT_SWITCH.create(g.CONSTITUENT_COUNT, g.TRIBUTARY_COUNT);
  tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_SWITCH.create(g.CONSTITUENT_COUNT, g.BRANCH_COUNT);
  tvdc.PRECIPITATION_CONSTITUENT_SWITCH.create(g.CONSTITUENT_COUNT, g.BRANCH_COUNT);
}

}  // namespace q5
