// Kinetics of CBOD group jc and of its phosphorus and nitrogen parts, g/m3/s
// in every active cell of the current branch: first-order decay at the
// group's cell rate CBOD_DECAY_RATE (from KINETIC_RATES) plus net settling
// at CBOD_SETTLING_VELOCITY(jc), in through the cell's top width from the
// cell above (nothing through the water surface) and out through the same
// width, so that the parts travel with their CBOD. The net settling of each
// cell is summed over the groups into slot 110 (CBOD), 119 (P) or 120 (N);
// CBOD_KINETICS sums the decay into slot 54 as well. The first call of a
// member for the branch in an update, the one for the lowest group the
// water-quality step computes for it, clears its slots over every layer of
// the branch's segments. The segment loop runs in SEGMENT_INDEX.
#pragma once

namespace q5 {

class Model;

void CBOD_KINETICS(Model& model, int jc);
void CBOD_P_KINETICS(Model& model, int jc);
void CBOD_N_KINETICS(Model& model, int jc);

}  // namespace q5
