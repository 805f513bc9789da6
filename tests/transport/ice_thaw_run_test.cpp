// A winter reservoir under the detailed ice model, run through the program's
// own time loop at three step lengths: water at 4 C under ice left by a cold
// spell (air at -15 C), then a thaw at +8 C in sunshine. The ice melts by the
// heat the surface takes in over each step, so the ice left after a day of
// thaw is the same whatever the step; the energy balance holds the water's
// heat against the booked terms to round-off at every step, through the
// steps in which covers disappear and hand what is left of their melt heat
// to the water.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/step_calls.hpp"
#include "driver/support/example_case.hpp"
#include "output/balances.hpp"
#include "state/model.hpp"
#include "support/control_file_writer.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr double THAW_DAY = 122.0;  // the air turns from -15 C to +8 C
constexpr double COMPARED_DAY = 123.0;

using testing::replace_once;

// Fixed 8-column fields of one meteorology line: day, air, dew point, wind
// speed, wind direction, cloud cover.
std::string weather_line(double day, double air, double dew, double wind) {
  char line[64];
  std::snprintf(line, sizeof line, "%8.3f%8.2f%8.2f%8.2f%8.3f%8.1f\n", day, air, dew, wind, 4.763, 3.0);
  return line;
}

// Inflow series of the case: every day of the run at one value.
void constant_series(const std::string& file, const char* value) {
  std::string text = "series of the winter case\nday, value\n\n";
  for (int day = 120; day <= 126; ++day) text += " " + std::to_string(day) + ".000" + value + "\n";
  testing::write_text_file(file, text);
}

// Days 121 to 124, 0.10 m of ice on water at 4 C at the start, the largest
// step `step` seconds.
void write_winter_case(double step) {
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".", {.segments = 16, .layers = 6});
  replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 124.000");
  char max_step[32];
  std::snprintf(max_step, sizeof max_step, "max step %7.1f", step);
  replace_once("q5_con.npt", "max step   600.0", max_step);
  replace_once("q5_con.npt", "body 1    10.000   0.000   FRESH", "body 1     4.000   0.100   FRESH");
  replace_once("q5_con.npt", "body 1       OFF  DETAIL", "body 1      ONWB  DETAIL");
  std::string weather = "winter weather\nday, air, dew point, wind, direction, cloud\nfields of 8 columns\n";
  for (int n = 0; n <= 6 * 8; ++n) {
    const double day = 120.0 + 0.125 * n;
    const bool thaw = day >= THAW_DAY;
    weather += weather_line(day, thaw ? 8.0 : -15.0, thaw ? 6.0 : -19.0, 3.0);
  }
  testing::write_text_file("meteorology_1.npt", weather);
  constant_series("inflow_temperature_branch_1.npt", "    4.00");
}

struct Thaw {
  double ice_left = 0.0;         // mean thickness over the segments on the compared day (m)
  int covered_at_thaw = 0;       // segments covered when the thaw begins
  int covered_at_end = 0;        // segments covered at the end of the run
  int segments = 0;              // computational segments
  double worst_imbalance = 0.0;  // largest |ESBR - ETBR| / ESBR of any step
  int steps = 0;
};

int covered_segments(const Model& m) {
  int n = 0;
  for (int i = m.geomc.CUS(1); i <= m.geomc.DS(1); ++i) n += m.surfhe.ICE_COVERED(i) ? 1 : 0;
  return n;
}

Thaw run_thaw(double step) {
  testing::TempDir dir;
  write_winter_case(step);
  Thaw thaw;
  bool thaw_seen = false, compared = false;
  StepCalls calls = landed_step_calls();
  calls.balances = [&](Model& m) {
    BALANCES(m);
    const double held = m.surfhe.ESBR(1), booked = m.surfhe.ETBR(1);
    thaw.worst_imbalance = std::max(thaw.worst_imbalance, std::fabs(held - booked) / std::fabs(held));
    ++thaw.steps;
  };
  const auto periodic_output = calls.periodic_output;
  calls.periodic_output = [&](Model& m) {  // after the step's update, JDAY at its end
    periodic_output(m);
    const auto& geomc = m.geomc;
    if (!thaw_seen && m.global.JDAY >= THAW_DAY) {
      thaw_seen = true;
      thaw.covered_at_thaw = covered_segments(m);
    }
    if (!compared && m.global.JDAY >= COMPARED_DAY - 1e-9) {
      compared = true;
      double sum = 0.0;
      for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) sum += m.surfhe.ICETH(i);
      thaw.ice_left = sum / (geomc.DS(1) - geomc.CUS(1) + 1);
    }
    thaw.covered_at_end = covered_segments(m);
    thaw.segments = geomc.DS(1) - geomc.CUS(1) + 1;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_FALSE(std::filesystem::exists("q5.err")) << q5::testing::read_text_file("q5.err");
  return thaw;
}

TEST(IceThawRun, IceLeftAfterADayOfThawDoesNotDependOnTheStepAndTheHeatBalanceCloses) {
  const double steps[] = {60.0, 300.0, 1200.0};
  Thaw thaws[3];
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(::testing::Message() << "largest step " << steps[n] << " s");
    thaws[n] = run_thaw(steps[n]);
    const Thaw& t = thaws[n];
    EXPECT_GT(t.steps, 200);
    EXPECT_EQ(t.covered_at_thaw, t.segments);  // every computational segment under ice when the thaw begins
    EXPECT_GT(t.ice_left, 0.01);
    EXPECT_LT(t.ice_left, 0.10);
    EXPECT_LT(t.covered_at_end, t.segments);  // covers disappear in the run's last day
    EXPECT_LT(t.worst_imbalance, 1e-9);
  }
  const double reference = thaws[0].ice_left;
  for (int n = 1; n < 3; ++n)
    EXPECT_NEAR(thaws[n].ice_left, reference, 0.10 * reference) << "largest step " << steps[n] << " s";
}

}  // namespace
}  // namespace q5
