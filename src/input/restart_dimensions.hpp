// The grid a restart file was written for, told from the lengths of its
// first twelve records: a file written by a run of other counts holds
// records of other lengths, and since a longer record is taken (its rest
// passed over), a file of a larger grid would otherwise be read into the
// wrong places.
//
// The counts of water bodies (record 3), branches (record 8), segments
// (record 10), layers (record 9) and constituents (record 1) follow from
// those lengths; when they are whole, records 2, 5, 6 and 12 agree with
// them and one differs from the control file's, the file is refused naming
// it, the record that shows the count and both values. Lengths no grid
// explains are left to the record-by-record read, which names the record
// and its byte counts.
//
// Uses io and state.
#pragma once

#include <string>

#include "io/unformatted_file.hpp"

namespace q5 {

class Model;

// Before the first record is read from `in` (the restart file `file`).
void check_restart_grid(const Model& model, const std::string& file, io::UnformattedFile& in);

}  // namespace q5
