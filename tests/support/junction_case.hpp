// Test support: a generated case of a tributary joining a main branch,
// built from the example case (its meteorology, series and cards #1-#118,
// rewritten) and the control-file writer's cards #119-#237.
//
// One water body, 16 segments of 500 m, 15 layers of 1 m over a bed at
// 100 m, every segment 100 m wide in layers 2..14, the surface at 112.2 m.
// Branch 1 over segments 2..7 takes an upstream inflow and drains through the
// example's dam outlet; branch 2 over segments 10..15 takes an upstream
// inflow and ends in segment 5 of branch 1, joining it from the left (every
// segment points the same way). No wind; temperature only; days 121 to `end_day`.
#pragma once

#include <filesystem>

namespace q5::testing {

struct JunctionCase {
  double end_day = 124.0;
  double main_inflow = 10.0, tributary_inflow = 20.0;  // m3/s
};

// Writes every input file of the case into the current directory, from the
// example case in `example_dir`.
void write_junction_case(const std::filesystem::path& example_dir, const JunctionCase& c = {});

}  // namespace q5::testing
