// The values a restart file puts back, checked record by record as the
// reader takes them in: the file's framing says only that a record has the
// length this run's counts give, not that what it holds belongs to this grid.
//
// - Every real of every record is finite: a NaN or an infinity in the clock,
//   a balance or a field would run on through every step without a word.
// - Every index of records 1, 2 and 10 points into the grid or into its list:
//   KMIN and IMIN (the cell of the smallest step) a layer and a segment,
//   IZMIN a segment of each water body, each schedule position an entry of
//   its date list (1 .. DATE_LIST_CAPACITY), the surface layer of each water
//   body and of each segment of a branch (US-1 .. DS+1) a layer between the
//   boundary layers. The step and repetition counters NIT and NV and the
//   profile counts are 0 or more.
// - The clock of record 3 lies within the run (JDAY from START_DAY, not
//   after END_DAY) and its step DLT is above 0; the steps still to come (at
//   least those of the longest step of the time-step schedule) fit the step
//   counter NIT; the kinetics update interval of record 11 is at least 1
//   step.
// - Every real of a further record is finite, as in the table.
// A value refused is an input error naming the file, the record (as the
// reader labels it), the item with its element and the value.
//
// Uses core, io, state and output (the record list of the restart file).
#pragma once

#include <string>

#include "io/unformatted_file.hpp"

namespace q5 {

class Model;
struct RestartRecord;

// Checks record `record`, just read into the model from `file`; `label`
// names it as the reader does ("record 10 (surface layers)").
void check_restart_record(Model& model, const std::string& file, const RestartRecord& record, const std::string& label);

// Checks a further record (output/restart_further_records), just put back
// from `file`; `label` names it ("further record 7 (pumps, ...)").
void check_further_restart_record(Model& model, const std::string& file, const io::RecordLayout& layout,
                                  const std::string& label);

}  // namespace q5
