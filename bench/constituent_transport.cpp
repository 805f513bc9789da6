// Transport of one constituent on a 500 x 60 grid (500 computational
// segments of 100 m, 60 layers of 1 m, one branch) under a through-flow with
// a recirculation, with each scheme: the two flux operations on the
// constituent's plane, the explicit update and the column solve into
// CONCENTRATION_NEW, on the multipliers and vertical system the temperature
// step left. Reported per active cell and constituent.
#include <benchmark/benchmark.h>

#include "../tests/transport/channel_fixture.hpp"
#include "kinetics/constituent_transport.hpp"
#include "kinetics/kinetics_work.hpp"
#include "transport/temperature_solve.hpp"

namespace {

using q5::testing::Channel;
using q5::testing::Scheme;

constexpr int SEGMENTS = 500;
constexpr int LAYERS = 60;

void ConstituentTransport(benchmark::State& state) {
  Channel c(SEGMENTS, LAYERS, static_cast<Scheme>(state.range(0)));
  c.set_recirculation(20.0);
  c.set_through_flow(0.05, 12.0);
  auto& model = c.model;
  q5::KINETICS(model);
  for (int i = 1; i <= c.n + 2; ++i) {
    for (int k = 1; k <= c.m + 2; ++k) {
      model.trans.LONGITUDINAL_DISPERSION(k, i) = 1.0;
      model.trans.CELL_VERTICAL_DIFFUSIVITY(k, i) = k >= 2 && k <= c.m ? 1e-4 : 0.0;
      model.trans.QUICKEST_VERTICAL_DIFFUSIVITY(k, i) = 1e-4;
      model.main.T2(k, i) = 8.0 + 0.1 * k + 0.01 * i;
      model.kinetic.CONCENTRATION(k, i, 1) = 100.0 + 0.1 * k + 0.01 * i;
    }
  }
  auto& g = model.global;
  g.JW = 1;
  g.KT = 2;
  g.BRANCH_INDEX = 1;
  g.UPSTREAM_SEGMENT = c.first();
  g.DOWNSTREAM_SEGMENT = c.last();
  g.CONSTITUENT_INDEX = 1;
  q5::solve_branch_temperature(model);  // the step's multipliers and vertical system
  for (auto _ : state) {
    benchmark::DoNotOptimize(q5::TRANSPORT_CONSTITUENT(model));
    benchmark::DoNotOptimize(model.kinetic.CONCENTRATION_NEW.data());
  }
  state.SetItemsProcessed(state.iterations() * SEGMENTS * LAYERS);
  state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * SEGMENTS * LAYERS,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(ConstituentTransport)
    ->ArgName("scheme")
    ->Arg(static_cast<int>(Scheme::upwind))
    ->Arg(static_cast<int>(Scheme::quickest))
    ->Arg(static_cast<int>(Scheme::ultimate));
