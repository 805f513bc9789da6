// The blended selective withdrawal ("    MERO" on card #5): towers as in the
// plain variant, and blending groups of two to ten outlets of one kind whose
// release is divided among two priority classes, nonblended outlets and
// limits to meet a target temperature.
//
// SELECTIVEINITMERO (once, after the output set-up): clears the outflow
// temperatures; opens the outlet files from unit 1950 (headed, or continued
// on a restarted run); reads "q5_selective.npt" in its blended layout (on
// NEXT_FILE_UNIT, not advanced) into SELECTIVE1MERO with the copies of the
// outlets' elevations at set-up; opens the volume files "Volume_wb"JW".opt";
// with towers on, chooses the starting ports of the towers open now (the
// outlets stay where they are until the first tower update) and opens their
// dynamic target files; with blending on, opens the groups' dynamic target
// files "dynsplit_selective"k".npt" on 1009 + T + k; then checks the
// configuration. The schedules start at START_DAY (on a restarted run at
// their last day not after JDAY). A group outlet count outside 2..10 with
// blending on ends the set-up after its error line, with FATAL_ERROR set and
// every array of the record created.
//
// SELECTIVEMERO (first in every attempt of a step, before the sources and
// sinks): (1) marks the outlets of the open groups and towers as under
// control and puts every other outlet back at its elevation at set-up; (2)
// with blending on and a computation due, the groups' dynamic targets and
// each group's blending computation (the day then grows by one blending
// interval); (3) with blending on, every open group's release divided by its
// shares, each outlet at most its maximum flow; (4) the output lines when
// due; (5) with towers on and an update due, the towers' dynamic targets and
// port choice (the day grows by one tower interval). Writes QSTR, QWD,
// STRUCTURE_ELEVATION, WITHDRAWAL_ELEVATION and the current-position
// indices the withdrawal-zone estimates read.
//
// DEALLOCATE_SELECTIVEMERO (end of the run): releases SELECTIVE1MERO.
#pragma once

namespace q5 {

class Model;

void SELECTIVEINITMERO(Model& model);
void SELECTIVEMERO(Model& model);
void DEALLOCATE_SELECTIVEMERO(Model& model);

}  // namespace q5
