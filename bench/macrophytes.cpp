// The rooted plants on one branch of 200 segments x 30 active layers: the
// drag of two groups in one cell (per call), the growth of one group in its
// columns (per active cell and step), and the porosity with the cell
// geometry derived again from the narrowed widths (per call, the time
// column in ms).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "kinetics/kinetics_work.hpp"
#include "kinetics/macrophyte_friction.hpp"
#include "kinetics/macrophyte_kinetics.hpp"
#include "kinetics/porosity.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

constexpr int SEGMENTS = 200;
constexpr int LAYERS = 30;

// Layers 2..31 of 1 m with tops from 131 m down, top widths narrowing from
// 60 m by 1.5 m a layer, the surface at the top of layer 2; two macrophyte
// groups switched on, plants in every column element.
void build(q5::Model& model) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = SEGMENTS + 2;
  g.LAYER_COUNT = LAYERS + 2;
  g.STRUCTURE_COUNT = 1;
  g.DATE_LIST_CAPACITY = 1;
  g.MACROPHYTE_GROUP_COUNT = 2;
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
  g.DLT = 300.0;

  auto& geomc = model.geomc;
  auto& mc = model.macrophytec;
  auto& p = model.porosityc;
  geomc.WATER_BODY_FIRST_BRANCH(1) = geomc.WATER_BODY_LAST_BRANCH(1) = 1;
  geomc.WATER_BODY_SURFACE_LAYER(1) = 2;
  geomc.US(1) = geomc.CUS(1) = 2;
  geomc.DS(1) = SEGMENTS + 1;
  geomc.BRANCH_ANGLE(1) = 0.0;
  geomc.BRANCH_SLOPE_COSINE(1) = 1.0;
  for (int k = 1; k <= LAYERS + 2; ++k) geomc.LAYER_HEIGHT(k, 1) = 1.0;
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    geomc.KB(i) = LAYERS + 1;
    geomc.KTI(i) = 2;
    geomc.DLX(i) = 100.0;
    geomc.Z(i) = 0.0;
    for (int k = 1; k <= LAYERS + 2; ++k) geomc.LAYER_TOP_ELEVATION(k, i) = 133.0 - k;
    for (int k = 1; k <= LAYERS + 2; ++k) {
      const int wet = std::min(std::max(k, 2), LAYERS + 1);
      const double width = 60.0 - 1.5 * wet;
      geomc.H1(k, i) = geomc.H2(k, i) = 1.0;
      geomc.LAYER_WIDTH(k, i) = p.INITIAL_LAYER_WIDTH(k, i) = width;
      geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_FULL(k, i) = width;
      mc.MACROPHYTE_COLUMN_WIDTH(k, i) = k == LAYERS + 1 ? width : 1.5;
    }
  }
  mc.MACROPHYTE_ON.fill(true);
  mc.MACROPHYTES_ACTIVE = true;
  mc.MACROPHYTE_SURFACE_LAYER_ACTIVE.fill(true);
  for (int m = 1; m <= 2; ++m) {
    mc.MACROPHYTE_TISSUE_DENSITY(m) = 70000.0;
    mc.MACROPHYTE_AREA_BIOMASS_RATIO(m) = 8.0;
    mc.MACROPHYTE_AREA_FACTOR(m) = 0.3;
    mc.MACROPHYTE_DRAG_COEFFICIENT(m) = 1.0 + m;
    mc.MACROPHYTE_MAXIMUM_CONCENTRATION(m) = 80.0;
    mc.MACROPHYTE_UPWARD_GROWTH_THRESHOLD(m) = 5.0;
  }
  mc.MACROPHYTE_COLUMN_CONCENTRATION.fill(4.0);
  mc.MACROPHYTE_COLUMN_MASS.fill(600.0);
  mc.MACROPHYTE_CUMULATIVE_CONCENTRATION.fill(8.0);
  mc.MACROPHYTE_CONCENTRATION.fill(4.0);
  mc.MACROPHYTE_GROWTH_RATE.fill(2e-6);
  mc.MACROPHYTE_RESPIRATION_RATE.fill(5e-7);
  mc.MACROPHYTE_MORTALITY_RATE.fill(5e-7);
}

void MacrophyteFriction(benchmark::State& state) {
  q5::Model model;
  build(model);
  q5::POROSITY(model);
  double r = 0.9, ne = 0.0;
  int k = 3;
  for (auto _ : state) {
    q5::MACROPHYTE_FRICTION(model, r, 0.03, ne, k, 100);
    benchmark::DoNotOptimize(ne);
    k = k == LAYERS + 1 ? 2 : k + 1;  // the surface cell and every layer below in turn
  }
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MacrophyteKinetics(benchmark::State& state) {
  q5::Model model;
  build(model);
  for (auto _ : state) {
    q5::MACROPHYTE_KINETICS(model, 1);
    benchmark::DoNotOptimize(model.macrophytec.MACROPHYTE_COLUMN_MASS.data());
  }
  state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * SEGMENTS * LAYERS,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PorosityAndGeometry(benchmark::State& state) {
  q5::Model model;
  build(model);
  model.global.NIT = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(q5::POROSITY(model));
  }
}

}  // namespace

BENCHMARK(MacrophyteFriction);
BENCHMARK(MacrophyteKinetics);
BENCHMARK(PorosityAndGeometry)->Unit(benchmark::kMillisecond);
