// Clock and schedules at set-up: a fresh start raises the date lists to the
// start day, entries past the counts lie after the end, a restart keeps its
// restored clock, and the ancillary schedule resumes after a restart.
#include <gtest/gtest.h>

#include "init/schedules.hpp"
#include "init/setup_fixture.hpp"

namespace q5 {
namespace {

// Checks what set_schedules leaves in the clock, the time-step state and the output date lists,
// for a fresh start and for a restart. The tests run on a newly built fixture model whose run goes
// from day 120 to day 300; they change a few words, call set_schedules and read the result back
// from the same model. The expected 301.0 is the end day plus one, so an entry or next day with
// that value never falls due within the run. The derived fixture adds a repeating output list to
// the same data.
class Schedules : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_setup_model(model);
    auto& g = model.global;
    auto& m = model.main;
    g.START_DAY = 120.0;
    g.END_DAY = 300.0;
    m.TIMESTEP_SCHEDULE_COUNT = 2;
    m.TIMESTEP_SCHEDULE_DAYS(1) = 150.0;
    m.TIMESTEP_SCHEDULE_DAYS(2) = 200.0;
    m.TIMESTEP_SCHEDULE_MAXIMUM_DLT(1) = 3600.0;
    m.TIMESTEP_SCHEDULE_MAXIMUM_DLT(2) = 600.0;
    m.TIMESTEP_SCHEDULE_FRACTION(1) = 0.9;
    m.TIMESTEP_SCHEDULE_FRACTION(2) = 0.5;
    for (int jw = 1; jw <= 2; ++jw) {
      model.logicc.SNAPSHOT_DATE_COUNT(jw) = 2;
      // Day 100 lies before the start day and day 150 after it, so a fresh start has to raise the
      // first entry and leave the second.
      m.SNAPSHOT_OUTPUT_DATES(1, jw) = 100.0;
      m.SNAPSHOT_OUTPUT_DATES(2, jw) = 150.0;
    }
  }
  Model model;
};

TEST_F(Schedules, FreshStartRaisesDatesAndClosesTheList) {
  set_schedules(model);
  const auto& dates = model.main.SNAPSHOT_OUTPUT_DATES;
  const Real expected[] = {120.0, 150.0, 301.0, 301.0, 301.0};
  for (int n = 1; n <= 5; ++n) EXPECT_DOUBLE_EQ(dates(n, 1), expected[n - 1]) << n;
  EXPECT_DOUBLE_EQ(model.main.NEXT_SNAPSHOT_OUTPUT_DAY(1), 120.0);
  EXPECT_EQ(model.main.SNAPSHOT_OUTPUT_DATE_INDEX(2), 1);
  EXPECT_DOUBLE_EQ(model.global.JDAY, 120.0);
  EXPECT_DOUBLE_EQ(model.global.ELAPSED_SECONDS, 120.0 * 86400.0);
  EXPECT_EQ(model.global.NIT, 0);
}

// The run starts on day 120, before the first schedule date 150, yet entry 1 already applies.
TEST_F(Schedules, FirstStepIsTheFirstMaximumWhateverItsDate) {
  set_schedules(model);
  const auto& g = model.global;
  EXPECT_DOUBLE_EQ(g.DLT, 3600.0);
  EXPECT_DOUBLE_EQ(g.LAST_DLT, 3600.0);
  EXPECT_DOUBLE_EQ(g.MINDLT, 3600.0);
  EXPECT_DOUBLE_EQ(g.MAXIMUM_DLT, 3600.0);
  EXPECT_DOUBLE_EQ(g.TIMESTEP_FRACTION, 0.9);
  // The stable step is the maximum divided by the fraction, here 3600 / 0.9 = 4000.
  EXPECT_DOUBLE_EQ(g.STABLE_DLT, 3600.0 / 0.9);
  EXPECT_DOUBLE_EQ(model.main.TIMESTEP_SCHEDULE_DAYS(1), 150.0);
  EXPECT_DOUBLE_EQ(model.main.TIMESTEP_SCHEDULE_DAYS(3), 301.0);
  EXPECT_DOUBLE_EQ(g.NEXT_UPDATE_DAY, 120.0);
}

TEST_F(Schedules, AListWithoutDatesNeverFallsDue) {
  // the profile lists and the time-series, withdrawal and restart lists have count 0
  set_schedules(model);
  EXPECT_DOUBLE_EQ(model.main.NEXT_PROFILE_OUTPUT_DAY(1), 301.0);
  EXPECT_DOUBLE_EQ(model.main.NEXT_TIME_SERIES_OUTPUT_DAY, 301.0);
  EXPECT_DOUBLE_EQ(model.main.NEXT_WITHDRAWAL_OUTPUT_DAY, 301.0);
  EXPECT_DOUBLE_EQ(model.rstart.NEXT_RESTART_OUTPUT_DAY, 301.0);
  for (int n = 1; n <= 5; ++n) EXPECT_DOUBLE_EQ(model.main.PROFILE_OUTPUT_DATES(n, 2), 301.0);
}

TEST_F(Schedules, RestartKeepsTheRestoredClockAndEarlyDates) {
  auto& g = model.global;
  auto& m = model.main;
  g.RESTART_IN = true;
  g.JDAY = 20.5;  // restored
  g.DLT = 55.0;
  g.NIT = 4711;
  m.TIMESTEP_SCHEDULE_INDEX = 2;
  m.SNAPSHOT_OUTPUT_DATE_INDEX(1) = 2;
  // 175 is not one of the listed dates, so it survives only if a restart does not look the next
  // day up in the list again.
  m.NEXT_SNAPSHOT_OUTPUT_DAY(1) = 175.0;
  set_schedules(model);
  EXPECT_DOUBLE_EQ(g.JDAY, 20.5);
  EXPECT_DOUBLE_EQ(g.DLT, 55.0);
  EXPECT_EQ(g.NIT, 4711);
  EXPECT_DOUBLE_EQ(m.SNAPSHOT_OUTPUT_DATES(1, 1), 100.0);  // not raised to the start day
  EXPECT_DOUBLE_EQ(m.SNAPSHOT_OUTPUT_DATES(3, 1), 301.0);
  EXPECT_DOUBLE_EQ(m.NEXT_SNAPSHOT_OUTPUT_DAY(1), 175.0);
  // The whole day is the restored 20.5 cut to 20, and the next whole day is one more.
  EXPECT_EQ(model.gdayc.WHOLE_JULIAN_DAY, 20);
  EXPECT_EQ(g.NEXT_WHOLE_DAY, 21);
  EXPECT_DOUBLE_EQ(g.NEXT_UPDATE_DAY, 20.5);
  // The restored index 2 selects the second schedule entry: maximum 600, and 600 / 0.5 = 1200 for
  // the stable step.
  EXPECT_DOUBLE_EQ(g.MAXIMUM_DLT, 600.0);
  EXPECT_DOUBLE_EQ(g.STABLE_DLT, 1200.0);
}

class AncillarySchedule : public Schedules {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because it sets the DATE_LIST_CAPACITY from which the two
    // lists below are created.
    Schedules::SetUp();
    auto& g = model.global;
    g.ANC_OUTPUT_ON = true;
    g.ANC_OUTPUT_DATES.create(g.DATE_LIST_CAPACITY);
    g.ANC_OUTPUT_FREQUENCY.create(g.DATE_LIST_CAPACITY);
    g.ANC_OUTPUT_DATE_COUNT = 2;
    g.ANC_OUTPUT_DATES(1) = 100.0;
    g.ANC_OUTPUT_DATES(2) = 200.0;
    g.ANC_OUTPUT_FREQUENCY(1) = 0.5;
    g.ANC_OUTPUT_FREQUENCY(2) = 1.0;
  }
};

// Day 100 stays although the run starts on day 120; the snapshot list would have raised it.
TEST_F(AncillarySchedule, FreshStartTakesTheFirstDateAsRead) {
  set_schedules(model);
  EXPECT_DOUBLE_EQ(model.global.NEXT_ANC_OUTPUT_DAY, 100.0);
  EXPECT_DOUBLE_EQ(model.global.ANC_OUTPUT_DATES(3), 301.0);
}

// The step that ended on a scheduled day wrote its rows before the restart
// file; a file written before the first step (NIT 0) has written none.
TEST_F(AncillarySchedule, RestartResumesOnTheFirstScheduledDayAfterTheRestoredDay) {
  struct Case {
    Real jday;
    Int nit;
    Real next;
  };
  // From day 100 the output repeats every 0.5 day, so 130.2 leads to 130.5. A restored day that is
  // itself scheduled moves on one interval, 130.5 to 131.0, unless NIT is 0, when day 100 is still
  // due.
  for (const Case& c : {Case{130.2, 9, 130.5}, Case{130.5, 9, 131.0}, Case{90.0, 9, 100.0}, Case{100.0, 9, 100.5},
                        Case{100.0, 0, 100.0}}) {
    model.global.RESTART_IN = true;
    model.global.JDAY = c.jday;
    model.global.NIT = c.nit;
    model.main.TIMESTEP_SCHEDULE_INDEX = 1;  // restored
    set_schedules(model);
    EXPECT_DOUBLE_EQ(model.global.NEXT_ANC_OUTPUT_DAY, c.next) << c.jday;
    EXPECT_DOUBLE_EQ(model.global.ANC_OUTPUT_DATES(3), 301.0);
    EXPECT_DOUBLE_EQ(model.global.ANC_OUTPUT_DATES(2), 200.0);
  }
}

TEST_F(AncillarySchedule, OffLeavesTheDatesAsRead) {
  model.global.ANC_OUTPUT_ON = false;
  // A value no schedule would give, so any write to it shows.
  model.global.NEXT_ANC_OUTPUT_DAY = -7.0;
  set_schedules(model);
  EXPECT_DOUBLE_EQ(model.global.NEXT_ANC_OUTPUT_DAY, -7.0);
  EXPECT_DOUBLE_EQ(model.global.ANC_OUTPUT_DATES(3), 0.0);
}

}  // namespace
}  // namespace q5
