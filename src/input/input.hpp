// The control-input reader.
#pragma once

namespace q5 {
class Model;

// Reads the control file "q5_con.npt" (open on CONTROL_FILE_UNIT at its first
// line) and every file it names, creates the whole shared state from the
// counts, opens "q5.wrn" and "q5.err". See input.cpp for the order of steps.
void INPUT(Model& model);

}  // namespace q5
