// The first pass of the hydrodynamic step on a 200 x 60 grid: one horizontal
// branch of 198 computational segments (200 with the end segments) and 60
// layers of 0.5 m, a lake 500 m long per segment narrowing toward the bed,
// stratified, with a wind of 8 m/s along the branch and a gentle circulation;
// with the default algebraic closure, k-epsilon and k-epsilon with a log-law
// bed, and each k-epsilon closure alone. The cost is reported per active
// cell and attempt.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "hydro/first_pass.hpp"
#include "init/branch_boundary_types.hpp"
#include "init/grid_geometry.hpp"
#include "init/heat_constants.hpp"
#include "init/rate_conversions.hpp"
#include "mixing/calculate_az.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

constexpr int SEGMENTS = 200;
constexpr int LAYERS = 60;
constexpr double LAYER_HEIGHT = 0.5;   // m
constexpr double BOTTOM = 100.0;       // m, top of the bottom boundary layer
constexpr double SURFACE = 128.8;      // m, water level

std::unique_ptr<q5::Model> lake(const char* closure) {
  auto model = std::make_unique<q5::Model>();
  q5::Model& m = *model;
  auto& g = m.global;
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = SEGMENTS;
  g.LAYER_COUNT = LAYERS;
  g.DATE_LIST_CAPACITY = 1;
  q5::lay_out_constituents(m);
  q5::create_shared_arrays(m);
  q5::associate_named_views(m);

  auto& geomc = m.geomc;
  geomc.WATER_BODY_FIRST_BRANCH(1) = 1;
  geomc.WATER_BODY_LAST_BRANCH(1) = 1;
  geomc.WATER_BODY_REFERENCE_BRANCH(1) = 1;
  geomc.WATER_BODY_BOTTOM_ELEVATION(1) = BOTTOM;
  geomc.US(1) = 2;
  geomc.DS(1) = SEGMENTS - 1;
  geomc.MINIMUM_ACTIVE_LAYERS(1) = 1;
  geomc.WATER_BODY_HORIZONTAL(1) = true;
  for (int k = 1; k <= LAYERS; ++k) geomc.LAYER_HEIGHT(k, 1) = LAYER_HEIGHT;
  for (int i = 1; i <= SEGMENTS; ++i) {
    geomc.DLX(i) = 500.0;
    geomc.ELWS(i) = SURFACE;
    const int bottom = LAYERS - 1 - (i % 7);
    for (int k = 2; k <= bottom; ++k) geomc.LAYER_WIDTH(k, i) = 40.0 + 4.0 * (bottom - k);
    for (int k = 1; k <= LAYERS; ++k) geomc.H2(k, i) = LAYER_HEIGHT;
  }
  std::copy(geomc.H2.begin(), geomc.H2.end(), geomc.H1.begin());
  std::copy(geomc.LAYER_WIDTH.begin(), geomc.LAYER_WIDTH.end(), geomc.SURFACE_WIDTH.begin());
  std::copy(geomc.LAYER_WIDTH.begin(), geomc.LAYER_WIDTH.end(), geomc.INITIAL_LEVEL_WIDTH.begin());
  q5::set_branch_angles(m);
  q5::set_branch_boundary_types(m);
  geomc.MIN_LAYER_HEIGHT = 1.0e10;
  geomc.MIN_SEGMENT_LENGTH = 1.0e10;
  geomc.WATER_BODY_SURFACE_LAYER.fill(2);
  geomc.WATER_BODY_MAX_DEVIATION.fill(-1000.0);
  q5::INITGEOM(m);
  q5::set_density_gradient_factors(m);

  g.DLT = 60.0;
  auto& s = m.surfhe;
  s.WIND_MEASUREMENT_HEIGHT(1) = 10.0;
  s.WIND_ROUGHNESS_HEIGHT(1) = 0.001;
  s.WIND_SPEED(1) = 8.0;
  s.PHI(1) = 0.3;
  s.OPEN_WATER_FACTOR.fill(1.0);
  s.WIND_SHELTERING.fill(1.0);
  m.eddy.EDDY_VISCOSITY_OPTION(1) = closure;
  m.eddy.MAXIMUM_EDDY_VISCOSITY(1) = 1.0;
  m.eddy.LONGITUDINAL_EDDY_VISCOSITY(1) = 1.0;
  m.eddy.TKEBC(1) = 3;
  m.eddy.WALL_ROUGHNESS_INPUT(1) = 9.535;
  m.eddy.WALL_ROUGHNESS_PARAMETER.fill(9.535);
  m.eddy.TKE1_LENGTH_COEFFICIENT(1) = 0.431;
  geomc.BOTTOM_FRICTION.fill(70.0);
  for (int i = 1; i <= SEGMENTS; ++i) {
    for (int k = 1; k <= LAYERS; ++k) {
      const double depth = k * LAYER_HEIGHT;
      m.main.T2(k, i) = m.trans.T1(k, i) = 4.0 + 20.0 / (1.0 + std::exp((depth - 8.0) / 2.0));
      m.main.WATER_DENSITY(k, i) = 1000.0 - 0.1 * m.main.T2(k, i) - 0.001 * i * 1e-3;
      m.main.U(k, i) = 0.05 * std::cos(depth / 6.0) * std::sin(i * 0.05);
      m.main.VERTICAL_VELOCITY(k, i) = 1.0e-5 * std::sin(k * 0.3 + i * 0.1);
      m.main.VERTICAL_EDDY_VISCOSITY(k, i) = 1.0e-4;
      m.eddy.TURBULENCE_K_EPSILON(k, i, 1) = 1.0e-5;
      m.eddy.TURBULENCE_K_EPSILON(k, i, 2) = 1.0e-8;
    }
  }
  return model;
}

void run(benchmark::State& state, const char* closure) {
  auto model = lake(closure);
  for (auto _ : state) {
    q5::hydro_first_pass(*model);
    benchmark::DoNotOptimize(model->main.FACE_EXPLICIT_MOMENTUM_SUM.data());
    benchmark::ClobberMemory();
  }
  // items are active cells passed: 1e9 / items_per_second is the cost in ns per cell and attempt
  const double cells = model->geomc.ACTIVE_CELL_COUNT;
  state.counters["active_cells"] = cells;
  state.SetItemsProcessed(state.iterations() * model->geomc.ACTIVE_CELL_COUNT);
}

// The closure alone, over the segments of the branch, as the first pass
// calls it; "    TKE1" is put back should its wall function give up.
void closure_only(benchmark::State& state, const char* closure) {
  auto model = lake(closure);
  auto& g = model->global;
  g.JW = 1;
  g.BRANCH_INDEX = 1;
  g.KT = model->geomc.WATER_BODY_SURFACE_LAYER(1);
  const int first = model->geomc.US(1), last = model->geomc.DS(1);
  model->eddy.EDDY_VISCOSITY_FIRST_SEGMENT(1) = first;
  model->eddy.EDDY_VISCOSITY_LAST_SEGMENT(1) = last;
  double cells = 0.0;
  for (int i = first; i <= last - 1; ++i) cells += model->geomc.KB(i) - g.KT + 1;
  for (auto _ : state) {
    model->eddy.EDDY_VISCOSITY_OPTION(1) = closure;
    for (int i = first; i <= last - 1; ++i) {
      g.SEGMENT_INDEX = i;
      q5::CALCULATE_AZ(*model);
    }
    benchmark::DoNotOptimize(model->main.VERTICAL_EDDY_VISCOSITY.data());
    benchmark::ClobberMemory();
  }
  state.counters["cells"] = cells;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * cells));
}

void BM_ClosureKEpsilon(benchmark::State& state) { closure_only(state, "     TKE"); }
void BM_ClosureKEpsilonWallFunction(benchmark::State& state) { closure_only(state, "    TKE1"); }
BENCHMARK(BM_ClosureKEpsilon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosureKEpsilonWallFunction)->Unit(benchmark::kMicrosecond);

void BM_FirstPassDefaultClosure(benchmark::State& state) { run(state, " DEFAULT"); }
void BM_FirstPassKEpsilon(benchmark::State& state) { run(state, "     TKE"); }
void BM_FirstPassKEpsilonWallFunction(benchmark::State& state) { run(state, "    TKE1"); }
BENCHMARK(BM_FirstPassDefaultClosure)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstPassKEpsilon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstPassKEpsilonWallFunction)->Unit(benchmark::kMicrosecond);

}  // namespace
