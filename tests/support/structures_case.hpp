// Test support: a generated case of two branches joined by every kind of
// structure, built from the example case (its meteorology, series and cards
// #1-#118, rewritten) and the control-file writer's cards #119-#237.
//
// One water body, 16 segments of 500 m, 15 layers of 1 m over a bed at
// 100 m: branch 1 over segments 2..7 takes the example's upstream inflow
// and has no outlet; branch 2 over segments 10..15 drains through one outlet
// at its dam. Every segment is 100 m wide in layers 2..14. Branch 1 starts at
// 112.2 m, branch 2 at 111.7 m. Water passes from branch 1 to branch 2
// laterally through a spillway (segment 5 to 11, crest 111.8 m), a gate
// (6 to 12, sill 108 m, opened 1 m), a pipe (7 to 13, inverts 106 and
// 105.5 m, 1 m wide, 200 m long) and a pump (4 to 11, 3 m3/s, on at 111 m,
// off at 110 m). Temperature only; days 121 to `end_day`.
//
// Variants: every structure may instead leave branch 1 at its end
// ("    DOWN", from segment 7) into the first segment of branch 2 (10);
// branch 2 may begin at an internal head at a segment of branch 1 in place of
// its (empty) inflow, or continue branch 1 end to end; and branch 1 may hold
// an internal weir over its lower layers.
#pragma once

#include <filesystem>

namespace q5::testing {

struct StructuresCase {
  double end_day = 123.0;
  double outlet_flow = 9.0;        // m3/s through the outlet of branch 2
  bool at_branch_end = false;      // every structure from segment 7 ("    DOWN") into segment 10
  int receiver_head_segment = 0;   // branch 2 begins at an internal head at this segment (0: an inflow)
  bool end_to_end = false;         // branch 2 continues branch 1 (heads at segments 10 and 7)
  int internal_weir_segment = 0;   // a weir from the bed at 100 m up to 108 m in this segment (0: none)
  // Water quality with one algal group (support/nutrient_constituents), no
  // evaporation, and the contours (with the "massbal.opt" rows) every
  // quarter day.
  bool nutrients = false;
};

// Writes every input file of the case into the current directory, from the
// example case in `example_dir`.
void write_structures_case(const std::filesystem::path& example_dir, const StructuresCase& c = {});

}  // namespace q5::testing
