// The steps of the creation pass, one per group of shared arrays, in the order
// in which create_shared_arrays calls them.
#pragma once

namespace q5 {

class Model;

// Water-quality rates, limitation factors, fluxes, turbulence and the segment and layer
// work arrays.
void create_water_quality_arrays(Model& model);
// Per-water-body options and physical parameters.
void create_water_body_option_arrays(Model& model);
// Per-water-body output schedules, file units and names, meteorology and balances.
void create_water_body_schedule_arrays(Model& model);
// Water-quality coefficients per water body and per group.
void create_kinetic_coefficient_arrays(Model& model);
// Branch inflows, branch heat budget, structure words and pipe-solver state.
void create_branch_inflow_arrays(Model& model);
// Constituent tables, output selections and output row texts.
void create_constituent_table_arrays(Model& model);
// Branch, water-body, segment, layer and inflow-slot arrays.
void create_branch_segment_arrays(Model& model);
// Algal and epiphyton group parameters.
void create_algal_epiphyton_group_arrays(Model& model);
// Output descriptions, constituent lists, schedules and structure input tables.
void create_output_description_arrays(Model& model);
// Cell arrays of geometry, hydrodynamics and concentrations.
void create_cell_arrays(Model& model);
// Switches, interpolation flags and initial-value flags.
void create_switch_arrays(Model& model);
// Internal weirs, spillways, gates, pipes, pumps, withdrawal and inflow slots.
void create_structure_slot_arrays(Model& model);
// Macrophyte groups, macrophyte columns and porosity.
void create_macrophyte_arrays(Model& model);
// Shading, vertical grid weights, zooplankton, organic matter and sediment, then the
// habitat and ice-melt arrays that close the pass.
void create_shading_zooplankton_sediment_arrays(Model& model);

}  // namespace q5
