// Spreading a blending group's class shares over the outlets of each class.
//
// Every outlet of a class first gets its minimum share; the rest of the
// class share goes evenly to all of them (the first class always; the
// second when the group splits evenly or has one outlet) or whole to the
// chosen outlet of the second class. No outlet passes its cap: what a cap
// cuts off is handed on evenly to the outlets with room left, pass after
// pass (at most one pass per outlet), until no more than 1e-5 is left;
// whatever is then still left is not released. The shares are fractions of
// the group's release, written into STRUCTURE_FLOW_FRACTION (column
// `branch`) or WITHDRAWAL_FLOW_FRACTION by the group's kind.
//
// The chosen position `c` counts in the second class's list; 0 stands for
// 1 and is stored back as 1. A position outside the class is a fault of the
// caller (std::logic_error).
#pragma once

#include "core/array.hpp"

namespace q5 {

struct SELECTIVE1MERO;

// The second class.
void SPREAD_RELEASE_OVER_OUTLETS(SELECTIVE1MERO& s, Int k, Int branch, Int& c);
// The first class by the even rule, then the second class as above.
void SPREAD_RELEASE_OVER_OUTLETS_EVENLY(SELECTIVE1MERO& s, Int k, Int branch, Int& c);

}  // namespace q5
