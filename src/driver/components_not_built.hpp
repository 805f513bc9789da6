// The components the control input can switch on that are not yet part of
// this program. A run that asks for one of them stops at start-up, naming
// every one it asks for, rather than run without it.
#pragma once

#include <string>
#include <vector>

namespace q5 {
class Model;

// The components switched on in the control input (after INIT has turned
// its words into flags) that the program cannot run, each with the card or
// file that switches it on; empty when the run needs none of them.
std::vector<std::string> requested_components_not_built(const Model& model);

// Ends the start-up with the immediate stop of an incomplete build when the
// list above is not empty.
void refuse_components_not_built(const Model& model);

}  // namespace q5
