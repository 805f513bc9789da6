// The fish sub-step of fish that swim by the behaviour rules: for each fish
// its senses (one draw), the five-point sampling of the four node fields, the
// gradients, responses, random terms, urgencies and the swim, and the
// location update, on a branch of 200 segments and 60 layers holding 10 000
// fish. Reports the cost per fish and sub-step (aim: under 2 us), without
// and with schooling, whose cost grows with the square of a branch's fish.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "fish/fish.hpp"
#include "fish/fish_move.hpp"
#include "fish/node_fields.hpp"
#include "fish_reservoir_case.hpp"
#include "support/fish_input_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int RESET_EVERY = 20;  // sub-steps before the fish start again from their release

void BM_SwimmingFishSubStep(benchmark::State& state) {
  const bool schooling = state.range(0) != 0;
  q5::testing::TempDir dir;
  auto model = std::make_unique<q5::Model>();
  q5::bench::build_fish_reservoir(*model);
  q5::testing::FishInput in;
  in.fish_per_cell = 50;
  in.release_groups = 10;
  in.release_segments = {20, 40, 60, 80, 100, 120, 140, 160, 170, 180};
  in.release_top_layers = std::vector<int>(10, 2);
  in.release_bottom_layers = std::vector<int>(10, 21);  // 20 layers of 50 in each of 10 segments
  in.initial = {125.0, 0.5, 0.2, 1.0, 0.1, 0.0, 0.0};
  in.plot_intervals.fill(99.0);
  in.rule_switches = {true, true, true, true, true, true, schooling};
  q5::testing::write_fish_input(in);
  q5::FISH(*model);  // the first call releases the fish
  auto& f = model->fishy;
  f.FIRST_CALL = false;
  f.MILTIME = 12.0;  // schooling by day
  f.TEMPOPT = f.TEMPOPTD;
  q5::INTERCONST(*model);
  q5::INTERFLOWF(*model);
  f.NFSFREQ = model->global.DLT / 86400.0;
  const std::vector<double> released(f.FISHES.data(), f.FISHES.data() + f.FISHES.size());
  int steps = 0;
  for (auto _ : state) {
    if (++steps % RESET_EVERY == 0) {
      state.PauseTiming();
      std::copy(released.begin(), released.end(), f.FISHES.data());
      state.ResumeTiming();
    }
    for (q5::Int fn = 1; fn <= f.NFISH; ++fn) q5::move_fish(*model, fn);
    benchmark::DoNotOptimize(f.FISHES(1, 2));
  }
  state.counters["fish"] = f.NFISH;
  state.counters["ns_per_fish_step"] = benchmark::Counter(
      static_cast<double>(f.NFISH) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  model->units.close_all();
}
BENCHMARK(BM_SwimmingFishSubStep)->ArgName("schooling")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
