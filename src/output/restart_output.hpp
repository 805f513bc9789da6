// The restart file: every counter, clock, schedule position, cumulative
// balance term and state array a run needs to continue where another stopped.
//
// The file is a sequence of framed unformatted records (io/unformatted_file)
// with no header: records 1-18 always, record 19 (environmental-performance
// accumulators) when that switch is on, record 20 (pipe solver state) when the
// grid has pipes (PIPE_COUNT >= 1), and record 21 (nutrient budgets) always,
// so 19 to 21 in all. This program's own further records follow record 21
// (restart_further_records.hpp).
// Record 19 is built from the statistics' arrays, so with that switch on the
// table needs the statistics set up first.
// RestartRecords describes them once, in file order; the writer here and the
// start-up reader both use it, so the two cannot drift apart. Every item is
// sized from the dimension counts by the payload formula of its record, never
// from the array it stands for:
// - an array that is empty because its component is off (the macrophyte
//   column arrays without a macrophyte group, KINETIC_FLUX_CELL_SUMS without
//   water quality) is written as zeros of its full extents, streamed to the
//   file with no array of them in memory, and passed over when read, so a
//   file keeps its record lengths whatever the switches and writing it needs
//   no more memory than the run;
// - TURBULENCE_K_EPSILON holds three planes in the state, but the file holds
//   the first two only (turbulent kinetic energy and its dissipation rate).
// A record shorter than its formula stops the reader with a message naming
// the file and the record; the bytes of a longer one are passed over.
//
// Uses core, io and state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.hpp"
#include "io/unformatted_file.hpp"

namespace q5 {

class Model;

inline constexpr int RESTART_OUTPUT_UNIT = 31;  // unit of the writer (below the handed-out units from 40)
inline constexpr int RESTART_INPUT_UNIT = 10;   // unit of the start-up reader

struct RestartRecord {
  int number = 0;        // number of the record in the table (1-21); 19 and 20 may be absent
  std::string content;   // what it holds, for messages
  io::RecordLayout layout;
};

// The records of a restart file of `model`, in file order. The layouts point
// into the model's arrays (an empty one stands as a zeros entry of no data):
// build the list after the arrays are created and use it while they live.
class RestartRecords {
 public:
  explicit RestartRecords(Model& model);
  RestartRecords(const RestartRecords&) = delete;
  RestartRecords& operator=(const RestartRecords&) = delete;

  std::vector<RestartRecord>& records() { return records_; }

 private:
  std::vector<RestartRecord> records_;
};

// Writes the restart file `name` (trailing blanks are not part of the name).
// The file is written under a temporary name beside it and renamed on
// success, so an interrupted write leaves the previous file whole.
void RESTART_OUTPUT(Model& model, std::string_view name);

// "rso" + day + ".opt": the day is INT(JDAY) for a restart frequency of at
// least a day, else INT(JDAY) "_" and the hundredths of the day in I2 (a
// blank before a value below 10, kept in the name).
std::string dated_restart_file_name(Real jday, Real frequency);

// The dated restart file of the periodic output, once its schedule has found
// it due (and advanced RESTART_OUTPUT_DATE_INDEX and NEXT_RESTART_OUTPUT_DAY):
// named by the frequency of the current entry of the restart schedule.
void write_dated_restart_file(Model& model);

}  // namespace q5
