// The start-up of a run as a user waits for it: the control input and the
// one-time set-up (start_up: INPUT, then INIT with the boundary series primed)
// on reservoir grids of one water body and one branch, with the time taken and
// the peak resident memory that the process reaches.
//
// Cases: 200 x 60 and 1000 x 100 (segments x layers) with temperature only
// (water quality off, no groups), and 200 x 60 with every constituent group
// at 3 and water quality on. Each iteration runs in a fresh child process, so
// that the peaks of two runs never mix: the child clears its peak, runs the
// start-up and reports the elapsed time and its peak (VmHWM of /proc/self/status).
//
// The input is the project's example case scaled to the grid: its cards #1-#118
// with the grid counts, the branch and the group counts replaced; cards
// #119-#237 from the test writer (typical coefficients for any counts); the
// bathymetry, shade and wind-sheltering files written for the grid; the
// meteorology and branch series of the example as they are.
//
// Counters: peak_MiB (the child's peak, with the few MiB it inherits at the
// fork), startup_MiB (the growth of the peak over what the child held at
// entry), KiB_per_cell (startup_MiB per layer x segment cell).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/start_up.hpp"
#include "state/model.hpp"
#include "support/control_file_writer.hpp"

namespace {

namespace fs = std::filesystem;

struct GridCase {
  int segments;
  int layers;
  bool every_group;  // every group count 3 and water quality on; else temperature only
};

const fs::path EXAMPLE_DIR = fs::path(Q5_SOURCE_DIR) / "example";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first line that starts with `start` by `line`.
void replace_line(std::string& text, const std::string& start, const std::string& line) {
  const std::size_t at = text.rfind('\n' + start) + 1;
  if (at == 0) throw std::runtime_error("the example has no line \"" + start + "\"");
  text.replace(at, text.find('\n', at) - at, line);
}

// 8-column fields of a data line after its label.
std::string fields(const std::string& label, const std::vector<int>& values) {
  std::string line = label;
  line.resize(8, ' ');
  for (int v : values) line += q5::testing::int_field(v);
  return line;
}

std::string real_text(double value, int decimals, int width = 8) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

// Bottom active layer of segment i: from a third of the depth upstream to the
// layer above the bottom boundary layer at the dam.
int bottom_layer(const GridCase& c, int i) {
  const int first = c.layers / 3 + 1;
  const int last = c.layers - 1;
  return first + (last - first) * (i - 2) / std::max(c.segments - 3, 1);
}

// Fixed-form bathymetry: ten 8-column fields a line, two heading lines a block.
std::string bathymetry(const GridCase& c, double surface) {
  std::string text = "Bathymetry of the scaled example\n";
  const auto block = [&](const std::vector<double>& values, int decimals) {
    text += "heading\n\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      text += real_text(values[n], decimals);
      if ((n + 1) % 10 == 0 || n + 1 == values.size()) text += "\n";
    }
  };
  const std::size_t segments = static_cast<std::size_t>(c.segments);
  block(std::vector<double>(segments, 500.0), 3);
  block(std::vector<double>(segments, surface), 3);
  block(std::vector<double>(segments, 1.571), 3);
  block(std::vector<double>(segments, 70.0), 3);
  block(std::vector<double>(static_cast<std::size_t>(c.layers), 1.0), 3);
  for (int i = 1; i <= c.segments; ++i) {
    std::vector<double> widths(static_cast<std::size_t>(c.layers), 0.0);
    const bool boundary = i == 1 || i == c.segments;
    if (!boundary) {
      const int kb = bottom_layer(c, i);
      const double top = 120.0 + 520.0 * (i - 2) / std::max(c.segments - 3, 1);
      for (int k = 2; k <= kb; ++k) widths[static_cast<std::size_t>(k - 1)] = top * (1.0 - 0.8 * (k - 2) / std::max(kb - 1, 1));
    }
    block(widths, 3);
  }
  return text;
}

std::string shade(const GridCase& c) {
  const std::string example = read_file(EXAMPLE_DIR / "shd.npt");
  std::istringstream lines(example);
  std::string text, line, segment_line;
  for (int n = 0; n < 3 && std::getline(lines, line); ++n) text += line + "\n";
  std::getline(lines, segment_line);  // segment 1: the values every segment takes
  for (int i = 1; i <= c.segments; ++i) text += q5::testing::int_field(i) + segment_line.substr(8) + "\n";
  return text;
}

std::string wind_sheltering(const GridCase& c) {
  std::string text = "Wind sheltering of the scaled example\nDay, coefficient of every segment\n\n";
  for (double day : {120.0, 400.0}) {
    std::string line = real_text(day, 3);
    for (int i = 1; i <= c.segments; ++i) {
      if (i > 1 && (i - 1) % 9 == 0) {
        text += line + "\n";
        line = std::string(8, ' ');
      }
      line += real_text(1.0, 2);
    }
    text += line + "\n";
  }
  return text;
}

// "graph.npt" for any constituent count.
std::string output_description(int constituents) {
  const auto line = [](const std::string& name) {
    std::string text = name;
    text.resize(44, ' ');
    return text + " (F10.3)    1.000     0.0     0.0      ON\n";
  };
  std::string text = "Output description\nName, units\nHydrodynamic quantities\n";
  for (int j = 1; j <= 15; ++j) text += line("Hydro " + std::to_string(j) + ", -");
  text += "Constituents\nName, units\n";
  for (int j = 1; j <= constituents; ++j) text += line("Constituent " + std::to_string(j) + ", g/m^3");
  text += "Derived constituents\nName, units\n";
  for (int j = 1; j <= 23; ++j) text += line("Derived " + std::to_string(j) + ", -");
  return text;
}

// Writes every input file of the case into `dir`.
void write_case(const fs::path& dir, const GridCase& c) {
  const int groups = c.every_group ? 3 : 0;
  std::string control = read_file(EXAMPLE_DIR / "q5_con.npt");
  replace_line(control, "grid ", fields("grid", {1, 1, c.segments, c.layers, 1}) + "     OFF");
  replace_line(control, "groups ", fields("groups", {groups, groups, groups, groups, groups, groups, groups}));
  replace_line(control, "branch 1       2      15",
               fields("branch 1", {2, c.segments - 1, 0, 0, 1, 1, 1}) + "  0.0000  0.0000");
  control.resize(control.find("Card 119 "));

  q5::testing::ControlFile writer;
  auto& d = writer.dims;
  d.water_bodies = 1, d.branches = 1, d.segments = c.segments, d.layers = c.layers;
  d.structures = 1, d.date_capacity = 10;
  d.generics = d.suspended_solids = d.algae = d.epiphyton = d.cbod = d.macrophytes = d.zooplankton = groups;
  if (c.every_group) {
    writer.cards_119_237.constituents = "      ON";
    writer.cards_119_237.constituent_switch.assign(200, "      ON");
  }
  const std::string written = q5::testing::control_file_text(writer);
  control += written.substr(written.find("HEAD    #119 line 1"));
  write_file(dir / "q5_con.npt", control);

  // Dissolved solids, generics, suspended solids, ten nutrients and organic
  // matter, CBOD with its P and N, algae, DO, TIC, alkalinity, zooplankton and
  // the eight organic P and N pools.
  const int constituents = 1 + groups + groups + 10 + 3 * groups + groups + 3 + groups + 8;
  write_file(dir / "graph.npt", output_description(constituents));
  write_file(dir / "bth_wb1.npt", bathymetry(c, 100.0 + c.layers - 2 - 0.8));
  write_file(dir / "shade.npt", shade(c));
  write_file(dir / "wsc.npt", wind_sheltering(c));
  for (const char* name : {"met_wb1.npt", "qin_br1.npt", "tin_br1.npt", "cin_br1.npt", "qot_br1.npt"}) {
    fs::copy_file(EXAMPLE_DIR / name, dir / name, fs::copy_options::overwrite_existing);
  }
}

// A field of /proc/self/status in KiB.
long status_kib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

struct ChildReport {
  double seconds = 0.0;
  long peak_kib = 0;
  long entry_kib = 0;
  int failed = 0;
};

// The start-up in a fresh child process working in `dir`.
ChildReport start_up_in_child(const fs::path& dir) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(pipe_ends[0]);
    ChildReport report;
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak restarts from what the child holds now
    report.entry_kib = status_kib("VmRSS");
    try {
      fs::current_path(dir);
      const auto start = std::chrono::steady_clock::now();
      auto model = std::make_unique<q5::Model>();
      q5::start_up(*model);
      report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      report.peak_kib = status_kib("VmHWM");
      report.failed = model->global.FATAL_ERROR ? 1 : 0;
      model->units.close_all();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "start-up failed: %s\n", error.what());
      report.failed = 1;
    }
    const ssize_t written = write(pipe_ends[1], &report, sizeof report);
    _exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
  }
  close(pipe_ends[1]);
  ChildReport report;
  const ssize_t got = read(pipe_ends[0], &report, sizeof report);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (got != static_cast<ssize_t>(sizeof report) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) report.failed = 1;
  return report;
}

void BM_StartUp(benchmark::State& state, GridCase c) {
  const fs::path dir = fs::temp_directory_path() /
                       ("q5_bench_start_up_" + std::to_string(getpid()) + "_" + std::to_string(c.segments) + "x" +
                        std::to_string(c.layers) + (c.every_group ? "_groups" : ""));
  fs::create_directories(dir);
  write_case(dir, c);
  double peak_mib = 0.0, startup_mib = 0.0;
  int runs = 0;
  for (auto _ : state) {
    const ChildReport report = start_up_in_child(dir);
    if (report.failed) {
      state.SkipWithError("the start-up of the case failed");
      break;
    }
    state.SetIterationTime(report.seconds);
    peak_mib += report.peak_kib / 1024.0;
    startup_mib += (report.peak_kib - report.entry_kib) / 1024.0;
    ++runs;
  }
  fs::remove_all(dir);
  if (runs == 0) return;
  const double cells = static_cast<double>(c.segments) * c.layers;
  state.counters["peak_MiB"] = peak_mib / runs;
  state.counters["startup_MiB"] = startup_mib / runs;
  state.counters["KiB_per_cell"] = startup_mib / runs * 1024.0 / cells;
}

BENCHMARK_CAPTURE(BM_StartUp, temperature_200x60, GridCase{200, 60, false})
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, temperature_1000x100, GridCase{1000, 100, false})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, every_group_200x60, GridCase{200, 60, true})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
