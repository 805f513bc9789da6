// The node fields of the fish model, carried from the cells to the nodes of
// the plot grid at every fish move: INTERCONST (temperature, oxygen) and
// INTERFLOWF (the cubic of both velocities and their rates) on one branch of
// 200 segments and 60 layers, stratified and flowing. Reports the cost per
// node and call of the pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "fish/fish.hpp"
#include "fish/node_fields.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"
#include "support/fish_input_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int SEGMENTS = 200;
constexpr int LAYERS = 60;

void build_case(q5::Model& model) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = SEGMENTS;
  g.LAYER_COUNT = LAYERS;
  g.STRUCTURE_COUNT = 1;
  g.DATE_LIST_CAPACITY = 1;
  q5::lay_out_constituents(model);
  q5::create_shared_arrays(model);
  q5::associate_named_views(model);
  auto& geo = model.geomc;
  geo.WATER_BODY_FIRST_BRANCH(1) = geo.WATER_BODY_LAST_BRANCH(1) = 1;
  geo.WATER_BODY_SURFACE_LAYER(1) = 2;
  geo.US(1) = geo.CUS(1) = 2;
  geo.DS(1) = SEGMENTS - 1;
  for (int k = 1; k <= LAYERS; ++k) geo.LAYER_HEIGHT(k, 1) = 1.0;
  for (int i = 1; i <= SEGMENTS; ++i) {
    geo.DLX(i) = 250.0;
    geo.ELWS(i) = 100.0;
    // the bed deepens toward the dam, from a third of the depth
    geo.KB(i) = std::min(LAYERS - 1, 20 + (LAYERS - 21) * i / SEGMENTS);
    for (int k = 1; k <= LAYERS; ++k) {
      geo.LAYER_WIDTH(k, i) = 2 <= k && k <= geo.KB(i) ? 100.0 : 0.0;
      geo.LAYER_TOP_ELEVATION(k, i) = 102.0 - k;
      geo.DEPTH_TO_LAYER_CENTRE(k, i) = k - 1.5;
      model.main.T2(k, i) = 25.0 - 0.3 * k;
      model.kinetic.DO_CONCENTRATION(k, i) = 9.0 - 0.1 * k;
      model.main.U(k, i) = 0.05 * std::exp(-0.05 * k);
      model.main.VERTICAL_VELOCITY(k, i) = 1e-5 * std::sin(0.1 * i);
    }
  }
  g.JDAY = 121.25;
  g.END_DAY = 130.0;
  g.DLT = 600.0;
  model.gdayc.WHOLE_JULIAN_DAY = 121;
  model.gdayc.MONTH_NUMBER = 5;
}

void BM_NodeFields(benchmark::State& state) {
  q5::testing::TempDir dir;
  auto model = std::make_unique<q5::Model>();
  build_case(*model);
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
