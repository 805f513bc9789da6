// RSTART: restart input and output: file names, dates and flags.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include <vector>

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct RSTART {
  Int RESTART_DATE_COUNT = 0;            // restart output dates
  Word RESTART_IN_OPTION;                // "      ON": the run starts from the restart file (card #116)
  Int RESTART_OUTPUT_DATE_INDEX = 0;     // current restart date entry
  Real NEXT_RESTART_OUTPUT_DAY = 0.0;    // day of the next restart file

  // The further records of the restart file read at start-up (after the
  // restart table), each payload whole with its tag first; kept until the
  // components that own their arrays are set up, and taken out as they are
  // put back. FURTHER_RECORDS_READ: the file held them.
  Logical FURTHER_RECORDS_READ = false;
  std::vector<std::vector<unsigned char>> FURTHER_RECORD_PAYLOADS;

  // schedules (DATE_LIST_CAPACITY)
  Array<Real, 1> RESTART_OUTPUT_DATES{"RESTART_OUTPUT_DATES"};          // days of restart-file output
  Array<Real, 1> RESTART_OUTPUT_FREQUENCY{"RESTART_OUTPUT_FREQUENCY"};  // restart-file interval (days) per date entry

  template <class F>
  void for_each_array(F&& f) {
    f(RESTART_OUTPUT_DATES);
    f(RESTART_OUTPUT_FREQUENCY);
  }
};

}  // namespace q5
