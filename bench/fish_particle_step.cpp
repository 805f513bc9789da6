// The fish sub-step of passive particles: for each particle its senses (one
// draw), the five-point sampling of the four node fields, the lateral flow,
// the particle step with its random walk and the location update, on a
// branch of 200 segments and 60 layers holding 10 000 particles. Reports the
// cost per particle and sub-step (aim: under 1 us).
#include <benchmark/benchmark.h>

#include <memory>

#include "fish_sub_step.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int RESET_EVERY = 100;  // sub-steps before the particles start again from their release

void BM_ParticleSubStep(benchmark::State& state) {
  q5::testing::TempDir dir;
  auto model = std::make_unique<q5::Model>();
  q5::bench::build_fish_reservoir(*model);
  q5::testing::FishInput in = q5::bench::spread_fish_release();
  in.particle_only = true;
  in.initial = {125.0, 0.5, 0.2, 1.0, 0.0, 0.0, 0.0};
  q5::bench::release_fish(*model, in);
  auto& f = model->fishy;
  q5::bench::time_fish_sub_steps(state, *model, RESET_EVERY);
  state.counters["particles"] = f.NFISH;
  state.counters["ns_per_particle_step"] =
      benchmark::Counter(static_cast<double>(f.NFISH) * 1e-9,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  model->units.close_all();
}
BENCHMARK(BM_ParticleSubStep)->Unit(benchmark::kMillisecond);

}  // namespace
