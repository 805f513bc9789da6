// Creation of the shared arrays of switches, interpolation flags and initial-value
// flags.
//
// One straight sequence in table order: each extent is a dimension count (or a
// derived count) of GLOBAL, a count below 1 gives an empty array, and no array
// receives a value here (every element starts value-initialised).
#include "state/model.hpp"
#include "state/shared_arrays_steps.hpp"

namespace q5 {

// Sizes the on and off flags and related switches, nearly all of them in one store. Most have one
// entry per water body; the rest are indexed by branch, withdrawal, tributary, structure or
// constituent group. The index order of the two-dimensional tables varies, so check it before
// writing a loop. The dimension counts must be set before the call.
void create_switch_arrays(Model& model) {
  const GLOBAL& g = model.global;
  auto& logicc = model.logicc;

  // The flags down to the surface-layer flag share the water-body index, so one loop over water
  // bodies can set them all.
  logicc.VOLUME_BALANCE_ON.create(g.WATER_BODY_COUNT);
  logicc.ENERGY_BALANCE_ON.create(g.WATER_BODY_COUNT);
  logicc.MASS_BALANCE_ON.create(g.WATER_BODY_COUNT);
  logicc.EVAPORATION_ON.create(g.WATER_BODY_COUNT);
  logicc.PRECIPITATION_ON.create(g.WATER_BODY_COUNT);
  logicc.EVAPORATION_FREE_CONVECTION.create(g.WATER_BODY_COUNT);
  logicc.ICE_CALCULATION_ON.create(g.WATER_BODY_COUNT);
  logicc.ICE_DETAIL_ON.create(g.WATER_BODY_COUNT);
  logicc.NO_INFLOW.create(g.WATER_BODY_COUNT);
  logicc.NO_OUTFLOW.create(g.WATER_BODY_COUNT);
  logicc.NO_HEAT_EXCHANGE.create(g.WATER_BODY_COUNT);
  logicc.NO_WIND.create(g.WATER_BODY_COUNT);
  logicc.SEDIMENT_ON.create(g.WATER_BODY_COUNT);
  logicc.LABILE_BIOMASS_ON.create(g.WATER_BODY_COUNT);
  logicc.REFRACTORY_BIOMASS_ON.create(g.WATER_BODY_COUNT);
  logicc.PH_DERIVED_ON.create(g.WATER_BODY_COUNT);
  logicc.EXTINCTION_INTERPOLATION_ON.create(g.WATER_BODY_COUNT);
  logicc.METEOROLOGY_INTERPOLATION_ON.create(g.WATER_BODY_COUNT);
  logicc.SNAPSHOT_OUTPUT_ON.create(g.WATER_BODY_COUNT);
  logicc.PROFILE_OUTPUT_ON.create(g.WATER_BODY_COUNT);
  logicc.VECTOR_OUTPUT_ON.create(g.WATER_BODY_COUNT);
  logicc.CONTOUR_OUTPUT_ON.create(g.WATER_BODY_COUNT);
  logicc.SPREADSHEET_OUTPUT_ON.create(g.WATER_BODY_COUNT);
  logicc.SCREEN_OUTPUT_ON.create(g.WATER_BODY_COUNT);
  logicc.FLUX_OUTPUT_ON.create(g.WATER_BODY_COUNT);
  logicc.LABILE_BIOMASS_OUTPUT_ON.create(g.WATER_BODY_COUNT);
  logicc.REFRACTORY_BIOMASS_OUTPUT_ON.create(g.WATER_BODY_COUNT);
  // The starting temperature has three separate flags, not one mode value, so nothing in the
  // storage itself prevents two of them from being set together.
  logicc.INITIAL_TEMPERATURE_UNIFORM.create(g.WATER_BODY_COUNT);
  logicc.INITIAL_TEMPERATURE_VERTICAL.create(g.WATER_BODY_COUNT);
  logicc.INITIAL_TEMPERATURE_LONGITUDINAL.create(g.WATER_BODY_COUNT);
  logicc.VERTICAL_PROFILE_NEEDED.create(g.WATER_BODY_COUNT);
  logicc.LONGITUDINAL_PROFILE_NEEDED.create(g.WATER_BODY_COUNT);
  logicc.SURFACE_LAYER_CHANGED.create(g.WATER_BODY_COUNT);
  // The output item is the first index and the water body the second, here and in the next table.
  logicc.DERIVED_OUTPUT_ON.create(g.DERIVED_CONSTITUENT_COUNT, g.WATER_BODY_COUNT);
  logicc.HYDRO_OUTPUT_WORD.create(g.HYDRO_OUTPUT_COUNT, g.WATER_BODY_COUNT);
  // The order turns round: the water body comes first and the group second. With 3 water bodies
  // and a group dimension of 2 the valid pairs run over 3 by 2.
  logicc.EPIPHYTON_GROUP_ACTIVE.create(g.WATER_BODY_COUNT, g.EPIPHYTON_GROUP_DIM);
  logicc.EPIPHYTON_OUTPUT_ON.create(g.WATER_BODY_COUNT, g.EPIPHYTON_GROUP_DIM);
  logicc.INITIAL_EPIPHYTON_UNIFORM.create(g.WATER_BODY_COUNT, g.EPIPHYTON_GROUP_DIM);
  logicc.INITIAL_EPIPHYTON_VERTICAL.create(g.WATER_BODY_COUNT, g.EPIPHYTON_GROUP_DIM);
  logicc.INITIAL_EPIPHYTON_LONGITUDINAL.create(g.WATER_BODY_COUNT, g.EPIPHYTON_GROUP_DIM);
  logicc.INFLOW_INTERPOLATION_ON.create(g.BRANCH_COUNT);
  logicc.DISTRIBUTED_TRIBUTARY_INTERPOLATION_ON.create(g.BRANCH_COUNT);
  logicc.HEAD_INTERPOLATION_ON.create(g.BRANCH_COUNT);
  // Structures are numbered within a branch, so both indexes are needed to find one.
  logicc.STRUCTURE_INTERPOLATION_ON.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
  // Sized by the plain withdrawal count, not the total count that sizes the withdrawal slots.
  logicc.WITHDRAWAL_INTERPOLATION_ON.create(g.WITHDRAWAL_COUNT);
  logicc.TRIBUTARY_INTERPOLATION_ON.create(g.TRIBUTARY_COUNT);
  logicc.SUSPENDED_SOLIDS_RESUSPENSION_ON.create(g.SUSPENDED_SOLIDS_COUNT);
  logicc.ALGAL_GROUP_ACTIVE.create(g.ALGAL_GROUP_COUNT);
  // The three CBOD flags share one count, so a group has an entry in each.
  logicc.CBOD_GROUP_ACTIVE.create(g.CBOD_GROUP_COUNT);
  logicc.CBOD_P_GROUP_ACTIVE.create(g.CBOD_GROUP_COUNT);
  logicc.CBOD_N_GROUP_ACTIVE.create(g.CBOD_GROUP_COUNT);
}

}  // namespace q5
