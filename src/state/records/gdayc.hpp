// GDAYC: the calendar date of the current day (year, month, day, month name),
// kept by GREGORIAN_DATE from the whole day count; and BUILDVERSION, the
// build stamp that the driver writes into its version file.
#pragma once

#include "core/array.hpp"
#include "state/build_stamp.hpp"
#include "core/text.hpp"

namespace q5 {

struct GDAYC {
  Int WHOLE_JULIAN_DAY = 0;   // whole day number within CALENDAR_YEAR, 1 on 1 January (days);
                              // may run past the year end between two calendar updates
  Int CALENDAR_YEAR = 0;      // the year (control card #6, advanced at every year end)
  Logical LEAP_YEAR = false;  // CALENDAR_YEAR is divisible by 4 (no century rule)
  Int DAY_OF_MONTH = 0;       // day of the month, 1..31
  Int MONTH_NUMBER = 0;       // month of the year, 1..12 (the dated annotations of the contour zones)
  Int MACROPHYTE_INDEX = 0;   // month number 1..12 after a calendar update; the same integer is
                              // the loop index of the macrophyte-group loops (JM)
  Text<9> GDAY;               // month name, right-justified ("  January")
};

// The build stamp: "Mmm dd yyyy hh:mm:ss" padded with blanks to 40 characters,
// fixed when the program is built.
struct BUILDVERSION {
  Text<40> BUILD_STAMP = build_stamp();
};

}  // namespace q5
