// The fish sub-step of passive particles: for each particle its senses (one
// draw), the five-point sampling of the four node fields, the lateral flow,
// the particle step with its random walk and the location update, on a
// branch of 200 segments and 60 layers holding 10 000 particles. Reports the
// cost per particle and sub-step (aim: under 1 us).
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

constexpr int PARTICLES = 10000;
constexpr int RESET_EVERY = 100;  // sub-steps before the particles start again from their release

void BM_ParticleSubStep(benchmark::State& state) {
  q5::testing::TempDir dir;
  auto model = std::make_unique<q5::Model>();
  q5::bench::build_fish_reservoir(*model);
  q5::testing::FishInput in;
  in.particle_only = true;
  in.fish_per_cell = 50;
  in.release_groups = 10;
  in.release_segments = {20, 40, 60, 80, 100, 120, 140, 160, 170, 180};
  in.release_top_layers = std::vector<int>(10, 2);
  in.release_bottom_layers = std::vector<int>(10, 21);  // 20 layers of 50 in each of 10 segments
  in.initial = {125.0, 0.5, 0.2, 1.0, 0.0, 0.0, 0.0};
  in.plot_intervals.fill(99.0);
  q5::testing::write_fish_input(in);
  q5::FISH(*model);  // the first call releases the particles
  auto& f = model->fishy;
  f.FIRST_CALL = false;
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
  state.counters["particles"] = f.NFISH;
  state.counters["ns_per_particle_step"] =
      benchmark::Counter(static_cast<double>(f.NFISH) * 1e-9,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  model->units.close_all();
}
BENCHMARK(BM_ParticleSubStep)->Unit(benchmark::kMillisecond);

}  // namespace
