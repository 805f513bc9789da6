#include "output/output_schedule.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace q5 {
namespace {

// A kind with dates 10 and 20, frequencies 1 and 0.5, a list of `capacity`
// entries whose unused dates lie beyond the end of the run (day 101).
struct Schedule {
  std::vector<Real> dates;
  std::vector<Real> frequencies;
  Int index = 1;
  Real next = 10.0;

  bool due(Real jday) {
    return advance_output_schedule(
        jday, static_cast<Int>(dates.size()), [&](Int i) { return dates[static_cast<std::size_t>(i - 1)]; },
        [&](Int i) { return frequencies[static_cast<std::size_t>(i - 1)]; }, index, next);
  }
};

Schedule two_dates() { return {{10.0, 20.0, 101.0}, {1.0, 0.5, 0.5}}; }

struct Step {
  Real jday;
  bool due;
  Int index;
  Real next;
};

TEST(OutputSchedule, FollowsTheDatesAndFrequenciesStepByStep) {
  // Each row is one call: the day reached, then whether the kind is due and
  // the index and next day it leaves.
  const Step steps[] = {
      {9.9, false, 1, 10.0},   // before the first date
      {10.0, true, 1, 11.0},   // equal to the next day: due
      {10.7, false, 1, 11.0},
      {11.3, true, 1, 12.0},   // next day from the old next day, not from JDAY
      {19.2, true, 1, 13.0},   // far behind: one interval per call
      {20.0, true, 2, 20.5},   // the second date: index moves, next day from the date
      {20.2, false, 2, 20.5},
      {20.5, true, 2, 21.0},
  };
  Schedule s = two_dates();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.jday);
    EXPECT_EQ(s.due(step.jday), step.due);
    EXPECT_EQ(s.index, step.index);
    EXPECT_DOUBLE_EQ(s.next, step.next);
  }
}

TEST(OutputSchedule, AStepPastTwoDatesIsDueTwiceMovingOneDateEachTime) {
  Schedule s{{10.0, 12.0, 14.0, 101.0}, {5.0, 5.0, 5.0, 5.0}};
  EXPECT_TRUE(s.due(10.0));
  EXPECT_TRUE(s.due(14.5));
  EXPECT_EQ(s.index, 2);
  EXPECT_DOUBLE_EQ(s.next, 17.0);
  EXPECT_TRUE(s.due(14.6));
  EXPECT_EQ(s.index, 3);
  EXPECT_DOUBLE_EQ(s.next, 19.0);
}

TEST(OutputSchedule, ADateBeyondAFullListCountsAsNever) {
  // Every entry given and the index at the last one: only the next day decides.
  Schedule s{{10.0, 20.0}, {1.0, 2.0}};
  s.index = 2;
  s.next = 30.0;
  EXPECT_FALSE(s.due(25.0));
  EXPECT_EQ(s.index, 2);
  EXPECT_TRUE(s.due(30.0));
  EXPECT_DOUBLE_EQ(s.next, 32.0);
}

TEST(OutputSchedule, AncillaryKindUsesOnlyItsNextDayAndFirstFrequency) {
  Real next = 5.0;
  EXPECT_FALSE(advance_ancillary_schedule(4.9, 0.25, next));
  EXPECT_TRUE(advance_ancillary_schedule(6.0, 0.25, next));
  EXPECT_DOUBLE_EQ(next, 5.25);
}

}  // namespace
}  // namespace q5
