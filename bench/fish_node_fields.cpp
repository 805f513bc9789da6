// The node fields of the fish model, carried from the cells to the nodes of
// the plot grid at every fish move: INTERCONST (temperature, oxygen) and
// INTERFLOWF (the cubic of both velocities and their rates) on one branch of
// 200 segments and 60 layers, stratified and flowing. Reports the cost per
// node and call of the pair.
#include <benchmark/benchmark.h>

#include <memory>

#include "fish/fish.hpp"
#include "fish/node_fields.hpp"
#include "fish_reservoir_case.hpp"
#include "support/fish_input_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

void BM_NodeFields(benchmark::State& state) {
  q5::testing::TempDir dir;
  auto model = std::make_unique<q5::Model>();
  q5::bench::build_fish_reservoir(*model);
  q5::testing::FishInput in;
  in.plot_intervals.fill(99.0);
  q5::testing::write_fish_input(in);
  q5::FISH(*model);  // the first call builds the plot grid
  model->fishy.FIRST_CALL = false;
  const int nodes = model->fishy.BRANCH_NODE_COUNT(1);
  for (auto _ : state) {
    model->global.JDAY += 600.0 / 86400.0;
    q5::INTERCONST(*model);
    q5::INTERFLOWF(*model);
    benchmark::DoNotOptimize(model->fishy.NODE_VELOCITY(10, 100, 1));
  }
  state.counters["nodes"] = nodes;
  state.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(nodes) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
  model->units.close_all();
}
BENCHMARK(BM_NodeFields)->Unit(benchmark::kMicrosecond);

}  // namespace
