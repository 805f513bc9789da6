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
// - Every real of a further record is finite, as in the table, and every
//   integer of one lies in its range: the cells of the run so far a count
//   of the grid's cells, each tower outlet's port one of its tower's ports
//   (0: none yet), the sediment component's window one of its windows (1
//   when it has none), its pore-water step counters within their cycle, its
//   crack bubble counts 0 or more, each bubble group's flag 0 (free) or 1
//   (rising) and its layer between the boundary layers (0 as well for a
//   free group); of the grid as the last step left it, what the control
//   file fixes (the branches of each water body, the segments, heads, codes
//   and least layers of each branch, the branches and water bodies at their
//   heads) as this run's set-up has it, the current upstream segment of each
//   branch within the branch, the surface layers as in record 10, the
//   bottom layers above the lowest boundary layer and the raised-bottom
//   marks 0 or 1.
// A value refused is an input error naming the file, the record (as the
// reader labels it), the item with its element and the value.
//
// Uses core, io, state and output (the record list of the restart file).
#pragma once

#include <string>
#include <vector>

#include "io/unformatted_file.hpp"

namespace q5 {

class Model;
struct RestartRecord;

// Checks record `record`, just read into the model from `file`; `label`
// names it as the reader does ("record 10 (surface layers)").
void check_restart_record(Model& model, const std::string& file, const RestartRecord& record, const std::string& label);

// Checks a further record (output/restart_further_records) of tag `tag`,
// just put back from `file`; `label` names it ("further record 7 (pumps,
// ...)"). `run_values` holds, per integer item of the layout in order, the
// values this run had before the record was put back.
void check_further_restart_record(Model& model, const std::string& file, const io::RecordLayout& layout, Int tag,
                                  const std::vector<std::vector<Int>>& run_values, const std::string& label);

// The values of the integer items of `layout`, item by item.
std::vector<std::vector<Int>> integer_values(const io::RecordLayout& layout);

}  // namespace q5
