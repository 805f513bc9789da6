// The further records of a restart file (output/restart_further_records):
// read whole after the restart table at the restart read, and put back into
// their arrays once the components that own them are set up.
//
// A file that ends after the table (one written before these records
// existed, or by another writer), or whose next record is not a layout
// record of this program, starts the state they would hold afresh, as a run
// of the table alone does, with one q5.wrn line naming the file. A file that
// holds them must have been written under the same switches and counts: a
// missing, surplus or differently sized further record stops the run with a
// message naming the file and the record, and so does a real in one that is
// not finite. A record added after files of this layout were first written
// (FurtherRestartRecord::added_later) may be missing: what it holds starts
// afresh, with one q5.wrn line naming the file and the record.
#pragma once

#include "io/unformatted_file.hpp"
#include "output/restart_further_records.hpp"

namespace q5 {

class Model;

// At the restart read, after the `table_records` records of the table: the
// layout record and the further records it names, kept in
// RSTART.FURTHER_RECORD_PAYLOADS.
void read_further_records(Model& model, io::UnformattedFile& in, int table_records);

// Puts back the kept further records of `moment` into this run's arrays;
// nothing happens on a fresh start or when the file held none.
void take_further_restart_records(Model& model, FurtherRestartMoment moment);

}  // namespace q5
