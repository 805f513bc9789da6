// State reset at set-up: the first step of the one-time set-up.
//
// Gives every shared quantity that the run accumulates, searches, fills
// piecewise or tests as a flag its defined starting value, in three stages:
// stage 1 on every start, stage 2 only on a fresh start (on a restarted run
// the restart file has filled those items), stage 3 on every start.
#pragma once

#include <string_view>

#include "core/text.hpp"

namespace q5 {

class Model;

// How the reset writes a whole array: `OnlyDiffering` reads the elements and
// writes from the first one that differs from its start value, so an array
// still as created is left untouched; `EveryElement` writes them all. Both
// leave the same state; the first is the one a run uses.
enum class ResetWrites { OnlyDiffering, EveryElement };

// Runs the three stages in order. Precondition: the named views are
// associated (they are cleared through their names). Reads RESTART_IN, CONSTITUENTS_ON, the
// group counts, the branch ranges of the water bodies and WATER_EXTINCTION.
// Leaves JW at WATER_BODY_COUNT + 1. Does not clear FATAL_ERROR nor
// WARNING_WRITTEN: an error or warning of the control input must survive.
void reset_state(Model& model, ResetWrites writes = ResetWrites::OnlyDiffering);

// Moves the trailing blanks of an 8-character name to its front, keeping the
// order of every other character ("NO3     " -> "     NO3").
Word right_justified(const Word& name);

}  // namespace q5
