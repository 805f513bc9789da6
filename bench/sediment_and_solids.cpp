// The first-order sediment family (its four members, every step) and the
// suspended-solids kinetics of one group with wind-wave resuspension, on one
// branch of 100 segments x 20 layers of 0.5 m narrowing to the bed, wind
// 10 m/s. Reported per active cell and call; the solids benchmark also gives
// the mean number of wave-length iterations per interior cell.
#include <benchmark/benchmark.h>

#include <cmath>

#include "kinetics/first_order_sediment.hpp"
#include "kinetics/kinetics_work.hpp"
#include "kinetics/suspended_solids_kinetics.hpp"
#include "kinetics/wind_waves.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

// Computational cells only. The arrays get SEGMENTS + 2 by LAYERS + 2 entries, so the active block
// is segments 2 to 101 and layers 2 to 21, with a border entry on each side.
constexpr int SEGMENTS = 100;
constexpr int LAYERS = 20;
constexpr double LAYER_THICKNESS = 0.5;

// Builds the model in a fixed order: the counts first, then the constituent layout, the shared
// arrays and the named views, and only then values, since the fills below index arrays that must
// already exist.
void make_branch(q5::Model& model) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = SEGMENTS + 2;
  g.LAYER_COUNT = LAYERS + 2;
  g.STRUCTURE_COUNT = 1;
  g.DATE_LIST_CAPACITY = 1;
  g.SUSPENDED_SOLIDS_COUNT = 1;
  g.ALGAL_GROUP_COUNT = 2;
  g.CBOD_GROUP_COUNT = 1;
  q5::lay_out_constituents(model);
  q5::create_shared_arrays(model);
  q5::associate_named_views(model);
  g.CONSTITUENTS_ON = true;
  q5::create_kinetic_flux_arrays(model);
  q5::KINETICS(model);
  g.JW = 1;
  g.KT = 2;
  g.BRANCH_INDEX = 1;
  g.UPSTREAM_SEGMENT = 2;
  g.DOWNSTREAM_SEGMENT = SEGMENTS + 1;
  g.DLT = 60.0;
  auto& geomc = model.geomc;
  auto& k_ = model.kinetic;
  for (int k = 1; k <= LAYERS + 2; ++k) geomc.LAYER_HEIGHT(k, 1) = LAYER_THICKNESS;
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    geomc.KB(i) = LAYERS + 1;
    geomc.DLX(i) = 200.0;
    // The two distances add up to 20,400 m at every segment and are equal, 10,200 m, at segment
    // 51.
    geomc.DISTANCE_FROM_UPSTREAM(i, 1) = 200.0 * i;
    geomc.DISTANCE_FROM_DOWNSTREAM(i, 1) = 200.0 * (SEGMENTS + 2 - i);
    model.surfhe.WIND_SHELTERING(i) = 1.0;
    for (int k = 1; k <= LAYERS + 2; ++k) {
      // The width falls by 4 m per layer, from 96 m in the top active layer (k = 2) to 20 m in the
      // bottom one (k = 21); layer 22 gets zero width and so zero area and volume.
      const double width = k <= LAYERS + 1 ? 20.0 + 4.0 * (LAYERS + 1 - k) : 0.0;
      geomc.H1(k, i) = LAYER_THICKNESS;
      geomc.SURFACE_WIDTH(k, i) = width;
      geomc.LAYER_AREA(k, i) = width * LAYER_THICKNESS;
      geomc.CELL_VOLUME(k, i) = geomc.DLX(i) * geomc.LAYER_AREA(k, i);
      geomc.DEPTH_TO_LAYER_BOTTOM(k, i) = LAYER_THICKNESS * (k - 1);
      k_.SUSPENDED_SOLIDS_CONCENTRATION(k, i, 1) = 5.0 + 0.1 * k;
      for (int ja = 1; ja <= 2; ++ja) k_.ALGAE_CONCENTRATION(k, i, ja) = 1.0;
      k_.CBOD_CONCENTRATION(k, i, 1) = 2.0;
      k_.LPOM_CONCENTRATION(k, i) = 0.5;
      k_.RPOM_CONCENTRATION(k, i) = 0.5;
      k_.FIRST_ORDER_SEDIMENT(k, i) = 10.0;
    }
  }
  model.surfhe.WIND_SPEED(1) = 10.0;
  // Velocities are entered per day and divided by 86400 to get m/s: 1 m/d becomes about 1.16e-5
  // m/s.
  k_.SUSPENDED_SOLIDS_SETTLING_VELOCITY(1) = 1.0 / 86400.0;
  k_.SUSPENDED_SOLIDS_CRITICAL_SHEAR(1) = 0.1;
  model.logicc.SUSPENDED_SOLIDS_RESUSPENSION_ON(1) = true;
  model.logicc.ALGAL_GROUP_ACTIVE(1) = model.logicc.ALGAL_GROUP_ACTIVE(2) = true;
  model.logicc.CBOD_GROUP_ACTIVE(1) = true;
  k_.ALGAE_SETTLING_VELOCITY.fill(0.1 / 86400.0);
  k_.CBOD_SETTLING_VELOCITY(1) = 0.1 / 86400.0;
  k_.POM_SETTLING_VELOCITY(1) = 0.5 / 86400.0;
  k_.ORGANIC_MATTER_OXYGEN_RATIO(1) = 1.4;
  k_.SEDIMENT_DOWNSLOPE_TRANSFER_RATE(1) = 0.1 / 86400.0;
}

// Must follow the timing loop, because state.iterations() has its full count only then. The
// inverted rate is elapsed time over iterations x 2000 cells, held in seconds: a call of 1 ms
// gives 5e-7, that is 500 ns.
void per_cell(benchmark::State& state) {
  state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * SEGMENTS * LAYERS,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SuspendedSolidsWithResuspension(benchmark::State& state) {
  q5::Model model;
  make_branch(model);
  const int group = 1;
  for (auto _ : state) {
    q5::SUSPENDED_SOLIDS_KINETICS(model, group);
    benchmark::DoNotOptimize(model.kinetic.SUSPENDED_SOLIDS_KINETIC_SOURCE(LAYERS, SEGMENTS, 1));
  }
  per_cell(state);
  // Mean iterations of the wave length over the interior cells of one column.
  const q5::WaveState wave = q5::wave_hindcast(100.0, LAYER_THICKNESS, 200.0 * 51);
  long iterations = 0;
  // Layers 3 to 20 leave out the top and bottom active layers: 18 depths from 1.0 to 9.5 m, which
  // is why the sum is divided by LAYERS - 2.
  for (int k = 3; k <= LAYERS; ++k) {
    int n = 0;
    q5::wave_length(wave.deep_water_length, LAYER_THICKNESS * (k - 1), n);
    iterations += n;
  }
  state.counters["wave_iterations"] = static_cast<double>(iterations) / (LAYERS - 2);
}

void SedimentFamily(benchmark::State& state) {
  q5::Model model;
  make_branch(model);
  // The sediment is not refilled between iterations, so each call works on whatever state the call
  // before it left.
  for (auto _ : state) {
    q5::SEDIMENT_KINETICS(model);
    q5::SEDIMENT_P_KINETICS(model);
    q5::SEDIMENT_N_KINETICS(model);
    q5::SEDIMENT_C_KINETICS(model);
    benchmark::DoNotOptimize(model.kinetic.FIRST_ORDER_SEDIMENT(LAYERS, SEGMENTS));
  }
  per_cell(state);
}

}  // namespace

BENCHMARK(SuspendedSolidsWithResuspension);
BENCHMARK(SedimentFamily);
