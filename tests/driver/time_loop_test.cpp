// The time loop with component doubles that do real arithmetic on the
// state: the step cut at the next boundary update, the repeat path (two
// rejections in a row start from the same saved state and end bit for bit
// where the short step taken directly ends), the order of the exits, and the
// console line.
#include "driver/time_loop.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "init/support/grid_fixture.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "state/views/named_views.hpp"

namespace q5 {
namespace {

constexpr double kDay = 86400.0;

TEST(StepCut, AStepIsCutOneSecondPastTheNextBoundaryUpdate) {
  struct Case {
    const char* what;
    double dlt, seconds_to_update;
    double cut_dlt;
    bool limited;
  };
  const Case cases[] = {
      {"an update due within the step", 600.0, 100.0, 101.0, true},
      {"a step within 0.001 s of the cut is not shortened but counts as cut", 600.0, 599.0005, 600.0, true},
      {"a step ending 1 s before the update", 600.0, 601.0, 600.0, false},
      {"a step of exactly S + 0.999", 600.0, 599.001, 600.0, false},
  };
  for (const Case& c : cases) {
    Model m;
    auto& g = m.global;
    g.JDAY = 121.0;
    g.NEXT_UPDATE_DAY = 121.0 + c.seconds_to_update / kDay;
    g.DLT = c.dlt;
    g.LAST_DLT = 55.0;
    g.KLOC = g.ILOC = 7;
    cut_step_at_boundary_update(m);
    EXPECT_NEAR(g.DLT, c.cut_dlt, 1e-6) << c.what;
    EXPECT_EQ(g.STEP_START_DLT, g.DLT) << c.what;
    // a cut step leaves the growth bound of the next pass where it was
    EXPECT_EQ(g.LAST_DLT, c.limited ? 55.0 : g.DLT) << c.what;
    EXPECT_EQ(g.KLOC, c.limited ? 1 : 7) << c.what;
    EXPECT_EQ(g.ILOC, c.limited ? 1 : 7) << c.what;
  }
}

// One branch of segments 2..4, layers 2..5 active below a surface in layer 3,
// a run from day 121 to 121.05 with steps of at most 600 s.
struct LoopFixture {
  std::unique_ptr<testing::GridFixture> grid;
  Model& m;
  std::ostringstream console;
  std::vector<std::vector<double>> attempt_start_states;  // U and Z at the start of every attempt
  int boundary_updates = 0;

  LoopFixture()
      : grid(std::make_unique<testing::GridFixture>(5, 6, std::vector<testing::GridWaterBody>{{1, 1, 100.0, 1}},
                                                    std::vector<testing::GridBranch>{{2, 4, 0, 0, 0.0}})),
        m(grid->model) {
    grid->widths(1, 5, {0.0, 10.0, 10.0, 10.0, 10.0, 0.0});
    grid->level(103.6);
    grid->build();
    associate_named_views(m);
    auto& g = m.global;
    auto& main = m.main;
    g.START_DAY = g.JDAY = 121.0;
    g.END_DAY = 121.05;
    g.ELAPSED_SECONDS = 121.0 * kDay;
    g.NEXT_UPDATE_DAY = 121.0;
    g.DLT = g.LAST_DLT = g.MAXIMUM_DLT = 600.0;
    g.TIMESTEP_FRACTION = 0.9;
    g.STABLE_DLT = g.MAXIMUM_DLT / g.TIMESTEP_FRACTION;
    g.DLTMIN = 1.0;
    g.MINDLT = 600.0;
    g.WQ_UPDATE_INTERVAL = 1;
    g.KMIN = 3;
    g.IMIN = 2;
    main.TIMESTEP_SCHEDULE_COUNT = main.TIMESTEP_SCHEDULE_INDEX = 1;
    main.TIMESTEP_SCHEDULE_DAYS(1) = 121.0;
    main.TIMESTEP_SCHEDULE_MAXIMUM_DLT(1) = 600.0;
    main.TIMESTEP_SCHEDULE_FRACTION(1) = 0.9;
    main.TIME_SERIES_OUTPUT_DATES(1) = 122.0;
    main.NEXT_TIME_SERIES_OUTPUT_DAY = 122.0;
    m.gdayc.CALENDAR_YEAR = 2023;
    m.gdayc.WHOLE_JULIAN_DAY = 121;
    g.NEXT_WHOLE_DAY = 122;
    m.trans.T1.fill(10.0);
    main.T2.fill(10.0);
    // the saved state a fresh start takes before the first step
    std::copy(m.geomc.Z.begin(), m.geomc.Z.end(), m.geomc.SZ.begin());
    std::copy(main.U.begin(), main.U.end(), main.SU.begin());
  }

  // The stable step the tests of the double find for a step: steps above
  // 300 s are stable only up to 250 s, steps above 200 s only up to 200 s.
  static double stable_step(double dlt) { return dlt > 300.0 ? 250.0 : dlt > 200.0 ? 200.0 : 1000.0; }

  void snapshot_attempt_start() {
    std::vector<double> state(m.main.U.begin(), m.main.U.end());
    state.insert(state.end(), m.geomc.Z.begin(), m.geomc.Z.end());
    attempt_start_states.push_back(state);
  }

  StepCalls calls() {
    StepCalls c;
    c.update_boundary_data = [this](Model& model, Real& next) {
      ++boundary_updates;
      next = model.global.JDAY + 0.02;
    };
    c.interpolate_boundary_data = [](Model&) {};
    c.wind_at_two_metres = [](Model&) {};
    c.sources_and_sinks = [this](Model& model) {
      snapshot_attempt_start();
      for (Real& q : model.main.CELL_SOURCE_FLOW) q += 1.0;
    };
    c.hydro_first_pass = [](Model& model) {
      auto& U = model.main.U;
      const Real dlt = model.global.DLT;
      for (int i = 1; i <= U.extent(2); ++i)
        for (int k = 1; k <= U.extent(1); ++k) U(k, i) += dlt * 1.0e-4 * (k + 0.5 * i) + 1.0e-3 * model.main.CELL_SOURCE_FLOW(k, i);
    };
    c.hydro_second_pass = [](Model& model) {
      auto& Z = model.geomc.Z;
      const Real dlt = model.global.DLT;
      for (int i = 1; i <= Z.extent(1); ++i) Z(i) -= dlt * 1.0e-5 * model.main.U(3, i);
    };
    c.stability_tests = [](Model& model) {
      auto& g = model.global;
      g.STABLE_DLT = std::min(g.STABLE_DLT, stable_step(g.DLT));
      if (g.DLT > g.STABLE_DLT && g.DLT > g.DLTMIN) {
        g.DLT = std::max(g.DLTMIN, g.STABLE_DLT * g.TIMESTEP_FRACTION);
        g.NV += 1;
        return AttemptVerdict::repeat;
      }
      return AttemptVerdict::accept;
    };
    c.restore_saved_state = [](Model& model) {
      auto& g = model.global;
      std::copy(model.geomc.SZ.begin(), model.geomc.SZ.end(), model.geomc.Z.begin());
      std::copy(model.main.SU.begin(), model.main.SU.end(), model.main.U.begin());
      model.main.CELL_SOURCE_FLOW.fill(0.0);
      g.LAST_DLT = g.DLT;
      g.STABLE_DLT = g.MAXIMUM_DLT / g.TIMESTEP_FRACTION;
    };
    c.temperature = [](Model& model) {
      auto& T1 = model.trans.T1;
      const auto& T2 = model.main.T2;
      for (int i = 1; i <= T1.extent(2); ++i)
        for (int k = 1; k <= T1.extent(1); ++k) T1(k, i) = T2(k, i) + model.global.DLT / 3600.0;
    };
    c.surface_layer_adjustment = [](Model&) {};
    c.balances = [](Model&) {};
    c.periodic_output = [](Model&) {};
    return c;
  }
};

// The first pass attempts 600 s (stable only to 250 s), then 225 s (stable
// to 200 s), then 180 s, which stands.
TEST(StepRepetition, TwoRejectionsRestoreTheSameStateAndEndWhereTheShortStepEnds) {
  LoopFixture repeated;
  StepCalls calls = repeated.calls();
  repeated.m.global.END_DAY = 121.0 + 1.0 / kDay;  // one pass
  run_time_loop(repeated.m, calls, repeated.console);
  const auto& g = repeated.m.global;
  EXPECT_EQ(g.NV, 2);
  EXPECT_EQ(g.NIT, 1);
  ASSERT_EQ(repeated.attempt_start_states.size(), 3u);
  EXPECT_EQ(repeated.attempt_start_states[1], repeated.attempt_start_states[0]);
  EXPECT_EQ(repeated.attempt_start_states[2], repeated.attempt_start_states[0]);
  EXPECT_EQ(g.STEP_START_DLT, 600.0);

  LoopFixture direct;
  direct.m.global.DLT = 180.0;
  direct.m.global.END_DAY = repeated.m.global.END_DAY;
  StepCalls direct_calls = direct.calls();
  run_time_loop(direct.m, direct_calls, direct.console);
  EXPECT_EQ(direct.m.global.NV, 0);
  ASSERT_EQ(direct.attempt_start_states.size(), 1u);

  const auto same_bits = [](const auto& a, const auto& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(*a.data()) * a.size()) == 0;
  };
  EXPECT_TRUE(same_bits(repeated.m.main.U, direct.m.main.U));
  EXPECT_TRUE(same_bits(repeated.m.main.SU, direct.m.main.SU));
  EXPECT_TRUE(same_bits(repeated.m.geomc.Z, direct.m.geomc.Z));
  EXPECT_TRUE(same_bits(repeated.m.geomc.SZ, direct.m.geomc.SZ));
  EXPECT_TRUE(same_bits(repeated.m.main.T2, direct.m.main.T2));
  EXPECT_EQ(repeated.m.global.JDAY, direct.m.global.JDAY);
  EXPECT_EQ(repeated.m.global.DLT, direct.m.global.DLT);  // the next step, 1.1 x 180 s
  EXPECT_DOUBLE_EQ(repeated.m.global.DLT, 198.0);
  EXPECT_DOUBLE_EQ(repeated.m.main.T2(3, 2), 10.05);  // warmed by the 180 s step
  EXPECT_EQ(repeated.m.main.LIMITING_CELL_COUNT(3, 2), 1.0);
}

TEST(TimeLoop, RunsToTheEndDayWithStepsCutAtTheBoundaryUpdates) {
  LoopFixture f;
  StepCalls calls = f.calls();
  run_time_loop(f.m, calls, f.console);
  const auto& g = f.m.global;
  EXPECT_TRUE(g.RUN_FINISHED);
  EXPECT_GE(g.JDAY, g.END_DAY);
  EXPECT_LT(g.JDAY, g.END_DAY + 600.0 / kDay);
  // updates due at the start and every 0.02 days after each update
  EXPECT_EQ(f.boundary_updates, 3);
  EXPECT_EQ(g.NIT, static_cast<int>(f.attempt_start_states.size()) - g.NV);
  EXPECT_NEAR(g.DLTAV, (g.JDAY - 121.0) * kDay / g.NIT, 1e-6);
  EXPECT_EQ(f.m.global.OUTPUT_CALL_STATE, 1);  // the first step runs the periodic block
  EXPECT_EQ(f.console.str(), "");              // no screen output asked for
}

TEST(TimeLoop, AFatalVerdictOrAFatalAdjustmentLeavesBeforeTheUpdate) {
  {
    LoopFixture f;
    StepCalls calls = f.calls();
    calls.stability_tests = [](Model& model) {
      model.global.FATAL_ERROR = true;
      return AttemptVerdict::fatal;
    };
    run_time_loop(f.m, calls, f.console);
    EXPECT_EQ(f.m.global.NIT, 0);
    EXPECT_EQ(f.m.main.LIMITING_CELL_COUNT(3, 2), 0.0);
  }
  {
    LoopFixture f;
    StepCalls calls = f.calls();
    calls.surface_layer_adjustment = [](Model& model) { write_error(model, "too few segments"); };
    run_time_loop(f.m, calls, f.console);
    EXPECT_EQ(f.m.global.NIT, 0);
    EXPECT_EQ(f.m.global.JDAY, 121.0);            // the clock is not advanced for the failed pass
    EXPECT_DOUBLE_EQ(f.m.main.T2(3, 2), 10.0);    // nor the new level made current
    EXPECT_GT(f.m.trans.T1(3, 2), 10.0);
  }
}

TEST(ScreenOutput, OneLinePerWaterBodyInItsExactFormat) {
  LoopFixture f;
  auto& g = f.m.global;
  auto& main = f.m.main;
  f.m.logicc.SCREEN_OUTPUT_ON(1) = true;
  main.SCREEN_OUTPUT_DATE_INDEX(1) = 1;
  main.SCREEN_OUTPUT_DATES(1, 1) = 121.0;
  main.SCREEN_OUTPUT_FREQUENCY(1, 1) = 0.25;
  main.NEXT_SCREEN_OUTPUT_DAY(1) = 121.5;
  g.JDAY = 121.25;
  const FixedWallClock clock({2026, 12, 27, 14, 5, 9, 321});
  write_screen_lines(f.m, f.console, clock);
  EXPECT_EQ(f.console.str(), "");  // not yet due
  g.JDAY = 121.5;
  g.DLT = 600.0;
  g.DLTAV = 299.6;
  g.NV = 12;
  write_screen_lines(f.m, f.console, clock);
  EXPECT_EQ(f.console.str(), "JDAY =    121.500 DLT =   600. DLTAV =   300. NV = 12\n");
  EXPECT_DOUBLE_EQ(main.NEXT_SCREEN_OUTPUT_DAY(1), 121.75);
  EXPECT_EQ(g.RUN_DATE_TEXT.str().substr(0, 8), "20261227");
  EXPECT_EQ(g.RUN_TIME_TEXT.str(), "140509.321");
}

}  // namespace
}  // namespace q5
