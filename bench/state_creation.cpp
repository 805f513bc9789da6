// Creation of the whole shared state for a large grid: 200 segments x 60
// layers, 3 water bodies and branches, every group and structure count 3.
#include <benchmark/benchmark.h>

#include <memory>

#include "state/model.hpp"
#include "state/shared_arrays.hpp"

namespace {

void set_large_counts(q5::GLOBAL& g) {
  g.WATER_BODY_COUNT = 3;
  g.BRANCH_COUNT = 3;
  g.SEGMENT_COUNT = 200;
  g.LAYER_COUNT = 60;
  g.TRIBUTARY_COUNT = 3;
  g.STRUCTURE_COUNT = 3;
  g.INTERNAL_WEIR_COUNT = 3;
  g.WITHDRAWAL_COUNT = 3;
  g.GATE_COUNT = 3;
  g.SPILLWAY_COUNT = 3;
  g.PIPE_COUNT = 3;
  g.PUMP_COUNT = 3;
  g.GENERIC_CONSTITUENT_COUNT = 3;
  g.SUSPENDED_SOLIDS_COUNT = 3;
  g.ALGAL_GROUP_COUNT = 3;
  g.EPIPHYTON_GROUP_COUNT = 3;
  g.CBOD_GROUP_COUNT = 3;
  g.MACROPHYTE_GROUP_COUNT = 3;
  g.ZOOPLANKTON_GROUP_COUNT = 3;
  g.DATE_LIST_CAPACITY = 3;
  // The constituent layout of these counts: 22 fixed, then the groups (CBOD three-fold).
  g.CONSTITUENT_COUNT = 22 + 3 + 3 + 3 + 3 + 3 * 3 + 3 + 3;
  g.DERIVED_CONSTITUENT_COUNT = 24;
  g.TRIBUTARY_TOTAL_COUNT = 3 + 4 * 3;
  g.WITHDRAWAL_TOTAL_COUNT = 3 + 4 * 3;
  g.EPIPHYTON_GROUP_DIM = 3;
  g.MACROPHYTE_GROUP_DIM = 3;
  g.ZOOPLANKTON_GROUP_DIM = 3;
}

void BM_CreateSharedState(benchmark::State& state) {
  auto model = std::make_unique<q5::Model>();
  set_large_counts(model->global);
  for (auto _ : state) {
    q5::create_shared_arrays(*model);
    benchmark::DoNotOptimize(model->kinetic.CONCENTRATION.data());
    state.PauseTiming();
    q5::release_shared_arrays(*model);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateSharedState)->Unit(benchmark::kMillisecond);

}  // namespace
