// Cost of whole runs of the program's time loop, per active cell and accepted
// step: the example case (with the components the program lacks switched
// off) over its month, and a generated reservoir of 200 segments x 60
// layers with temperature only over two days. Each run starts up afresh in a
// scratch folder; the start-up is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/start_up.hpp"
#include "driver/step_calls.hpp"
#include "driver/time_loop.hpp"
#include "state/model.hpp"

namespace {

namespace fs = std::filesystem;
using q5::Int;

// The example case of the source tree, found upward from the program's folder.
fs::path example_case() {
  for (fs::path dir = fs::canonical("/proc/self/exe").parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::exists(dir / "example" / "q5_con.npt")) return dir / "example";
    if (dir == dir.root_path()) break;
  }
  throw std::runtime_error("no example/q5_con.npt above the benchmark program");
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

void replace_once(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("not in the control file: " + from);
  text.replace(at, from.size(), to);
}

std::string field(double value, int decimals = 3) {
  char text[32];
  std::snprintf(text, sizeof text, "%8.*f", decimals, value);
  return text;
}

std::string integer_field(int value) {
  char text[32];
  std::snprintf(text, sizeof text, "%8d", value);
  return text;
}

// The example's control file with water quality, the balances and the
// snapshot, time-series and withdrawal outputs off.
std::string runnable_control(const fs::path& dir) {
  std::string control = read(dir / "q5_con.npt");
  replace_once(control, "quality       ON", "quality      OFF");
  replace_once(control, "body 1        ON      ON      ON     OFF      ON     OFF",
               "body 1       OFF     OFF     OFF     OFF      ON     OFF");
  replace_once(control, "body 1        ON       1       3", "body 1       OFF       1       3");
  replace_once(control, "series        ON", "series       OFF");
  replace_once(control, "outlets       ON", "outlets      OFF");
  replace_once(control, "body 1        ON       1\n", "body 1       OFF       1\n");  // no console lines
  return control;
}

// Ten values a line after a heading and an empty line, as the bathymetry
// file holds its blocks.
void block(std::string& text, const std::string& heading, int count, double value) {
  text += heading + "\n\n";
  for (int n = 0; n < count; ++n) text += field(value) + (n % 10 == 9 || n + 1 == count ? "\n" : "");
}

// 200 segments of 500 m (198 computational), 60 layers of 0.5 m from 100 m
// up, 100 m wide from layer 2 to 59; the surface at 129.2 m in layer 2.
void generate_reservoir(const fs::path& dir) {
  constexpr int kSegments = 200;
  constexpr int kLayers = 60;
  std::string control = runnable_control(dir);
  replace_once(control, "grid           1       1      16      15", "grid           1       1     200      60");
  replace_once(control, "branch 1       2      15", "branch 1       2     199");
  replace_once(control, "period   121.000 152.000", "period   121.000 123.000");
  replace_once(control, "branch 1      14\n", "branch 1      58\n");  // bottom layer of the outlet's zone
  // the sediment oxygen demand of every segment, nine values a line
  const std::string demand_line = "   0.500   0.500   0.500   0.500   0.500   0.500   0.500   0.500   0.500\n";
  const std::string demand_tail = "   0.500   0.500   0.500   0.500   0.500   0.500   0.500\n";
  std::string demand = "demand  ";
  for (int i = 1; i <= kSegments; ++i) demand += field(0.5) + (i % 9 == 0 || i == kSegments ? "\n" : "") + (i % 9 == 0 && i < kSegments ? "        " : "");
  replace_once(control, "demand  " + demand_line + "        " + demand_tail, demand);
  write(dir / "q5_con.npt", control);

  std::string bathymetry = "Generated reservoir: 200 segments of 500 m, 60 layers of 0.5 m\n";
  block(bathymetry, "lengths", kSegments, 500.0);
  block(bathymetry, "water-surface elevations", kSegments, 129.2);
  block(bathymetry, "orientations", kSegments, 1.571);
  block(bathymetry, "friction", kSegments, 70.0);
  block(bathymetry, "layer heights", kLayers, 0.5);
  for (int i = 1; i <= kSegments; ++i) {
    bathymetry += "widths of segment " + std::to_string(i) + "\n\n";
    for (int k = 1; k <= kLayers; ++k) {
      const bool wet = i > 1 && i < kSegments && k > 1 && k < kLayers;
      bathymetry += field(wet ? 100.0 : 0.0) + (k % 10 == 0 || k == kLayers ? "\n" : "");
    }
  }
  write(dir / "bathymetry_1.npt", bathymetry);

  std::string shelter = "wind sheltering\nday, coefficient per segment\n\n";
  for (const double day : {120.0, 400.0}) {
    shelter += field(day);
    for (int i = 1; i <= kSegments; ++i) shelter += field(1.0, 2) + (i % 9 == 0 && i < kSegments ? "\n        " : "");
    shelter += "\n";
  }
  write(dir / "wind_sheltering.npt", shelter);

  std::string shade = "shade\nsegment and values\n\n";
  for (int i = 1; i <= kSegments; ++i) {
    shade += integer_field(i) + field(1.0, 2);
    for (int j = 0; j < 26; ++j) shade += field(0.0, 2);
    shade += field(90.0, 2) + field(300.0, 2) + "\n";
  }
  write(dir / "shade.npt", shade);
}

void run(benchmark::State& state, bool generated) {
  const auto calls = q5::landed_step_calls();
  if (!calls.missing().empty()) {
    state.SkipWithError("the hydrodynamic step is not part of the program yet");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / (generated ? "q5_bench_reservoir" : "q5_bench_example");
  const fs::path home = fs::current_path();
  double cell_steps = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::copy(example_case(), dir, fs::copy_options::recursive);
    if (generated) {
      generate_reservoir(dir);
    } else {
      write(dir / "q5_con.npt", runnable_control(dir));
    }
    fs::current_path(dir);
    auto model = std::make_unique<q5::Model>();
    q5::start_up(*model);
    std::ostringstream console;
    state.ResumeTiming();
    q5::run_time_loop(*model, calls, console);
    state.PauseTiming();
    const auto& g = model->global;
    const auto& geomc = model->geomc;
    Int cells = 0;
    for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb)
      for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) cells += geomc.KB(i) - geomc.WATER_BODY_SURFACE_LAYER(1) + 1;
    cell_steps += static_cast<double>(cells) * g.NIT;
    state.counters["cells"] = cells;
    state.counters["steps"] = g.NIT;
    model.reset();
    fs::current_path(home);
    state.ResumeTiming();
  }
  state.counters["s_per_cell_step"] =
      benchmark::Counter(cell_steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ExampleCase(benchmark::State& state) { run(state, false); }
void BM_Reservoir200x60(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_ExampleCase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Reservoir200x60)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
