// The grid set-up on a large grid: one sloping branch of 498 computational
// segments (500 with the end segments) and 100 layers of 1 m, with widths
// narrowing toward the bed, rebuilt from the widths as read on every pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "init/grid_geometry.hpp"
#include "sloping_branch_bathymetry.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"

namespace {

constexpr int SEGMENTS = 500;
constexpr int LAYERS = 100;

void build_bathymetry(q5::Model& model) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = SEGMENTS;
  g.LAYER_COUNT = LAYERS;
  g.DATE_LIST_CAPACITY = 1;
  q5::lay_out_constituents(model);
  q5::create_shared_arrays(model);

  q5::bench::set_sloping_branch_bathymetry(model, SEGMENTS, LAYERS);
}

void reset_entry_values(q5::Model& model) {
  auto& geomc = model.geomc;
  std::copy(geomc.INITIAL_LEVEL_WIDTH.begin(), geomc.INITIAL_LEVEL_WIDTH.end(), geomc.LAYER_WIDTH.begin());
  geomc.KB.fill(0);
  geomc.MIN_LAYER_HEIGHT = 1.0e10;
  geomc.MIN_SEGMENT_LENGTH = 1.0e10;
  geomc.WATER_BODY_SURFACE_LAYER.fill(2);
  geomc.WATER_BODY_MAX_DEVIATION.fill(-1000.0);
}

void BM_InitGeom(benchmark::State& state) {
  auto model = std::make_unique<q5::Model>();
  build_bathymetry(*model);
  for (auto _ : state) {
    state.PauseTiming();
    reset_entry_values(*model);
    state.ResumeTiming();
    q5::INITGEOM(*model);
    benchmark::DoNotOptimize(model->geomc.CELL_VOLUME.data());
  }
}
BENCHMARK(BM_InitGeom)->Unit(benchmark::kMillisecond);

}  // namespace
