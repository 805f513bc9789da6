// Cost of whole runs of the program's time loop, per active cell and accepted
// step (ns_per_cell_step): the example case over its month, and reservoirs of
// one water body and one branch over a part of a day, the project's example
// case scaled to the grid (tests/support, scaled_example_case.hpp):
//   Reservoir200x60, Reservoir1000x100  temperature only (water quality off);
//   Reservoir200x60Quality29            29 constituents: dissolved solids, a
//                                       tracer and a dissolved gas, two
//                                       suspended-solids groups, the six
//                                       inorganic nutrients, organic matter
//                                       with its phosphorus and nitrogen
//                                       pools, three algal groups, dissolved
//                                       oxygen, inorganic carbon and alkalinity.
// Each run starts up afresh in a scratch folder, with its output files; only
// the time loop is timed.
// The counters `cells` and `steps` give the active cells and the accepted
// steps of the run. A short start of every case (as CI does) runs each once.
//
// Peak memory of a whole run, start-up to end (peak_MB, the child process's
// largest resident set): Reservoir1000x100 over a tenth of a day, without
// restart output and with a dated restart file every 0.05 day (two files and
// the final "rso.opt", some 500 MB each); each run is a child process of its
// own, timed whole.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "driver/end_sequence.hpp"
#include "driver/run_clock.hpp"
#include "driver/start_up.hpp"
#include "driver/step_calls.hpp"
#include "driver/time_loop.hpp"
#include "output/outputinit.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"

namespace {

namespace fs = std::filesystem;
using q5::Int;

const fs::path EXAMPLE = fs::path(Q5_SOURCE_DIR) / "example";

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

void replace_once(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = read(file);
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("not in " + file.string() + ": " + from);
  text.replace(at, from.size(), to);
  write(file, text);
}

// The cases: the example as it stands, or the example scaled to a grid and run
// from day 121 to `end_day`, with dated restart files every
// `restart_interval` days from the first when that is set.
struct Case {
  const char* folder;
  bool scaled = false;
  q5::testing::ScaledCase grid{};
  const char* end_day = "";
  const char* restart_interval = nullptr;
};

void write_case(const Case& c, const fs::path& dir) {
  fs::remove_all(dir);
  if (!c.scaled) {
    fs::copy(EXAMPLE, dir, fs::copy_options::recursive);
    return;
  }
  fs::create_directories(dir);
  q5::testing::write_scaled_example_case(EXAMPLE, dir, c.grid);
  replace_once(dir / "q5_con.npt", "period   121.000 152.000", std::string("period   121.000 ") + c.end_day);
  if (c.restart_interval != nullptr) {
    const fs::path control = dir / "q5_con.npt";
    replace_once(control, "restart      OFF       0     OFF", "restart       ON       1     OFF");
    replace_once(control, "Card 117  restart output: dates (Julian)\n\n\n",
                 "Card 117  restart output: dates (Julian)\n\ndates    121.000\n");
    replace_once(control, "Card 118  restart output: intervals (days)\n\n\n",
                 std::string("Card 118  restart output: intervals (days)\n\nfreq     ") + c.restart_interval + "\n");
  }
}

// Active cells of the run: the layers from the surface to the bottom of every
// computational segment.
Int active_cells(const q5::Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  Int cells = 0;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) cells += geomc.KB(i) - geomc.WATER_BODY_SURFACE_LAYER(jw) + 1;
    }
  }
  return cells;
}

void run(benchmark::State& state, const Case& c) {
  const auto calls = q5::landed_step_calls();
  if (!calls.missing().empty()) {
    state.SkipWithError("the hydrodynamic step is not part of the program yet");
    return;
  }
  // One scratch folder per process, so that two programs can run side by side.
  const fs::path dir =
      fs::temp_directory_path() / (std::string("q5_bench_") + c.folder + "_" + std::to_string(getpid()));
  const fs::path home = fs::current_path();
  double cell_steps = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    write_case(c, dir);
    fs::current_path(dir);
    auto model = std::make_unique<q5::Model>();
    q5::start_up(*model);
    q5::OUTPUTINIT(*model);
    std::ostringstream console;
    state.ResumeTiming();
    q5::run_time_loop(*model, calls, console);
    state.PauseTiming();
    const Int cells = active_cells(*model);  // before the end of the run releases the grid
    const Int steps = model->global.NIT;
    const Int constituents = model->kinetic.ACTIVE_CONSTITUENT_COUNT;
    q5::end_run(*model, console);
    const std::string end_message = model->global.END_MESSAGE.str();
    if (model->global.FATAL_ERROR || end_message.find("error") != std::string::npos) {
      state.SkipWithError(("the run ended: " + end_message).c_str());
    }
    cell_steps += static_cast<double>(cells) * steps;
    state.counters["cells"] = cells;
    state.counters["steps"] = steps;
    state.counters["constituents"] = constituents;
    model.reset();
    fs::current_path(home);
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["ns_per_cell_step"] =
      benchmark::Counter(cell_steps * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole run of `c` in a child process, start-up to end; its peak
// resident set (MB) in `peak_mb`. False when the run did not end normally.
bool run_child(const Case& c, const fs::path& dir, double& peak_mb) {
  const pid_t child = fork();
  if (child == 0) {
    write_case(c, dir);
    fs::current_path(dir);
    auto model = std::make_unique<q5::Model>();
    q5::start_up(*model);
    q5::OUTPUTINIT(*model);
    std::ostringstream console;
    q5::run_time_loop(*model, q5::landed_step_calls(), console);
    const int status = q5::end_run(*model, console);
    std::_Exit(status);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void run_for_memory(benchmark::State& state, const Case& c) {
  const fs::path dir =
      fs::temp_directory_path() / (std::string("q5_bench_") + c.folder + "_" + std::to_string(getpid()));
  double peak_mb = 0.0;
  for (auto _ : state) {
    if (!run_child(c, dir, peak_mb)) state.SkipWithError("the run did not end normally");
    fs::remove_all(dir);
  }
  state.counters["peak_MB"] = peak_mb;
}

q5::testing::ScaledCase temperature_only(int segments, int layers) {
  return q5::testing::ScaledCase{.segments = segments, .layers = layers};
}

q5::testing::ScaledCase quality_29() {
  q5::testing::ScaledCase c{.segments = 200, .layers = 60};
  c.oxygen_and_algae = true;
  c.algal_groups = 3;
  c.suspended_solids_groups = 2;
  c.inorganic_nutrients = true;
  c.tracer_and_dissolved_gas = true;
  c.carbonate_ph = true;
  c.organic_matter = true;
  return c;
}

void BM_ExampleCase(benchmark::State& state) { run(state, Case{.folder = "example"}); }
void BM_Reservoir200x60(benchmark::State& state) {
  run(state, Case{.folder = "reservoir_200x60", .scaled = true, .grid = temperature_only(200, 60), .end_day = "122.000"});
}
void BM_Reservoir1000x100(benchmark::State& state) {
  run(state,
      Case{.folder = "reservoir_1000x100", .scaled = true, .grid = temperature_only(1000, 100), .end_day = "121.250"});
}
void BM_Reservoir200x60Quality29(benchmark::State& state) {
  run(state, Case{.folder = "reservoir_200x60_quality", .scaled = true, .grid = quality_29(), .end_day = "121.100"});
}

void BM_Reservoir1000x100Memory(benchmark::State& state) {
  run_for_memory(state, Case{.folder = "reservoir_1000x100_memory",
                             .scaled = true,
                             .grid = temperature_only(1000, 100),
                             .end_day = "121.100"});
}
void BM_Reservoir1000x100MemoryDatedRestarts(benchmark::State& state) {
  run_for_memory(state, Case{.folder = "reservoir_1000x100_restarts",
                             .scaled = true,
                             .grid = temperature_only(1000, 100),
                             .end_day = "121.100",
                             .restart_interval = "  0.050"});
}

// Each run is long enough for one iteration a repetition; the minimum over
// --benchmark_repetitions is the figure to compare.
BENCHMARK(BM_ExampleCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reservoir200x60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reservoir1000x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reservoir200x60Quality29)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reservoir1000x100Memory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Reservoir1000x100MemoryDatedRestarts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
