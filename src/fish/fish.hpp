// FISH: the fish model's one operation, called once per accepted step after
// the temperature and constituent steps when "fish.npt" exists. Its first
// call in the run reads "fish.npt", opens the fish files, creates the arrays,
// builds the junction table and releases the fish; every call keeps the fish
// clock (fish step, plot schedule, hour of day, optimum temperature), opens
// and closes the gillnet and survey windows, and at plot times writes the
// grid and fish plot files and the bar charts. From DELAYDATE on every fish
// moves NDT sub-steps per call (fish_move.hpp): as a passive particle or by
// its behaviour rules (fish_behaviour.hpp).
// Stops end the run at once (fish_files.hpp).
#pragma once

namespace q5 {
class Model;

void FISH(Model& model);

// The parts of the set-up and of a call, for the tests.
void fish_set_up(Model& model);           // the first call's set-up (after the reading)
void build_junction_table(Model& model);  // which branch joins each segment from which side
void release_fish(Model& model);          // the fish table of the release groups
void fish_clock(Model& model);            // steps 5-9: plot schedule, day limit, hour, optimum temperature
void write_fish_echo(Model& model);       // the parameter echo and the initial table
void write_bar_charts(Model& model);      // "BarChtX.dat" and "BarChtZ.dat"
// The water body and branch of the segment FIMP (JR, BRANCH_INDEX).
void WHATJR(Model& model);

}  // namespace q5
