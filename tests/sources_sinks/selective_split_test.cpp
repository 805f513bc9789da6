// The two-outlet split: the division rule against hand values, its shares
// kept between updates, a release of nothing, and the mixed outflow in a
// linearly stratified pool.
#include <gtest/gtest.h>

#include <cmath>

#include "sources_sinks/withdrawal_zone.hpp"
#include "sources_sinks/selective.hpp"
#include "sources_sinks/selective_file_writer.hpp"
#include "sources_sinks/selective_pool.hpp"
#include "sources_sinks/selective_split.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

TEST(SplitRelease, TheTableOfTargets) {
  struct Case {
    double tu, tl, target;
    bool dry;
    double upper, lower;
  };
  const Case cases[] = {
      {12.0, 8.0, 10.0, false, 5.0, 5.0},   // the mix meets the target
      {12.0, 8.0, 13.0, false, 10.0, 0.0},  // warmer than both: all from the top
      {12.0, 8.0, 7.0, false, 0.0, 10.0},   // colder than both: all from the bottom
      {10.0, 10.0, 10.0, false, 10.0, 0.0}, // no difference to mix: the upper outlet
      {10.0, 10.00005, 10.0, false, 10.0, 0.0},
      {12.0, 8.0, 10.0, true, 0.0, 10.0},   // the upper outlet shut as dry
      {12.0, 8.0, 11.0, false, 7.5, 2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tu << " " << c.tl << " " << c.target << " " << c.dry);
    const SplitFlows f = split_release(10.0, c.tu, c.tl, c.target, c.dry);
    EXPECT_DOUBLE_EQ(f.upper_flow, c.upper);
    EXPECT_DOUBLE_EQ(f.lower_flow, c.lower);
    EXPECT_DOUBLE_EQ(f.upper_fraction, c.upper / 10.0);
    EXPECT_DOUBLE_EQ(f.lower_fraction, c.lower / 10.0);
  }
}

// The pool with structure 2 at `upper` and 3 at `lower` m sharing 5 + 5 m3/s,
// one split between them from day 100 on with the target and dry word given.
class PoolSplit : public ::testing::Test {
 protected:
  void set_up(double upper, double lower, double target, const std::string& dry = "     OFF",
              double update_interval = 1.0) {
    auto& g = pool.model.global;
    auto& st = pool.model.structures;
    g.START_DAY = 100.0;
    g.JDAY = 100.0;
    st.STRUCTURE_ELEVATION(2, 1) = upper;
    st.STRUCTURE_ELEVATION(3, 1) = lower;
    st.QSTR(2, 1) = 5.0;
    st.QSTR(3, 1) = 5.0;
    testing::SelectiveFile file;
    file.update_interval = update_interval;
    testing::SplitLine split;
    split.start = 100.0;
    split.target = target;
    split.first = 3;  // read lower first: the set-up puts the higher one first
    split.second = 2;
    split.dry = dry;
    file.splits.push_back(split);
    testing::write_selective_file(file);
    SELECTIVEINIT(pool.model);
  }
  double q(int js) const { return pool.model.structures.QSTR(js, 1); }
  // What outlet js draws with half of `total` at its elevation.
  double estimate(int js, double total) {
    auto& st = pool.model.structures;
    auto& g = pool.model.global;
    const double saved = st.QSTR(js, 1);
    st.QSTR(js, 1) = total / 2.0;
    g.JW = 1;
    g.BRANCH_INDEX = 1;
    g.DOWNSTREAM_SEGMENT = 5;
    g.KT = 2;
    double t = 0.0;
    STRUCTURE_WITHDRAWAL_ZONE_ESTIMATE(pool.model, js, t, st.STRUCTURE_ELEVATION(js, 1));
    st.QSTR(js, 1) = saved;
    return t;
  }

  testing::TempDir dir;
  testing::Pool pool;
};

TEST_F(PoolSplit, TheMixMeetsATargetBetweenTheOutletsAtTheIsothermsHeight) {
  set_up(116.0, 104.0, 16.0);
  EXPECT_EQ(pool.model.selective1.SPLIT_OUTLETS_BY_ELEVATION(1, 1), 2);
  const double tu = estimate(2, 10.0);
  const double tl = estimate(3, 10.0);
  SELECTIVE(pool.model);
  const double f1 = q(2) / 10.0;
  const double f2 = q(3) / 10.0;
  EXPECT_NEAR(q(2) + q(3), 10.0, 1e-12);
  EXPECT_NEAR(f1 * tu + f2 * tl, 16.0, 1e-12);
  // the 16 deg C isotherm lies at 110 m, half way between the outlets
  EXPECT_NEAR(f1, (110.0 - 104.0) / (116.0 - 104.0), 0.05);
  EXPECT_DOUBLE_EQ(pool.model.selective1.STRUCTURE_FLOW_FRACTION(2, 1), f1);
}

TEST_F(PoolSplit, SharesStayBetweenUpdatesWhileTheTotalFollowsTheSeries) {
  set_up(116.0, 104.0, 18.0);
  SELECTIVE(pool.model);
  const double q2 = q(2);
  const double q3 = q(3);
  ASSERT_GT(q2, 0.0);
  ASSERT_GT(q3, 0.0);
  // the outflow series doubles the release before the next update
  auto& st = pool.model.structures;
  st.QSTR(2, 1) = 10.0;
  st.QSTR(3, 1) = 10.0;
  pool.model.global.JDAY = 100.5;
  SELECTIVE(pool.model);
  EXPECT_DOUBLE_EQ(q(2), 2.0 * q2);
  EXPECT_DOUBLE_EQ(q(3), 2.0 * q3);
}

TEST_F(PoolSplit, AnUpdateWithoutReleaseKeepsFiniteSharesForTheNextTotal) {
  set_up(116.0, 104.0, 16.0);
  auto& st = pool.model.structures;
  st.QSTR(2, 1) = 0.0;
  st.QSTR(3, 1) = 0.0;
  SELECTIVE(pool.model);  // update with a total of 0
  EXPECT_EQ(q(2), 0.0);
  EXPECT_EQ(q(3), 0.0);
  st.QSTR(2, 1) = 4.0;  // then 10 m3/s before the next update: half each
  st.QSTR(3, 1) = 6.0;
  pool.model.global.JDAY = 100.5;
  SELECTIVE(pool.model);
  EXPECT_DOUBLE_EQ(q(2), 5.0);
  EXPECT_DOUBLE_EQ(q(3), 5.0);
  pool.model.global.JDAY = 101.0;  // the next update divides by the temperatures
  SELECTIVE(pool.model);
  EXPECT_TRUE(std::isfinite(q(2)));
  EXPECT_NEAR(q(2) / 10.0, 0.5, 0.05);
  EXPECT_NEAR(q(2) + q(3), 10.0, 1e-12);
}

// An upper outlet above the face level (the surface, on a level branch).
TEST_F(PoolSplit, ADryUpperOutletIsShutOnlyWithTheWordOff) {
  set_up(121.0, 104.0, 16.0, "     OFF");
  SELECTIVE(pool.model);
  EXPECT_EQ(q(2), 0.0);
  EXPECT_DOUBLE_EQ(q(3), 10.0);
}

TEST_F(PoolSplit, ADryUpperOutletKeepsDrawingWithAnyOtherWord) {
  set_up(121.0, 104.0, 16.0, "      ON");
  SELECTIVE(pool.model);
  EXPECT_GT(q(2), 0.0);  // it draws surface water, warmer than the target
  EXPECT_LT(q(2), 10.0);
}

TEST_F(PoolSplit, AWindowThatOpensBetweenUpdatesForcesAnUpdateAtItsStart) {
  set_up(116.0, 104.0, 16.0, "     OFF", 10.0);
  auto& s = pool.model.selective1;
  s.SPLIT_START_DAY(1) = 103.25;
  SELECTIVE(pool.model);  // day 100: closed, the update is spent
  EXPECT_DOUBLE_EQ(s.NEXT_SPLIT_UPDATE_DAY, 110.0);
  pool.model.global.JDAY = 101.0;
  SELECTIVE(pool.model);
  EXPECT_DOUBLE_EQ(s.NEXT_SPLIT_UPDATE_DAY, 103.25);  // pulled back from 110 to the start
  EXPECT_DOUBLE_EQ(q(2), 5.0);
  pool.model.global.JDAY = 103.3;
  SELECTIVE(pool.model);
  EXPECT_DOUBLE_EQ(s.NEXT_SPLIT_UPDATE_DAY, 113.25);
  EXPECT_NEAR(q(2) / 10.0, 0.5, 0.05);
}

// Two withdrawals of segment 3, each estimated where it draws.
TEST(PoolWithdrawalSplit, TheMixOfTwoWithdrawalsMeetsTheTarget) {
  testing::TempDir dir;
  testing::Pool pool;
  auto& m = pool.model;
  auto& st = m.structures;
  m.global.START_DAY = 100.0;
  m.global.JDAY = 100.0;
  st.WITHDRAWAL_ELEVATION(1) = 104.0;
  st.WITHDRAWAL_ELEVATION(2) = 116.0;
  st.QWD(1) = 2.0;
  st.QWD(2) = 2.0;
  testing::SelectiveFile file;
  testing::SplitLine split;
  split.kind = "      WD";
  split.first = 1;
  split.second = 2;
  split.target = 16.0;
  file.splits.push_back(split);
  testing::write_selective_file(file);
  SELECTIVEINIT(m);
  ASSERT_EQ(m.selective1.SPLIT_OUTLETS_BY_ELEVATION(1, 1), 2);
  SELECTIVE(m);
  EXPECT_NEAR(st.QWD(1) + st.QWD(2), 4.0, 1e-12);
  EXPECT_NEAR(st.QWD(2) / 4.0, 0.5, 0.05);  // the 16 deg C isotherm half way between them
  EXPECT_EQ(m.global.SEGMENT_INDEX, 3);
}

}  // namespace
}  // namespace q5
