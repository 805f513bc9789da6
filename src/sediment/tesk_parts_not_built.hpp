// The start-up refusal of the component's processes not yet built: an
// active component (records #1 and #38 true) stops before the first step,
// naming every process it would run, rather than run on without it.
#pragma once

#include <string>
#include <vector>

namespace q5 {

class Model;

// The processes an active component would run and this build cannot, each
// with the record that switches it on: with water quality on, the
// diagenesis' pore-water pH (#22), organic groups (#57) and resuspension
// (#162). Empty for an absent or inactive component.
std::vector<std::string> tesk_parts_not_built(const Model& model);

}  // namespace q5
