// The start-up of a run with many time-series locations: the control input,
// the one-time set-up with the check of the output names against the inputs
// and each other (start_up), and the opening and heading of every output
// file (OUTPUTINIT), on the project's example case scaled to 16 segments x 15
// layers with 1,000, 2,000 and 5,000 locations of card #236. The check and
// the opening find each file by its identity in a hashed set, so the time
// grows with the count of locations, not with its square (reported as the
// fitted complexity).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "driver/start_up.hpp"
#include "output/outputinit.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kSegments = 16;
constexpr int kValuesPerLine = 9;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void replace_once(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("not in the control file: " + from);
  text.replace(at, from.size(), to);
}

// Lines of `values` in 8-column fields after the 8-column label "series".
std::string list_lines(int count, const std::function<std::string(int)>& value) {
  std::string text;
  for (int n = 0; n < count; ++n) {
    if (n % kValuesPerLine == 0) text += n == 0 ? "series  " : "\nseries  ";
    std::string field = value(n);
    text += std::string(8 - field.size(), ' ') + field;
  }
  return text;
}

// The case with `locations` time-series locations over the computational
// segments, each at 1 m depth.
void write_case(const fs::path& dir, int locations) {
  q5::testing::write_scaled_example_case(fs::path(Q5_SOURCE_DIR) / "example", dir,
                                         {.segments = kSegments, .layers = 15});
  std::string control = read_file(dir / "q5_con.npt");
  const std::string count = std::to_string(locations);
  replace_once(control, "series        ON       1       1",
               "series        ON       1" + std::string(8 - count.size(), ' ') + count);
  replace_once(control, "series        15\n",
               list_lines(locations, [](int n) { return std::to_string(2 + n % (kSegments - 2)); }) + "\n");
  replace_once(control, "series     1.000\n", list_lines(locations, [](int) { return std::string("1.000"); }) + "\n");
  std::ofstream(dir / "q5_con.npt", std::ios::binary | std::ios::trunc) << control;
}

// Every file open at once: the time-series files and the others.
void allow_open_files(rlim_t files) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= files) return;
  limit.rlim_cur = std::min(files, limit.rlim_max);
  setrlimit(RLIMIT_NOFILE, &limit);
}

void BM_StartUpWithTimeSeriesLocations(benchmark::State& state) {
  const int locations = static_cast<int>(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("q5_bench_start_up_locations_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  write_case(dir, locations);
  allow_open_files(static_cast<rlim_t>(locations) + 256);
  const fs::path home = fs::current_path();
  fs::current_path(dir);
  for (auto _ : state) {
    auto model = std::make_unique<q5::Model>();
    if (!q5::start_up(*model)) {
      state.SkipWithError("the control file is missing");
      break;
    }
    q5::OUTPUTINIT(*model);
    benchmark::DoNotOptimize(model->main.TIME_SERIES_LOCATION_COUNT);
    model->units.close_all();
  }
  fs::current_path(home);
  fs::remove_all(dir);
  state.SetComplexityN(locations);
  state.counters["locations"] = locations;
}

BENCHMARK(BM_StartUpWithTimeSeriesLocations)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
