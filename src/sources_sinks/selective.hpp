// The plain selective withdrawal ("      ON" on card #5): towers that move an
// outlet between listed ports toward a target outflow temperature, and
// pairs of outlets whose common release is split to meet a target; with its
// outlet lines and cold-water volumes on a schedule of their own.
//
// SELECTIVEINIT (once, after the output set-up): clears the outflow
// temperatures; opens the output files from unit 1950 (headed, or continued
// on a restarted run); reads "q5_selective.npt" (on NEXT_FILE_UNIT, which it
// does not advance) into SELECTIVE1; chooses the starting ports of the towers
// open now when towers are on; opens the dynamic target files on 1009 + j
// and reads their first two records. The three schedules start at
// START_DAY; on a restarted run at their last day not after JDAY, so that
// they act at the first step and then keep the days of the uninterrupted
// run. The split shares start at half each.
//
// SELECTIVE (first in every attempt of a step, before the sources and
// sinks): with splits on, the pull-forward of the split day, the split
// update when due (the day then grows by TOWER_UPDATE_INTERVAL) and the
// per-call division of every open split's total; the output lines when due
// (the day grows by SELECTIVE_OUTPUT_INTERVAL); with towers on and an update
// due, the dynamic targets and the temperature control (the day grows by
// TOWER_UPDATE_INTERVAL). Each day grows by one interval per occasion, so a
// step that passes several intervals acts at the following calls as well.
// Writes QSTR, QWD, STRUCTURE_ELEVATION, WITHDRAWAL_ELEVATION and the
// current-position indices the withdrawal-zone estimates read.
//
// DEALLOCATE_SELECTIVE (end of the run): releases SELECTIVE1; the end of the
// run closes the output files by the same numbering.
#pragma once

namespace q5 {

class Model;

void SELECTIVEINIT(Model& model);
void SELECTIVE(Model& model);
void DEALLOCATE_SELECTIVE(Model& model);

}  // namespace q5
