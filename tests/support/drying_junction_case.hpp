// Test support: a generated case of a main branch and a tributary drawn down
// by the main branch's dam outlet until the main branch's shallow upstream
// segments fall dry; built from the example case (its meteorology and cards
// #1-#118, rewritten) and the control-file writer's cards #119-#237.
//
// One water body, 22 segments of 500 m, 15 layers of 1 m over a bed at
// 100 m (layer k reaches from 114 - k to 115 - k m). Branch 1, the main
// branch, runs over segments 2..15: segments 2..`shallow_last` have their bed
// in layer 5 (at 109 m), the others up to 11 theirs in layer 11 (at 103 m) and
// are 150 m wide, and the basin of segments 12..15 at the dam is 400 m wide
// down to layer 14; it drains through the example's outlet at its dam
// (105 m). Branch 2, the tributary, runs over segments 18..21, 40 m wide with
// its bed in layer `tributary_bed`, and ends at a head in segment `junction`
// of the main branch. Rectangular layers; every branch needs two active
// layers in a segment. The surface starts at 112.2 m; both upstream inflows
// carry 10 C and `tracer` g/m3 of dissolved solids, the water's start values.
// Evaporation and precipitation off, the heat exchange with the air on; days
// 121 to `end_day`.
#pragma once

#include <filesystem>

namespace q5::testing {

struct DryingJunctionCase {
  double end_day = 122.2;
  int shallow_last = 5;          // last segment of the main branch with its bed in layer 5
  double shallow_width = 0.0;    // m; 0: the full widths, 123 m at segment 2 to 150 m at segment 5
  int tributary_bed = 11;        // bottom layer of the tributary's segments
  int junction = 7;              // segment of the main branch that the tributary joins
  double outlet_flow = 60.0;     // m3/s through the dam outlet
  double main_inflow = 15.0, tributary_inflow = 5.0;  // m3/s
  double tracer = 1.0;           // g/m3
  // From `refill_day` on (0: never) the outlet is shut and the main branch
  // takes `refill_inflow`, so that the drained segments fill again.
  double refill_day = 0.0;
  double surface = 112.2;        // m, the level at the start
  double refill_inflow = 0.0;    // m3/s
};

// Writes every input file of the case into the current directory, from the
// example case in `example_dir`.
void write_drying_junction_case(const std::filesystem::path& example_dir, const DryingJunctionCase& c = {});

}  // namespace q5::testing
