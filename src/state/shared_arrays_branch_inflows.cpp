// Creation of the shared arrays of branch inflows, branch heat budget, structure words
// and pipe-solver state.
//
// One straight sequence in table order: each extent is a dimension count (or a
// derived count) of GLOBAL, a count below 1 gives an empty array, and no array
// receives a value here (every element starts value-initialised).
#include "state/model.hpp"
#include "state/shared_arrays_steps.hpp"

namespace q5 {

// Sizes arrays of four records, one extent after another: branches, tributaries, withdrawals,
// gates, spillways, pipes, pumps. Nothing is caught here: a failed creation passes up to
// create_shared_arrays, which stops the run and adds the counts. An array added here must also be
// listed in its record's for_each_array, or release_shared_arrays will not reach it.
void create_branch_inflow_arrays(Model& model) {
  const GLOBAL& g = model.global;
  auto& tvdc = model.tvdc;
  auto& structures = model.structures;
  auto& geomc = model.geomc;
  auto& surfhe = model.surfhe;

  tvdc.INFLOW_INTERPOLATION_WORD.create(g.BRANCH_COUNT);
  tvdc.DISTRIBUTED_TRIBUTARY_INTERPOLATION_WORD.create(g.BRANCH_COUNT);
  tvdc.HEAD_INTERPOLATION_WORD.create(g.BRANCH_COUNT);
  structures.BRANCH_OUTLET_COUNT.create(g.BRANCH_COUNT);
  structures.DYNAMIC_STRUCTURE_ELEVATION_OPTION.create(g.BRANCH_COUNT);
  tvdc.DISTRIBUTED_TRIBUTARY_WORD.create(g.BRANCH_COUNT);
  geomc.RECEIVING_BRANCH.create(g.BRANCH_COUNT);
  geomc.UPSTREAM_HEAD_BRANCH.create(g.BRANCH_COUNT);
  geomc.DOWNSTREAM_HEAD_BRANCH.create(g.BRANCH_COUNT);
  geomc.UPSTREAM_HEAD_WATER_BODY.create(g.BRANCH_COUNT);
  geomc.DOWNSTREAM_HEAD_WATER_BODY.create(g.BRANCH_COUNT);
  structures.BRANCH_OUTLET_COUNT_THIS_STEP.create(g.BRANCH_COUNT);
  structures.BRANCH_INFLOW_TOP_LAYER.create(g.BRANCH_COUNT);
  structures.BRANCH_INFLOW_BOTTOM_LAYER.create(g.BRANCH_COUNT);
  tvdc.INFLOW_CONSTITUENT_COUNT.create(g.BRANCH_COUNT);
  tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT.create(g.BRANCH_COUNT);
  tvdc.PRECIPITATION_CONSTITUENT_COUNT.create(g.BRANCH_COUNT);
  tvdc.INFLOW_TIC_FROM_PH.create(g.BRANCH_COUNT);
  tvdc.DISTRIBUTED_TRIBUTARY_TIC_FROM_PH.create(g.BRANCH_COUNT);
  tvdc.PRECIPITATION_TIC_FROM_PH.create(g.BRANCH_COUNT);
  tvdc.QIN.create(g.BRANCH_COUNT);
  tvdc.INFLOW_FILE_FLOW.create(g.BRANCH_COUNT);
  tvdc.INTERNAL_INFLOW.create(g.BRANCH_COUNT);
  tvdc.TIN.create(g.BRANCH_COUNT);
  tvdc.INFLOW_FILE_TEMPERATURE.create(g.BRANCH_COUNT);
  tvdc.INTERNAL_INFLOW_TEMPERATURE.create(g.BRANCH_COUNT);
  tvdc.QDTR.create(g.BRANCH_COUNT);
  tvdc.TDTR.create(g.BRANCH_COUNT);
  tvdc.PR.create(g.BRANCH_COUNT);
  tvdc.PRECIPITATION_TEMPERATURE.create(g.BRANCH_COUNT);
  tvdc.BRANCH_PRECIPITATION_FLOW.create(g.BRANCH_COUNT);
  tvdc.EV.create(g.BRANCH_COUNT);
  structures.OUTFLOW_TEMPERATURE.create(g.BRANCH_COUNT);
  structures.BRANCH_TOTAL_OUTFLOW.create(g.BRANCH_COUNT);
  surfhe.SURFACE_HEAT.create(g.BRANCH_COUNT);
  surfhe.SEDIMENT_HEAT.create(g.BRANCH_COUNT);
  surfhe.ICE_HEAT.create(g.BRANCH_COUNT);
  surfhe.ESBR.create(g.BRANCH_COUNT);
  surfhe.ETBR.create(g.BRANCH_COUNT);
  surfhe.BRANCH_HEAT_CONTENT_SUM.create(g.BRANCH_COUNT);
  // Constituent is the first index and branch the second: with 20 constituents and 5 branches each
  // array holds 100 elements. If either count is below 1 the array exists but is empty.
  tvdc.INFLOW_FILE_CONCENTRATION.create(g.CONSTITUENT_COUNT, g.BRANCH_COUNT);
  tvdc.INTERNAL_INFLOW_CONCENTRATION.create(g.CONSTITUENT_COUNT, g.BRANCH_COUNT);
  // Sized by TRIBUTARY_COUNT, not by the TRIBUTARY_TOTAL_COUNT that count_summary prints; a
  // failure here shows its extent only through the array's own message.
  structures.TRIBUTARY_INTERPOLATION_WORD.create(g.TRIBUTARY_COUNT);
  structures.TRIBUTARY_CONSTITUENT_COUNT.create(g.TRIBUTARY_COUNT);
  structures.TRIBUTARY_TIC_FROM_PH.create(g.TRIBUTARY_COUNT);
  structures.WITHDRAWAL_INTERPOLATION_WORD.create(g.WITHDRAWAL_COUNT);
  // With GATE_COUNT = 0 these gate arrays still exist, without elements, so release_shared_arrays
  // finds them created and releases them like the others.
  structures.GATE_POSITION_WORD.create(g.GATE_COUNT);
  structures.GATE_SCHEDULE_TYPE.create(g.GATE_COUNT);
  structures.GATE_INTERPOLATION_WORD.create(g.GATE_COUNT);
  structures.GATE_INTERPOLATION_ON.create(g.GATE_COUNT);
  structures.GATE_OPENING_LAST_RECORD.create(g.GATE_COUNT);
  structures.GATE_CREST_LAST_RECORD.create(g.GATE_COUNT);
  structures.SPILLWAY_POSITION_WORD.create(g.SPILLWAY_COUNT);
  structures.PIPE_POSITION_WORD.create(g.PIPE_COUNT);
  structures.PIPE_DYNAMIC_OPTION.create(g.PIPE_COUNT);
  structures.PIPE_DISCHARGE_PREVIOUS.create(g.PIPE_COUNT);
  structures.PIPE_SOLVER_TIME_STEP.create(g.PIPE_COUNT);
  // The SAVED_ arrays repeat the extents of their namesakes, pipe for pipe; a change of shape on
  // one side has to be made on the other too.
  structures.SAVED_PIPE_DISCHARGE_PREVIOUS.create(g.PIPE_COUNT);
  structures.SAVED_PIPE_SOLVER_TIME_STEP.create(g.PIPE_COUNT);
  // The node is the first index and the pipe the second. PIPE_NODE_DIM is not read from g, so
  // every pipe gets the same number of node slots: 3 pipes give 3 * PIPE_NODE_DIM elements in each
  // of these arrays.
  structures.PIPE_NODE_ELEVATION.create(PIPE_NODE_DIM, g.PIPE_COUNT);
  structures.PIPE_NODE_VELOCITY.create(PIPE_NODE_DIM, g.PIPE_COUNT);
  structures.PIPE_NODE_ELEVATION_START.create(PIPE_NODE_DIM, g.PIPE_COUNT);
  structures.PIPE_NODE_VELOCITY_START.create(PIPE_NODE_DIM, g.PIPE_COUNT);
  structures.SAVED_PIPE_NODE_ELEVATION.create(PIPE_NODE_DIM, g.PIPE_COUNT);
  structures.SAVED_PIPE_NODE_VELOCITY.create(PIPE_NODE_DIM, g.PIPE_COUNT);
  structures.SAVED_PIPE_NODE_ELEVATION_START.create(PIPE_NODE_DIM, g.PIPE_COUNT);
  structures.SAVED_PIPE_NODE_VELOCITY_START.create(PIPE_NODE_DIM, g.PIPE_COUNT);
  // Last extent of this step; create_shared_arrays goes on with the constituent tables.
  structures.PUMP_POSITION_WORD.create(g.PUMP_COUNT);
  structures.PUMP_DYNAMIC_OPTION.create(g.PUMP_COUNT);
}

}  // namespace q5
