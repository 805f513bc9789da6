// The start-up refusal of water-quality parts that this build does not
// compute: a run that asks for one stops before its first step with a
// message naming the part, never running on without it.
#pragma once

#include <string>

namespace q5 {

class Model;

// The first part asked for and not built, as the message that names it; empty
// when the run needs none. Only runs with CONSTITUENTS_ON ask for any; it
// belongs after INIT has set the group switches.
std::string unbuilt_water_quality_part(const Model& model);

// Throws RunStop with that message when there is one.
void check_water_quality_parts_built(const Model& model);

}  // namespace q5
