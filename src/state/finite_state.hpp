// A check that the real arrays of the model state hold only finite numbers.
//
// A NaN or an infinity in the grid or the initial fields after the set-up
// spreads through every later step without a word; finding it where it first
// stands names the array and the element to look at.
#pragma once

#include <string>

namespace q5 {
class Model;

// The first element of a real array in the records' array lists that is NaN
// or infinite, as "NAME(k, i) = NaN"; empty when every element is finite.
// Arrays that are not created hold nothing and are passed over.
std::string first_non_finite_value(Model& model);

// In the debug configuration: a q5::ArrayError (a programming fault, ending
// the run as an internal error) naming that element, when there is one.
// Does nothing in the optimised build.
void check_finite_state(Model& model);

}  // namespace q5
