// The output files of a run against the files it reads, before any output
// file is opened.
//
// An output file opened for writing from its start replaces what stood under
// its name: a snapshot file named "q5_con.npt" or after the bathymetry would
// destroy the input it is named after, and the next run would fail on it.
// The check compares every output file the control file switches on (the
// per-water-body files of cards #230-#235 with the kinetic-flux companions,
// the time-series files of card #236 and "wl.opt") with every file the run
// has read so far (the control file, the files it names that are used, the
// restart input; Units::read_paths) and with the inputs read later by name
// ("fish.npt", "q5_selective.npt"), and with each other: two output files of
// one path would write over each other. Paths are one file when they are the
// same device and inode, or for files that do not exist yet the same
// normalised path.
#pragma once

namespace q5 {
class Model;

// Refuses (q5::InputError on "q5_con.npt") the first output file that is a
// file the run reads, or another output file, naming both: the card and item
// of the output and the role of the other file (its card, or "the control
// file", ...). Nothing is written.
void check_output_paths(const Model& model);

}  // namespace q5
