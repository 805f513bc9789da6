// The kinetic-flux output reports the run; it does not change it. A basin
// with algae, nutrients, organic matter, carbonates, suspended solids and the
// first-order sediment, run for a day with every kinetic flux selected for
// output, at every step or every six hours, with the kinetics updated every
// step or every third step, leaves every other output file byte for byte as
// the same run without flux output (the clock lines of the listings aside).
// The sediment decays at its held rate at every step, so a flux output that
// took the rates away would leave the sediment and the oxygen above it
// otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;
using testing::replace_once;

// One day of the basin, its kinetics updated every `wq_interval` steps, every
// kinetic flux selected, with the flux output at `flux_interval` (days; none
// when empty).
void write_case(int wq_interval, const std::string& flux_interval) {
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     {.segments = 16, .layers = 6, .oxygen_and_algae = true, .algal_groups = 1,
                                      .suspended_solids_groups = 1, .sediment = true, .inorganic_nutrients = true,
                                      .wq_update_interval = wq_interval, .carbonate_ph = true, .organic_matter = true});
  replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 122.000");
  replace_once("q5_con.npt", "body 1     7.000", "body 1     0.250");  // a snapshot every six hours
  // Every flux of the table of cards #124-#125 selected, with the flux
  // output or without it (the time series show the selected fluxes' rates
  // either way).
  {
    std::ifstream in("q5_con.npt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string selected = std::regex_replace(text, std::regex("\n(KF[0-9]+ *)     OFF"), "\n$1      ON");
    ASSERT_TRUE(selected != text) << "no flux switch found";
    std::ofstream("q5_con.npt", std::ios::binary | std::ios::trunc) << selected;
  }
  if (flux_interval.empty()) return;
  replace_once("q5_con.npt", "Card 102  kinetic-flux output per water body: switch, number of dates\n\nbody 1       OFF",
               "Card 102  kinetic-flux output per water body: switch, number of dates\n\nbody 1        ON");
  std::string interval = flux_interval;
  interval.insert(0, 8 - interval.size(), ' ');
  replace_once("q5_con.npt",
               "Cards 105-106  kinetic-flux output: intervals (days), one list per water body\n\nbody 1     1.000",
               "Cards 105-106  kinetic-flux output: intervals (days), one list per water body\n\nbody 1  " + interval);
}

struct FluxRun {
  const char* name;
  int wq_interval;
  const char* flux_interval;
};

void PrintTo(const FluxRun& run, std::ostream* out) { *out << run.name; }

class KineticFluxRun : public ::testing::TestWithParam<FluxRun> {};

TEST_P(KineticFluxRun, SelectingEveryFluxLeavesEveryOtherOutputAsWithout) {
  const FluxRun& run = GetParam();
  testing::TempDir dir;
  const fs::path without = dir.path() / "without";
  const fs::path with = dir.path() / "with";
  for (const auto& [folder, interval] : {std::pair{without, std::string()}, std::pair{with, std::string(run.flux_interval)}}) {
    fs::create_directory(folder);
    fs::current_path(folder);
    write_case(run.wq_interval, interval);
    ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  }
  fs::current_path(dir.path());
  ASSERT_TRUE(fs::exists(with / "kflux_jw1.opt"));
  const std::size_t rows = testing::lines_of(with / "kflux_jw1.opt").size();
  EXPECT_GT(rows, 4u);  // a heading and a row per output
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(without)) {
    const std::string name = entry.path().filename().string();
    if (name == "console.txt" || name == "q5_con.npt") continue;
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(with / name));
    const auto a = testing::without_clock_lines(testing::lines_of(without / name));
    const auto b = testing::without_clock_lines(testing::lines_of(with / name));
    EXPECT_EQ(a.size(), b.size());
    const auto part = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (part.first != a.end()) {
      ADD_FAILURE() << "line " << (part.first - a.begin()) + 1 << ":\n without: " << *part.first
                    << "\n with:    " << (part.second != b.end() ? *part.second : "(end of file)");
    }
    ++compared;
  }
  EXPECT_GE(compared, 3);  // the snapshot listing, the time series and "wl.opt" at least
}

INSTANTIATE_TEST_SUITE_P(Intervals, KineticFluxRun,
                         ::testing::Values(FluxRun{"EveryStep", 1, "0.001"}, FluxRun{"EverySixHours", 1, "0.250"},
                                           FluxRun{"EveryStepKineticsEveryThirdStep", 3, "0.001"},
                                           FluxRun{"EverySixHoursKineticsEveryThirdStep", 3, "0.250"}),
                         [](const ::testing::TestParamInfo<FluxRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace q5
