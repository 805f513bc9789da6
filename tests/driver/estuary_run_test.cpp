// An estuary under the ULTIMATE scheme, through the program's own time loop:
// a branch whose upstream end takes a river of fresh water and whose
// downstream end is an external head with a tide and sea water entering on
// the flood. The salinity is transported as a conservative constituent, so in
// every cell and every step it stays within its sources: no lower than the
// river's 0 and no higher than the sea's value, to round-off (1e-12 of the
// sea's value); and the program warns of no negative concentration.
//
// The segments are 500 to 1000 m long, so the faces' stencils are unequal,
// and the salt front lies across the layers and the segments at once. Where
// the limiter judged a peak on the curvature alone, which on unequal lengths
// is scaled otherwise than the difference it is held against, and took the
// QUICKEST value of every face it judged smooth, the salinity went from
// -5.8e-3 to 31.4; where each face was bounded with its own Courant number, a
// cell losing water through a segment face and a layer face in the same step
// rose above every neighbour (30.13); and a three-cell dispersion gradient
// carried salt out of cells that held none (-5.5e-9).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "state/model.hpp"
#include "support/control_file_writer.hpp"
#include "support/draining_branch_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr double SEA = 30.0;          // salinity of the sea water (kg/m3)
constexpr double MEAN_LEVEL = 113.3;  // m, the tide's mean and the water's start level
constexpr double AMPLITUDE = 0.6;     // m
constexpr double PERIOD = 0.5175;     // days, the semidiurnal tide
constexpr double START_DAY = 121.0, END_DAY = 124.0;
constexpr int HEAD_LAYERS = 14;  // layers 2..15 of the downstream segment

// A head profile record: the day and one value for each of the layers,
// nine fields on the first line and the rest on continuation lines.
std::string profile_record(double day, double value) {
  std::string text = testing::real_field(day);
  for (int n = 0; n < HEAD_LAYERS; ++n) {
    if (n > 0 && n % 9 == 0) text += "\n        ";
    text += testing::real_field(value);
  }
  return text + "\n";
}

// The draining-branch case made an estuary: a horizontal branch of 12
// segments whose dam end is an external head, interpolated in time; a river
// of 10 m3/s of fresh water at its upstream end; the tidal level at the head
// every half hour; the head's water at 10 C and `SEA` of salinity, the water
// at the start fresh.
void write_estuary(const std::filesystem::path& example) {
  testing::DrainingBranchCase c;
  c.end_day = END_DAY;
  c.slope = 0.0;
  c.tracer = 0.0;
  testing::write_draining_branch_case(example, c);
  std::string control = testing::read_text_file("q5_con.npt");
  const auto I = [](int v) { return testing::int_field(v); };
  const auto R = [](double v, int decimals = 3) { return testing::real_field(v, decimals); };
  const auto W = [](const std::string& w) { return testing::word_field(w); };
  testing::set_card_line(control, "Card 12 ", 0,
                         testing::data_line("branch 1", {I(2), I(13), I(0), I(-1), I(1), I(1), I(2), R(0.0, 4),
                                                         R(0.0, 4)}));
  testing::set_card_line(control, "Card 14 ", 0, testing::data_line("body 1", {R(10.0), R(0.0), W("    SALT")}));
  testing::set_card_line(control, "Card 17 ", 0,
                         testing::data_line("branch 1", {W("      ON"), W("     OFF"), W("      ON")}));
  ASSERT_NE(control.find("body 1  ULTIMATE"), std::string::npos);
  testing::write_text_file("q5_con.npt", control);

  std::string level = "tidal level at the mouth (m)\nday, elevation\n\n";
  for (double day = START_DAY - 1.0; day <= END_DAY + 1.0; day += 1.0 / 48.0)
    level += testing::real_field(day) +
             testing::real_field(MEAN_LEVEL + AMPLITUDE * std::sin(2.0 * std::numbers::pi * (day - START_DAY) / PERIOD)) + "\n";
  std::string temperature = "temperature at the mouth (C)\nday, layers 2-15\n\n";
  std::string salinity = "salinity at the mouth (kg/m3)\nday, layers 2-15\n\n";
  for (double day : {START_DAY - 1.0, END_DAY + 1.0}) {
    temperature += profile_record(day, 10.0);
    salinity += profile_record(day, SEA);
  }
  testing::write_text_file("downstream_head_branch_1.npt", level);
  testing::write_text_file("downstream_head_temperature_branch_1.npt", temperature);
  testing::write_text_file("downstream_head_concentration_branch_1.npt", salinity);
}

// Lowest and highest salinity of the computational cells after each step.
struct Extremes {
  double low = 0.0, high = 0.0;
  int steps = 0, below = 0, above = 0;  // steps with a cell below 0 or above the sea, beyond round-off
  int first_below = -1;
};

Extremes run_recording_extremes(std::string& console_text) {
  Extremes e;
  StepCalls calls = landed_step_calls();
  const auto periodic_output = calls.periodic_output;
  calls.periodic_output = [&](Model& m) {  // after the step's update
    periodic_output(m);
    const auto& geomc = m.geomc;
    const int salt = m.kinetic.ACTIVE_CONSTITUENT_LIST(1);
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
    double low = 1e30, high = 0.0;
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i)
      for (int k = kt; k <= geomc.KB(i); ++k) {
        const double s = m.kinetic.CONCENTRATION(k, i, salt);
        low = std::min(low, s);
        high = std::max(high, s);
      }
    if (low < -1e-12 * SEA && e.below++ == 0) e.first_below = e.steps;
    if (high > SEA * (1.0 + 1e-12)) ++e.above;
    e.low = std::min(e.low, low);
    e.high = std::max(e.high, high);
    ++e.steps;
  };
  std::ostringstream console;
  const int status = run_program(console, calls);
  console_text = console.str();
  if (status != EXIT_NORMAL) e.steps = 0;
  return e;
}

TEST(EstuaryRun, SalinityStaysWithinTheRiverAndTheSeaUnderUltimate) {
  testing::TempDir dir;
  write_estuary(std::string(Q5_SOURCE_DIR) + "/example");
  std::string console;
  const Extremes e = run_recording_extremes(console);
  ASSERT_GT(e.steps, 100) << console;
  ASSERT_FALSE(std::filesystem::exists("q5.err"));
  // the sea reaches into the estuary
  EXPECT_GT(e.high, 0.5 * SEA);
  EXPECT_EQ(e.below, 0) << "of " << e.steps << " steps, first " << e.first_below << "; lowest " << e.low;
  EXPECT_EQ(e.above, 0) << "of " << e.steps << " steps; highest " << e.high;
  const std::string warnings =
      std::filesystem::exists("q5.wrn") ? testing::read_text_file("q5.wrn") : std::string();
  EXPECT_EQ(warnings.find("Negative concentration"), std::string::npos);
}

}  // namespace
}  // namespace q5
