// The fish clock of every call: the hour of the day and the optimum
// temperature, the fish step that must pass before a call does anything (to
// the rounding of the day), the plot schedule by calendar month, and the end
// of the schedule at day 366.
#include <gtest/gtest.h>

#include <cmath>

#include "core/run_stop.hpp"
#include "fish/fish.hpp"
#include "fish/fish_fixture.hpp"
#include "fish/read_fish_data.hpp"

namespace q5 {
namespace {

using testing::FishGrid;
using testing::FishInput;
using testing::read_text_file;

int zones_in(const std::string& file) {
  const std::string text = read_text_file(file);
  int n = 0;
  for (auto at = text.find("ZONE"); at != std::string::npos; at = text.find("ZONE", at + 1)) ++n;
  return n;
}

TEST(FishClock, TheHourTheTwelveHourClockAndTheOptimumTemperature) {
  testing::TempDir dir;
  FishGrid grid;
  FishInput in;
  in.misc[0] = 20.0, in.misc[1] = 15.0;  // day and night optimum (deg C)
  in.hours = {20.0, 6.0, 8.0, 18.0};     // dusk end, dawn start, dawn end, dusk start
  write_fish_input(in);
  READ_FISH_DATA(grid.model);
  struct Case {
    Real hour, optimum, clock;
    const char* am_pm;
  };
  const Case cases[] = {
      {0.0, 15.0, 12.0, "am"},  {3.0, 15.0, 3.0, "am"},   {6.0, 15.0, 6.0, "am"},  // night, to the dawn start
      {7.0, 17.5, 7.0, "am"},   {8.0, 20.0, 8.0, "am"},                           // dawn: rising to the day value
      {12.0, 20.0, 12.0, "pm"}, {12.5, 20.0, 12.5, "pm"}, {18.0, 20.0, 6.0, "pm"},  // day
      {19.0, 17.5, 7.0, "pm"},  {20.0, 15.0, 8.0, "pm"},                          // dusk: falling to the night value
      {22.0, 15.0, 10.0, "pm"},                                                   // night again
  };
  auto& f = grid.model.fishy;
  for (const auto& c : cases) {
    grid.model.global.JDAY = 121.0 + c.hour / 24.0;
    fish_clock(grid.model);
    EXPECT_NEAR(f.MILTIME, c.hour, 1e-9);
    EXPECT_NEAR(f.TEMPOPT, c.optimum, 1e-9) << c.hour;
    EXPECT_NEAR(f.CLOCK_HOUR_12, c.clock, 1e-9) << c.hour;
    EXPECT_TRUE(f.AM_PM_TEXT == Text<2>(c.am_pm)) << c.hour;
  }
}

TEST(FishClock, ADayFractionOutsideTheDayOrADayAfter366StopsTheRun) {
  struct Case {
    Real jday;
    Int whole_day;
    const char* message;
  };
  const Case cases[] = {{366.25, 366, "ERROR: Must modify OUTFREQ calculations in Subroutine FISH"},
                        {122.25, 121, "ERROR: (JDAY-JDAYG) Calculation Incorrect"}};
  for (const auto& c : cases) {
    testing::TempDir dir;
    FishGrid grid;
    grid.model.global.JDAY = c.jday;
    grid.model.gdayc.WHOLE_JULIAN_DAY = c.whole_day;
    write_fish_input(FishInput{});
    try {
      FISH(grid.model);
      ADD_FAILURE() << c.jday;
    } catch (const RunStop& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    grid.model.units.close_all();
    EXPECT_EQ(read_text_file("DATADEBUG.OUT"), std::string(c.message) + "\n");
  }
}

// One call of the fish model at `jday` with the hydrodynamic step `dlt` (s).
void call_at(FishGrid& grid, Real jday, Real dlt) {
  grid.model.global.JDAY = jday;
  grid.model.global.DLT = dlt;
  FISH(grid.model);
}

TEST(FishClock, ACallBeforeTheFishStepHasPassedDoesNothing) {
  testing::TempDir dir;
  FishGrid grid;
  FishInput in;
  in.plot_intervals.fill(0.0001);  // a plot at every call that passes
  write_fish_input(in);
  const Real step = 600.0 / 86400.0;
  call_at(grid, 121.25, 600.0);
  call_at(grid, 121.25 + step, 1200.0);  // the fish step is now longer than the time since the last call
  grid.model.units.flush_all();
  EXPECT_EQ(zones_in("Branch1.dat"), 1);
  call_at(grid, 121.25 + 3 * step, 1200.0);
  grid.model.units.flush_all();
  EXPECT_EQ(zones_in("Branch1.dat"), 2);
  EXPECT_EQ(zones_in("Fish1.dat"), 2);
  EXPECT_EQ(zones_in("BarChtX.dat"), 2);
}

// The days of calls a steady step apart are the elapsed seconds rounded to a
// day count: the time between two of them may come out a unit of the last
// digit short of the step, and such a call is as due as any other. A step
// grown by a ten-thousandth still waits.
TEST(FishClock, ACallAStepAfterTheLastIsDueThoughItsDayComesOutAUnitShort) {
  testing::TempDir dir;
  FishGrid grid;
  FishInput in;
  in.plot_intervals.fill(0.0001);
  write_fish_input(in);
  const Real step = 600.0 / 86400.0;
  Real jday = 121.25;
  call_at(grid, jday, 600.0);
  for (int n = 1; n <= 3; ++n) {
    const Real next = std::nextafter(jday + step, 0.0);
    ASSERT_LT(next - jday, step);
    jday = next;
    call_at(grid, jday, 600.0);
  }
  call_at(grid, jday + step, 600.06);
  grid.model.units.flush_all();
  EXPECT_EQ(zones_in("Branch1.dat"), 4);
}

TEST(FishClock, PlotsFollowTheIntervalOfTheCalendarMonthAndNinetyNineMeansNone) {
  testing::TempDir dir;
  FishGrid grid;
  FishInput in;
  in.plot_intervals.fill(0.0001);
  in.plot_intervals[4] = 99.0;  // May
  write_fish_input(in);
  const Real step = 600.0 / 86400.0;
  call_at(grid, 121.25, 600.0);  // the first call always plots
  // The macrophyte loops leave a group number in the month's old slot: the
  // month of the calendar decides.
  grid.model.gdayc.MACROPHYTE_INDEX = 3;
  for (int n = 1; n <= 3; ++n) call_at(grid, 121.25 + n * step, 600.0);
  grid.model.units.flush_all();
  EXPECT_EQ(zones_in("Branch1.dat"), 1);
  EXPECT_EQ(zones_in("BarChtZ.dat"), 1);
  grid.model.gdayc.MONTH_NUMBER = 6;
  call_at(grid, 121.25 + 4 * step, 600.0);
  grid.model.units.flush_all();
  EXPECT_EQ(zones_in("Branch1.dat"), 2);
  EXPECT_EQ(zones_in("BarChtZ.dat"), 2);
}

}  // namespace
}  // namespace q5
