// The hydrodynamic step attempt on two grids, one branch each: 200 segments
// x 60 layers and 1000 segments x 100 layers of 1 m, widths narrowing toward
// the bed, a slightly tilted surface, a Chezy bed, the default mixing
// closure and implicit vertical viscosity. Timed per attempt: both passes
// with the stability tests, the second pass with the stability tests on the
// first pass's sums, and the implicit water-surface solve alone (its share).
// Reported per active cell.
//
// The surface deviations (and for the second pass alone the right-hand side
// of the surface equation) are put back before each attempt, as a repeated
// attempt would find them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "hydro/first_pass.hpp"
#include "hydro/saved_state.hpp"
#include "hydro/second_pass.hpp"
#include "hydro/stability_tests.hpp"
#include "hydro/water_surface.hpp"
#include "init/branch_boundary_types.hpp"
#include "init/grid_geometry.hpp"
#include "init/heat_constants.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

// One prepared grid and what is needed to repeat an attempt on it: `rhs` and `z` hold the surface
// equation's right-hand side and the surface deviations as one first pass left them, and
// `reset_attempt` copies them back into the model.
struct Basin {
  std::unique_ptr<q5::Model> model = std::make_unique<q5::Model>();
  std::vector<double> rhs;
  std::vector<double> z;
  long active_cells = 0;
};

// `segments` excludes the two end segments, while `layers` includes layers 1 and `layers`, which
// get no width here. The grid is laid out, then the physics and step limits are set, and one first
// pass is run untimed to fill the snapshots.
std::unique_ptr<Basin> build_basin(int segments, int layers) {
  auto basin = std::make_unique<Basin>();
  q5::Model& m = *basin->model;
  auto& g = m.global;
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = segments + 2;
  g.LAYER_COUNT = layers;
  g.DATE_LIST_CAPACITY = 1;
  q5::lay_out_constituents(m);
  q5::create_shared_arrays(m);
  q5::associate_named_views(m);

  auto& geomc = m.geomc;
  geomc.WATER_BODY_FIRST_BRANCH(1) = 1;
  geomc.WATER_BODY_LAST_BRANCH(1) = 1;
  geomc.WATER_BODY_REFERENCE_BRANCH(1) = 1;
  geomc.WATER_BODY_BOTTOM_ELEVATION(1) = 0.0;
  geomc.WATER_BODY_HORIZONTAL(1) = true;
  geomc.US(1) = 2;
  geomc.DS(1) = segments + 1;
  geomc.MINIMUM_ACTIVE_LAYERS(1) = 1;
  geomc.BRANCH_SLOPE_COSINE(1) = 1.0;
  const double top = layers - 2;  // m, top of layer 2
  for (int k = 1; k <= layers; ++k) geomc.LAYER_HEIGHT(k, 1) = 1.0;
  for (int i = 1; i <= segments + 2; ++i) {
    geomc.DLX(i) = 200.0;
    // With 60 layers the top of layer 2 is at 58 m, so the surface lies near 57.5 m, inside layer
    // 2. The half cosine drops it about 2 cm from one end to the other.
    geomc.ELWS(i) = top - 0.5 + 0.01 * std::cos(3.14159 * i / (segments + 2));
    // With 60 layers the width falls from 39 m in layer 2 to 10.5 m in layer 59.
    for (int k = 2; k <= layers - 1; ++k) geomc.LAYER_WIDTH(k, i) = 10.0 + 0.5 * (layers - k);
    for (int k = 1; k <= layers; ++k) geomc.H2(k, i) = 1.0;
  }
  std::copy(geomc.H2.begin(), geomc.H2.end(), geomc.H1.begin());
  std::copy(geomc.LAYER_WIDTH.begin(), geomc.LAYER_WIDTH.end(), geomc.SURFACE_WIDTH.begin());
  std::copy(geomc.LAYER_WIDTH.begin(), geomc.LAYER_WIDTH.end(), geomc.INITIAL_LEVEL_WIDTH.begin());
  q5::set_branch_boundary_types(m);
  // Entry values for `INITGEOM`, so they have to be in place before the call; 1.0e10 lies far
  // above the 1 m layers and 200 m segments used here.
  geomc.MIN_LAYER_HEIGHT = 1.0e10;
  geomc.MIN_SEGMENT_LENGTH = 1.0e10;
  geomc.WATER_BODY_SURFACE_LAYER.fill(2);
  geomc.WATER_BODY_MAX_DEVIATION.fill(-1000.0);
  q5::INITGEOM(m);
  q5::set_density_gradient_factors(m);

  m.main.WATER_DENSITY.fill(1000.0);
  m.main.VERTICAL_EDDY_VISCOSITY.fill(1.0e-3);
  m.logicc.IMPLICIT_VERTICAL_VISCOSITY(1) = true;
  m.logicc.SURFACE_CHANGE_CHECK.fill(q5::Word("     OFF"));
  m.surfhe.WIND_MEASUREMENT_HEIGHT.fill(2.0);
  m.surfhe.WIND_ROUGHNESS_HEIGHT.fill(0.001);
  m.surfhe.WIND_SHELTERING.fill(1.0);
  m.eddy.EDDY_VISCOSITY_OPTION.fill(q5::Word(" DEFAULT"));
  m.eddy.MAXIMUM_EDDY_VISCOSITY.fill(1.0);
  m.geomc.BOTTOM_FRICTION.fill(70.0);
  g.DLT = 10.0;
  g.DLTMIN = 0.1;
  g.MAXIMUM_DLT = 1.0e4;
  g.TIMESTEP_FRACTION = 0.9;
  g.MINDLT = 1.0e10;
  q5::save_step_state(m);

  // Read after `INITGEOM`, which may have moved the surface layer from the 2 set above.
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
  q5::hydro_first_pass(m);
  // Taken after the first pass, because the second pass and the surface solve start from its sums.
  basin->rhs.assign(m.main.SURFACE_SYSTEM_RHS.begin(), m.main.SURFACE_SYSTEM_RHS.end());
  basin->z.assign(geomc.Z.begin(), geomc.Z.end());
  // A column from layer `kt` = 2 to `KB` = 59 adds 58 cells; the end segments are left out.
  for (int i = 2; i <= segments + 1; ++i) basin->active_cells += geomc.KB(i) - kt + 1;
  return basin;
}

// Runs inside the timed loops, so its two copies are part of each reported time. `STABLE_DLT`
// restarts at 1.0e4 / 0.9, about 11111 s, so that no limit from the previous attempt carries over.
void reset_attempt(Basin& basin) {
  q5::Model& m = *basin.model;
  std::copy(basin.rhs.begin(), basin.rhs.end(), m.main.SURFACE_SYSTEM_RHS.begin());
  std::copy(basin.z.begin(), basin.z.end(), m.geomc.Z.begin());
  m.global.STABLE_DLT = m.global.MAXIMUM_DLT / m.global.TIMESTEP_FRACTION;
}

// The rate is cells * 1e-9 * iterations / seconds, and inverting it gives ns per cell: 11600 cells
// at 1 ms an attempt give about 86.
void report(benchmark::State& state, const Basin& basin) {
  state.counters["cells"] = static_cast<double>(basin.active_cells);
  state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(basin.active_cells) * 1.0e-9,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// The result of the stability tests is kept alive but not acted on, so no attempt is repeated or
// skipped because of it.
void BM_BothPassesAndStability(benchmark::State& state) {
  auto basin = build_basin(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  q5::Model& m = *basin->model;
  for (auto _ : state) {
    reset_attempt(*basin);
    q5::hydro_first_pass(m);
    q5::hydro_second_pass(m);
    benchmark::DoNotOptimize(q5::stability_tests(m));
  }
  report(state, *basin);
}
BENCHMARK(BM_BothPassesAndStability)->Args({200, 60})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

// Relies on the first pass made in `build_basin`: apart from what `reset_attempt` restores, its
// sums stay in the model from one iteration to the next.
void BM_SecondPassAndStability(benchmark::State& state) {
  auto basin = build_basin(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  q5::Model& m = *basin->model;
  for (auto _ : state) {
    reset_attempt(*basin);
    q5::hydro_second_pass(m);
    benchmark::DoNotOptimize(q5::stability_tests(m));
  }
  report(state, *basin);
}
BENCHMARK(BM_SecondPassAndStability)->Args({200, 60})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

void BM_WaterSurfaceSolve(benchmark::State& state) {
  auto basin = build_basin(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  q5::Model& m = *basin->model;
  auto& g = m.global;
  // The solve takes only the model, so the water body, branch and segment range that it works on
  // are set here by hand, once for all iterations.
  g.JW = 1;
  g.KT = m.geomc.WATER_BODY_SURFACE_LAYER(1);
  g.BRANCH_INDEX = 1;
  g.UPSTREAM_SEGMENT = m.geomc.CUS(1);
  g.DOWNSTREAM_SEGMENT = m.geomc.DS(1);
  for (auto _ : state) {
    // Without this each solve would start from the surface and right-hand side left by the one
    // before.
    reset_attempt(*basin);
    q5::solve_water_surface(m);
    benchmark::DoNotOptimize(m.geomc.Z.data());
  }
  report(state, *basin);
}
BENCHMARK(BM_WaterSurfaceSolve)->Args({200, 60})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
