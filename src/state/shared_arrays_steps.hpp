// The steps of the creation pass, one per group of shared arrays, in the order
// in which create_shared_arrays calls them.
#pragma once

namespace q5 {

class Model;

void create_water_quality_arrays(Model& model);  // water-quality rates
void create_water_body_option_arrays(Model& model);  // per-water-body options and physical parameters
void create_water_body_schedule_arrays(Model& model);  // per-water-body output schedules
void create_kinetic_coefficient_arrays(Model& model);  // water-quality coefficients per water body and per group
void create_branch_inflow_arrays(Model& model);  // branch inflows
void create_constituent_table_arrays(Model& model);  // constituent tables, output selections and output row texts
void create_branch_segment_arrays(Model& model);  // branch, water-body, segment, layer and inflow-slot arrays
void create_algal_epiphyton_group_arrays(Model& model);  // algal and epiphyton group parameters
void create_output_description_arrays(Model& model);  // output descriptions
void create_cell_arrays(Model& model);  // cell arrays of geometry, hydrodynamics and concentrations
void create_switch_arrays(Model& model);  // switches, interpolation flags and initial-value flags
void create_structure_slot_arrays(Model& model);  // internal weirs
void create_macrophyte_arrays(Model& model);  // macrophyte groups, macrophyte columns and porosity
void create_shading_zooplankton_sediment_arrays(Model& model);  // shading

}  // namespace q5
