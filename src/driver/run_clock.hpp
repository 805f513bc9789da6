// The clocks of a run as the driver reads them: the wall clock into the date
// and time texts, and the processor time of the process.
#pragma once

#include "init/clock.hpp"

namespace q5 {
class Model;

// RUN_DATE_TEXT := "CCYYMMDD", RUN_TIME_TEXT := "hhmmss.sss" from one reading.
void read_run_clock(Model& model, const WallClock& clock);

// Processor time used by this process so far (s).
double process_cpu_seconds();

}  // namespace q5
