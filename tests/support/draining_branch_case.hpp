// Test support: a generated reservoir of one branch drawn down by its dam
// outlet at three times its inflow, so that its upstream segments fall dry
// one after another; built from the example case (its meteorology and cards
// #1-#118, rewritten) and the control-file writer's cards #119-#237.
//
// One water body, 14 segments (12 computational, 2..13) of 500 to 1000 m, 16
// layers of 1 m over a bed at 100 m at the dam. The bed rises upstream: the
// bottom layer runs from 15 at the dam (14 m of water below 114 m) to 6 at
// segment 2 (5 m), and each segment narrows downward from its top width
// (60 m upstream to 140 m at the dam) to a fifth of it at its bed, a V. The
// branch needs two active layers in a segment, so a segment falls dry when
// the surface reaches its bottom layer (`minimum_layers`). The surface starts at `surface` (113.3 m). The
// upstream inflow of 10 m3/s at 10 C and `tracer` g/m3 of dissolved solids,
// the water's start values; the dam outlet at 101 m draws `outflow` (30 m3/s)
// until `refill_day`, when one is given.
// Evaporation and precipitation off, the heat exchange with the air on; days
// 121 to `end_day`.
//
// As a one-layer river (`one_layer_river`): every segment is 50 m wide in
// layer 2 only (its bed at 113 m), the branch needs one active layer, the
// surface starts at `surface`, the outlet stands at 113.5 m and draws
// `outflow`.
#pragma once

#include <filesystem>

namespace q5::testing {

struct DrainingBranchCase {
  double end_day = 123.0;
  double slope = 1.0e-4;       // bed slope of the branch (0: horizontal)
  bool trapezoidal = false;    // layers with sloping sides ("    TRAP")
  double tracer = 1.0;         // g/m3
  bool one_layer_river = false;
  double surface = 113.3;      // m, the level at the start
  double outflow = 30.0;       // m3/s through the dam outlet
  int minimum_layers = 2;      // active layers a segment needs (the one-layer river: 1)
  bool initial_levels = false;  // the levels of steady flow, the hydraulic slope the bed's
  double refill_day = 0.0;     // the outlet closes from this day and the inflow fills the reservoir again (0: never)
};

// Writes every input file of the case into the current directory, from the
// example case in `example_dir`.
void write_draining_branch_case(const std::filesystem::path& example_dir, const DrainingBranchCase& c = {});

}  // namespace q5::testing
