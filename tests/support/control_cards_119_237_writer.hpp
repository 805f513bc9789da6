// Test support: the control-file cards #119-#237 (water-quality switches, constituents, kinetic coefficients and file names).
#pragma once

namespace q5::testing {

// What the writer puts on these cards; the defaults give a valid file.
struct Cards119to237 {
};

}  // namespace q5::testing
