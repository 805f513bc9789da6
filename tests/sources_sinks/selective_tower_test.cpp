// Towers of the plain selective withdrawal: the search down the ports in a
// linearly stratified pool, the control rules at their edges, windows on the
// run's clock and on the day of the year, and the dynamic targets.
#include <gtest/gtest.h>

#include <string>

#include "io/input_error.hpp"
#include "sources_sinks/withdrawal_zone.hpp"
#include "sources_sinks/selective.hpp"
#include "sources_sinks/selective_file_writer.hpp"
#include "sources_sinks/selective_pool.hpp"
#include "sources_sinks/selective_towers.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// A tower on structure 1 of the pool (10 m3/s), updated once a day from day 100.
class PoolTower : public ::testing::Test {
 protected:
  void set_up(testing::TowerLine tower) {
    auto& g = pool.model.global;
    g.START_DAY = 100.0;
    g.JDAY = 100.0;
    pool.model.structures.QSTR(1, 1) = 10.0;
    pool.model.structures.STRUCTURE_ELEVATION(1, 1) = 119.0;
    testing::SelectiveFile file;
    file.towers.push_back(tower);
    testing::write_selective_file(file);
    SELECTIVEINIT(pool.model);
  }
  // What the structure would draw at `elevation` with its flow.
  double estimate(double elevation) {
    auto& g = pool.model.global;
    g.JW = 1;
    g.BRANCH_INDEX = 1;
    g.DOWNSTREAM_SEGMENT = 5;
    g.KT = 2;
    double t = 0.0;
    STRUCTURE_WITHDRAWAL_ZONE_ESTIMATE(pool.model, 1, t, elevation);
    return t;
  }
  // The sources and sinks' outflow temperature at the present elevation.
  void draw() { pool.model.structures.STRUCTURE_OUTFLOW_TEMPERATURE(1, 1) = estimate(elevation()); }
  // One tower update at day `day` after the outlet drew at its elevation.
  void update(double day, bool drawn = true) {
    if (drawn) draw();
    pool.model.global.JDAY = day;
    SELECTIVE(pool.model);
  }
  // Starts the outlet at port p of the tower's list.
  void at_port(int p) {
    const auto& s = pool.model.selective1;
    pool.model.selective1.STRUCTURE_TOWER_LEVEL(1, 1) = p;
    pool.model.structures.STRUCTURE_ELEVATION(1, 1) = p == 0 ? 119.0 : s.TOWER_ELEVATIONS(1, p);
  }
  void own_temperature(double t) { pool.model.structures.STRUCTURE_OUTFLOW_TEMPERATURE(1, 1) = t; }
  int level() const { return pool.model.selective1.STRUCTURE_TOWER_LEVEL(1, 1); }
  double elevation() const { return pool.model.structures.STRUCTURE_ELEVATION(1, 1); }

  testing::TempDir dir;
  testing::Pool pool;
};

TEST_F(PoolTower, TooWarmItGoesDownOnePortAnUpdateAndSettlesAtTheHighestColdEnoughPort) {
  testing::TowerLine tower;
  tower.ports = {118.0, 114.0, 110.0, 106.0, 102.0};
  tower.target = 15.0;
  set_up(tower);
  ASSERT_EQ(level(), 1);  // the first port below the surface at 120 m
  ASSERT_EQ(elevation(), 118.0);
  int settled = 0;
  for (int n = 1; n <= 5 && !settled; ++n)
    if (estimate(tower.ports[static_cast<std::size_t>(n - 1)]) <= 15.0) settled = n;
  ASSERT_EQ(settled, 4);  // 106 m draws about 12.8 deg C, 110 m about 16
  for (int day = 0; day < 8; ++day) {
    const int before = level();
    update(100.0 + day);
    EXPECT_EQ(level(), std::min(before + 1, settled)) << "update " << day;
    EXPECT_EQ(elevation(), tower.ports[static_cast<std::size_t>(level() - 1)]);
  }
}

TEST_F(PoolTower, PositionsAtTheEndsOfTheList) {
  testing::TowerLine tower;
  tower.ports = {118.0, 110.0, 104.0};
  tower.target = 15.0;
  set_up(tower);
  const double days[] = {100.0, 101.0};
  at_port(2);
  own_temperature(20.0);  // too warm at 2 of 3: down to 3
  update(days[0], false);
  EXPECT_EQ(level(), 3);
  own_temperature(20.0);  // at 3 it stays
  update(days[1], false);
  EXPECT_EQ(level(), 3);
  EXPECT_EQ(elevation(), 104.0);
}

TEST_F(PoolTower, TooColdAtTheFirstPortItNeverRisesAndAtTheTargetItStays) {
  testing::TowerLine tower;
  tower.ports = {118.0, 110.0, 104.0};
  tower.target = 30.0;
  set_up(tower);
  at_port(1);
  for (int day = 0; day < 3; ++day) update(100.0 + day);
  EXPECT_EQ(level(), 1);
  at_port(2);
  own_temperature(30.0);
  update(104.0, false);
  EXPECT_EQ(level(), 2);
}

TEST_F(PoolTower, TooColdWithItsOwnOutflowItTakesTheFirstPortFromTheTopColdEnough) {
  testing::TowerLine tower;
  tower.ports = {118.0, 114.0, 110.0, 106.0};
  tower.target = 20.0;  // 114 m draws about 19.2, 118 m about 22.4
  set_up(tower);
  at_port(4);
  own_temperature(12.0);
  update(100.0, false);
  EXPECT_EQ(level(), 2);  // two positions up at once
}

TEST_F(PoolTower, SubmergeLowersAPortAboveTheSurfaceOnePositionAnUpdate) {
  testing::TowerLine tower;
  tower.ports = {118.0, 117.0, 116.0};
  tower.target = 15.0;
  tower.submerge = "      ON";
  set_up(tower);
  pool.model.geomc.ELWS.fill(115.0);
  at_port(1);
  for (int n = 0; n < 3; ++n) {
    own_temperature(15.0);
    update(100.0 + n, false);
    EXPECT_EQ(level(), std::min(2 + n, 3));
  }
}

TEST_F(PoolTower, OutsideItsWindowNothingChangesNotEvenForADryPort) {
  testing::TowerLine tower;
  tower.ports = {118.0, 117.0, 116.0};
  tower.start = 105.0;
  tower.end = 106.0;
  tower.submerge = "      ON";
  set_up(tower);
  EXPECT_EQ(level(), 0);  // its window opens later: no starting port
  EXPECT_EQ(elevation(), 119.0);
  pool.model.geomc.ELWS.fill(115.0);
  at_port(1);
  own_temperature(30.0);
  update(100.0, false);
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(elevation(), 118.0);
}

TEST_F(PoolTower, AMonitorDepthPicksItsLayer) {
  struct Case {
    double depth;
    int layer;  // the layer whose water is read
  };
  const Case cases[] = {{-3.0, 3}, {0.0, 2}, {4.5, 6}, {-20.0, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    testing::TempDir case_dir;
    testing::Pool case_pool;
    testing::TowerLine tower;
    tower.ports = {118.0, 110.0, 104.0};
    tower.target = 15.0;
    tower.monitor_segment = 4;
    tower.monitor_depth = c.depth;
    auto& m = case_pool.model;
    m.global.START_DAY = 100.0;
    m.global.JDAY = 100.0;
    m.structures.QSTR(1, 1) = 10.0;
    testing::SelectiveFile file;
    file.towers.push_back(tower);
    testing::write_selective_file(file);
    SELECTIVEINIT(m);
    // cold water in segment 4 but in the monitored layer
    for (int k = 2; k <= 21; ++k) m.main.T2(k, 4) = k == c.layer ? 25.0 : 5.0;
    SELECTIVE(m);
    EXPECT_EQ(m.selective1.STRUCTURE_TOWER_LEVEL(1, 1), 2);
  }
}

// Monitored in its own branch and too cold, the structure rises, one port
// an update, only when the water beside it at the next port up is colder
// than the target.
TEST_F(PoolTower, TooColdInItsOwnBranchItRisesOnlyToColderWater) {
  testing::TowerLine tower;
  tower.ports = {118.0, 110.0, 104.0};
  tower.monitor_segment = 4;
  tower.monitor_depth = -20.0;  // layer 20, about 9.2 deg C
  tower.target = 12.0;          // colder than the water at 110 m (about 16.4)
  set_up(tower);
  at_port(3);
  update(100.0);
  EXPECT_EQ(level(), 3);
  pool.model.selective1.TOWER_TARGET_TEMPERATURE(1) = 20.0;  // warmer than the water at 110 m
  update(101.0);
  EXPECT_EQ(level(), 2);
  update(102.0);
  EXPECT_EQ(level(), 2);  // the water at 118 m (about 22 deg C) is warmer than the target
}

// Monitored at the outflow of the dam segment as the withdrawal output keeps
// it: no reading without outflow or with the no-outflow mark; too warm, down.
TEST_F(PoolTower, MonitoredAtASegmentsOutflowItNeedsAReading) {
  auto& m = pool.model;
  m.logicc.WITHDRAWAL_OUTPUT_ON = true;
  m.main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT = 1;
  m.main.WITHDRAWAL_OUTPUT_SEGMENTS.create(1);
  m.main.WITHDRAWAL_OUTPUT_SEGMENTS(1) = 5;
  testing::TowerLine tower;
  tower.ports = {118.0, 110.0, 104.0};
  tower.monitor_segment = -5;
  set_up(tower);
  auto& selwc = m.selwc;
  selwc.SEGMENT_OUTFLOW_TEMPERATURE(1) = 30.0;  // before any output: nothing flowed
  update(100.0, false);
  EXPECT_EQ(level(), 1);
  selwc.WITHDRAWAL_SEGMENT_FLOW(1) = 10.0;
  selwc.SEGMENT_OUTFLOW_TEMPERATURE(1) = -99.0;
  update(101.0, false);
  EXPECT_EQ(level(), 1);
  selwc.SEGMENT_OUTFLOW_TEMPERATURE(1) = 30.0;
  update(102.0, false);
  EXPECT_EQ(level(), 2);
  selwc.SEGMENT_OUTFLOW_TEMPERATURE(1) = 5.0;  // too cold: it stays
  update(103.0, false);
  EXPECT_EQ(level(), 2);
}

// A withdrawal tower monitored at its own outflow goes down its ports too.
TEST(WithdrawalTower, TooWarmItGoesDownOnePortAnUpdate) {
  testing::TempDir dir;
  testing::Pool pool;
  auto& m = pool.model;
  auto& st = m.structures;
  m.global.START_DAY = 100.0;
  m.global.JDAY = 100.0;
  st.QWD(1) = 2.0;
  testing::SelectiveFile file;
  testing::TowerLine tower;
  tower.kind = "      WD";
  tower.outlet = 1;
  tower.ports = {118.0, 110.0, 100.5};
  tower.target = 12.0;
  file.towers.push_back(tower);
  testing::write_selective_file(file);
  SELECTIVEINIT(m);
  EXPECT_EQ(m.selective1.WITHDRAWAL_TOWER_LEVEL(1), 1);
  EXPECT_EQ(st.WITHDRAWAL_ELEVATION(1), 118.0);
  const double expected[] = {110.0, 100.5, 100.5};
  for (int n = 0; n < 3; ++n) {
    st.WITHDRAWAL_OUTFLOW_TEMPERATURE(1) = testing::pool_temperature(st.WITHDRAWAL_ELEVATION(1));
    m.global.JDAY = 100.0 + n;
    SELECTIVE(m);
    EXPECT_EQ(st.WITHDRAWAL_ELEVATION(1), expected[n]);
  }
}

TEST(TowerWindow, OnTheRunsClockAndOnTheDayOfTheYear) {
  testing::Pool pool;
  Model& m = pool.model;
  struct Case {
    double jday;
    int day_of_year;
    const char* word;
    bool open;
  };
  const Case cases[] = {
      {149.99, 149, "     OFF", false}, {150.0, 150, "     OFF", true}, {249.99, 249, "     OFF", true},
      {250.0, 250, "     OFF", false}, {515.5, 150, "      ON", true},  {614.99, 249, "      ON", true},
      {615.0, 250, "      ON", false}, {514.9, 149, "      ON", false}, {515.5, 150, "     OFF", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.jday << " " << c.word);
    m.global.JDAY = c.jday;
    m.gdayc.WHOLE_JULIAN_DAY = c.day_of_year;
    EXPECT_EQ(window_open(m, Word(c.word), 150.0, 250.0), c.open);
  }
}

TEST_F(PoolTower, DynamicTargetsStepToARecordAtTheFirstUpdateOnOrAfterItsDay) {
  testing::TowerLine tower;
  tower.ports = {118.0, 110.0};
  tower.dynamic = "      ON";
  testing::write_dynamic_file(1, {{100.0, 10.0}, {110.0, 11.0}, {120.0, 12.0}});
  set_up(tower);
  const auto& s = pool.model.selective1;
  EXPECT_EQ(s.TOWER_TARGET_TEMPERATURE(1), 10.0);
  EXPECT_EQ(s.TOWER_DYNAMIC_NEXT_DAY(1), 110.0);
  for (int day = 100; day <= 115; ++day) update(day);
  EXPECT_EQ(s.TOWER_TARGET_TEMPERATURE(1), 11.0);
  EXPECT_EQ(s.TOWER_DYNAMIC_NEXT_DAY(1), 120.0);
  // the file holds no record after day 120: the update on day 120 needs one
  pool.model.global.JDAY = 120.0;
  try {
    SELECTIVE(pool.model);
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "dynselective1.npt");
    EXPECT_EQ(e.info().line, 7);
  }
}

}  // namespace
}  // namespace q5
