// How a fish swims by its behaviour rules over one sub-step.
//
// From the four fields sensed at its five points (fish_move.hpp) the fish
// forms gradients and turns them into responses scaled to -1..1 in x
// (positive downstream) and z (positive down): toward faster water, toward
// more oxygen, toward the optimum temperature. Weighted, and with a random
// term, the largest response in each direction leads and sets the urgency;
// the urgency times the fish's top speed, limited by its temperature stress
// and by low oxygen, is its swimming velocity, and the fish moves with the
// water (unless it is not carried) plus that velocity. After the sampling of
// the last sub-step it adjusts its position to the fish around it
// (schooling by day, dispersing by night).
//
// Both work on the current-fish variables of FISHY and leave the new
// position in the start cell's coordinates for the location update.
#pragma once

namespace q5 {
class Model;

// Gradients, responses, random terms, rule switches, urgencies with their
// counts and messages, speeds and the swim step.
void behaviour_step(Model& model);

// The schooling adjustment to fish 1..FISH_NUMBER of the same branch.
void school_fish(Model& model);

}  // namespace q5
