// SEDIMENT_DECAY_RATE_UPDATE: the first-order decay rate of each cell's
// organic sediment (SEDIMENT_CELL_DECAY_RATE, 1/s) as the mass-weighted mean
// of the rate of the sediment already there and the rates of what settles in
// during the step:
//   rate := (DLT x (sum of settling mass rate x its decay rate) + S x rate) / W,
//   W = S + DLT x (settling mass rate), rate := 0 when W <= 0.
// Settling algae and epiphyton bring the labile particulate rate, CBOD its
// per-cell decay rate (its mass scaled by the CBOD over the organic-matter
// oxygen ratio), labile and refractory particulate matter their own rates;
// rising groups bring nothing. S is FIRST_ORDER_SEDIMENT after this step's
// advance, so the step's settling is counted in S and again in the sum.
//
// Precondition: the sediment family has run for the branch in this step (it
// fills SEDIMENT_CONTACT_FACTOR). Every cell KT..KB of a segment with
// KB >= KT, the bottom cell included whatever the diagenesis option. Leaves
// SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT for an empty range).
#pragma once

namespace q5 {

class Model;

void SEDIMENT_DECAY_RATE_UPDATE(Model& model);

}  // namespace q5
