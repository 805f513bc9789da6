// Temperature transport on a 200 x 60 grid (200 computational segments of
// 100 m, 60 layers of 1 m, one branch) under a through-flow with a
// recirculation, with each scheme. Reported per active cell and step:
//   TemperatureTransport  the step's multipliers, the horizontal and vertical
//                         fluxes of T2, the explicit update and the column
//                         solve into T1 (what the temperature step costs
//                         beyond its heat sources);
//   TransportMultipliers  the step's horizontal and vertical multipliers
//                         alone (once per step, from the flows);
//   ConstituentFluxes     the two flux operations on one more field, which
//                         reuse the step's multipliers;
//   TemperatureStep       the whole TEMPERATURE with term-by-term surface
//                         exchange, short wave, sediment exchange and the
//                         boundary heat.
#include <benchmark/benchmark.h>

#include "../tests/transport/channel_fixture.hpp"
#include "transport/horizontal_transport.hpp"
#include "transport/temperature.hpp"
#include "transport/temperature_solve.hpp"
#include "transport/vertical_transport.hpp"

namespace {

using q5::testing::Channel;
using q5::testing::Scheme;

constexpr int SEGMENTS = 200;
constexpr int LAYERS = 60;

void prepare(Channel& c) {
  c.set_recirculation(20.0);
  c.set_through_flow(0.05, 12.0);
  auto& model = c.model;
  for (int i = 1; i <= c.n + 2; ++i) {
    for (int k = 1; k <= c.m + 2; ++k) {
      model.trans.LONGITUDINAL_DISPERSION(k, i) = 1.0;
      model.trans.CELL_VERTICAL_DIFFUSIVITY(k, i) = k >= 2 && k <= c.m ? 1e-4 : 0.0;
      model.trans.QUICKEST_VERTICAL_DIFFUSIVITY(k, i) = 1e-4;
      model.main.T2(k, i) = 8.0 + 0.1 * k + 0.01 * i;
    }
  }
  auto& g = model.global;
  g.JW = 1;
  g.KT = 2;
  g.BRANCH_INDEX = 1;
  g.UPSTREAM_SEGMENT = c.first();
  g.DOWNSTREAM_SEGMENT = c.last();
}

Scheme scheme_of(const benchmark::State& state) { return static_cast<Scheme>(state.range(0)); }

void report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * SEGMENTS * LAYERS);
  state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * SEGMENTS * LAYERS,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TemperatureTransport(benchmark::State& state) {
  Channel c(SEGMENTS, LAYERS, scheme_of(state));
  prepare(c);
  for (auto _ : state) {
    q5::solve_branch_temperature(c.model);
    benchmark::DoNotOptimize(c.model.trans.T1.data());
  }
  report(state);
}

void TransportMultipliers(benchmark::State& state) {
  Channel c(SEGMENTS, LAYERS, scheme_of(state));
  prepare(c);
  for (auto _ : state) {
    q5::HORIZONTAL_TRANSPORT_MULTIPLIERS(c.model);
    q5::VERTICAL_QUICKEST_MULTIPLIERS(c.model);
    benchmark::DoNotOptimize(c.model.transport_work.HORIZONTAL_FACE_MULTIPLIER_1.data());
  }
  report(state);
}

void ConstituentFluxes(benchmark::State& state) {
  Channel c(SEGMENTS, LAYERS, scheme_of(state));
  prepare(c);
  q5::solve_branch_temperature(c.model);  // the step's multipliers
  auto& w = c.model.transport_work;
  w.TRANSPORTED_FIELD = c.model.trans.T1;  // another field
  for (auto _ : state) {
    q5::HORIZONTAL_ADVECTIVE_DIFFUSIVE_FLUXES(c.model);
    q5::VERTICAL_ADVECTIVE_FLUXES(c.model);
    benchmark::DoNotOptimize(c.model.trans.HORIZONTAL_TRANSPORT_FLUX.data());
  }
  report(state);
}

void TemperatureStep(benchmark::State& state) {
  Channel c(SEGMENTS, LAYERS, scheme_of(state));
  prepare(c);
  auto& model = c.model;
  model.logicc.NO_HEAT_EXCHANGE(1) = false;
  model.logicc.TERM_BY_TERM_HEAT_EXCHANGE(1) = true;
  auto& s = model.surfhe;
  model.geomc.LATITUDE(1) = 45.0;
  model.geomc.LONGITUDE(1) = 120.0;
  s.TAIR(1) = 20.0;
  s.TDEW(1) = 10.0;
  s.CLOUD(1) = 3.0;
  s.WIND_FUNCTION_CONSTANT(1) = 9.2;
  s.WIND_FUNCTION_COEFFICIENT(1) = 0.46;
  s.WIND_FUNCTION_EXPONENT(1) = 2.0;
  s.SURFACE_ABSORBED_FRACTION(1) = 0.45;
  s.BOTTOM_SOLAR_ABSORPTION(1) = 0.5;
  s.SEDIMENT_HEAT_EXCHANGE_COEFFICIENT(1) = 7.0;
  s.DEEP_SEDIMENT_TEMPERATURE(1) = 9.0;
  model.global.JDAY = 180.5;
  for (int i = 1; i <= c.n + 2; ++i) {
    s.WIND_SPEED_2M(i) = 3.0;
    model.shadec.SHADE(i) = 1.0;
    for (int k = 1; k <= c.m + 2; ++k) model.kinetic.EXT(k, i) = 0.45;
  }
  for (auto _ : state) {
    q5::TEMPERATURE(model);
    model.trans.HEAT_SOURCE_SINK.fill(0.0);
    benchmark::DoNotOptimize(model.trans.T1.data());
  }
  report(state);
}

// 0 upwind, 1 QUICKEST, 2 ULTIMATE.
BENCHMARK(TemperatureTransport)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransportMultipliers)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConstituentFluxes)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(TemperatureStep)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
