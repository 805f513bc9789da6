// The output files of a run against the files it reads, before any output
// file is opened (the version file and the warning and error files aside,
// which stand open already).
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
// one path would write over each other. The files of fixed names are
// compared as well: the version file, "q5.wrn", "q5.err", the state dump,
// the final restart file "rso.opt" (and its temporary), the combined
// withdrawal files, the sediment files and those of the components the
// caller lists (the fish files). An output or an input that has the name of
// a dated restart file that the restart schedule may write between the start
// and the end day (a step beyond it) is refused as well. A run that reads a
// restart file may write the same name again (a chain of runs).
//
// An output that stands as a FIFO, a socket, a directory or a block device
// is refused naming what it is: a FIFO would hold the open until a reader
// comes. A character device such as /dev/null may take any output.
//
// Paths are one file when they are the same device and inode, or for files
// that do not exist yet the same normalised path (io::file_identity). Each
// path is resolved once and compared through hashed sets, so the check of
// thousands of time-series files costs no more than opening them.
#pragma once

#include <string>
#include <vector>

namespace q5 {
class Model;

// A file of the run and what it is, in the words of a message:
// "card #230 (snapshot file of water body 1)", "the version file".
struct RunFile {
  std::string path;
  std::string role;
};

// Refuses (q5::InputError on "q5_con.npt") the first output file that is a
// file the run reads, another output file, a dated restart file of the run or
// no file that can be written, naming both: the card and item of the output
// and the role of the other file (its card, or "the control file", ...).
// `component_files` are the further files of fixed names. Nothing is written.
void check_output_paths(const Model& model, const std::vector<RunFile>& component_files = {});

// Refuses (q5::InputError on "q5_con.npt") an input that the control file
// names, or that has been read, and that is the version file, "q5.wrn",
// "q5.err" or one of `component_files` (the pH-buffering report), naming
// both: these are written before the inputs are all read (and before
// check_output_paths), and would destroy it. Called once the control file is
// read, before any of them is written.
void check_start_up_files(const Model& model, const std::vector<RunFile>& component_files = {});

}  // namespace q5
