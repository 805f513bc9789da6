// Temperature control of the plain selective withdrawal's towers, at each
// tower update: every outlet with an entry moves along its listed ports so
// that the controlled temperature Tc approaches the target G.
//
// Tc is, by the monitor segment m: the outlet's own outflow temperature
// (m = 0); the outflow temperature of segment -m kept by the withdrawal
// output (m < 0); the water of segment m at the monitor depth below its
// surface, or in layer -depth when the depth is negative (m > 0). An outflow
// marked -99 (no outflow), or a segment without outflow, gives no reading:
// the outlet stays. Within its window an entry then:
//   - too warm: moves to the first listed port below its present elevation;
//   - too cold, from position 2 or more: with m > 0 rises one port when the
//     surface lies above the port next up (and, for a structure monitored in
//     its own branch, when the water at that port's elevation beside the
//     structure is colder than G); with m = 0 takes the first port from the
//     top of the list whose estimated outflow is colder than G and which lies
//     below the surface; with m < 0 stays;
//   - with its submerge word "      ON", leaves a port above the surface for
//     the next one down, one position per update.
// Structures are visited by water body, branch and structure number, then
// withdrawals by number; entries that name one outlet act one after another.
#pragma once

namespace q5 {

class Model;
struct SELECTIVE1;
struct SelectiveTowerState;

void control_towers(Model& model, SELECTIVE1& s);

// The blended variant's towers, in list order (GENERIC_LOOP_INDEX the
// entry): each outlet in its window is first put at its present port (one
// without a port takes the first listed port below the surface, and without
// such a port stays as it is until the next update), then moved by the
// rules above.
void control_blended_towers(Model& model, SelectiveTowerState& s);

}  // namespace q5
