// The reader of the component's input file "Q5_TESK_Input.npt".
#pragma once

namespace q5 {

class Model;

// Reads the component's input file once, right after the control input:
// no file leaves the component absent (no unit taken, nothing opened); a
// false first record leaves it absent with its input and log files open; a
// false diagenesis record (#38) leaves it present but inactive; otherwise
// all 168 records are read and the component is active. Opens the log file
// "TESKLogFile.opt" before record #1, creates each list array right after
// its count, converts the rates read per day that the model uses per second,
// and with the diagenesis on checks the region ranges, the linked
// constituents and the class fractions (q5::InputError naming the record).
// Reads SEGMENT_COUNT, LAYER_COUNT, BRANCH_COUNT, GENERIC_CONSTITUENT_FIRST,
// GENERIC_CONSTITUENT_COUNT, CBOD_GROUP_COUNT, CONSTITUENTS_ON; advances
// NEXT_FILE_UNIT by one when the file exists.
void TESK_Q5_INPUT(Model& model);

}  // namespace q5
