// The timed fish sub-step of the fish benchmarks: 10 000 fish released on the
// reservoir of fish_reservoir_case.hpp, 50 in each of 20 layers of ten
// segments spread down the branch, the node fields carried, and every fish
// moved once per iteration, starting again from the release now and then so
// that the fish stay spread as released.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "fish/fish.hpp"
#include "fish/fish_move.hpp"
#include "fish/node_fields.hpp"
#include "fish_reservoir_case.hpp"
#include "support/fish_input_writer.hpp"

namespace q5::bench {

// The ten release groups; the caller sets the rest of the fish input.
inline testing::FishInput spread_fish_release() {
  testing::FishInput in;
  in.fish_per_cell = 50;
  in.release_groups = 10;
  in.release_segments = {20, 40, 60, 80, 100, 120, 140, 160, 170, 180};
  in.release_top_layers = std::vector<int>(10, 2);
  in.release_bottom_layers = std::vector<int>(10, 21);  // 20 layers of 50 in each of 10 segments
  in.plot_intervals.fill(99.0);
  return in;
}

// Writes "fish.npt", releases the fish by the first call and carries the
// node fields for the sub-steps that follow.
inline void release_fish(Model& model, const testing::FishInput& in) {
  testing::write_fish_input(in);
  FISH(model);  // the first call releases the fish
  auto& f = model.fishy;
  f.FIRST_CALL = false;
  INTERCONST(model);
  INTERFLOWF(model);
  f.NFSFREQ = model.global.DLT / 86400.0;
}

// Moves every fish once per iteration, back at the release every
// `reset_every` sub-steps (untimed).
inline void time_fish_sub_steps(benchmark::State& state, Model& model, int reset_every) {
  auto& f = model.fishy;
  const std::vector<double> released(f.FISHES.data(), f.FISHES.data() + f.FISHES.size());
  int steps = 0;
  for (auto _ : state) {
    if (++steps % reset_every == 0) {
      state.PauseTiming();
      std::copy(released.begin(), released.end(), f.FISHES.data());
      state.ResumeTiming();
    }
    for (Int fn = 1; fn <= f.NFISH; ++fn) move_fish(model, fn);
    benchmark::DoNotOptimize(f.FISHES(1, 2));
  }
}

}  // namespace q5::bench
