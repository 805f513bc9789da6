// Oxygen aeration devices: each input injects oxygen at a fixed mass rate
// (kg O2/day) into a vertical range of cells of one segment between its start
// and end days (inclusive), pauses while the oxygen at its probe cell lies
// above both of its thresholds, and while it runs multiplies the vertical
// diffusivity of its cells by its own factor (the mixing of a bubble plume).
// The devices come from "Q5_AERATE.NPT"; a time series of the applied rate,
// the delivered mass and the probe oxygen of every input goes to the output
// file that file names. Active when the aeration option word is "      ON"
// and dissolved oxygen is simulated (aeration_active); the state is the
// model's AerationWork record.
#pragma once

namespace q5 {

class Model;

// The aeration option word is "      ON" and dissolved oxygen is simulated:
// the condition of the set-up, the diffusivity factors and the output line.
bool aeration_active(const Model& model);

// Set-up, once at start-up: AERATION_CELL_MULTIPLIER := 1 over the grid, the
// inputs read from "Q5_AERATE.NPT" (aerate_input.hpp), INSTANT_MASS_RATE and
// CUMULATIVE_MASS := 0 (a restarted run takes them, with the cell factors,
// from the restart file's further records after this set-up), and the output
// file opened on AERATION_FILE_UNIT: on a fresh run emptied and headed; on a
// restarted run (RESTART_IN) the earlier run's file positioned so that the
// next line replaces its first line dated after JDAY (aerate_output.hpp).
void AERATE(Model& model);

// Oxygen of the current branch (BRANCH_INDEX of water body JW), once per
// branch in every water-quality step after the branch's kinetics: every input
// of the branch inside its days whose probe oxygen (g/m3) is at or below the
// larger threshold runs, adding MASS_RATE / (86.4 x layers) g/s to
// CONSTITUENT_SOURCE_SINK(K, I, DO_CONSTITUENT_INDEX) of each wet cell of its
// range (K from the deeper of KT and its top layer down to the shallower of
// KB(I) and its bottom layer), setting AERATION_CELL_MULTIPLIER there to its
// factor, and adding MASS_RATE x DLT / 86400 kg to CUMULATIVE_MASS. The
// factors of the branch's inputs are first put back to 1, so inputs of other
// branches keep theirs. An input outside its days gets INSTANT_MASS_RATE 0
// whatever the branch; a paused one, or one without a wet cell in its range,
// 0 on its branch's call. Does nothing when not set up.
void AERATE_OXYGEN_SOURCE(Model& model);

// Once per hydrodynamic attempt, after the cell diffusivities of every branch
// are formed and before the capped copy and the convective value are taken:
// CELL_VERTICAL_DIFFUSIVITY(K, I) (m2/s) x= AERATION_CELL_MULTIPLIER(K, I)
// over the layer range of every input as read, each cell once however many
// inputs share it. The factors are those of the last water-quality step (1
// in the first step). Does nothing when not set up.
void AERATE_APPLY_MULTIPLIER(Model& model);

// One line of the output file (JDAY, then per input the applied rate kg/day,
// the delivered mass kg and the probe oxygen g/m3), on the dates of the
// time-series output. Does nothing when not set up.
void AERATE_WRITE(Model& model);

// Release at the end of the run: every aeration array that exists, and the
// output file when it is open.
void DEALLOCATE_AERATE(Model& model);

}  // namespace q5
