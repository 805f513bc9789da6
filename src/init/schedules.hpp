// Time-step and output schedules at set-up.
//
// Every periodic output has a date list (DATE_LIST_CAPACITY entries, the
// first `count` from the control file), a current index and a next-output day.
// On a fresh start the clock starts at START_DAY, every index at 1 and every
// date list is raised to the start day; on a restarted run the restored clock,
// indices and next days remain. On both, the entries past each count are set
// to END_DAY + 1, so the output writers never move into them during the run.
#pragma once

namespace q5 {

class Model;

// Sets the clock (JDAY, ELAPSED_SECONDS, DLT, LAST_DLT, MINDLT, NIT, NV) on a
// fresh start, the schedule indices and next-output days, the entries past
// the counts, WHOLE_JULIAN_DAY, NEXT_WHOLE_DAY, NEXT_UPDATE_DAY, MAXIMUM_DLT,
// TIMESTEP_FRACTION and STABLE_DLT (days, s). A list with a count of 0 falls
// due on END_DAY + 1, that is never. On a restarted run with the ancillary
// output on, NEXT_ANC_OUTPUT_DAY is the first ancillary date plus whole
// intervals that lies after JDAY (at JDAY only for a restart file written
// before the first step, NIT = 0: that date has not been written yet).
void set_schedules(Model& model);

}  // namespace q5
