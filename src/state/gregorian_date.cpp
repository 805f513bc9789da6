#include "state/gregorian_date.hpp"

#include <string_view>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Int DAYS_IN_YEAR = 365;
constexpr Int DAYS_IN_LEAP_YEAR = 366;
constexpr Int MONTHS_IN_YEAR = 12;

// Day of the year of the last day of each month in a common year; a leap year
// adds one day from February on.
constexpr Int MONTH_END[MONTHS_IN_YEAR] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

constexpr std::string_view MONTH_NAME[MONTHS_IN_YEAR] = {"  January", " February", "    March", "    April",
                                                        "      May", "     June", "     July", "   August",
                                                        "September", "  October", " November", " December"};

}  // namespace

void GREGORIAN_DATE(Model& model) {
  auto& day = model.gdayc.WHOLE_JULIAN_DAY;
  auto& year = model.gdayc.CALENDAR_YEAR;
  auto& leap = model.gdayc.LEAP_YEAR;

  // Year roll-over: 366 in a leap year is 31 December and stays.
  while (day > DAYS_IN_YEAR) {
    if (leap && day == DAYS_IN_LEAP_YEAR) break;
    day -= leap ? DAYS_IN_LEAP_YEAR : DAYS_IN_YEAR;
    ++year;
    leap = (year % 4 == 0);
  }

  if (day < 1) return;  // no date before 1 January: keep the last one

  const Int L = leap ? 1 : 0;
  for (Int month = 1; month <= MONTHS_IN_YEAR; ++month) {
    const Int leap_shift = month >= 2 ? L : 0;
    const Int month_end = MONTH_END[month - 1] + leap_shift;
    if (day <= month_end) {
      const Int previous_end = month == 1 ? 0 : MONTH_END[month - 2] + (month >= 3 ? L : 0);
      model.gdayc.MACROPHYTE_INDEX = month;
      model.gdayc.MONTH_NUMBER = month;
      model.gdayc.DAY_OF_MONTH = day - previous_end;
      model.gdayc.GDAY = MONTH_NAME[month - 1];
      return;
    }
  }
}

}  // namespace q5
