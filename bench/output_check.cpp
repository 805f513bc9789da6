// Cost of the finite check at an output time on a reservoir of 1000 segments
// x 100 layers (temperature only, the project's example case scaled to the
// grid): the look at the whole grid, which a file of the grid needs (and
// which every output time took before the check looked at what the due files
// write), against the look at a time-series output time (the water levels
// and the columns of the time-series locations), and the writing of that
// time-series output time itself ("wl.opt" and the time-series rows).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "driver/start_up.hpp"
#include "output/finite_output.hpp"
#include "output/outputinit.hpp"
#include "output/time_series_files.hpp"
#include "output/water_level_file.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"

namespace {

namespace fs = std::filesystem;

// The started-up model of the case, its files open, in a scratch folder.
class Reservoir {
 public:
  Reservoir() : dir_(fs::temp_directory_path() / ("q5_bench_output_check_" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    q5::testing::write_scaled_example_case(fs::path(Q5_SOURCE_DIR) / "example", dir_,
                                           {.segments = 1000, .layers = 100});
    home_ = fs::current_path();
    fs::current_path(dir_);
    model_ = std::make_unique<q5::Model>();
    q5::start_up(*model_);
    q5::OUTPUTINIT(*model_);
  }
  ~Reservoir() {
    model_->units.close_all();
    model_.reset();
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  q5::Model& model() { return *model_; }

 private:
  fs::path dir_;
  fs::path home_;
  std::unique_ptr<q5::Model> model_;
};

Reservoir& reservoir() {
  static Reservoir r;
  return r;
}

void BM_CheckOfTheGrid(benchmark::State& state) {
  auto& m = reservoir().model();
  for (auto _ : state) {
    q5::OutputFieldCheck check(m);
    benchmark::DoNotOptimize(check.grid());
  }
}

void BM_CheckOfATimeSeriesOutputTime(benchmark::State& state) {
  auto& m = reservoir().model();
  for (auto _ : state) {
    q5::OutputFieldCheck check(m);
    benchmark::DoNotOptimize(
        check.levels() && check.columns(m.main.TIME_SERIES_OUTPUT_SEGMENTS, m.main.TIME_SERIES_LOCATION_COUNT));
  }
  state.counters["locations"] = m.main.TIME_SERIES_LOCATION_COUNT;
}

void BM_WritingATimeSeriesOutputTime(benchmark::State& state) {
  auto& m = reservoir().model();
  for (auto _ : state) {
    q5::write_water_level_row(m);
    q5::write_time_series_rows(m);
  }
}

BENCHMARK(BM_CheckOfTheGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckOfATimeSeriesOutputTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WritingATimeSeriesOutputTime)->Unit(benchmark::kMicrosecond);

}  // namespace
