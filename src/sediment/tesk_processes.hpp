// The component's processes that the time step calls, each under the
// switches its caller tests (the operations do not test them again):
//
//   start-up, after the aeration set-up:
//     TESK_SEDIMENT_MODEL_INIT_ENTRY   active, present, bed model (#11)
//     TESKFFTLAYERCODE                 active, windows (#31)
//   every attempt of the hydrodynamic step:
//     TESK_PORE_WATER_RELEASE_ENTRY    after the sources and sinks; active, present, bed model
//     TESKBUBBLESTURBULENCE            per segment after its eddy viscosity (SEGMENT_INDEX, KT set);
//                                      active, present, diagenesis (#38), bubble mixing (#139)
//   the water-quality step, after the kinetic sources, before the transport:
//     TESK_BED_CONSOLIDATION_ENTRY     active, present, bed model
//     TESKSEDIMENTDIAGENESIS, TESKCALCULATERISEVELOCITY,
//     TESKBUBBLESRELEASETURBULENCE (with bubble mixing), TESKBUBBLESTRANSPORT,
//     TESKBUBBWATTRANSFER, TESKBUBBLESRELEASE    active, present, diagenesis
//     TESKFFTLAYERCODE                 active, windows
//   every accepted step, before the surface-layer adjustment:
//     TESK_BED_LAYER_UPDATE_ENTRY, TESKCOMPUTETURBIDITY   active, present, bed model
//
// The diagenesis (tesk_diagenesis.cpp), the bubbles (tesk_bubble_*.cpp), the
// bed model (tesk_bed_model.hpp), the windows (tesk_bottom_windows.cpp) and
// the turbidity (tesk_turbidity.cpp).
#pragma once

namespace q5 {

class Model;

void TESK_SEDIMENT_MODEL_INIT_ENTRY(Model& model);
void TESKFFTLAYERCODE(Model& model);
void TESK_PORE_WATER_RELEASE_ENTRY(Model& model);
void TESKBUBBLESTURBULENCE(Model& model);
void TESK_BED_CONSOLIDATION_ENTRY(Model& model);
void TESKSEDIMENTDIAGENESIS(Model& model);
void TESKCALCULATERISEVELOCITY(Model& model);
void TESKBUBBLESRELEASETURBULENCE(Model& model);
void TESKBUBBLESTRANSPORT(Model& model);
void TESKBUBBWATTRANSFER(Model& model);
void TESKBUBBLESRELEASE(Model& model);
void TESK_BED_LAYER_UPDATE_ENTRY(Model& model);
void TESKCOMPUTETURBIDITY(Model& model);

}  // namespace q5
