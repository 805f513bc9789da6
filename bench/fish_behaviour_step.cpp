// The fish sub-step of fish that swim by the behaviour rules: for each fish
// its senses (one draw), the five-point sampling of the four node fields, the
// gradients, responses, random terms, urgencies and the swim, and the
// location update, on a branch of 200 segments and 60 layers holding 10 000
// fish. Reports the cost per fish and sub-step (aim: under 2 us), without
// and with schooling, whose cost grows with the square of a branch's fish.
#include <benchmark/benchmark.h>

#include <memory>

#include "fish_sub_step.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int RESET_EVERY = 20;  // sub-steps before the fish start again from their release

void BM_SwimmingFishSubStep(benchmark::State& state) {
  const bool schooling = state.range(0) != 0;
  q5::testing::TempDir dir;
  auto model = std::make_unique<q5::Model>();
  q5::bench::build_fish_reservoir(*model);
  q5::testing::FishInput in = q5::bench::spread_fish_release();
  in.initial = {125.0, 0.5, 0.2, 1.0, 0.1, 0.0, 0.0};
  in.rule_switches = {true, true, true, true, true, true, schooling};
  q5::bench::release_fish(*model, in);
  auto& f = model->fishy;
  f.MILTIME = 12.0;  // schooling by day
  f.TEMPOPT = f.TEMPOPTD;
  q5::bench::time_fish_sub_steps(state, *model, RESET_EVERY);
  state.counters["fish"] = f.NFISH;
  state.counters["ns_per_fish_step"] = benchmark::Counter(
      static_cast<double>(f.NFISH) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  model->units.close_all();
}
BENCHMARK(BM_SwimmingFishSubStep)->ArgName("schooling")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
