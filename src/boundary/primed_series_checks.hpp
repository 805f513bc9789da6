// Checks of the series files once each is primed with its first two records.
//
// A series whose store keeps the day of its current record (all but wind
// sheltering, the dynamic structure elevations, pipes and pumps, which read
// both records into the next-record day and are checked as they are read):
// - its record 2 must not lie before its record 1; the advance checks every
//   later record against the one before, and a file out of order from its
//   start is refused the same way, naming the file, line and record;
// - a record 1 dated after the day the run starts leaves that record in force
//   (an interpolated series extrapolates back from its first two records)
//   until the run reaches it: one warning line names the file and both days;
// - an interpolated meteorology series must still give weather at the start
//   day when extrapolated back (an air temperature and dew point of -100 to
//   100 C, a wind speed of 0 to 100 m/s, a cloud cover of 0 to 10): otherwise
//   the first step turns to NaN or the run goes wrong, and the file is
//   refused, naming both records' days and the value.
#pragma once

namespace q5 {
class Model;
}

namespace q5::boundary {

void check_primed_series(Model& model);

}  // namespace q5::boundary
