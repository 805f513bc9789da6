// GREGORIAN_DATE: the calendar date of the whole day count.
#pragma once

namespace q5 {

class Model;

// Folds WHOLE_JULIAN_DAY back into its year (rolling CALENDAR_YEAR and
// LEAP_YEAR forward at each year end, a leap year every fourth year without a
// century rule) and sets the month (MONTH_NUMBER and MACROPHYTE_INDEX), DAY_OF_MONTH and the
// month name GDAY. A day count below 1 leaves month, day and name unchanged.
// Precondition: LEAP_YEAR agrees with CALENDAR_YEAR.
// Touches model.gdayc: WHOLE_JULIAN_DAY, CALENDAR_YEAR, LEAP_YEAR (read and
// written), DAY_OF_MONTH, MONTH_NUMBER, MACROPHYTE_INDEX, GDAY (written).
void GREGORIAN_DATE(Model& model);

}  // namespace q5
