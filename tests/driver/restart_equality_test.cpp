// A run continued from a dated restart file goes on as the straight run did:
// for each case of the table, the straight run writes a restart file on its
// second day (at midnight, or in daylight where the row says), a copy of its
// folder is restarted from it, and the restarted run leaves every output file
// of the straight run byte for byte (the clock lines of the listings aside)
// and ends in its state bit for bit, the further records of the restart file
// included. The time-series output is due at every step, so that the row a
// restarted run writes at its first step is the straight run's row of that
// step, and a snapshot is due every six hours unless the row says otherwise.
//
// A case whose restart file cannot hold all it carries names, in its row,
// what it misses and the files that differ; those files are left out of the
// comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "driver/support/selective_cases.hpp"
#include "fish/envirp_fixture.hpp"
#include "fish/habitat_fixture.hpp"
#include "io/format.hpp"
#include "sediment/typical_sediment.hpp"
#include "support/fish_input_writer.hpp"
#include "support/scaled_example_case.hpp"
#include "support/structures_case.hpp"
#include "support/temp_dir.hpp"
#include "support/two_water_bodies_case.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;
using testing::bytes_of;
using testing::lines_of;
using testing::replace_once;

// What a case's restarted run cannot continue: the files that differ.
struct Misses {
  std::vector<std::string> files;
};

struct Row {
  const char* name;
  std::function<void()> set_up;  // writes the case into the current folder
  Misses misses;
  const char* restart_day = "122.000";   // of the one dated restart file ("rso" + its whole day + ".opt")
  const char* snapshot_interval = "0.250";
  // Checks the restart point and the straight run's files show what the row
  // is about (in the straight run's folder, the restart file at hand).
  std::function<void(const testing::RestartPoint&)> shows = {};
};

// The sediment component's output files, which a restarted run writes afresh
// from the restart day on (the component opens them at its first call).
const std::vector<std::string> kSedimentFiles = {
    "CH4_Sediments.opt",       "H2S_Sediments.opt",         "POC_Sediments.opt",
    "PON_Sediments.opt",       "POP_Sediments.opt",         "SOD.opt",
    "TESKBottomLayer.opt",     "TESKBubbles.opt",           "TESKBubblesAtmosphereRelease.opt",
    "TESKDiagenesisAerobicLayer.opt", "TESKDiagenesisConstituent.opt", "TESKDiagenesisSOD.opt",
    "TESKOutput.opt",          "TESKSedDissGas.opt",        "TESKSedimentGas.opt",
    "TESKLogFile.opt"};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

const std::string kExample = std::string(Q5_SOURCE_DIR) + "/example";

// Days 121 to 123 of a case built on the example's cards.
void two_days() { replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 123.000"); }

void scaled(const testing::ScaledCase& c) {
  testing::write_scaled_example_case(kExample, ".", c);
  two_days();
}

// The closure of card #22 with the roughness parameter of a smooth bed for
// the log law of its wall friction.
void closure(const std::string& word) {
  scaled({.segments = 16, .layers = 15});
  replace_once("q5_con.npt", "body 1               IMP   1.000       3   0.000",
               "body 1  " + word + "     IMP   1.000       3   9.535");
}

void aeration() {
  scaled({.segments = 16, .layers = 15, .oxygen_and_algae = true, .algal_groups = 1});
  replace_once("q5_con.npt", "options       10     OFF     OFF     OFF     OFF     OFF",
               "options       10     OFF     OFF     OFF      ON     OFF");
  // A deep device running throughout and a shallow one paused by its probe
  // between its thresholds, running from day 121.5 to 122.5.
  std::ofstream("Q5_AERATE.NPT") << "aeration devices\n\n"
                                 << "       2aeration.opt\n"
                                 << "     SEG    KTOP    KBOT    KG/D   START     END    MULT     DO1     DO2    PSEG"
                                    "    PLAY\n\n"
                                 << "      14       9      13   500.0   121.0   123.0     2.0   100.0   100.0"
                                    "      14      12\n"
                                 << "       8       3       5    50.0   121.5   122.5     3.0    30.0     3.0"
                                    "       8       4\n";
}

testing::ScaledCase sediment_water_quality(int extra_generics) {
  return {.segments = 16, .layers = 15, .oxygen_and_algae = true, .algal_groups = 1, .suspended_solids_groups = 1,
          .sediment = true, .inorganic_nutrients = true, .extra_generics = extra_generics, .carbonate_ph = true,
          .organic_matter = true};
}

void diagenesis() {
  scaled(sediment_water_quality(3));
  testing::typical_sediment(16).write();  // sulfide, methane and sulfate in generic constituents 2-4
}

// Beds in two consolidation zones that sink until water layers are added
// under them, before and after the restart.
void sunken_bed() {
  auto c = sediment_water_quality(5);
  c.suspended_solids_groups = 0;
  c.sediment = false;
  scaled(c);
  auto sediment = testing::typical_sediment(16);
  const std::vector<std::pair<int, std::string>> bed = {
      {5, "5"},        {10, "6"},       {11, "T"},   {12, "0.5"}, {13, "2"},  {14, "3 7"},
      {15, "6 9"},     {16, "0 1"},     {17, "0.2 0"}, {18, "'zone1.npt' 'zone2.npt'"},
      {19, "5.0"},     {26, "2650"},    {27, "0"},   {28, "T"},   {31, "T"},  {32, "2"},
      {33, "121 122"}, {34, "122 123"}, {35, "5"},   {36, "0.5"}, {37, "T"},  {141, "1"},
      {142, "0"}};
  for (const auto& [record, text] : bed) sediment.set(record, text);
  sediment.write();
  std::ofstream("zone1.np") << "$ zone 1 (constant rate)\n$\n    day     rate\n";
  std::ofstream("zone2.np") << "$ zone 2 compaction (m/day)\nday     rate\n121.0   2.00\n130.0   1.00\n";
}

void habitat() {
  testing::copy_example_case();
  two_days();
  replace_once("q5_con.npt", "options       10     OFF     OFF", "options       10     OFF      ON");
  testing::HabitatInput in;
  in.segments = {10};
  in.write();
}

// Passive particles released on day 121.5 near the upstream end.
void fish() {
  testing::copy_example_case();
  two_days();
  testing::FishInput in;
  in.particle_only = true;
  in.delay_date = 121.5;
  in.fish_per_cell = 2;
  in.release_segments = {4};
  in.release_top_layers = {2};
  in.release_bottom_layers = {5};
  in.initial = {250.0, 0.5, 0.2, 1.0, 0.0, 0.0, 0.0};
  in.particle = {0.0, 1.0, 1.0};
  in.plot_intervals.fill(0.25);
  testing::write_fish_input(in);
}

void plants() {
  scaled({.segments = 16, .layers = 6, .oxygen_and_algae = true, .algal_groups = 1, .inorganic_nutrients = true,
          .carbonate_ph = true, .organic_matter = true, .macrophytes = true, .manning_friction = true});
}

// Algae, nutrients, carbonates, organic matter, zooplankton and plants with
// their kinetics updated every seventh step; the plants grow at every step
// from the rates of the last update.
void every_seventh_step() {
  scaled({.segments = 16, .layers = 6, .oxygen_and_algae = true, .algal_groups = 1, .inorganic_nutrients = true,
          .wq_update_interval = 7, .carbonate_ph = true, .organic_matter = true, .zooplankton_groups = 1,
          .macrophytes = true, .manning_friction = true});
}

// Algae, nutrients, carbonates and organic matter with an epiphyton group:
// the kinetics of the first continued step read the epiphyton's rates of
// the step before.
void epiphyton() {
  scaled({.segments = 16, .layers = 6, .oxygen_and_algae = true, .algal_groups = 1, .inorganic_nutrients = true,
          .carbonate_ph = true, .organic_matter = true, .epiphyton_groups = 1});
}

// The same water quality with the flow and mass balance files, their rows
// due with the daily contour output.
void balance_files() {
  scaled({.segments = 16, .layers = 6, .oxygen_and_algae = true, .algal_groups = 1, .inorganic_nutrients = true,
          .carbonate_ph = true, .organic_matter = true});
  replace_once("q5_con.npt", "body 1       OFF       1     OFF\nCards 98-99", "body 1        ON       1     OFF\nCards 98-99");
}

// The same with steps of at most 30 s and the restart file written on a
// contour day: the last step before it wrote the balance rows of that day,
// dated (as written) as the restart point. No time series: its rows, due
// every 0.001 day, would not come at every step.
void balance_files_in_short_steps() {
  balance_files();
  replace_once("q5_con.npt", "max step   600.0", "max step    30.0");
  replace_once("q5_con.npt", "series        ON       1       1", "series       OFF       1       1");
}

// The first continued step writes a balance row, or the last step before
// the restart file wrote one: the straight run's files hold a row dated as
// the restart point is written.
void a_balance_row_at_the_restart_day(const testing::RestartPoint& point) {
  const std::string day = io::Format("(F10.3)").record({point.jday});
  for (const char* name : {"flowbal.opt", "massbal.opt"}) {
    const auto lines = lines_of(name);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(day); }))
        << name << " has no row of day " << day;
  }
}

void not_a_multiple_of_seven(const testing::RestartPoint& point) { EXPECT_NE(point.nit % 7, 0) << point.nit; }

// The statistics of every quantity over the whole run: temperature 0-30 deg
// C by 3, velocity from 0.5 m/s by 0.05, depth 0-20 m by 2, dissolved
// solids from 300 g/m3 by 30 and the first derived value.
void environmental_statistics() {
  testing::copy_example_case();
  two_days();
  replace_once("q5_con.npt", "options       10     OFF     OFF     OFF", "options       10     OFF     OFF      ON");
  testing::EnvirpInput in;
  in.intervals = "10";
  in.temperature = {"      ON", "3.0", "30.0"};
  in.velocity = {"      ON", "50", "500"};
  in.depth = {"      ON", "2.0", "20.0"};
  in.constituents = 22;
  in.derived = 23;
  in.chosen_constituents = {{1, {"      ON", "30", "300"}}};
  in.chosen_derived = {{1, {"      ON", "1.0", "10.0"}}};
  in.write();
}

// The example drawn down at 30 m3/s: its surface layer goes on day 122.285,
// between the snapshot blocks of days 122.25 and 122.5.
void drawn_down() {
  testing::copy_example_case();
  two_days();
  std::string table = "Harlow Reservoir outflow through the dam outlet, branch 1\n"
                      "Day (Julian), outflow of each outlet of the branch (m3/s)\n\n";
  for (int day = 120; day <= 124; ++day) table += " " + std::to_string(day) + ".000   30.00\n";
  std::ofstream("outflow_branch_1.npt", std::ios::trunc) << table;
}

// The example under the detailed ice model from its start, `initial` its
// card #14 line, in its own wind under a cold sky (`air_and_dew`, two fields
// of the meteorology file).
void under_cold_sky(const std::string& initial, const std::string& air_and_dew) {
  testing::copy_example_case();
  two_days();
  replace_once("q5_con.npt", "body 1    10.000   0.000   FRESH", initial);
  replace_once("q5_con.npt", "body 1       OFF  DETAIL", "body 1        ON  DETAIL");
  const auto lines = lines_of("meteorology_1.npt");
  std::string weather;
  for (std::size_t n = 0; n < lines.size(); ++n)
    weather += (n < 3 ? lines[n] : lines[n].substr(0, 8) + air_and_dew + lines[n].substr(24)) + "\n";
  std::ofstream("meteorology_1.npt", std::ios::trunc) << weather;
}

// 0.3 m of ice on water at 4 C, the air at -15 C and the dew point at -19 C:
// the wind stress stays taken away under the cover after the restart.
void under_ice() { under_cold_sky("body 1     4.000   0.300   FRESH", "  -15.00  -19.00"); }

// Open water at 0.5 C under air at -25 C: covers form at different times, so
// that some segments are covered while others are still open.
void under_forming_ice() { under_cold_sky("body 1     0.500   0.000   FRESH", "  -25.00  -29.00"); }

// Every segment of every snapshot block of the straight run is under ice.
void under_full_ice(const testing::RestartPoint&) {
  const auto lines = lines_of("snapshot_1.opt");
  int blocks = 0;
  for (std::size_t n = 0; n + 2 < lines.size(); ++n) {
    if (lines[n].find("Ice Thickness, m") == std::string::npos) continue;
    ++blocks;
    std::istringstream values(lines[n + 2]);
    int segments = 0;
    for (double h = 0.0; values >> h; ++segments) EXPECT_GT(h, 0.1) << lines[n + 2];
    EXPECT_GT(segments, 0);
  }
  EXPECT_GE(blocks, 8);
}

// The straight run's last snapshot before the restart point lists covered
// and open segments side by side.
void under_partial_ice(const testing::RestartPoint& point) {
  const auto lines = lines_of("snapshot_1.opt");
  double day = 0.0;
  int covered = 0, open = 0;
  for (std::size_t n = 0; n + 2 < lines.size(); ++n) {
    const auto at = lines[n].find("[JDAY] =");
    if (at != std::string::npos) {
      std::istringstream date(lines[n].substr(at + 8));
      std::string unit;
      double days = 0.0, hours = 0.0;
      date >> days >> unit >> hours;
      day = days + hours / 24.0;
    }
    if (lines[n].find("Ice Thickness, m") == std::string::npos || day > point.jday + 1e-3) continue;
    std::istringstream values(lines[n + 2]);
    covered = open = 0;
    for (double h = 0.0; values >> h;) (h > 0.0 ? covered : open) += 1;
  }
  EXPECT_GT(covered, 0);
  EXPECT_GT(open, 0);
}

// The lines of the straight run's snapshot listing that hold `text`.
std::size_t snapshot_lines_holding(const std::string& text) {
  const auto lines = lines_of("snapshot_1.opt");
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

// A surface layer added or taken away after the restart point, before the
// next snapshot block.
void layer_change_after_restart(const testing::RestartPoint& point) {
  const auto lines = lines_of("snapshot_1.opt");
  bool notice = false;
  for (const auto& line : lines) {
    const auto at = line.find(" NIT = ");
    if (line.find(" layer ") != line.npos && at != line.npos && std::stoi(line.substr(at + 7)) >= point.nit) notice = true;
  }
  EXPECT_TRUE(notice) << "no layer notice after step " << point.nit;
}

void after_the_last_block(const testing::RestartPoint& point) {
  Int last = 0;
  for (const auto& line : lines_of("snapshot_1.opt")) {
    if (line.starts_with("   Number of iterations [NIT] =")) last = std::stoi(line.substr(31));
  }
  EXPECT_LT(last, point.nit);
  EXPECT_EQ(snapshot_lines_holding("Runtime statistics"), 1u);
}

// A river and a reservoir joined end to end, the reservoir numbered first,
// sloshing through the join while the step's length follows the slosh: the
// first step after the restart takes, through the join, the water, heat and
// mass the river let out in the step before it.
void receiver_first_join() {
  testing::TwoWaterBodiesCase c;
  c.end_to_end = true;
  c.receiver_first = true;
  c.reservoir_surge = 0.3;
  c.step_fraction = 0.1;
  c.end_day = 122.4;
  testing::write_two_water_bodies_case(kExample, c);
}

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"Example", [] { testing::copy_example_case(); two_days(); }, {}},
      {"PipePumpGateAndSpillway", [] { testing::write_structures_case(kExample, {.end_day = 123.0}); }, {}},
      {"SelectiveTowersAndSplit", [] { testing::set_up_selective_case(); two_days(); }, {}},
      {"BlendedSelectiveWithTower", [] { testing::set_up_blended_case(); two_days(); }, {}},
      {"KEpsilon", [] { closure("     TKE"); }, {}},
      {"KEpsilonWithBedFriction", [] { closure("    TKE1"); }, {}},
      {"WaterQualityEveryGroup", [] { scaled({.segments = 16, .layers = 15, .every_group = true}); }, {}},
      {"Plants", plants, {}},
      // At noon: the plants grew in the step that wrote the restart file.
      {"PlantsInDaylight", plants, {}, "122.500"},
      {"KineticsEverySeventhStep", every_seventh_step, {}, "122.300", "0.250", not_a_multiple_of_seven},
      {"EnvironmentalStatistics", environmental_statistics, {}, "122.300"},
      {"SnapshotPastALayerChange", drawn_down, {}, "122.270", "0.250", layer_change_after_restart},
      // Blocks on days 121 and 122.5 only.
      {"SnapshotAfterItsLastBlock", [] { testing::copy_example_case(); two_days(); }, {}, "122.700", "1.500",
       after_the_last_block},
      // Misses: the sediment component's own files, which it opens afresh.
      {"SedimentDiagenesisWithBubbles", diagenesis, {kSedimentFiles}},
      // Misses: the sediment component's files, as above; the beds, the
      // layers added under them and the water go on as in the straight run.
      {"SunkenSedimentBed", sunken_bed, {kSedimentFiles}},
      {"FishHabitat", habitat, {}},
      // Misses: the particles; a restart file holds no fish, and the
      // restarted run releases them afresh (one q5.wrn line says so).
      {"FishParticles", fish, {{"BarChtX.dat", "BarChtZ.dat", "Branch1.dat", "Fish1.dat"}}},
      {"Aeration", aeration, {}},
      // In daylight, under a cover on every segment, with wind.
      {"UnderFullIceWithWind", under_ice, {}, "122.500", "0.250", under_full_ice},
      // In daylight, some segments covered and some open, with wind.
      {"UnderPartialIceWithWind", under_forming_ice, {}, "122.500", "0.250", under_partial_ice},
      // In daylight: the epiphyton grows.
      {"Epiphyton", epiphyton, {}, "122.500"},
      // The restart day's balance rows are the continued run's first step's.
      {"FlowAndMassBalanceFiles", balance_files, {}, "121.990", "0.250", a_balance_row_at_the_restart_day},
      {"BalanceRowsOfTheContourDayBeforeTheRestartFile", balance_files_in_short_steps, {}, "122.000", "0.250",
       a_balance_row_at_the_restart_day},
      {"ReceiverFirstJoinMidSlosh", receiver_first_join, {}, "122.100"},
  };
  return table;
}

// The lines of a listing without those holding the clock of the run.
std::vector<std::string> without_clock_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const auto& line : lines) {
    const auto text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    if (text.starts_with("Model run at ") || text.starts_with("Model restarted at ") ||
        text.starts_with("Normal termination at ") || text.starts_with("Total CPU runtime")) {
      continue;
    }
    kept.push_back(line);
  }
  return kept;
}

// "" when the two listings agree, else the first line where they part.
std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t n = 0; n < std::max(a.size(), b.size()); ++n) {
    const std::string x = n < a.size() ? a[n] : "(end of file)";
    const std::string y = n < b.size() ? b[n] : "(end of file)";
    if (x != y) return "line " + std::to_string(n + 1) + ":\n straight:  " + x + "\n restarted: " + y;
  }
  return "";
}

class RestartEquality : public ::testing::TestWithParam<Row> {};

TEST_P(RestartEquality, TheContinuedRunWritesTheStraightRunsFilesAndEndsInItsState) {
  const Row& row = GetParam();
  testing::TempDir dir;
  const fs::path straight = dir.path() / "straight";
  const fs::path restarted = dir.path() / "restarted";
  fs::create_directory(straight);
  fs::current_path(straight);
  row.set_up();
  replace_once("q5_con.npt", "series     0.125", "series     0.001");
  // A snapshot every six hours: the restarted run replaces the straight
  // run's pages from the first one after the restart point, its runtime
  // statistics among them.
  replace_once("q5_con.npt", "body 1     7.000", std::string("body 1     ") + row.snapshot_interval);
  testing::write_one_dated_restart_file(row.restart_day);
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  const std::string restart_file = "rso" + std::string(row.restart_day).substr(0, 3) + ".opt";
  ASSERT_TRUE(fs::exists(restart_file));
  fs::copy(straight, restarted, fs::copy_options::recursive);
  fs::current_path(restarted);
  testing::restart_from(restart_file);
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  if (fs::exists("q5.wrn")) {
    EXPECT_EQ(testing::read_text_file("q5.wrn").find("starts afresh"), std::string::npos);
  }

  const std::vector<std::string> not_compared = {"console.txt", "q5_con.npt", "q5.wrn", "rso.opt", restart_file};
  for (const auto& entry : fs::directory_iterator(straight)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    if (std::find(not_compared.begin(), not_compared.end(), name) != not_compared.end()) continue;
    const auto& missed = row.misses.files;
    if (std::find(missed.begin(), missed.end(), name) != missed.end()) continue;
    ASSERT_TRUE(fs::exists(restarted / name));
    const std::string a = bytes_of(straight / name);
    const std::string b = bytes_of(restarted / name);
    if (a == b) continue;
    EXPECT_EQ(first_difference(without_clock_lines(lines_of(straight / name)),
                               without_clock_lines(lines_of(restarted / name))),
              "");
  }
  // Every array of the restart table and of the further records, bit for
  // bit (compared whole: a difference is not printed byte by byte).
  fs::current_path(dir.path());
  const auto a = testing::records_of(testing::normalised_state(straight, "rso.opt"));
  const auto b = testing::records_of(testing::normalised_state(restarted, "rso.opt"));
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t n = 0; n < a.size(); ++n) EXPECT_TRUE(a[n] == b[n]) << "record " << n + 1 << " of rso.opt";
  if (row.shows) {
    testing::RestartPoint point;
    testing::normalised_state(straight, restart_file, &point);
    fs::current_path(straight);
    row.shows(point);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartEquality, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace q5
