// The program on a generated reservoir with dissolved oxygen and one algal
// group, derived output, kinetic-flux output and the mass-balance file, and
// two aeration devices: a deep one near the dam that runs the whole time and
// a shallow one upstream that runs for half a day. The run ends normally and
// its aeration file matches, byte for byte, the file written out here from
// the rule of the devices: the rate while in season, the mass rate x DLT /
// 86400 of every step added up, and the probe oxygen, on the dates of the
// time-series output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "kinetics/wqconstituents.hpp"
#include "output/outputa.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

struct Device {
  int segment, top, bottom;
  double rate, start, end, multiplier, threshold_1, threshold_2;
  int probe_segment, probe_layer;
};

// Deep, always on (no probe oxygen reaches 100 g/m3); shallow, on from day
// 122 to 122.5, its thresholds in either order.
constexpr Device DEEP{14, 9, 13, 500.0, 121.0, 123.0, 2.0, 100.0, 100.0, 14, 12};
constexpr Device SHALLOW{8, 3, 5, 50.0, 122.0, 122.5, 3.0, 30.0, 3.0, 8, 4};

std::string device_line(const Device& d) {
  char line[128];
  std::snprintf(line, sizeof line, "%8d%8d%8d%8.1f%8.3f%8.3f%8.1f%8.1f%8.1f%8d%8d", d.segment, d.top, d.bottom, d.rate,
                d.start, d.end, d.multiplier, d.threshold_1, d.threshold_2, d.probe_segment, d.probe_layer);
  return line;
}

// A positive number in the exponent form of 12 columns with 3 digits, as
// "   0.125E+02".
std::string exponent_12_3(double v) {
  if (v == 0.0) return "   0.000E+00";
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.2e", v);  // d.dde+xx
  const std::string s(scientific);
  const int exponent = std::atoi(s.c_str() + s.find('e') + 1) + 1;
  char out[32];
  std::snprintf(out, sizeof out, "   0.%c%c%cE%c%02d", s[0], s[2], s[3], exponent < 0 ? '-' : '+', std::abs(exponent));
  return out;
}

std::string fixed(const char* format, double v) {
  char out[32];
  std::snprintf(out, sizeof out, format, v);
  return out;
}

struct DeviceRecord {
  double rate = 0.0;  // kg/day at the last water-quality step
  double mass = 0.0;  // kg since the start
};

// The generated reservoir from day 121 to `end_day` with the two devices,
// contours with the mass-balance file, the oxygen saturation derived and,
// with `flux_output`, the kinetic-flux output of reaeration.
void write_case(const std::string& end_day, bool flux_output) {
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 15, .oxygen_and_algae = true,
                                                         .algal_groups = 1});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 " + end_day);
  testing::replace_once("q5_con.npt", "options       10     OFF     OFF     OFF     OFF     OFF",
                        "options       10     OFF     OFF     OFF      ON     OFF");
  if (flux_output) {
    testing::replace_once("q5_con.npt",
                          "kinetic-flux output per water body: switch, number of dates\n\nbody 1       OFF",
                          "kinetic-flux output per water body: switch, number of dates\n\nbody 1        ON");
    testing::replace_once("q5_con.npt", "KF64         OFF", "KF64          ON");  // reaeration
  }
  testing::replace_once("q5_con.npt", "body 1       OFF       1     OFF", "body 1        ON       1     OFF");  // contours
  testing::replace_once("q5_con.npt", "%DO          OFF", "%DO           ON");
  std::ofstream("Q5_AERATE.NPT") << "aeration devices of the generated reservoir\n\n"
                                 << "       2aeration.opt\n"
                                 << "     SEG    KTOP    KBOT    KG/D   START     END    MULT     DO1     DO2    PSEG"
                                    "    PLAY\n\n"
                                 << device_line(DEEP) << "\n"
                                 << device_line(SHALLOW) << "\n";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AerationRun, TwoDevicesInAReservoirWithEveryOutputWriteTheirFileAsTheirRuleGives) {
  testing::TempDir dir;
  write_case("123.000", true);
  const Device devices[] = {DEEP, SHALLOW};
  DeviceRecord record[2];
  std::string expected = "OUTPUT FILE FOR AERATION INPUT WITH  2 INPUT(S).\n"
                         "JDAY,INSTMASSRATE#1(KGO2/D),CUMMASS#1(KGO2),DOPROBE#1(MG/L),INSTMASSRATE#2(KGO2/D),"
                         "CUMMASS#2(KGO2),DOPROBE#2(MG/L)\n";
  int lines = 0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    // A device runs on a step that starts within its days while the oxygen
    // at its probe is at or below the larger of its thresholds.
    const Real day = m.global.JDAY;
    for (int n = 0; n < 2; ++n) {
      const Device& d = devices[n];
      const Real probe = m.kinetic.DO_CONCENTRATION(d.probe_layer, d.probe_segment);
      const bool running = d.start <= day && day <= d.end && probe <= std::max(d.threshold_1, d.threshold_2);
      record[n].rate = running ? devices[n].rate : 0.0;
      if (running) record[n].mass += devices[n].rate * m.global.DLT / 86400.0;
    }
    WQCONSTITUENTS(m);
  };
  calls.periodic_output = [&](Model& m) {
    // The dates of the time-series output, before its writer advances them.
    const auto& g = m.global;
    const auto& main = m.main;
    const Int next = main.TIME_SERIES_OUTPUT_DATE_INDEX + 1;
    const bool due = g.JDAY >= main.NEXT_TIME_SERIES_OUTPUT_DAY ||
                     (next <= main.TIME_SERIES_OUTPUT_DATES.extent(1) && g.JDAY >= main.TIME_SERIES_OUTPUT_DATES(next)) ||
                     g.NIT == 1;
    if (due) {
      expected += fixed("%9.3f", g.JDAY);
      for (int n = 0; n < 2; ++n) {
        const Real probe = m.kinetic.DO_CONCENTRATION(devices[n].probe_layer, devices[n].probe_segment);
        expected += " " + exponent_12_3(record[n].rate) + " " + exponent_12_3(record[n].mass) + " " +
                    fixed("%8.3f", probe);
      }
      expected += "\n";
      ++lines;
    }
    OUTPUTA(m);
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL);
  EXPECT_NE(console.str().find("Normal termination at "), std::string::npos) << console.str();

  // Two days at the time-series interval of 0.125 days, and the first step.
  EXPECT_GE(lines, 16);
  EXPECT_EQ(testing::read_text_file("aeration.opt"), expected);
  // The deep device delivered 500 kg a day for two days, the shallow one 50
  // kg a day for half a day, within a step.
  EXPECT_NEAR(record[0].mass, 1000.0, 500.0 * 600.0 / 86400.0);
  EXPECT_NEAR(record[1].mass, 25.0, 2.0 * 50.0 * 600.0 / 86400.0);
  EXPECT_FALSE(testing::read_text_file("massbal.opt").empty());
  EXPECT_FALSE(testing::read_text_file("kflux_jw1.opt").empty());
}

// A run restarted from the restart file of day 122.03 keeps the earlier
// run's lines dated before its first day and goes on from there, the
// delivered masses counted afresh from the restart (they are not part of the
// restart file).
TEST(AerationRun, ARestartedRunKeepsTheEarlierLinesBeforeItsDayAndGoesOn) {
  testing::TempDir dir;
  write_case("123.000", false);
  testing::write_one_dated_restart_file("122.030");
  std::ostringstream console;
  ASSERT_EQ(run_program(console), EXIT_NORMAL) << console.str();
  const auto straight = lines_of(testing::read_text_file("aeration.opt"));
  testing::restart_from("rso122.opt");
  ASSERT_EQ(run_program(console), EXIT_NORMAL) << console.str();
  const auto restarted = lines_of(testing::read_text_file("aeration.opt"));

  // Title, heading and the lines from day 121 through day 122 stay.
  std::size_t kept = 2;
  while (kept < straight.size() && std::stod(straight[kept].substr(0, 9)) <= 122.03) ++kept;
  ASSERT_EQ(kept, 2u + 9u);
  ASSERT_GT(restarted.size(), kept + 1);
  for (std::size_t n = 0; n < kept; ++n) EXPECT_EQ(restarted[n], straight[n]) << n;
  // The first step of the restarted run writes at once; the devices' masses
  // go on from what they had delivered when the restart file was written:
  // the deep one 500 kg/day since day 121, the shallow one 50 kg/day since
  // day 122.
  const std::string& first = restarted[kept];
  const double first_day = std::stod(first.substr(0, 9));
  EXPECT_GT(first_day, 122.03);
  EXPECT_LT(first_day, 122.05);
  EXPECT_EQ(first.substr(9, 13), "    0.500E+03");
  EXPECT_NEAR(std::stod(first.substr(22, 13)), 500.0 * (first_day - 121.0), 0.8) << first;
  EXPECT_EQ(first.substr(44, 13), "    0.500E+02");
  EXPECT_NEAR(std::stod(first.substr(57, 13)), 50.0 * (first_day - 122.0), 0.08) << first;
  for (std::size_t n = kept + 1; n < restarted.size(); ++n) {
    EXPECT_EQ(restarted[n].size(), 9u + 70u);
    EXPECT_GT(std::stod(restarted[n].substr(0, 9)), std::stod(restarted[n - 1].substr(0, 9)));
  }
  // To the last line the deep device has delivered 500 kg/day since day 121,
  // within the rounding of its three digits.
  const std::string& last = restarted.back();
  EXPECT_EQ(last.substr(9, 13), "    0.500E+03");
  EXPECT_NEAR(std::stod(last.substr(22, 13)), 500.0 * (std::stod(last.substr(0, 9)) - 121.0), 0.8) << last;
}

}  // namespace
}  // namespace q5
