// Valid runs around outlets and the initial-level option end normally, each
// with the figure that shows it ran right: a one-layer river whose flow rises
// faster than the step follows keeps its water balance; a sloping river with
// no hydraulic slope keeps its levels; a sloping river ending in an outlet
// starts at, and keeps, its normal depth; an outlet on or below the bed, or
// above the surface, runs exactly as one at the top of the bottom layer or at
// the surface. A reservoir that really drains still ends naming its outlet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/river_case.hpp"
#include "support/normal_depth.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;
using testing::RiverCase;

std::vector<std::string> lines_in(const std::string& path) {
  std::istringstream text(testing::read_text_file(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The number after the last `label` of the snapshot listing.
double last_snapshot_value(const std::string& label) {
  const std::string listing = testing::read_text_file("snapshot_1.opt");
  const auto at = listing.rfind(label);
  if (at == std::string::npos) return NAN;
  return std::stod(listing.substr(at + label.size(), 16));
}

double volume_error_percent() { return last_snapshot_value("Percent error            = "); }

// The levels of segments 2..15 in the last row of "wl.opt".
std::vector<double> last_levels() {
  const auto lines = lines_in("wl.opt");
  const auto fields = testing::comma_fields(lines.back());
  std::vector<double> levels;
  for (std::size_t n = 1; n < fields.size(); ++n)
    if (!fields[n].empty()) levels.push_back(std::stod(fields[n]));
  return levels;
}

// The rows of "init_wl_u_check.dat": segment, new level, flow, velocity, depth, old level.
std::vector<std::vector<double>> check_table() {
  std::vector<std::vector<double>> rows;
  const auto lines = lines_in("init_wl_u_check.dat");
  for (std::size_t n = 1; n < lines.size(); ++n) {
    std::istringstream fields(lines[n]);
    std::vector<double> row;
    for (double v; fields >> v;) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

// A 1.6 m layer of 50 m in every segment, full to its top at 113.6 m, whose
// inflow and outflow rise from 10 to 20 m3/s: the outlets draw more in a step
// sized for the low flow than the dam segment holds, while its upstream face
// brings almost as much.
RiverCase one_layer_river() {
  RiverCase c;
  c.layer_heights = {1.0, 1.6, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  c.bottom_layer = 2;
  c.level = 113.6;
  c.largest_step = 3600.0;
  c.outflow_interpolated = true;
  c.outlet_elevation = 112.8;
  c.outlet_top_layer = c.outlet_bottom_layer = 2;
  c.end_day = 123.0;
  c.snapshot_interval = 0.5;
  return c;
}

// 13 computational segments of 500 m falling at 2e-4 to 100 m at the dam
// segment 15: the bed of segment i lies at 100 + 0.1 (15 - i) m.
double bed_of(int i) { return 100.0 + 0.1 * (15 - i); }

RiverCase sloping_river(double flow, double hydraulic_slope) {
  RiverCase c;
  c.slope = 0.0002;
  c.hydraulic_slope = hydraulic_slope;
  c.initial_levels = true;
  c.inflow = {{120.0, flow}, {400.0, flow}};
  c.end_day = 121.5;
  c.snapshot_interval = 0.25;
  return c;
}

// Every depth of the check table, and of the run's last levels, within the
// given part of the normal depth of a 50 m rectangle with Chezy 70.
void expect_normal_depth_profile(double flow, double at_end) {
  const double normal = testing::rectangular_normal_depth(flow, 50.0, 0.0002, 70.0, false);
  for (const auto& row : check_table()) {
    ASSERT_EQ(row.size(), 6u);
    EXPECT_NEAR(row[4], normal, 0.01 * normal) << "initial depth of segment " << row[0];
  }
  const auto levels = last_levels();
  ASSERT_EQ(levels.size(), 14u);
  for (int i = 2; i <= 15; ++i)
    EXPECT_NEAR(levels[static_cast<std::size_t>(i - 2)] - bed_of(i), normal, at_end * normal) << "segment " << i;
}

struct RunCase {
  const char* name;
  std::function<RiverCase()> river;
  std::function<void()> figure;  // checked in the run's folder
  std::string warning = "";      // a line "q5.wrn" holds
};

const RunCase RUNS[] = {
    {"OneLayerRiverWhoseFlowDoublesWithinAStep",
     [] {
       RiverCase c = one_layer_river();
       c.inflow = {{120.0, 10.0}, {121.5, 10.0}, {121.6, 20.0}, {400.0, 20.0}};
       return c;
     },
     [] {
       EXPECT_GE(last_snapshot_value("Number of violations  [NV] ="), 1.0) << "no attempt was repeated";
       EXPECT_LT(std::fabs(volume_error_percent()), 1e-6);
     }},
    {"OneLayerRiverWithTheWholeStableStepAndASmoothRise",
     [] {
       RiverCase c = one_layer_river();
       c.fraction = 1.0;
       c.inflow = {{120.0, 10.0}, {121.2, 10.0}, {122.0, 20.0}, {400.0, 20.0}};
       return c;
     },
     [] { EXPECT_LT(std::fabs(volume_error_percent()), 1e-6); }},
    {"SlopingRiverWithoutHydraulicSlopeKeepsItsLevels", [] { return sloping_river(100.0, 0.0); },
     [] {
       for (const auto& row : check_table()) {
         ASSERT_EQ(row.size(), 6u);
         EXPECT_EQ(row[1], row[5]) << "segment " << row[0];
         // the steady flow, less the outlet's at the dam segment
         EXPECT_EQ(row[2], row[0] == 15.0 ? 0.0 : 100.0) << "segment " << row[0];
       }
     },
     "Branch 1: a hydraulic slope of 0 drives no steady flow; its initial levels are kept"},
    {"SlopingRiverToItsOutletAt100", [] { return sloping_river(100.0, 0.0002); },
     [] { expect_normal_depth_profile(100.0, 0.01); }},
    // The model's own steady state at the higher flow lies within 5 % of the
    // formula's, deeper at the dam and shallower upstream.
    {"SlopingRiverToItsOutletAt400", [] { return sloping_river(400.0, 0.0002); },
     [] {
       expect_normal_depth_profile(400.0, 0.05);
       EXPECT_LT(std::fabs(volume_error_percent()), 1e-6);
     }},
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class OutletAndInitialLevelRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(OutletAndInitialLevelRun, EndsNormallyWithItsFigureRight) {
  const RunCase& c = GetParam();
  testing::TempDir dir;
  testing::write_river_case(c.river());
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  const auto console = lines_in("console.txt");
  ASSERT_FALSE(console.empty());
  EXPECT_TRUE(console.back().starts_with("Normal termination at ")) << testing::read_text_file("console.txt");
  EXPECT_FALSE(fs::exists("q5.err")) << testing::read_text_file("q5.err");
  c.figure();
  if (!c.warning.empty()) {
    ASSERT_TRUE(fs::exists("q5.wrn"));
    const auto warnings = lines_in("q5.wrn");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), c.warning), 1) << testing::read_text_file("q5.wrn");
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, OutletAndInitialLevelRun, ::testing::ValuesIn(RUNS),
                         [](const auto& info) { return std::string(info.param.name); });

// An outlet whose centre line lies on or below the bed (100 m at the dam)
// draws as one at the top of the bottom layer (101 m); one above the top of
// the grid (114 m) as one just above the surface layer's top (110 m): the
// same levels and the same outflow temperatures, byte for byte, with one
// warning line.
struct OutletPlace {
  const char* name;
  double elevation, equivalent;
  std::string warning;
};

const OutletPlace PLACES[] = {
    {"BelowTheBed", 99.99, 101.0,
     "Branch 1 outlet 1: centre line 99.99 m lies at or below the bed 100.0 m of segment 15; it draws from the "
     "bottom layer"},
    {"OnTheBed", 100.0, 101.0,
     "Branch 1 outlet 1: centre line 100.0 m lies at or below the bed 100.0 m of segment 15; it draws from the "
     "bottom layer"},
    {"AboveTheGrid", 120.0, 112.0,
     "Branch 1 outlet 1: centre line 120.0 m lies above the top 114.0 m of the grid at segment 15; it draws from "
     "the surface layer"},
};

void PrintTo(const OutletPlace& p, std::ostream* os) { *os << p.name; }

class OutletOutsideTheColumn : public ::testing::TestWithParam<OutletPlace> {};

TEST_P(OutletOutsideTheColumn, RunsAsTheNearestOutletInsideIt) {
  const OutletPlace& p = GetParam();
  testing::TempDir dir;
  for (const auto& [folder, elevation] : {std::pair{"outside", p.elevation}, std::pair{"inside", p.equivalent}}) {
    fs::create_directory(folder);
    fs::current_path(folder);
    RiverCase c;
    c.outlet_elevation = elevation;
    c.end_day = 123.0;
    testing::write_river_case(c);
    EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL) << folder;
    fs::current_path(dir.path());
  }
  EXPECT_EQ(lines_in("outside/q5.wrn").front(), p.warning);
  EXPECT_FALSE(fs::exists("inside/q5.wrn"));
  // the files as the runs wrote them, but for the clock of the time-series header
  const auto without_clock = [](const std::string& path) {
    auto lines = lines_in(path);
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("Model run at "); });
    return lines;
  };
  for (const char* name : {"wl.opt", "time_series_1_seg15.opt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(without_clock(std::string("outside/") + name), without_clock(std::string("inside/") + name));
  }
}

INSTANTIATE_TEST_SUITE_P(Places, OutletOutsideTheColumn, ::testing::ValuesIn(PLACES),
                         [](const auto& info) { return std::string(info.param.name); });

// A flat reservoir 1 m deep whose outlet draws 20 m3/s against an inflow of
// 2: the dam segment empties although the reach above refills it, and the
// attempt at the smallest step still draws more than it holds.
TEST(OutletAndInitialLevelRunFaults, AReservoirThatDrainsEndsNamingItsOutlet) {
  testing::TempDir dir;
  RiverCase c;
  c.bottom_layer = 5;  // bed at 109 m
  c.outlet_top_layer = 2;
  c.outlet_bottom_layer = 5;
  c.outlet_elevation = 109.5;
  c.inflow = {{120.0, 2.0}, {400.0, 2.0}};
  c.outflow = {{120.0, 20.0}, {400.0, 20.0}};
  c.end_day = 124.0;
  testing::write_river_case(c);
  EXPECT_EQ(testing::run_program_process(), EXIT_RUNTIME_ERROR);
  EXPECT_EQ(lines_in("console.txt").back(), "Runtime error - see q5.err");
  const auto errors = lines_in("q5.err");
  ASSERT_FALSE(errors.empty());
  EXPECT_TRUE(std::regex_match(errors[0], std::regex("Outlet 1 of branch 1: the outlets draw 20\\.00 m3/s from segment 15, "
                                                     "which holds [0-9.]+ m3 and gains [0-9.]+ m3/s, less than they "
                                                     "take in the smallest step of 1\\.0 s, on day 121\\.\\d{3}")))
      << errors[0];
}

}  // namespace
}  // namespace q5
