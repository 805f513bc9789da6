// FISHHABITAT: how much of the modelled water suits each fish species of
// "q5_habitat.npt". A cell is habitat of a species when its temperature lies
// above the species' minimum and at or below its maximum and, with dissolved
// oxygen simulated, its oxygen is at least the species' minimum. At every
// periodic call (the time-series output schedule) the habitat volumes and
// their shares of the water volume are written for the whole model, each
// water body and each branch, and every cell of HABITAT is marked with the
// first species it suits (100.0: none, or not counted). With oxygen
// simulated, volume-weighted water-quality means at the chosen segments and
// the first-order sediment of every segment are written as well.
//
// Counted cells: for each water body, layers KT (its surface layer) to KB of
// the segments CUS..DS of each of its branches.
#pragma once

#include "core/array.hpp"

namespace q5 {
class Model;

inline constexpr Int HABITAT_FINAL_CALL = 3;  // OUTPUT_CALL_STATE of the end of the run

// `state` is the driver's OUTPUT_CALL_STATE. The final call (3) closes the
// files and releases the arrays, and does nothing when no call set the
// component up. Any other state is a periodic call: the first one of the run,
// fresh or restarted, reads "q5_habitat.npt" and creates and heads the files
// (a restarted run reopens them and cuts them back to JDAY); every periodic
// call then computes and writes one record to each file.
void FISHHABITAT(Model& model, Int state);

// The parts of a call, for the tests.
void read_habitat_description(Model& model);  // "q5_habitat.npt", creating the arrays
void habitat_volumes(Model& model);           // reset, habitat test, fractions
void habitat_water_quality_means(Model& model);
void segment_sediment_content(Model& model);
void release_habitat_arrays(Model& model);
// The water body whose segment range US(first branch)..DS(last branch) holds
// segment i, the first from 1 upward; 0 when none does.
Int habitat_water_body_of_segment(const Model& model, Int i);

}  // namespace q5
