// The reader of "fish.npt": its cards into the fish model's settings (FISHY).
//
// Three ignored lines and the master card on line 4, then every card as two
// ignored lines and its data lines; fields 10 columns wide, integer lists
// nine a line from column 11, switches from the last three columns of their
// field (on only for " ON"). "OFF" on the master card ends the reading there.
// Counts and layers are checked against the grid of the run: a release in a
// segment of no branch or in a layer outside the grid, fewer than one fish
// step per step, a negative dispersion multiplier, a vertical-velocity plot
// scale of 0 and boundary branches outside the grid's branches are input
// errors naming the file, the line and the columns.
#pragma once

namespace q5 {
class Model;

inline constexpr int FISH_INPUT_UNIT = 8001;  // shared with "DIAGNOSTICS.OUT", opened after the reading

void READ_FISH_DATA(Model& model);

}  // namespace q5
