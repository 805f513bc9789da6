// Cards #6-#118 of the control file: run period and time-step schedule,
// water bodies and branches, outlet structures, pipes, spillways, gates and
// pumps, internal weirs, withdrawals and tributaries, and output control.
#pragma once

namespace q5 {
class Model;

// Reads cards #6-#118 from the control file on CONTROL_FILE_UNIT, which must
// stand just after card #5, into the shared arrays; the file is left just
// after card #118.
// Preconditions: the counts and the constituent layout are set, every shared
// array exists (create_shared_arrays) and the named views and initial zeros
// are in place (associate_named_views).
// A malformed field, an early end of the file, DATE_LIST_CAPACITY below 1, a
// count beyond the list it fills, a segment number outside the grid or a
// branch topology that does not fit the grid raises q5::InputError naming the
// file, line, card, item and value. Creates TIME_SERIES_OUTPUT_SEGMENTS,
// TIME_SERIES_OUTPUT_DEPTHS, WITHDRAWAL_OUTPUT_SEGMENTS and the
// withdrawal-output tables, whose sizes only these cards give.
void read_cards_6_118(Model& model);

}  // namespace q5
