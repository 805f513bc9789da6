// The aeration output file (name from "Q5_AERATE.NPT", trailing blanks
// dropped), on AERATION_FILE_UNIT from set-up to release:
//   line 1  "OUTPUT FILE FOR AERATION INPUT WITH", N in I3, " INPUT(S)."
//   line 2  the fixed heading of inputs 1 and 2, whatever N is
//   then    one line per output date: JDAY (F9.3), then per input a blank and
//           the applied rate (kg O2/day, E12.3), a blank and the delivered
//           mass (kg O2, E12.3), a blank and the probe oxygen (g/m3, F8.3):
//           9 + 35 N characters.
#pragma once

#include <string>
#include <vector>

namespace q5 {

class Model;

// The title line and the heading line of a file of n inputs.
std::vector<std::string> aeration_heading(int n);

// Opens the output file. A fresh run empties it and writes the heading. A
// restarted run keeps the earlier run's file up to its first line dated
// after JDAY as the lines write it (F9.3), which the next line written
// replaces (the line of the restart step itself stays; its title, heading
// and first data line are always kept; a file without a later line is
// continued at its end); a missing file, or one of fewer than those three
// lines, is started afresh with the heading.
void open_aeration_output(Model& model);

}  // namespace q5
