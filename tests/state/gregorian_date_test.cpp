/*
 * Checks the conversion of a day number and year into a calendar date, and the text stamp that
 * identifies the build. The date tests put a day, a year and sometimes a leap flag into the
 * model's gdayc record, call GREGORIAN_DATE, and read the results from that same record, since the
 * routine both corrects its inputs and adds month, day and month name. One test uses hand-picked
 * boundary days, one walks whole years, and one covers days before the year starts. The stamp test
 * needs no date state.
 */
#include "state/gregorian_date.hpp"

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "state/build_stamp.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

struct DateCase {
  // Day numbers count from 1 for 1 January and may run past the end of the year. Day 1096 of 2015
  // loses 365 for 2015 and 366 for 2016, leaving day 365 of 2017.
  Int day, year;          // WHOLE_JULIAN_DAY and CALENDAR_YEAR before the call
  Int day_after, year_after;
  bool leap_after;
  Int month, day_of_month;
  // Month name right-justified to nine characters, so the leading blanks are part of the
  // comparison.
  const char* name;
};

TEST(GregorianDate, CalendarCases) {
  const DateCase cases[] = {
      {1, 2019, 1, 2019, false, 1, 1, "  January"},
      {31, 2019, 31, 2019, false, 1, 31, "  January"},
      {59, 2019, 59, 2019, false, 2, 28, " February"},
      {60, 2020, 60, 2020, true, 2, 29, " February"},    // 29 February
      {60, 2019, 60, 2019, false, 3, 1, "    March"},    // 1 March
      {61, 2020, 61, 2020, true, 3, 1, "    March"},
      {182, 2019, 182, 2019, false, 7, 1, "     July"},
      {244, 2019, 244, 2019, false, 9, 1, "September"},
      {335, 2020, 335, 2020, true, 11, 30, " November"},
      {365, 2019, 365, 2019, false, 12, 31, " December"},
      {366, 2020, 366, 2020, true, 12, 31, " December"},  // leap year end: nothing rolled
      {366, 2017, 1, 2018, false, 1, 1, "  January"},     // past the end of a common year
      {731, 2015, 366, 2016, true, 12, 31, " December"},  // rolls once, stops on 366 of a leap year
      {1096, 2015, 365, 2017, false, 12, 31, " December"},
      {1097, 2015, 1, 2018, false, 1, 1, "  January"},
      {366, 2099, 1, 2100, true, 1, 1, "  January"},      // 2100 is a leap year: no century rule
      {60, 2100, 60, 2100, true, 2, 29, " February"},
  };
  for (const auto& c : cases) {
    Model m;
    auto& g = m.gdayc;
    g.WHOLE_JULIAN_DAY = c.day;
    g.CALENDAR_YEAR = c.year;
    // The flag must match the starting year before the call; the expected leap_after shows it
    // following the year when days roll over.
    g.LEAP_YEAR = (c.year % 4 == 0);
    GREGORIAN_DATE(m);
    const std::string label = "day " + std::to_string(c.day) + " of " + std::to_string(c.year);
    EXPECT_EQ(g.WHOLE_JULIAN_DAY, c.day_after) << label;
    EXPECT_EQ(g.CALENDAR_YEAR, c.year_after) << label;
    EXPECT_EQ(g.LEAP_YEAR, c.leap_after) << label;
    EXPECT_EQ(g.MACROPHYTE_INDEX, c.month) << label;
    EXPECT_EQ(g.MONTH_NUMBER, c.month) << label;
    EXPECT_EQ(g.DAY_OF_MONTH, c.day_of_month) << label;
    EXPECT_EQ(g.GDAY.view(), c.name) << label;
  }
}

TEST(GregorianDate, EveryDayOfTheYearOnce) {
  // Walking a common and a leap year day by day gives each date once, months
  // of 31, 28 or 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 days.
  const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (const Int year : {2021, 2024}) {
    Model m;
    m.gdayc.CALENDAR_YEAR = year;
    m.gdayc.LEAP_YEAR = (year % 4 == 0);
    int month = 1, day = 0;
    const int length = year % 4 == 0 ? 366 : 365;
    for (int n = 1; n <= length; ++n) {
      m.gdayc.WHOLE_JULIAN_DAY = n;
      GREGORIAN_DATE(m);
      const int month_length = common[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
      // The expected date is counted independently of the routine: day 60 of 2021 would be 29
      // February, exceeds 28, and becomes 1 March, while in 2024 it stays 29 February.
      if (++day > month_length) {
        ++month;
        day = 1;
      }
      ASSERT_EQ(m.gdayc.MACROPHYTE_INDEX, month) << "day " << n << " of " << year;
      ASSERT_EQ(m.gdayc.DAY_OF_MONTH, day) << "day " << n << " of " << year;
      ASSERT_EQ(m.gdayc.CALENDAR_YEAR, year);
    }
    EXPECT_EQ(month, 12);
    EXPECT_EQ(day, 31);
  }
}

TEST(GregorianDate, DayBeforeTheYearKeepsTheLastDate) {
  for (const Int n : {0, -5}) {
    Model m;
    auto& g = m.gdayc;
    g.WHOLE_JULIAN_DAY = 45;
    g.CALENDAR_YEAR = 2019;
    // Day 45 is 14 February (45 - 31), the date that must survive the second call.
    GREGORIAN_DATE(m);
    g.WHOLE_JULIAN_DAY = n;
    GREGORIAN_DATE(m);
    EXPECT_EQ(g.WHOLE_JULIAN_DAY, n);
    EXPECT_EQ(g.CALENDAR_YEAR, 2019);
    EXPECT_EQ(g.MACROPHYTE_INDEX, 2);
    EXPECT_EQ(g.DAY_OF_MONTH, 14);
    EXPECT_EQ(g.GDAY.view(), " February");
  }
}

TEST(BuildStamp, CompilerDateBecomesTheFortyCharacterStamp) {
  // The blank-padded day becomes 05, and the 20 characters of date and time are followed by 20
  // blanks.
  EXPECT_EQ(format_build_stamp("Jan  5 2024", "09:03:07").view(), "Jan 05 2024 09:03:07                    ");
  EXPECT_EQ(format_build_stamp("Dec 25 2023", "23:59:59").view(), "Dec 25 2023 23:59:59                    ");
  const std::string stamp = build_stamp().str();
  // The real build time varies, so only its shape is checked; regex_match must cover the whole
  // string, which fixes the length at 40.
  EXPECT_TRUE(std::regex_match(stamp, std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                  "[0-3][0-9] [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-6][0-9] {20}")))
      << "'" << stamp << "'";
  Model m;
  EXPECT_EQ(m.buildversion.BUILD_STAMP, build_stamp());
}

}  // namespace
}  // namespace q5
