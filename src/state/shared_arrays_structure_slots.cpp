// Creation of the shared arrays of internal weirs, spillways, gates, pipes, pumps,
// withdrawal and inflow slots.
//
// One straight sequence in table order: each extent is a dimension count (or a
// derived count) of GLOBAL, a count below 1 gives an empty array, and no array
// receives a value here (every element starts value-initialised).
#include "state/model.hpp"
#include "state/shared_arrays_steps.hpp"

namespace q5 {

// Sizes the tables of the hydraulic structures, kind by kind, and then the withdrawal and
// tributary slots. Each kind is a set of parallel arrays with one shared extent, so a structure's
// number picks out its data in every array of its kind. Placement, layer and link arrays repeat
// from kind to kind, but the sets are not identical. Slot arrays use the total counts, whereas the
// tributary file names use the plain tributary count. The counts in model.global must be settled
// before the call.
void create_structure_slot_arrays(Model& model) {
  const GLOBAL& g = model.global;
  auto& structures = model.structures;
  auto& tdgas = model.tdgas;
  auto& namesc = model.namesc;

  // The weir arrays are parallel: index i refers to the same weir in each. A new per-weir array
  // needs the same extent.
  structures.INTERNAL_WEIR_SEGMENT.create(g.INTERNAL_WEIR_COUNT);
  structures.INTERNAL_WEIR_TOP_INPUT.create(g.INTERNAL_WEIR_COUNT);
  structures.INTERNAL_WEIR_BOTTOM_INPUT.create(g.INTERNAL_WEIR_COUNT);
  structures.INTERNAL_WEIR_TOP_LAYER.create(g.INTERNAL_WEIR_COUNT);
  structures.INTERNAL_WEIR_BOTTOM_LAYER.create(g.INTERNAL_WEIR_COUNT);
  // This one is indexed by layer and segment instead of weir number, so a cell can be looked up
  // without searching the weir list. Its size does not depend on the number of weirs: it has full
  // extents even when there are none.
  structures.INTERNAL_WEIR_CELL.create(g.LAYER_COUNT, g.SEGMENT_COUNT);
  // Start of the spillway set. The upstream and downstream segments are kept apart, and the
  // placement, layer, branch and water-body arrays below follow the same split.
  structures.SPILLWAY_UPSTREAM_SEGMENT.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_DOWNSTREAM_SEGMENT.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_CREST_ELEVATION.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_FREE_FLOW_COEFFICIENT.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_FREE_FLOW_EXPONENT.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_SUBMERGED_FLOW_COEFFICIENT.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_SUBMERGED_FLOW_EXPONENT.create(g.SPILLWAY_COUNT);
  // The upstream side has a placement, a top and bottom elevation and a top and bottom layer; the
  // same five arrays follow for the downstream side. Elevations and layers are separate arrays, so
  // setting one does not update the other.
  structures.SPILLWAY_UPSTREAM_INFLOW_PLACEMENT.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_UPSTREAM_INFLOW_TOP_ELEVATION.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_UPSTREAM_INFLOW_BOTTOM_ELEVATION.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_UPSTREAM_TOP_LAYER.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_UPSTREAM_BOTTOM_LAYER.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_DOWNSTREAM_INFLOW_PLACEMENT.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_DOWNSTREAM_INFLOW_TOP_ELEVATION.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_DOWNSTREAM_TOP_LAYER.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_DOWNSTREAM_BOTTOM_LAYER.create(g.SPILLWAY_COUNT);
  // The gas arrays live in a different store but keep the spillway count, so the same spillway
  // number is valid in both. In this step only spillways and gates receive such arrays, not pipes
  // or pumps.
  tdgas.SPILLWAY_GAS_TRANSFER.create(g.SPILLWAY_COUNT);
  tdgas.SPILLWAY_GAS_EQUATION.create(g.SPILLWAY_COUNT);
  tdgas.SPILLWAY_GAS_COEFFICIENT_A.create(g.SPILLWAY_COUNT);
  tdgas.SPILLWAY_GAS_COEFFICIENT_B.create(g.SPILLWAY_COUNT);
  tdgas.SPILLWAY_GAS_COEFFICIENT_C.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_UPSTREAM_BRANCH.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_DOWNSTREAM_BRANCH.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_UPSTREAM_WATER_BODY.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_DOWNSTREAM_WATER_BODY.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_LATERAL.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_DISCHARGE.create(g.SPILLWAY_COUNT);
  // The gate set repeats the spillway layout under its own count, so gate 1 and spillway 1 are
  // unrelated entries.
  structures.GATE_UPSTREAM_SEGMENT.create(g.GATE_COUNT);
  structures.GATE_DOWNSTREAM_SEGMENT.create(g.GATE_COUNT);
  structures.GATE_CREST_ELEVATION.create(g.GATE_COUNT);
  structures.GATE_FREE_FLOW_COEFFICIENT.create(g.GATE_COUNT);
  // Gates have separate exponents for head and for opening, both in free and in submerged flow,
  // where a spillway has one exponent for each flow state.
  structures.GATE_FREE_FLOW_HEAD_EXPONENT.create(g.GATE_COUNT);
  structures.GATE_FREE_FLOW_OPENING_EXPONENT.create(g.GATE_COUNT);
  structures.GATE_SUBMERGED_FLOW_COEFFICIENT.create(g.GATE_COUNT);
  structures.GATE_SUBMERGED_FLOW_HEAD_EXPONENT.create(g.GATE_COUNT);
  structures.GATE_SUBMERGED_FLOW_OPENING_EXPONENT.create(g.GATE_COUNT);
  // A second group of coefficients and exponents for weir flow, kept beside the opening-based ones
  // so that a gate can hold both sets at once.
  structures.GATE_WEIR_FREE_FLOW_COEFFICIENT.create(g.GATE_COUNT);
  structures.GATE_WEIR_FREE_FLOW_EXPONENT.create(g.GATE_COUNT);
  structures.GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT.create(g.GATE_COUNT);
  structures.GATE_WEIR_SUBMERGED_FLOW_EXPONENT.create(g.GATE_COUNT);
  structures.GATE_UPSTREAM_INFLOW_PLACEMENT.create(g.GATE_COUNT);
  structures.GATE_UPSTREAM_INFLOW_TOP_ELEVATION.create(g.GATE_COUNT);
  structures.GATE_UPSTREAM_INFLOW_BOTTOM_ELEVATION.create(g.GATE_COUNT);
  structures.GATE_UPSTREAM_TOP_LAYER.create(g.GATE_COUNT);
  structures.GATE_UPSTREAM_BOTTOM_LAYER.create(g.GATE_COUNT);
  structures.GATE_DOWNSTREAM_INFLOW_PLACEMENT.create(g.GATE_COUNT);
  structures.GATE_DOWNSTREAM_INFLOW_TOP_ELEVATION.create(g.GATE_COUNT);
  structures.GATE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION.create(g.GATE_COUNT);
  structures.GATE_DOWNSTREAM_TOP_LAYER.create(g.GATE_COUNT);
  structures.GATE_DOWNSTREAM_BOTTOM_LAYER.create(g.GATE_COUNT);
  tdgas.GATE_GAS_TRANSFER.create(g.GATE_COUNT);
  tdgas.GATE_GAS_EQUATION.create(g.GATE_COUNT);
  tdgas.GATE_GAS_COEFFICIENT_A.create(g.GATE_COUNT);
  tdgas.GATE_GAS_COEFFICIENT_B.create(g.GATE_COUNT);
  tdgas.GATE_GAS_COEFFICIENT_C.create(g.GATE_COUNT);
  structures.GATE_UPSTREAM_BRANCH.create(g.GATE_COUNT);
  structures.GATE_DOWNSTREAM_BRANCH.create(g.GATE_COUNT);
  structures.GATE_UPSTREAM_WATER_BODY.create(g.GATE_COUNT);
  structures.GATE_DOWNSTREAM_WATER_BODY.create(g.GATE_COUNT);
  structures.GATE_LATERAL.create(g.GATE_COUNT);
  // Opening, second elevation and discharge are held per gate in addition to the fixed parameters
  // above, and share their index.
  structures.GATE_OPENING.create(g.GATE_COUNT);
  structures.GATE_SECOND_ELEVATION.create(g.GATE_COUNT);
  structures.GATE_DISCHARGE.create(g.GATE_COUNT);
  // Pipes have an invert at each end in place of a single crest elevation, together with diameter,
  // length, roughness and minor loss.
  structures.PIPE_UPSTREAM_SEGMENT.create(g.PIPE_COUNT);
  structures.PIPE_DOWNSTREAM_SEGMENT.create(g.PIPE_COUNT);
  structures.PIPE_UPSTREAM_INVERT.create(g.PIPE_COUNT);
  structures.PIPE_DOWNSTREAM_INVERT.create(g.PIPE_COUNT);
  structures.PIPE_DIAMETER.create(g.PIPE_COUNT);
  structures.PIPE_LENGTH.create(g.PIPE_COUNT);
  structures.PIPE_ROUGHNESS.create(g.PIPE_COUNT);
  structures.PIPE_MINOR_LOSS.create(g.PIPE_COUNT);
  structures.PIPE_UPSTREAM_INFLOW_PLACEMENT.create(g.PIPE_COUNT);
  structures.PIPE_UPSTREAM_INFLOW_TOP_ELEVATION.create(g.PIPE_COUNT);
  structures.PIPE_UPSTREAM_INFLOW_BOTTOM_ELEVATION.create(g.PIPE_COUNT);
  structures.PIPE_UPSTREAM_TOP_LAYER.create(g.PIPE_COUNT);
  structures.PIPE_UPSTREAM_BOTTOM_LAYER.create(g.PIPE_COUNT);
  structures.PIPE_DOWNSTREAM_INFLOW_PLACEMENT.create(g.PIPE_COUNT);
  structures.PIPE_DOWNSTREAM_INFLOW_TOP_ELEVATION.create(g.PIPE_COUNT);
  structures.PIPE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION.create(g.PIPE_COUNT);
  structures.PIPE_DOWNSTREAM_TOP_LAYER.create(g.PIPE_COUNT);
  structures.PIPE_DOWNSTREAM_BOTTOM_LAYER.create(g.PIPE_COUNT);
  structures.PIPE_UPSTREAM_BRANCH.create(g.PIPE_COUNT);
  structures.PIPE_DOWNSTREAM_BRANCH.create(g.PIPE_COUNT);
  structures.PIPE_UPSTREAM_WATER_BODY.create(g.PIPE_COUNT);
  structures.PIPE_DOWNSTREAM_WATER_BODY.create(g.PIPE_COUNT);
  structures.PIPE_LATERAL.create(g.PIPE_COUNT);
  structures.PIPE_FLOW_FACTOR.create(g.PIPE_COUNT);
  structures.PIPE_DISCHARGE.create(g.PIPE_COUNT);
  // The pump set departs from the pattern of the other structures: it carries a day range and a
  // pair of on and off elevations, and it has only one set of placement arrays.
  structures.PUMP_UPSTREAM_SEGMENT.create(g.PUMP_COUNT);
  structures.PUMP_DOWNSTREAM_SEGMENT.create(g.PUMP_COUNT);
  structures.PUMP_ELEVATION.create(g.PUMP_COUNT);
  structures.PUMP_START_DAY.create(g.PUMP_COUNT);
  structures.PUMP_END_DAY.create(g.PUMP_COUNT);
  structures.PUMP_ON_ELEVATION.create(g.PUMP_COUNT);
  structures.PUMP_OFF_ELEVATION.create(g.PUMP_COUNT);
  structures.PUMP_DISCHARGE.create(g.PUMP_COUNT);
  // One placement, one elevation pair and one layer pair per pump, without an upstream and
  // downstream version; code shared with the other kinds must allow for this.
  structures.PUMP_INFLOW_PLACEMENT.create(g.PUMP_COUNT);
  structures.PUMP_INFLOW_TOP_ELEVATION.create(g.PUMP_COUNT);
  structures.PUMP_INFLOW_BOTTOM_ELEVATION.create(g.PUMP_COUNT);
  structures.PUMP_TOP_LAYER.create(g.PUMP_COUNT);
  structures.PUMP_BOTTOM_LAYER.create(g.PUMP_COUNT);
  structures.PUMP_UPSTREAM_BRANCH.create(g.PUMP_COUNT);
  structures.PUMP_DOWNSTREAM_BRANCH.create(g.PUMP_COUNT);
  structures.PUMP_UPSTREAM_WATER_BODY.create(g.PUMP_COUNT);
  structures.PUMP_DOWNSTREAM_WATER_BODY.create(g.PUMP_COUNT);
  structures.PUMP_LATERAL.create(g.PUMP_COUNT);
  // A running state separate from the on and off elevations allows a pump to keep its state while
  // the water level lies between the two.
  structures.PUMP_RUNNING.create(g.PUMP_COUNT);
  // The links from structures to withdrawal slots and branch outlets are sized by the count of
  // each structure kind, not by the number of slots. The index is the structure; the slot arrays
  // themselves follow below.
  structures.SPILLWAY_WITHDRAWAL_SLOT.create(g.SPILLWAY_COUNT);
  structures.SPILLWAY_BRANCH_OUTLET.create(g.SPILLWAY_COUNT);
  structures.PUMP_WITHDRAWAL_SLOT.create(g.PUMP_COUNT);
  structures.PUMP_BRANCH_OUTLET.create(g.PUMP_COUNT);
  structures.PIPE_WITHDRAWAL_SLOT.create(g.PIPE_COUNT);
  structures.PIPE_BRANCH_OUTLET.create(g.PIPE_COUNT);
  structures.GATE_WITHDRAWAL_SLOT.create(g.GATE_COUNT);
  structures.GATE_BRANCH_OUTLET.create(g.GATE_COUNT);
  // Slots take the total withdrawal count. An array sized by WITHDRAWAL_COUNT must not be indexed
  // by a slot number unless that number is within the smaller extent.
  structures.WITHDRAWAL_SEGMENT.create(g.WITHDRAWAL_TOTAL_COUNT);
  structures.WITHDRAWAL_ELEVATION.create(g.WITHDRAWAL_TOTAL_COUNT);
  structures.WITHDRAWAL_TOP_LAYER.create(g.WITHDRAWAL_TOTAL_COUNT);
  structures.WITHDRAWAL_BOTTOM_LAYER.create(g.WITHDRAWAL_TOTAL_COUNT);
  structures.WITHDRAWAL_BRANCH.create(g.WITHDRAWAL_TOTAL_COUNT);
  structures.QWD.create(g.WITHDRAWAL_TOTAL_COUNT);
  structures.WITHDRAWAL_ZONE_TOP.create(g.WITHDRAWAL_TOTAL_COUNT);
  structures.WITHDRAWAL_ZONE_BOTTOM.create(g.WITHDRAWAL_TOTAL_COUNT);
  // Layer first, then slot: 30 layers and 5 slots give 150 elements, one per layer for each slot.
  structures.QSW.create(g.LAYER_COUNT, g.WITHDRAWAL_TOTAL_COUNT);
  // Inflow slots follow the same scheme with the total tributary count.
  structures.ITR.create(g.TRIBUTARY_TOTAL_COUNT);
  structures.TRIBUTARY_PLACEMENT_WORD.create(g.TRIBUTARY_TOTAL_COUNT);
  structures.TRIBUTARY_TOP_ELEVATION.create(g.TRIBUTARY_TOTAL_COUNT);
  structures.TRIBUTARY_BOTTOM_ELEVATION.create(g.TRIBUTARY_TOTAL_COUNT);
  structures.TRIBUTARY_BRANCH.create(g.TRIBUTARY_TOTAL_COUNT);
  structures.QTR.create(g.TRIBUTARY_TOTAL_COUNT);
  structures.TTR.create(g.TRIBUTARY_TOTAL_COUNT);
  structures.TRIBUTARY_TOP_LAYER.create(g.TRIBUTARY_TOTAL_COUNT);
  structures.TRIBUTARY_BOTTOM_LAYER.create(g.TRIBUTARY_TOTAL_COUNT);
  // The layer is the first index and the inflow slot the second, as in QSW, so each slot has its
  // own column of fractions over the layers.
  structures.TRIBUTARY_LAYER_FRACTION.create(g.LAYER_COUNT, g.TRIBUTARY_TOTAL_COUNT);
  // Here the constituent comes first: 20 constituents and 6 inflow slots give 120 elements.
  structures.CTR.create(g.CONSTITUENT_COUNT, g.TRIBUTARY_TOTAL_COUNT);
  // File names use the plain tributary count, not the total used by the slot arrays. Where the
  // total is larger, the slots beyond the plain count have no entry here, so a loop over all slots
  // must not read these names.
  namesc.TRIBUTARY_FILE_NAME.create(g.TRIBUTARY_COUNT);
  namesc.TRIBUTARY_TEMPERATURE_FILE_NAME.create(g.TRIBUTARY_COUNT);
  namesc.TRIBUTARY_CONCENTRATION_FILE_NAME.create(g.TRIBUTARY_COUNT);
}

}  // namespace q5
