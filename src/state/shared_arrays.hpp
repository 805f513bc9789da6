// Creation and release of the shared arrays of the model state.
//
// create_shared_arrays is the creation pass of the control-input reader: it
// runs after the dimension cards and the constituent layout, and creates every
// shared array of the records from the counts in GLOBAL, each exactly once,
// in one fixed sequence that ends with HABITAT and ICE_MELT_FLOW. A count below
// 1 gives an empty array that exists; no array receives a value (all elements
// start value-initialised: 0, false, blanks).
//
// A few arrays are not created here but by the steps that fill them, and are
// declared with those steps: the ancillary output arrays (when the ancillary
// control file exists), the pH-buffering arrays (when that file exists), the
// output unit tables of the time-series, withdrawal and outlet outputs, and
// the CBOD group tables of the constituent layout (only with CBOD groups), and
// the kinetic-flux cell arrays, which wait for the water-quality switch.
//
// release_shared_arrays releases every array of the records that exists and
// skips those that do not (a component's release operation may have released
// its own already, and a run may stop before the pass is complete).
#pragma once

namespace q5 {

class Model;

// Preconditions: the counts of GLOBAL are set (cards #2-#5 and the constituent
// layout) and no shared array exists yet. An array too large to address or
// exhausted memory ends the run with a message naming the counts.
void create_shared_arrays(Model& model);

// KINETIC_FLUX and KINETIC_FLUX_CELL_SUMS, with their 139 named flux views:
// (LAYER_COUNT, SEGMENT_COUNT, KINETIC_FLUX_COUNT) when CONSTITUENTS_ON, else
// (0, 0, KINETIC_FLUX_COUNT). Runs once, as soon as CONSTITUENTS_ON is set
// (the initial-value sources at the end of the control input). An array too
// large to address or exhausted memory ends the run with a message.
void create_kinetic_flux_arrays(Model& model);

void release_shared_arrays(Model& model);

}  // namespace q5
