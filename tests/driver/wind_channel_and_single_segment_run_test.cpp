// Whole runs of small cases that once stopped or ran wrong, each to a normal
// end with the figure that shows it ran right:
// - a closed channel of two layers under a steady wind, its vertical mixing
//   by the k-epsilon closure with a log-law bed that rewrites its own Chezy
//   coefficient: the surface sets up at the downwind end by what the wind
//   stress balances over the channel's length;
// - the same channel whose log-law roughness parameter is 0: the closure
//   falls back to plain k-epsilon with the two warning lines;
// - a reservoir branch of one computational segment losing water to
//   evaporation, and a branch whose upstream segments dry while an outlet
//   draws it down to its last segment: the water they lose is the water
//   they book, and no more.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/support/example_case.hpp"
#include "support/control_file_writer.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;

// A case of one water body and one branch over segments 2 .. segments - 1
// with a level bed, rectangular cells of one width and layers of the given
// heights (layer 1 first; the last is the bottom boundary layer, whose top
// is at 100 m), an outlet at 100.5 m in the last segment, and a snapshot of
// the first and the last segment every 6 hours. Temperature only, from
// 10 deg C.
struct SmallCase {
  int segments = 22;
  std::vector<double> layer_heights = {1.0, 2.0, 2.0, 1.0};
  std::vector<int> bottom_layers;  // per computational segment (default: the layer above the boundary)
  double length = 1000.0;          // m of every segment
  double width = 50.0;             // m of every wet cell
  std::vector<double> widths;      // m, per computational segment (default: `width`)
  double surface = 103.8;          // m, initial level
  double end_day = 123.0;
  std::string closure = "        ";  // card #22, with the fields after it
  int tkebc = 3;
  double wall_roughness = 0.0;
  double roughness_coefficient = 0.0;
  std::string solution = "     IMP";
  double wind = 0.0;                   // m/s at 10 m, blowing down the channel
  bool heat_exchange = false;          // with evaporation
  double outflow = 0.0;                // m3/s through the dam outlet
};

std::string fixed(double value, int decimals, int width = 8) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

double segment_width(const SmallCase& c, int i) {
  return c.widths.empty() ? c.width : c.widths[static_cast<std::size_t>(i - 2)];
}

int bottom_layer(const SmallCase& c, int i) {
  const int layers = static_cast<int>(c.layer_heights.size());
  if (c.bottom_layers.empty()) return layers - 1;
  return c.bottom_layers[static_cast<std::size_t>(i - 2)];
}

std::string bathymetry(const SmallCase& c) {
  std::string text = "Bathymetry of a small level case\n";
  const auto block = [&](const std::vector<double>& values) {
    text += "heading\n\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      text += fixed(values[n], 3);
      if ((n + 1) % 10 == 0 || n + 1 == values.size()) text += "\n";
    }
  };
  const std::size_t segments = static_cast<std::size_t>(c.segments);
  block(std::vector<double>(segments, c.length));
  block(std::vector<double>(segments, c.surface));
  block(std::vector<double>(segments, 1.571));
  block(std::vector<double>(segments, 70.0));
  block(c.layer_heights);
  for (int i = 1; i <= c.segments; ++i) {
    std::vector<double> widths(c.layer_heights.size(), 0.0);
    if (i != 1 && i != c.segments) {
      for (int k = 2; k <= bottom_layer(c, i); ++k) widths[static_cast<std::size_t>(k - 1)] = segment_width(c, i);
    }
    block(widths);
  }
  return text;
}

// Steady weather: the wind blows along the segments' orientation.
std::string meteorology(const SmallCase& c) {
  std::string text = "Steady meteorology\nDay, air, dew point, wind speed, direction, cloud\n\n";
  for (double day : {120.0, 400.0}) {
    text += fixed(day, 3) + fixed(20.0, 2) + fixed(5.0, 2) + fixed(c.wind, 2) + fixed(1.571, 3) + fixed(5.0, 1) + "\n";
  }
  return text;
}

std::string series(const std::string& title, double value) {
  std::string text = title + "\nDay, value\n\n";
  for (double day : {120.0, 400.0}) text += fixed(day, 3) + fixed(value, 2) + "\n";
  return text;
}

std::string list_line(const std::string& label, const std::vector<int>& values) {
  std::string line = label;
  line.resize(8, ' ');
  for (int v : values) line += testing::int_field(v);
  return line;
}

// Writes the case into the current folder.
void write_small_case(const SmallCase& c) {
  const int layers = static_cast<int>(c.layer_heights.size());
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", fs::current_path(),
                                     {.segments = c.segments, .layers = layers});
  testing::write_text_file("bathymetry_1.npt", bathymetry(c));
  testing::write_text_file("meteorology_1.npt", meteorology(c));
  testing::write_text_file("outflow_branch_1.npt", series("Outflow", c.outflow));
  testing::write_text_file("inflow_branch_1.npt", series("Inflow", 0.0));
  const std::string file = "q5_con.npt";
  testing::replace_once(file, "period   121.000 152.000", "period   121.000" + fixed(c.end_day, 3));
  testing::replace_once(file, "body 1        ON      ON      ON     OFF      ON     OFF",
                        std::string("body 1        ON      ON      ON     OFF") + (c.heat_exchange ? "      ON" : "     OFF") +
                            "     OFF");
  testing::replace_once(file, "body 1        ON      ON      ON      ON",
                        std::string("body 1        ON     OFF") + (c.outflow > 0.0 ? "      ON" : "     OFF") +
                            (c.heat_exchange ? "      ON" : "     OFF"));
  testing::replace_once(file, "body 1               IMP   1.000       3   0.000   0.431   0.000   0.000     IMP",
                        "body 1  " + c.closure + "     IMP   1.000" + testing::int_field(c.tkebc) +
                            fixed(c.wall_roughness, 3) + "   0.431" + fixed(c.roughness_coefficient, 3) + "   0.000" +
                            c.solution);
  testing::replace_once(file, "branch 1      14", "branch 1" + testing::int_field(layers - 1));
  testing::replace_once(file, "branch 1 105.000", "branch 1 100.500");
  testing::replace_once(file, "body 1        ON       1       3", "body 1        ON       1       2");
  testing::replace_once(file, "body 1     7.000", "body 1     0.250");
  testing::replace_once(file, "body 1         5      10      15", list_line("body 1", {2, c.segments - 1}));
  // the dam segment of the example's output cards becomes the last segment
  const int dam = c.segments - 1;
  testing::replace_once(file, "series        15", list_line("series", {dam}));
  testing::replace_once(file, "outlets       15", list_line("outlets", {dam}));
  std::string text = testing::read_text_file(file);
  for (std::size_t at; (at = text.find("\nbody 1        15\n")) != std::string::npos;) {
    text.replace(at + 1, 16, list_line("body 1", {dam}));
  }
  testing::write_text_file(file, text);
}

// The value after "= " on the last line that holds `label`.
double last_value(const std::string& text, const std::string& label) {
  const std::size_t at = text.rfind(label);
  if (at == std::string::npos) return std::nan("");
  return std::stod(text.substr(text.find("= ", at) + 2));
}

// The surface deviations (m, positive downward) of the snapshot segments, one
// row per snapshot of the run: the line three below each heading.
std::vector<std::vector<double>> deviations(const std::string& snapshot) {
  const std::string heading = "Water Surface Deviation (positive downwards), m";
  std::vector<std::vector<double>> all;
  for (std::size_t at = snapshot.find(heading); at != std::string::npos; at = snapshot.find(heading, at + 1)) {
    std::size_t line = at;
    for (int n = 0; n < 3; ++n) line = snapshot.find('\n', line) + 1;
    std::istringstream values(snapshot.substr(line, snapshot.find('\n', line) - line));
    all.emplace_back();
    for (std::string word; values >> word;) all.back().push_back(std::stod(word));
  }
  return all;
}

enum class Figure { wind_set_up, volume_balance };

struct RunCase {
  const char* name;
  SmallCase c;
  Figure figure;
  const char* warning;  // a line the warning file must hold; without one, no warning file at all
};

SmallCase wind_channel(int tkebc, const std::string& solution, double wall_roughness) {
  SmallCase c;
  c.closure = "    TKE1";
  c.tkebc = tkebc;
  c.solution = solution;
  c.wall_roughness = wall_roughness;
  c.roughness_coefficient = 24.0;  // the Chezy coefficient rewritten from the bed's friction velocity
  c.wind = 5.0;
  return c;
}

SmallCase one_segment_reservoir(double outflow) {
  SmallCase c;
  c.segments = 3;
  c.width = 200.0;
  c.wind = 5.0;
  c.heat_exchange = true;
  c.outflow = outflow;
  return c;
}

// Segments 2 and 3 hold water only in layer 2; the outlet of segment 4 draws
// the surface down past it, and the branch goes on with its last segment.
// The water still standing in the narrow segments 2 and 3 when they fall dry
// joins segment 4 and raises it less than a layer must rise to come back.
SmallCase drying_branch() {
  SmallCase c = one_segment_reservoir(5.0);
  c.segments = 5;
  c.bottom_layers = {2, 2, 3};
  c.widths = {50.0, 50.0, 200.0};
  return c;
}

void PrintTo(const RunCase& run, std::ostream* out) { *out << run.name; }

class SmallRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(SmallRuns, EndNormallyWithTheRightFigure) {
  const RunCase& run = GetParam();
  const SmallCase& c = run.c;
  testing::TempDir dir;
  write_small_case(c);
  ASSERT_EQ(testing::run_program_process(), 0) << testing::read_text_file("console.txt");
  EXPECT_NE(testing::read_text_file("console.txt").find("Normal termination"), std::string::npos);
  if (*run.warning == '\0') {
    EXPECT_FALSE(fs::exists("q5.wrn")) << testing::read_text_file("q5.wrn");
  } else {
    ASSERT_TRUE(fs::exists("q5.wrn"));
    const std::string warnings = testing::read_text_file("q5.wrn");
    EXPECT_NE(warnings.find(run.warning), std::string::npos) << warnings;
  }
  const std::string snapshot = testing::read_text_file("snapshot_1.opt");

  if (run.figure == Figure::wind_set_up) {
    // Steady, the surface slope holds the wind stress against the pressure:
    // g h dZ/dx = tau over the distance between the end segments' centres,
    // with the kinematic stress tau = Cd W^2 1.25 / 1000 and Cd = 5e-4
    // sqrt(W) at 5 m/s. The bed stress of the return flow acts with the wind
    // and adds to the set-up, at most half as much again (the bound of a
    // flow at rest on the bed); the walls' stresses of the two opposed
    // layers about cancel.
    const double depth = c.surface - 100.0;
    const double tau = 5.0e-4 * std::sqrt(c.wind) * c.wind * c.wind * 1.25 / 1000.0;
    const double expected = tau * (c.segments - 3) * c.length / (9.81 * depth);
    const auto all = deviations(snapshot);
    ASSERT_GE(all.size(), 8U);
    for (const auto& z : all) {
      ASSERT_EQ(z.size(), 2U);
      ASSERT_TRUE(std::isfinite(z[0]) && std::isfinite(z[1]));
    }
    const double set_up = all.back()[0] - all.back()[1];  // downwind surface higher: smaller deviation
    const double before = all[all.size() - 2][0] - all[all.size() - 2][1];
    EXPECT_NEAR(set_up, before, 0.02 * expected) << "not steady";
    EXPECT_GT(set_up, 0.95 * expected) << "set-up " << set_up << " m, wind stress alone " << expected << " m";
    EXPECT_LT(set_up, 1.5 * expected) << "set-up " << set_up << " m, wind stress alone " << expected << " m";
    return;
  }

  // The water the branch lost, from its surface, against what it booked.
  const double spatial = last_value(snapshot, "Spatial change  [VOLSBR]");
  const double temporal = last_value(snapshot, "Temporal change [VOLTBR]");
  const double evaporated = last_value(snapshot, "Cumulative evaporation [VOLEV]\n     Branch 1");
  ASSERT_LT(temporal, 0.0);
  EXPECT_NEAR(spatial, temporal, 1.0e-9 * std::fabs(temporal));
  EXPECT_GT(evaporated, 500.0);
  if (c.outflow == 0.0) {
    // the level falls by the evaporation alone (printed to 0.1 m3)
    EXPECT_NEAR(-spatial, evaporated, 0.05 + 1.0e-7 * evaporated);
  }
  if (!c.bottom_layers.empty()) {
    EXPECT_NE(snapshot.find(" Subtract segments 2 through " + std::to_string(c.segments - 2)), std::string::npos);
    EXPECT_EQ(last_value(snapshot, "Current upstream segment [CUS]\n     Branch 1"), c.segments - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallRuns,
    ::testing::Values(
        RunCase{"WindChannelSurfaceConditionOne", wind_channel(1, "     IMP", 9.535), Figure::wind_set_up, ""},
        RunCase{"WindChannelSurfaceConditionTwo", wind_channel(2, "     IMP", 9.535), Figure::wind_set_up, ""},
        RunCase{"WindChannelSurfaceConditionThree", wind_channel(3, "     IMP", 9.535), Figure::wind_set_up, ""},
        RunCase{"WindChannelExplicitKEpsilon", wind_channel(3, "        ", 9.535), Figure::wind_set_up, ""},
        RunCase{"WindChannelRoughnessParameterZero", wind_channel(3, "     IMP", 0.0), Figure::wind_set_up,
                " WALLFUNCTION: LOWER BOUND NOT FOUND IN TKE1 ROUTINE ON JDAY: 121.00694444444444\n"
                " Setting TKE calculation to TKE from TKE1\n"},
        RunCase{"OneSegmentReservoirEvaporating", one_segment_reservoir(0.0), Figure::volume_balance, ""},
        RunCase{"OneSegmentReservoirWithOutlet", one_segment_reservoir(0.5), Figure::volume_balance, ""},
        RunCase{"BranchDrainedToItsLastSegment", drying_branch(), Figure::volume_balance, ""}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace q5
