// The end-of-step update: the choice of the next time step (a table of the
// bounds and the order in which they apply), the clock, the time-step
// schedule and the calendar; and the level pairs made current over the
// active cells only.
#include "driver/update.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "init/support/grid_fixture.hpp"
#include "state/model.hpp"
#include "state/views/named_views.hpp"

namespace q5 {
namespace {

// A run of one water body from day 121 to 152 with a two-entry time-step
// schedule (the second entry from day 140) and room for four dates.
std::unique_ptr<Model> step_control_model() {
  auto model = std::make_unique<Model>();
  auto& g = model->global;
  auto& m = model->main;
  g.WATER_BODY_COUNT = 1;
  g.DATE_LIST_CAPACITY = 4;
  g.START_DAY = 121.0;
  g.END_DAY = 152.0;
  g.JDAY = 121.0;
  g.ELAPSED_SECONDS = 121.0 * 86400.0;
  g.WQ_UPDATE_INTERVAL = 1;
  m.FLUX_ACCUMULATION_TIME.create(1);
  m.TIMESTEP_SCHEDULE_DAYS.create(4);
  m.TIMESTEP_SCHEDULE_MAXIMUM_DLT.create(4);
  m.TIMESTEP_SCHEDULE_FRACTION.create(4);
  m.TIMESTEP_SCHEDULE_COUNT = 2;
  m.TIMESTEP_SCHEDULE_INDEX = 1;
  m.TIMESTEP_INTERPOLATION = "     OFF";
  const double days[] = {121.0, 140.0, 153.0, 153.0};
  const double largest[] = {600.0, 300.0, 300.0, 300.0};
  const double fraction[] = {0.9, 0.5, 0.5, 0.5};
  for (int n = 1; n <= 4; ++n) {
    m.TIMESTEP_SCHEDULE_DAYS(n) = days[n - 1];
    m.TIMESTEP_SCHEDULE_MAXIMUM_DLT(n) = largest[n - 1];
    m.TIMESTEP_SCHEDULE_FRACTION(n) = fraction[n - 1];
  }
  g.MAXIMUM_DLT = 600.0;
  g.TIMESTEP_FRACTION = 0.9;
  g.MINDLT = 1.0e10;
  auto& day = model->gdayc;
  day.CALENDAR_YEAR = 2023;
  day.WHOLE_JULIAN_DAY = 121;
  g.NEXT_WHOLE_DAY = 122;
  return model;
}

// C = STABLE_DLT x TIMESTEP_FRACTION, raised to DLTMIN, then lowered to
// 1.1 x LAST_DLT, then to MAXIMUM_DLT: the upper bounds win over DLTMIN.
TEST(TimeStepChoice, BoundsApplyInTheirOrder) {
  struct Case {
    const char* what;
    double stable, dltmin, last, largest;
    double next;
  };
  const Case cases[] = {
      {"a large stable step grows by 10 % over the last", 1000.0, 1.0, 100.0, 600.0, 110.0},
      {"then the largest step bounds it", 1000.0, 1.0, 1000.0, 600.0, 600.0},
      {"the stable step itself, times the fraction", 300.0, 1.0, 1000.0, 600.0, 270.0},
      {"a small stable step is raised to DLTMIN", 10.0, 20.0, 100.0, 600.0, 20.0},
      {"1.1 x LAST_DLT below DLTMIN wins", 10.0, 20.0, 10.0, 600.0, 11.0},
      {"MAXIMUM_DLT below DLTMIN wins", 100.0, 50.0, 100.0, 30.0, 30.0},
  };
  for (const Case& c : cases) {
    auto model = step_control_model();
    auto& g = model->global;
    g.STABLE_DLT = c.stable;
    g.DLTMIN = c.dltmin;
    g.LAST_DLT = c.last;
    g.MAXIMUM_DLT = c.largest;
    g.DLT = 60.0;
    advance_clock_and_choose_step(*model);
    EXPECT_DOUBLE_EQ(g.DLT, c.next) << c.what;
    EXPECT_DOUBLE_EQ(g.STABLE_DLT, c.largest / 0.9) << c.what;  // start of the next stable-step search
  }
}

TEST(TimeStepChoice, SmallestStepRecordsTheLastStepNotTheCandidate) {
  auto model = step_control_model();
  auto& g = model->global;
  g.STABLE_DLT = 10.0;  // candidate 9 s
  g.DLTMIN = 1.0;
  g.LAST_DLT = 40.0;
  g.MINDLT = 50.0;
  g.DLT = 40.0;
  advance_clock_and_choose_step(*model);
  EXPECT_DOUBLE_EQ(g.MINDLT, 40.0);
  EXPECT_DOUBLE_EQ(g.JDMIN, g.JDAY);
  g.STABLE_DLT = 1000.0;  // candidate above the smallest step: nothing recorded
  const double day = g.JDAY;
  advance_clock_and_choose_step(*model);
  EXPECT_DOUBLE_EQ(g.JDMIN, day);
}

TEST(Clock, AdvancesByTheStepAndFinishesExactlyAtTheEndDay) {
  auto model = step_control_model();
  auto& g = model->global;
  g.STABLE_DLT = g.LAST_DLT = 600.0;
  g.WQ_UPDATE_INTERVAL = 2;
  g.DLT = 3600.0;
  advance_clock_and_choose_step(*model);
  EXPECT_EQ(g.NIT, 1);
  EXPECT_DOUBLE_EQ(g.JDAY, 121.0 + 1.0 / 24.0);
  EXPECT_NEAR(g.ELTMJD, 1.0 / 24.0, 1e-12);
  EXPECT_DOUBLE_EQ(g.DLTAV, 3600.0);
  EXPECT_DOUBLE_EQ(g.ACCUMULATED_STEP_SECONDS, 3600.0);
  EXPECT_DOUBLE_EQ(model->main.FLUX_ACCUMULATION_TIME(1), 3600.0);
  EXPECT_FALSE(g.RUN_FINISHED);
  EXPECT_FALSE(model->logicc.KINETICS_UPDATE_DUE);  // every second step
  g.DLT = 152.0 * 86400.0 - g.ELAPSED_SECONDS;       // to the end day exactly
  advance_clock_and_choose_step(*model);
  EXPECT_DOUBLE_EQ(g.JDAY, 152.0);
  EXPECT_TRUE(g.RUN_FINISHED);
  EXPECT_TRUE(model->logicc.KINETICS_UPDATE_DUE);
  EXPECT_DOUBLE_EQ(g.DLTAV, 31.0 * 86400.0 / 2.0);
}

// A step over two midnights moves the calendar by two days, not zero.
TEST(Clock, WholeDayCounterFollowsAStepOverSeveralDays) {
  auto model = step_control_model();
  auto& g = model->global;
  g.STABLE_DLT = g.LAST_DLT = 600.0;
  g.DLT = 2.5 * 86400.0;
  advance_clock_and_choose_step(*model);
  EXPECT_EQ(g.NEXT_WHOLE_DAY, 124);
  EXPECT_EQ(model->gdayc.WHOLE_JULIAN_DAY, 123);
  EXPECT_EQ(model->gdayc.DAY_OF_MONTH, 3);  // day 123 of 2023 is 3 May
  EXPECT_EQ(model->gdayc.MACROPHYTE_INDEX, 5);
}

TEST(TimeStepSchedule, AdvancesOneEntryPerStepAndInterpolatesWhenAsked) {
  {  // two entries passed in one step: one entry per call
    auto model = step_control_model();
    auto& g = model->global;
    auto& m = model->main;
    m.TIMESTEP_SCHEDULE_DAYS(2) = 121.5;
    m.TIMESTEP_SCHEDULE_DAYS(3) = 121.6;
    m.TIMESTEP_SCHEDULE_COUNT = 3;
    g.STABLE_DLT = g.LAST_DLT = 1000.0;
    g.DLT = 86400.0;
    advance_clock_and_choose_step(*model);
    EXPECT_EQ(m.TIMESTEP_SCHEDULE_INDEX, 2);
    EXPECT_DOUBLE_EQ(g.MAXIMUM_DLT, 300.0);
    EXPECT_DOUBLE_EQ(g.TIMESTEP_FRACTION, 0.5);
    EXPECT_DOUBLE_EQ(g.DLT, 300.0);
    // the candidate took the fraction in force before the schedule moved
    EXPECT_DOUBLE_EQ(g.STABLE_DLT, 600.0);
  }
  {  // halfway between entries 1 and 2
    auto model = step_control_model();
    auto& g = model->global;
    model->main.TIMESTEP_INTERPOLATION = "      ON";
    g.STABLE_DLT = g.LAST_DLT = 1000.0;
    g.DLT = 9.5 * 86400.0;
    advance_clock_and_choose_step(*model);
    EXPECT_EQ(model->main.TIMESTEP_SCHEDULE_INDEX, 1);
    EXPECT_DOUBLE_EQ(g.MAXIMUM_DLT, 450.0);
    EXPECT_DOUBLE_EQ(g.TIMESTEP_FRACTION, 0.7);
  }
  {  // at the last entry the entry's values hold
    auto model = step_control_model();
    auto& g = model->global;
    model->main.TIMESTEP_INTERPOLATION = "      ON";
    g.STABLE_DLT = g.LAST_DLT = 1000.0;
    g.DLT = 20.0 * 86400.0;
    advance_clock_and_choose_step(*model);
    EXPECT_EQ(model->main.TIMESTEP_SCHEDULE_INDEX, 2);
    EXPECT_DOUBLE_EQ(g.MAXIMUM_DLT, 300.0);
    EXPECT_DOUBLE_EQ(g.TIMESTEP_FRACTION, 0.5);
  }
  {  // two entries on the same day: no division by their zero distance
    auto model = step_control_model();
    auto& g = model->global;
    auto& m = model->main;
    m.TIMESTEP_INTERPOLATION = "      ON";
    m.TIMESTEP_SCHEDULE_DAYS(2) = 121.0;
    m.TIMESTEP_SCHEDULE_INDEX = 1;
    g.STABLE_DLT = g.LAST_DLT = 1000.0;
    m.TIMESTEP_SCHEDULE_DAYS(1) = 121.0;
    m.TIMESTEP_SCHEDULE_COUNT = 3;
    m.TIMESTEP_SCHEDULE_DAYS(3) = 121.0;
    g.DLT = 600.0;
    advance_clock_and_choose_step(*model);
    EXPECT_EQ(m.TIMESTEP_SCHEDULE_INDEX, 2);
    EXPECT_DOUBLE_EQ(g.MAXIMUM_DLT, 300.0);
    EXPECT_DOUBLE_EQ(g.TIMESTEP_FRACTION, 0.5);
  }
}

// One branch of segments 2..4 (boundary segments 1 and 5), 6 layers, surface
// layer 3, bottom layer 5.
std::unique_ptr<testing::GridFixture> small_grid() {
  auto f = std::make_unique<testing::GridFixture>(5, 6, std::vector<testing::GridWaterBody>{{1, 1, 100.0, 1}},
                                                  std::vector<testing::GridBranch>{{2, 4, 0, 0, 0.0}});
  f->widths(1, 5, {0.0, 10.0, 10.0, 10.0, 10.0, 0.0});
  f->level(103.6);
  f->build();
  associate_named_views(f->model);
  return f;
}

TEST(LevelPairs, NewLevelBecomesCurrentOverTheActiveCellsOnly) {
  auto f = small_grid();
  auto& m = f->model;
  const auto& geomc = m.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
  ASSERT_EQ(kt, 3);
  ASSERT_EQ(geomc.KB(3), 5);
  m.trans.T1.fill(12.5);
  m.main.T2.fill(-1.0);
  m.geomc.H1.fill(0.75);
  m.main.U.fill(0.2);
  m.main.SU.fill(-1.0);
  m.main.CELL_SOURCE_FLOW.fill(3.0);
  m.geomc.Z.fill(0.4);
  m.global.DLT = 10.0;
  m.tvdc.UPSTREAM_HEAD_LAYER_FLOW.fill(2.0);

  make_new_level_current(m);

  EXPECT_DOUBLE_EQ(m.tvdc.UPSTREAM_HEAD_LAYER_VOLUME(kt, 1), 20.0);  // flow x step (m3)
  for (int i = 1; i <= 5; ++i) {
    EXPECT_DOUBLE_EQ(geomc.SZ(i), 0.4);
    for (int k = 1; k <= 6; ++k) {
      const bool active = k >= kt && k <= geomc.KB(i);
      EXPECT_DOUBLE_EQ(m.main.T2(k, i), active ? 12.5 : -1.0) << k << "," << i;
      EXPECT_DOUBLE_EQ(m.main.SU(k, i), active ? 0.2 : -1.0) << k << "," << i;
      EXPECT_DOUBLE_EQ(geomc.H2(k, i), active ? 0.75 : 1.0) << k << "," << i;
      EXPECT_DOUBLE_EQ(m.main.CELL_SOURCE_FLOW(k, i), active ? 0.0 : 3.0) << k << "," << i;
    }
  }
  // equal thicknesses at the face of equal segments: the cell thickness
  EXPECT_DOUBLE_EQ(geomc.FACE_LAYER_THICKNESS(kt, 2), 0.75);
  EXPECT_DOUBLE_EQ(geomc.SAVED_FACE_LAYER_THICKNESS(kt, 2), 0.75);
  EXPECT_DOUBLE_EQ(geomc.ELKT(1), geomc.ELWS(4));
}

}  // namespace
}  // namespace q5
