// Test support: the control-file cards #6-#118 (run time, water bodies, branches, structures, withdrawals, tributaries and output control).
#pragma once

namespace q5::testing {

// What the writer puts on these cards; the defaults give a valid file.
struct Cards6to118 {
};

}  // namespace q5::testing
