// Constituent numbering and the counts derived from the group counts.
#pragma once

namespace q5 {
class Model;

// Lays out the fixed constituent numbers 1..CONSTITUENT_COUNT from the group
// counts of the dimension cards, creates the CBOD group tables when there are
// CBOD groups, derives the inflow and withdrawal slot totals and the
// at-least-one group extents, and reserves the derived-constituent slot of
// total dissolved gas (DERIVED_CONSTITUENT_COUNT 23 -> 24).
// Precondition: every count is zero or more (the card reader refuses others).
void lay_out_constituents(Model& model);

}  // namespace q5
