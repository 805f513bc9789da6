// Closing of the boundary-series files at the end of the run.
//
// close_time_varying_data_files: closes every unit from 40, the first unit
// handed out to the files kept open for the run, up to LAST_INPUT_FILE_UNIT,
// which covers every series file and TIC check file that TIME_VARYING_DATA
// opened (none when LAST_INPUT_FILE_UNIT is below 40). A unit that is not
// open is passed over. The end of the run calls it after
// DEALLOCATE_TIME_VARYING_DATA (which releases the store and closes nothing).
#pragma once

namespace q5 {

class Model;

void close_time_varying_data_files(Model& model);

}  // namespace q5
