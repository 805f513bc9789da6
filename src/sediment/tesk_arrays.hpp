// Creation and release of the component's arrays beyond its input lists:
// the bed-model state (after record #28), the window state (after record
// #32) and the diagenesis, gas, bubble and organic-group state (after the
// last record, only for an active component). All start at zero except the
// bed thickness and porosity, which start at their input values.
#pragma once

namespace q5 {

class Model;

// Per segment the bed state, SEDIMENT_LAYER_THICKNESS := #19 and
// BED_POROSITY := #20; FFT_COLUMN_WORK (SEGMENT_COUNT, LAYER_COUNT);
// BRANCH_PORE_WATER_VOLUME (BRANCH_COUNT); the saved copies of the release
// state (per segment, and per branch for the released volume).
void create_bed_model_state(Model& model);

// FFT_SAVED_BOTTOM_CONCENTRATION per segment.
void create_window_state(Model& model);

// DIAGENESIS_STATE (SEGMENT_COUNT, 47), the region maps, the gas and bubble
// arrays (BUBBLE_GROUP_COUNT slots per segment), the organic-group arrays
// (ORGANIC_GROUP_COUNT) and SAVED_HEAT_SOURCE_SINK (LAYER_COUNT, SEGMENT_COUNT).
void create_diagenesis_state(Model& model);

// Releases every array of the component that exists; one never created
// (the reading stopped at record #38) is passed over.
void DEALLOCATE_TESK(Model& model);

}  // namespace q5
