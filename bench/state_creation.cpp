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
// The input is the project's example case scaled to the grid (tests/support,
// scaled_example_case.hpp).
//
// Counters: peak_MiB (the child's peak, with the few MiB it inherits at the
// fork), startup_MiB (the growth of the peak over what the child held at
// entry), KiB_per_cell (startup_MiB per layer x segment cell).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "driver/start_up.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"

namespace {

namespace fs = std::filesystem;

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

void BM_StartUp(benchmark::State& state, q5::testing::ScaledCase c) {
  const fs::path dir = fs::temp_directory_path() /
                       ("q5_bench_start_up_" + std::to_string(getpid()) + "_" + std::to_string(c.segments) + "x" +
                        std::to_string(c.layers) + (c.every_group ? "_groups" : ""));
  fs::create_directories(dir);
  q5::testing::write_scaled_example_case(fs::path(Q5_SOURCE_DIR) / "example", dir, c);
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

BENCHMARK_CAPTURE(BM_StartUp, temperature_200x60, q5::testing::ScaledCase{200, 60, false})
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, temperature_1000x100, q5::testing::ScaledCase{1000, 100, false})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, every_group_200x60, q5::testing::ScaledCase{200, 60, true})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
