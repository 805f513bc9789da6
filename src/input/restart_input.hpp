// The restart read of the start-up: a run that continues an earlier one puts
// back, record for record, the whole dynamic state that the restart writer
// saved (output/restart_output), before the one-time set-up runs.
//
// The caller has set JDAY to START_DAY and RESTART_IN from RESTART_IN_OPTION;
// nothing happens here when RESTART_IN is false. Otherwise the profile flags
// are cleared (the set-up then opens no initial-profile file), the levels
// ELWS of the bathymetry files are kept in INITIAL_WATER_SURFACE_ELEVATION
// (the altitude pressure factor belongs to them) and the file
// named by RESTART_IN_FILE_NAME is read on unit 10. The file must have been
// written by a run with the same counts and switches: a file whose first
// records have the lengths of another grid is refused before any is read
// (input/restart_dimensions), a record shorter than
// what this run's counts give, or a missing record, stops the run with a
// message naming the file and the record, and so does a value that cannot
// belong to this run (input/restart_checks): an index outside the grid or
// its list, a real that is not finite; a longer record is taken and its rest
// passed over. The further records after the table are read whole and put
// back later (restart_further_input.hpp). With
// environmental performance on, its statistics are set up from
// "q5_envirprf.npt" before the records are read and record 19 fills their
// accumulators.
#pragma once

namespace q5 {

class Model;

void read_restart_file(Model& model);

}  // namespace q5
